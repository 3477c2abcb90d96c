#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "NUX_String.h"
#include "TL_Hint.h"

#include <cstdint>
#include <memory>

class qlSerialiser;
class tlDatabase;
class tlObject;

/// What the base class's mismatched getters return references to.
inline constexpr int tapselIntDefault = 0;
inline constexpr unsigned int tapselUIntDefault = 0;
inline constexpr bool tapselBoolDefault = false;

/// The type code of every kind of field, as files and callers know it.
enum tlDataType : int32_t
{
    tlDataType_Enum = 0,
    tlDataType_Long = 1,
    tlDataType_Flag = 2,
    tlDataType_Float = 3,
    tlDataType_Bool = 4,
    tlDataType_String = 5,
    tlDataType_Vector = 6,
    tlDataType_Quaternion = 7,
    tlDataType_Link = 8,
    tlDataType_Spline = 9,
    tlDataType_FloatArray = 10,
    tlDataType_LinkArray = 11,
    tlDataType_BoolArray = 12,
    tlDataType_VectorArray = 13,
    tlDataType_Base = 14,
};

/// One labelled value of a typed object. Each kind overrides the typed operations of its own type; every other
/// one reports "tlData::<operation>(): Data labeled "<label>" is not of type ..." through the fatal-error stream
/// and gives a fixed fallback (0, false, empty, 3.4028235e37 for floats, null), so a caller that asks for the
/// wrong type goes on.
///
/// A field is "default" while it holds the value that its dictionary gave it; a setter that changes the value
/// clears that, and a database stores only the values that are not default. Both file forms are read and written
/// by the same calls, in the serialiser's direction.
class tlData
{
public:
    tlData() = default;
    virtual ~tlData();
    tlData(const tlData&) = delete;
    tlData& operator=(const tlData&) = delete;

    const nuxString& GetLabel() const { return m_label; }
    /// Not while the field sits in an object's map, which is keyed by it.
    void SetLabel(nuxString label) { m_label = std::move(label); }
    bool IsDefault() const { return m_default; }
    bool IsAccessed() const { return m_accessed; }
    int32_t GetType() const { return m_type; }

    /// The holder, null until a dictionary or a hint access needs it.
    tlHintHolder* GetHintHolder() const { return m_hintHolder.get(); }
    /// The hint, with its holder, made empty on first use.
    tlHint& GetHint();

    /// A new field of the same kind and value, owned by the caller; with `cloneHint`, a copy of the hint too.
    virtual tlData* Clone(bool cloneHint) = 0;

    virtual void SetDataEnum(const int& value);
    virtual void SetDataLong(const int& value);
    virtual void SetDataFlag(const unsigned int& value);
    virtual void SetDataFloat(const float& value);
    virtual void SetDataBool(const bool& value);
    virtual void SetDataString(const nuxString& value);
    virtual void SetDataVector(const mlVector3D& value);
    virtual void SetDataQuaternion(const mlQuaternion& value);
    virtual void SetDataLink(const tlObject* object);
    virtual const int& GetDataEnum();
    virtual const int& GetDataLong();
    virtual const unsigned int& GetDataFlag();
    virtual const float& GetDataFloat();
    virtual const bool& GetDataBool();
    virtual const nuxString& GetDataString();
    virtual const mlVector3D& GetDataVector();
    virtual const mlQuaternion& GetDataQuaternion();
    virtual tlObject* GetDataLink();
    virtual void SetDataN(int index, tlObject* object);
    virtual void GetDataN(int index, tlObject** object);
    virtual void GetDataCount(int& count);
    virtual void SetDataFloatN(int index, const float& value);
    virtual float GetDataFloatN(int index);
    virtual void InsertDataFloatN(int index, const float& value);
    virtual void SetDataLinkN(int index, tlObject* object);
    virtual tlObject* GetDataLinkN(int index);
    virtual void InsertDataLinkN(int index, tlObject* object);
    virtual void SetDataBoolN(int index, const bool& value);
    virtual bool GetDataBoolN(int index);
    virtual void InsertDataBoolN(int index, const bool& value);
    virtual void SetDataVectorN(int index, const mlVector3D& value);
    virtual mlVector3D GetDataVectorN(int index);
    virtual void InsertDataVectorN(int index, const mlVector3D& value);
    virtual int GetDataCountN();
    virtual void RemoveDataN(int index);

    /// The declaration in a type dictionary: keyword (written by the kind), hint flag, label, value, hint. The
    /// base class carries the hint flag and the label.
    virtual void SerialiseDictionaryData(qlSerialiser& serialiser);
    /// A value in a database: the marker "Default"/"NotDefault" (a bool in binary), then the value only when it
    /// is not default. The base class carries the marker.
    virtual void SerialiseDatabaseData(qlSerialiser& serialiser);
    /// Binds stored ObjectIds to the database's objects; nothing here.
    virtual void Resolve(const tlDatabase& database);
    /// Copies the label and the two flags; with `cloneHint`, also the hint flag and a renumbered copy of the hint.
    virtual void CloneData(tlData& target, bool cloneHint);

    static const nuxString c_defaultTrueString;   // "Default"
    static const nuxString c_defaultFalseString;  // "NotDefault"

protected:
    explicit tlData(tlDataType type) : m_type(type) {}

    void MarkAccessed() { m_accessed = true; }
    void SetDefault(bool isDefault) { m_default = isDefault; }

    /// The opening items of a dictionary entry: the keyword when writing, then the base items.
    void SerialiseDictionaryHead(qlSerialiser& serialiser, const nuxString& keyword);
    /// The hint item, text streams only; the holder and hint are made when missing.
    void SerialiseHintText(qlSerialiser& serialiser);

private:
    tlHintHolder& HintHolder();
    void ReportMismatch(const char* format) const;

    nuxString m_label;
    bool m_accessed = true;
    bool m_default = true;
    std::unique_ptr<tlHintHolder> m_hintHolder;
    int32_t m_type = tlDataType_Base;
};
