/*
 * Supplies the base class answer for the typed accessors, reached when a caller uses one that the
 * item's kind does not override. Setters, inserters and removers report and change nothing.
 * Getters that return a value report and then give a fixed fallback, so a caller that carries on
 * has something to work with. The reports go through ReportMismatch, which adds the item's label.
 */
#include "TL_Data.h"

#include "NUX_FatalError.h"

// The format must hold exactly one %s and no other conversion, since the label is the only
// argument passed.
void tlData::ReportMismatch(const char* format) const
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(format, m_label.c_str());
}

// The typed operations of other kinds: each reports and gives its fallback. Some messages name another type
// than their operation's; they are kept as callers have always seen them.

void tlData::SetDataEnum(const int&)
{
    ReportMismatch("tlData::SetDataEnum(): Data labeled \"%s\" is not of type int");
}

void tlData::SetDataLong(const int&)
{
    ReportMismatch("tlData::SetDataLong(): Data labeled \"%s\" is not of type long");
}

void tlData::SetDataFlag(const unsigned int&)
{
    ReportMismatch("tlData::SetDataFlag(): Data labeled \"%s\" is not of type unsigned long");
}

void tlData::SetDataFloat(const float&)
{
    ReportMismatch("tlData::SetDataFloat(): Data labeled \"%s\" is not of type mlFloat");
}

void tlData::SetDataBool(const bool&)
{
    ReportMismatch("tlData::SetDataBool(): Data labeled \"%s\" is not of type bool");
}

void tlData::SetDataString(const nuxString&)
{
    ReportMismatch("tlData::SetDataString(): Data labeled \"%s\" is not of type string");
}

void tlData::SetDataVector(const mlVector3D&)
{
    ReportMismatch("tlData::SetDataVector(): Data labeled \"%s\" is not of type mlVector3D");
}

void tlData::SetDataQuaternion(const mlQuaternion&)
{
    ReportMismatch("tlData::SetDataQuaternion(): Data labeled \"%s\" is not of type mlQuaternion");
}

void tlData::SetDataLink(const tlObject*)
{
    ReportMismatch("tlData::SetDataLink(): Data labeled \"%s\" is not of type link");
}

// Returns a reference, so the fallback is a named object that outlives the call; a literal would
// leave the reference dangling. The other getters that return references do the same.
const int& tlData::GetDataEnum()
{
    ReportMismatch("tlData::GetDataEnum(): Data labeled \"%s\" is not of type int");
    return tapselIntDefault;
}

const int& tlData::GetDataLong()
{
    ReportMismatch("tlData::GetDataLong(): Data labeled \"%s\" is not of type int");
    return tapselIntDefault;
}

const unsigned int& tlData::GetDataFlag()
{
    ReportMismatch("tlData::GetDataFlag(): Data labeled \"%s\" is not of type int");
    return tapselUIntDefault;
}

// The fallback is mlFloatMax, whereas GetDataFloatN falls back to 0, so code that handles a
// mismatch cannot test both for the same number.
const float& tlData::GetDataFloat()
{
    ReportMismatch("tlData::GetDataFloat(): Data labeled \"%s\" is not of type float");
    return mlFloatMax;
}

const bool& tlData::GetDataBool()
{
    ReportMismatch("tlData::GetDataBool(): Data labeled \"%s\" is not of type int");
    return tapselBoolDefault;
}

const nuxString& tlData::GetDataString()
{
    ReportMismatch("tlData::GetDataString(): Data labeled \"%s\" is not of type nuxString");
    return nuxEmptyString;
}

const mlVector3D& tlData::GetDataVector()
{
    ReportMismatch("tlData::GetDataVector(): Data labeled \"%s\" is not of type mlVector3D");
    return mlVector3DZero;
}

