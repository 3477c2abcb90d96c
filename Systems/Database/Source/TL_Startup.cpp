// The library's static start-up, in one place because its order matters: the names that fields and files use,
// then the keywords of the fourteen kinds, then their factories, which read the keywords as they register.

#include "TL_DataFactory.h"
#include "TL_Database.h"
#include "TL_Dictionary.h"

const nuxString tlHint::s_radiusName("Radius");
const nuxString tlHint::s_sliderName("Slider");
const nuxString tlHint::s_rangeName("Range");

// The word that tlObject::SerialiseValue writes to a text file for a schema label that the object
// lacks; a binary file gets a true bool in the same place.
const nuxString tlData::c_defaultTrueString("Default");
const nuxString tlData::c_defaultFalseString("NotDefault");

// A dictionary block names each field's kind by one of these words, and MakeData turns the word
// into a field. They need not follow the class: tlLongData is "Integer" and tlVectorData is
// "Point". A keyword without a factory yields no field and tlObject reads on past it, so
// respelling one drops those fields from existing dictionaries.
const nuxString tlEnumData::s_EnumString("Enum");
const nuxString tlLongData::s_LongString("Integer");
const nuxString tlFlagData::s_FlagString("Flag");
const nuxString tlFloatData::s_FloatString("Float");
const nuxString tlBoolData::s_BoolString("Bool");
const nuxString tlStringData::s_StringString("String");
const nuxString tlVectorData::s_VectorString("Point");
const nuxString tlQuaternionData::s_QuaternionString("Quaternion");
const nuxString tlLinkData::s_LinkString("Link");
const nuxString tlFloatArrayData::s_FloatArrayString("FloatArray");
const nuxString tlLinkArrayData::s_LinkArrayString("LinkArray");
const nuxString tlBoolArrayData::s_BoolArrayString("BoolArray");
const nuxString tlVectorArrayData::s_VectorArrayString("VectorArray");
const nuxString tlSplineData::s_SplineString("Spline");

// Within one source file such objects are constructed from top to bottom, so the keywords above
// exist by now. A factory moved above them could register under a string not yet built.
tlEnumDataFactory tlEnumDataFactory::s_registerMe;
tlLongDataFactory tlLongDataFactory::s_registerMe;
tlFlagDataFactory tlFlagDataFactory::s_registerMe;
tlFloatDataFactory tlFloatDataFactory::s_registerMe;
tlBoolDataFactory tlBoolDataFactory::s_registerMe;
tlStringDataFactory tlStringDataFactory::s_registerMe;
tlVectorDataFactory tlVectorDataFactory::s_registerMe;
tlQuaternionDataFactory tlQuaternionDataFactory::s_registerMe;
tlLinkDataFactory tlLinkDataFactory::s_registerMe;
tlFloatArrayDataFactory tlFloatArrayDataFactory::s_registerMe;
tlLinkArrayDataFactory tlLinkArrayDataFactory::s_registerMe;
tlBoolArrayDataFactory tlBoolArrayDataFactory::s_registerMe;
tlVectorArrayDataFactory tlVectorArrayDataFactory::s_registerMe;
tlSplineDataFactory tlSplineDataFactory::s_registerMe;

const nuxString tlDictionary::c_blockHeader("Dictionary");
const nuxString tlDictionary::c_includeHeader("IncludedFiles");
// The dot is part of the string, as in what tlExtension returns: "a.tmd" gives ".tmd".
const nuxString tlDictionary::c_textFileExtension(".tmd");
const nuxString tlDictionary::c_binaryFileExtension(".bmd");

const nuxString tlDatabase::c_includeHeader("IncludedFiles");
const nuxString tlDatabase::c_fileDictionaryHeader("FileDictionary");
const nuxString tlDatabase::c_instanceHeader("Instances");
const nuxString tlDatabase::c_binaryFileExtension(".bdb");
const nuxString tlDatabase::c_textFileExtension(".tdb");
