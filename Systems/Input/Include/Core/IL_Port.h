#pragma once

#include "IL_NamedObject.h"
#include "IL_PortCreator.h"

#include <map>
#include <vector>

class ilPeripheral;
class ilPeripheralConfig;

/// A controller port and the peripherals attached to it. The game installs default configurations
/// (SetDefaultConfig), opens the ports it wants (Open), calls UpdateAll once a frame and then reads the
/// peripherals' bit sets and axes. A port stays registered from its Open until it is deleted; there is no
/// close. Peripherals come and go with their devices, so fetch them through Peripheral() every frame.
class ilPort : public ilNamedObject
{
public:
    using Ports = std::map<ilPortID, ilPort*>;
    using Factory = std::map<ilPortID, ilPortCreatorBase*>;
    using DefaultConfigs = std::map<ilPeripheralType, ilPeripheralConfig*>;

    ilPort(ilPortID id, const nuxString& name, ilPeripheralType type);
    virtual bool SoftResetIsPressed() { return false; }
    /// Takes the port out of the open ports. It does not delete the peripherals: port classes call
    /// RemoveAllPeripherals for that.
    virtual ~ilPort();
    ilPort(const ilPort&) = delete;
    ilPort& operator=(const ilPort&) = delete;

    /// Creates and registers the port of `id` through its creator; null when it is open already (a fatal
    /// error, which returns), when no creator has the ID, or when the creator makes none.
    static ilPort* Open(ilPortID id, ilPeripheralType type);
    /// Updates every open port in ascending ID, then its peripherals in attachment order. The first port
    /// reads the devices for all.
    static void UpdateAll(bool trackDown);
    /// Enters the configuration under its type, replacing an earlier one; the caller keeps it.
    static void SetDefaultConfig(ilPeripheralConfig* config);
    /// Enters the creator under the ID, replacing an earlier one; the caller keeps it.
    static void RegisterCreator(ilPortID id, ilPortCreatorBase* creator);
    /// The platform's own creators; Open calls it when no creator is registered at all.
    static void RegisterBuiltInPortCreators();

    /// The open ports by ID, the creators and the default configurations. None of them owns what it holds.
    static Ports& m_Ports;
    static Factory& m_Factory;
    static DefaultConfigs& m_DefaultConfig;

    ilPortID ID() const { return m_id; }
    ilPeripheralType PeripheralType() const { return m_peripheralType; }
    /// The peripheral at `index` in attachment order; null when out of range.
    ilPeripheral* Peripheral(int index) const;
    int PeripheralCount() const { return static_cast<int>(m_peripherals.size()); }
    /// The first peripheral of the port's type attached, null when none.
    ilPeripheral* PrimaryPeripheral() const { return m_primaryPeripheral; }

protected:
    /// `readDevices` is true for the first port of UpdateAll's walk only.
    virtual void UpdateInternal(bool readDevices);
    virtual void DeletePeripheralInternal(ilPeripheral* peripheral);

    /// Attaches, applying the default configuration of the peripheral's type, or else the first default
    /// configuration it accepts; the port holds it until RemoveAllPeripherals.
    void AddPeripheral(ilPeripheral* peripheral);
    /// Deletes every peripheral through DeletePeripheralInternal.
    void RemoveAllPeripherals();

private:
    static constexpr int c_reservedPeripherals = 4;

    ilPortID m_id;
    std::vector<ilPeripheral*> m_peripherals;
    ilPeripheral* m_primaryPeripheral = nullptr;
    ilPeripheralType m_peripheralType;
};