// The identity quaternion stands for no rotation, so applying the fallback leaves an orientation
// as it was.
const mlQuaternion& tlData::GetDataQuaternion()
{
    ReportMismatch("tlData::GetDataQuaternion(): Data labeled \"%s\" is not of type mlQuaternion");
    return mlQuaternionIdentity;
}

// Null is also a valid link, as tlLinkData::SetDataLink accepts it, so the result alone does not
// show that the kind was wrong.
tlObject* tlData::GetDataLink()
{
    ReportMismatch("tlData::GetDataLink(): Data labeled \"%s\" is not of type Link");
    return nullptr;
}

// tlSplineData has its own SetDataN and GetDataN, which reach the objects of its pairs by index.
void tlData::SetDataN(int, tlObject*)
{
    ReportMismatch("tlData::SetDataN(): Data labeled \"%s\" is not of type link");
}

// The output pointer is not written, so a caller has to set its variable beforehand or it holds an
// indeterminate value after a mismatch.
void tlData::GetDataN(int, tlObject**)
{
    ReportMismatch("tlData::SetGetDataN(): Data labeled \"%s\" is not of type link");
}

// Leaves the count as the caller passed it, in contrast to GetDataCountN, which returns 0.
void tlData::GetDataCount(int&)
{
    ReportMismatch("tlData::GetDataCount(): Data labeled \"%s\" is not of type link");
}

void tlData::SetDataFloatN(int, const float&)
{
    ReportMismatch("tlData::SetDataFloatN(): Data labeled \"%s\" is not of type float array");
}

// Returned by value, so a literal can serve as the fallback. The index is not looked at.
float tlData::GetDataFloatN(int)
{
    ReportMismatch("tlData::GetDataFloatN(): Data labeled \"%s\" is not of type float array");
    return 0.0f;
}

void tlData::InsertDataFloatN(int, const float&)
{
    ReportMismatch("tlData::InsertDataFloatN(): Data labeled \"%s\" is not of type float array");
}

void tlData::SetDataLinkN(int, tlObject*)
{
    ReportMismatch("tlData::SetDataLinkN(): Data labeled \"%s\" is not of type link array");
}

tlObject* tlData::GetDataLinkN(int)
{
    ReportMismatch("tlData::GetDataLinkN(): Data labeled \"%s\" is not of type Link array");
    return nullptr;
}

void tlData::InsertDataLinkN(int, tlObject*)
{
    ReportMismatch("tlData::InsertDataLinkN(): Data labeled \"%s\" is not of type link array");
}

void tlData::SetDataBoolN(int, const bool&)
{
    ReportMismatch("tlData::SetDataBoolN(): Data labeled \"%s\" is not of type bool array");
}

bool tlData::GetDataBoolN(int)
{
    ReportMismatch("tlData::GetDataBoolN(): Data labeled \"%s\" is not of type bool array");
    return false;
}

void tlData::InsertDataBoolN(int, const bool&)
{
    ReportMismatch("tlData::InsertDataBoolN(): Data labeled \"%s\" is not of type bool array");
}

void tlData::SetDataVectorN(int, const mlVector3D&)
{
    ReportMismatch("tlData::SetDataVectorN(): Data labeled \"%s\" is not of type Vector array");
}

mlVector3D tlData::GetDataVectorN(int)
{
    ReportMismatch("tlData::GetDataVectorN(): Data labeled \"%s\" is not of type Vector array");
    return mlVector3DZero;
}

void tlData::InsertDataVectorN(int, const mlVector3D&)
{
    ReportMismatch("tlData::InsertDataVectorN(): Data labeled \"%s\" is not of type Vector array");
}

// With 0 as the count, a loop over the elements makes no pass and does not reach the indexed
// accessors.
int tlData::GetDataCountN()
{
    ReportMismatch("tlData::GetDataCountN(): Data labeled \"%s\" is not an array type");
    return 0;
}

void tlData::RemoveDataN(int)
{
    ReportMismatch("tlData::RemoveDataN(): Data labeled \"%s\" is not an array type");
}
