#pragma once

#include "IL_Peripheral.h"
#include "IL_SymbolicMapping.h"

class ilConfigSymbolicMapping;
class qlSerialiser;

/// Which bits each named button reports and which index each named axis is read at, for one type of
/// peripheral. Kept in files as a "PeripheralConfigGameCube" block, whose comment names the type:
///
///     int count, "Number of button mappings", then per entry the name (a string) and the mask
///     int count, "Number of axis mappings", then per entry the name and the index
///
/// Values are unsigned ints, or in the text form with symbols given, the first symbol of that value (a
/// word). Entries are written in name order. Names that no control bears are kept and ignored by Configure.
class ilPeripheralConfig
{
public:
    static constexpr const char c_blockName[] = "PeripheralConfigGameCube";

    explicit ilPeripheralConfig(ilPeripheralType type) : m_type(type) {}
    virtual ~ilPeripheralConfig() = default;

    ilPeripheralType Type() const { return m_type; }
    ilSymbolicMapping& ButtonMapping() { return m_buttonMapping; }
    ilSymbolicMapping& AxisMapping() { return m_axisMapping; }
    const ilSymbolicMapping& ButtonMapping() const { return m_buttonMapping; }
    const ilSymbolicMapping& AxisMapping() const { return m_axisMapping; }

    /// Reads or writes the block. Reading passes over blocks of other types before it and after it; when no
    /// block is found the type becomes ilPeripheralType_Unknown and the mappings stay as they were. Entries
    /// read replace those of the same name. `symbols` may be null.
    qlSerialiser& Serialise(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols);

    /// Gives the named buttons their masks and maps the named axes (Configure's step).
    void ApplyFlags(const ilPeripheral::ButtonsByName& buttons, const ilPeripheral::AxesByName& axes,
                    ilPeripheral::MappedAxes& mappedAxes) const;

private:
    void Read(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols);
    void Write(qlSerialiser& serialiser, ilConfigSymbolicMapping* symbols);

    ilSymbolicMapping m_buttonMapping;
    ilSymbolicMapping m_axisMapping;
    ilPeripheralType m_type;
};
