#include "IL_Port.h"

#include "IL_Peripheral.h"
#include "IL_PeripheralConfig.h"
#include "NUX_FatalError.h"
#include "NUX_PerformanceManager.h"

namespace
{

// Built on first use, as ports may be opened before main; they live to the end of the run.
template <typename Map>
Map& Registry()
{
    static Map* map = new Map();
    return *map;
}

}  // namespace

ilPort::Ports& ilPort::m_Ports = Registry<ilPort::Ports>();
ilPort::Factory& ilPort::m_Factory = Registry<ilPort::Factory>();
ilPort::DefaultConfigs& ilPort::m_DefaultConfig = Registry<ilPort::DefaultConfigs>();

ilPort::ilPort(ilPortID id, const nuxString& name, ilPeripheralType type)
    : ilNamedObject(name), m_id(id), m_peripheralType(type)
{
    m_peripherals.reserve(c_reservedPeripherals);
}

ilPort::~ilPort()
{
    Ports& ports = Registry<Ports>();
    const auto registered = ports.find(m_id);
    if (registered != ports.end() && registered->second == this)
    {
        ports.erase(registered);
    }
}

ilPort* ilPort::Open(ilPortID id, ilPeripheralType type)
{
    Ports& ports = Registry<Ports>();
    const auto open = ports.find(id);
    nuxPerformanceManagerWarning("ilPort::Open() should not be called ingame\n");
    if (open != ports.end())
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "ilPort::Open: Port named '%s' is already open\n", open->second->Name().c_str());
        return nullptr;
    }

    Factory& factory = Registry<Factory>();
    if (factory.empty())
    {
        RegisterBuiltInPortCreators();
    }
    const auto creator = factory.find(id);
    if (creator == factory.end())
    {
        return nullptr;
    }
    ilPort* port = creator->second->Create(id, type);
    if (port == nullptr)
    {
        return nullptr;
    }
    ports[id] = port;
    if (port->m_primaryPeripheral == nullptr && !port->m_peripherals.empty())
    {
        port->m_primaryPeripheral = port->m_peripherals.front();
    }
    return port;
}

void ilPort::UpdateAll(bool trackDown)
{
    bool readDevices = true;
    for (const auto& [id, port] : Registry<Ports>())
    {
        port->UpdateInternal(readDevices);
        readDevices = false;
        for (ilPeripheral* peripheral : port->m_peripherals)
        {
            peripheral->Update(trackDown);
        }
    }
}

void ilPort::SetDefaultConfig(ilPeripheralConfig* config)
{
    Registry<DefaultConfigs>()[config->Type()] = config;
}

void ilPort::RegisterCreator(ilPortID id, ilPortCreatorBase* creator)
{
    Registry<Factory>()[id] = creator;
}

ilPeripheral* ilPort::Peripheral(int index) const
{
    return index >= 0 && index < PeripheralCount() ? m_peripherals[static_cast<size_t>(index)] : nullptr;
}

void ilPort::UpdateInternal(bool) {}

void ilPort::DeletePeripheralInternal(ilPeripheral* peripheral)
{
    delete peripheral;
}

void ilPort::AddPeripheral(ilPeripheral* peripheral)
{
    if (m_primaryPeripheral == nullptr && peripheral->Type() == m_peripheralType)
    {
        m_primaryPeripheral = peripheral;
    }
    const DefaultConfigs& configs = Registry<DefaultConfigs>();
    const auto own = configs.find(peripheral->Type());
    if (own != configs.end())
    {
        peripheral->Configure(own->second, true);
    }
    else
    {
        for (const auto& [type, config] : configs)
        {
            if (peripheral->AcceptsConfig(config))
            {
                peripheral->Configure(config, true);
                break;
            }
        }
    }
    m_peripherals.push_back(peripheral);
}

void ilPort::RemoveAllPeripherals()
{
    while (!m_peripherals.empty())
    {
        ilPeripheral* peripheral = m_peripherals.front();
        m_peripherals.erase(m_peripherals.begin());
        DeletePeripheralInternal(peripheral);
    }
    m_primaryPeripheral = nullptr;
}
