#pragma once

#include "TL_BoolArrayData.h"
#include "TL_BoolData.h"
#include "TL_EnumData.h"
#include "TL_FlagData.h"
#include "TL_FloatArrayData.h"
#include "TL_FloatData.h"
#include "TL_LinkArrayData.h"
#include "TL_LinkData.h"
#include "TL_LongData.h"
#include "TL_QuaternionData.h"
#include "TL_SplineData.h"
#include "TL_StringData.h"
#include "TL_VectorArrayData.h"
#include "TL_VectorData.h"

#include <cstring>
#include <map>
#include <typeinfo>

/// A data class's run-time type as a map key, ordered by class name.
class tlTypeInfoRef
{
public:
    tlTypeInfoRef(const std::type_info& type) : m_type(&type) {}  // implicit, as a map key

    const std::type_info& Get() const { return *m_type; }
    bool operator<(const tlTypeInfoRef& other) const { return std::strcmp(m_type->name(), other.m_type->name()) < 0; }

private:
    const std::type_info* m_type = nullptr;
};

template <class Base>
class tlDataFactory;

/// The registry of the kinds of data field that type dictionaries name by keyword ("Float", "Point", ...), and
/// the root of their factories. Each factory enters itself when it is constructed, which the library's static
/// start-up does before `main`; the first entry under a keyword stays. The maps live from the first factory to
/// the destruction of the last.
template <>
class tlDataFactory<tlData>
{
public:
    using Registry = std::map<nuxString, tlDataFactory<tlData>*>;
    using NameRegistry = std::map<tlTypeInfoRef, nuxString>;

    explicit tlDataFactory(const nuxString& keyword);
    virtual ~tlDataFactory();
    tlDataFactory(const tlDataFactory&) = delete;
    tlDataFactory& operator=(const tlDataFactory&) = delete;

    /// A new, empty field owned by the caller; null here.
    virtual tlData* MakeObject() const { return nullptr; }

    /// A new field of the kind that `keyword` names (case-sensitively), or null when no factory has it.
    static tlData* MakeData(const nuxString& keyword);

    static constinit uint32_t s_refs;
    static constinit Registry* s_pRegistry;
    static constinit NameRegistry* s_pNameRegistry;
};

/// A factory that creates nothing itself; the kinds' factories derive from it.
class tlDataObjectFactory : public tlDataFactory<tlData>
{
public:
    explicit tlDataObjectFactory(const nuxString& keyword) : tlDataFactory<tlData>(keyword) {}
};

/// The factory of one kind: registered under the kind's keyword, and its type under the same word.
template <class Kind>
class tlDataKindFactory : public tlDataObjectFactory
{
public:
    tlDataKindFactory() : tlDataObjectFactory(nuxString(Kind::Keyword().c_str()))
    {
        s_pNameRegistry->emplace(typeid(Kind), nuxString(Kind::Keyword().c_str()));
    }

    tlData* MakeObject() const override { return new Kind; }
};

// The fourteen factories, each held by its own registration object.
class tlEnumDataFactory final : public tlDataKindFactory<tlEnumData>
{
public:
    static tlEnumDataFactory s_registerMe;
};
class tlLongDataFactory final : public tlDataKindFactory<tlLongData>
{
public:
    static tlLongDataFactory s_registerMe;
};
class tlFlagDataFactory final : public tlDataKindFactory<tlFlagData>
{
public:
    static tlFlagDataFactory s_registerMe;
};
class tlFloatDataFactory final : public tlDataKindFactory<tlFloatData>
{
public:
    static tlFloatDataFactory s_registerMe;
};
class tlBoolDataFactory final : public tlDataKindFactory<tlBoolData>
{
public:
    static tlBoolDataFactory s_registerMe;
};
class tlStringDataFactory final : public tlDataKindFactory<tlStringData>
{
public:
    static tlStringDataFactory s_registerMe;
};
class tlVectorDataFactory final : public tlDataKindFactory<tlVectorData>
{
public:
    static tlVectorDataFactory s_registerMe;
};
class tlQuaternionDataFactory final : public tlDataKindFactory<tlQuaternionData>
{
public:
    static tlQuaternionDataFactory s_registerMe;
};
class tlLinkDataFactory final : public tlDataKindFactory<tlLinkData>
{
public:
    static tlLinkDataFactory s_registerMe;
};
class tlFloatArrayDataFactory final : public tlDataKindFactory<tlFloatArrayData>
{
public:
    static tlFloatArrayDataFactory s_registerMe;
};
class tlLinkArrayDataFactory final : public tlDataKindFactory<tlLinkArrayData>
{
public:
    static tlLinkArrayDataFactory s_registerMe;
};
class tlBoolArrayDataFactory final : public tlDataKindFactory<tlBoolArrayData>
{
public:
    static tlBoolArrayDataFactory s_registerMe;
};
class tlVectorArrayDataFactory final : public tlDataKindFactory<tlVectorArrayData>
{
public:
    static tlVectorArrayDataFactory s_registerMe;
};
class tlSplineDataFactory final : public tlDataKindFactory<tlSplineData>
{
public:
    static tlSplineDataFactory s_registerMe;
};
