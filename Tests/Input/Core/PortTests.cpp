/*
 * Tests the registry of ports: opening through creators, updating in order of ID, deleting, and
 * giving default configurations to attached peripherals. The fixture swaps the global factory and
 * default configurations for its own and puts the old ones back, and its creators build TestPorts
 * that log their updates in Calls(). Fatal errors go to FatalMessages() through a callback. A port
 * takes itself out of the open ports when it is deleted, and both the clean-up and several tests
 * depend on that.
 */
#include "IL_PeripheralConfig.h"
#include "IL_Port.h"
#include "IL_TestPeripheral.h"
#include "NUX_CapturedOutput.h"
#include "NUX_FatalError.h"
#include "NUX_PerformanceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/// What the test ports did, in order.
std::vector<std::string>& Calls()
{
    // A static inside the function is built on first use, so it does not depend on the order in
    // which globals are set up.
    static std::vector<std::string> calls;
    return calls;
}

/// A port with one test peripheral of the given type, which records its updates.
class TestPort : public ilPort
{
public:
    // The signature is fixed by ilPortCreator, which builds the port, so the type of the
    // peripheral comes in through the static `s_attachedType`. It can therefore differ from the
    // type the port is opened for.
    TestPort(ilPortID id, const nuxString& name, ilPeripheralType type) : ilPort(id, name, type)
    {
        m_pad = new ilTestPeripheral(static_cast<ilPeripheralType>(s_attachedType));
        AddPeripheral(m_pad);
    }
    // Runs while the object is still a TestPort. In the base destructor, virtual calls would no
    // longer reach this class.
    ~TestPort() override { RemoveAllPeripherals(); }

    static inline int s_attachedType = ilPeripheralType_Gamepad;
    ilTestPeripheral* m_pad = nullptr;

protected:
    void UpdateInternal(bool readDevices) override
    {
        // Gives "P0 reads" or "P0 updates", so one entry holds the port, its place in the order
        // and whether it was told to read the devices.
        Calls().push_back(Name().c_str() + std::string(readDevices ? " reads" : " updates"));
    }
};

// Stands for a creator that is registered but cannot make a port.
class NullCreator : public ilPortCreatorBase
{
public:
    ilPort* Create(ilPortID, ilPeripheralType) const override { return nullptr; }
};

std::vector<std::string>& FatalMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

/// Registries of its own, and the fatal errors reported while it runs.
class PortTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the clearing below, so that TearDown can give later tests the registries
        // they expect.
        m_savedFactory = ilPort::m_Factory;
        m_savedConfigs = ilPort::m_DefaultConfig;
        ilPort::m_Factory.clear();
        ilPort::m_DefaultConfig.clear();
        for (int id = 0; id < 4; ++id)
        {
            // The registry gets the address of a member of the fixture, so TearDown must replace
            // the factory before the fixture is destroyed.
            ilPort::RegisterCreator(static_cast<ilPortID>(id), &m_creators[id]);
        }
        Calls().clear();
        FatalMessages().clear();
        // The lambda captures nothing, as a plain function pointer requires, and so reaches its
        // list through a function.
        nuxDisplayFatalErrorSetCallback([](const char* message) { FatalMessages().emplace_back(message); });
        TestPort::s_attachedType = ilPeripheralType_Gamepad;
    }

    void TearDown() override
    {
        // Deleting a port erases its entry, which would invalidate an iterator of a normal loop.
        // Taking the first entry anew each time ends when none is left.
        while (!ilPort::m_Ports.empty())
        {
            delete ilPort::m_Ports.begin()->second;
        }
        nuxDisplayFatalErrorSetCallback(nullptr);
        ilPort::m_Factory = m_savedFactory;
        ilPort::m_DefaultConfig = m_savedConfigs;
    }

    ilPortCreator<TestPort> m_creators[4] = {ilPortCreator<TestPort>("P0"), ilPortCreator<TestPort>("P1"),
                                             ilPortCreator<TestPort>("P2"), ilPortCreator<TestPort>("P3")};

private:
    ilPort::Factory m_savedFactory;
    ilPort::DefaultConfigs m_savedConfigs;
};

}  // namespace

TEST_F(PortTest, OpeningTwiceFailsWithAReportAndKeepsThePort)
{
    nuxPerformanceManagerSetMode(nuxPerformanceMode_Warn);
    nuxCapturedOutput output;
    ilPort* port = ilPort::Open(ilPortID_3, ilPeripheralType_Gamepad);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(ilPort::Open(ilPortID_3, ilPeripheralType_Gamepad), nullptr);
    // Taken before the mode changes back, so that it holds what both calls to Open() printed.
    const std::string printed = output.Take();
    nuxPerformanceManagerSetMode(nuxPerformanceMode_Silent);
    // ilPortID_3 has the value 2, so its port comes from the creator named "P2".
    EXPECT_EQ(FatalMessages(), std::vector<std::string>{"ilPort::Open: Port named 'P2' is already open\n"});
    EXPECT_EQ(ilPort::m_Ports.at(ilPortID_3), port);
    size_t warnings = 0;
    // Counts the occurrences by searching on from one character past the last match.
    for (size_t at = printed.find("ilPort::Open() should not be called ingame"); at != std::string::npos;
         at = printed.find("ilPort::Open() should not be called ingame", at + 1))
    {
        ++warnings;
    }
    // The call that fails warns too, as the warning does not depend on the result.
    EXPECT_EQ(warnings, 2u);
}

TEST_F(PortTest, WithoutACreatorOrAPortNothingOpens)
{
    // Static, because its address is still in the registry when the test body ends and TearDown
    // has not run yet.
    static NullCreator nothing;
    ilPort::RegisterCreator(ilPortID_2, &nothing);
    EXPECT_EQ(ilPort::Open(ilPortID_2, ilPeripheralType_Gamepad), nullptr);
    // ID 9 has no creator at all. Both failures give null without a fatal error, unlike opening a
    // port twice.
    EXPECT_EQ(ilPort::Open(static_cast<ilPortID>(9), ilPeripheralType_Gamepad), nullptr);
    EXPECT_TRUE(ilPort::m_Ports.empty());
    EXPECT_TRUE(FatalMessages().empty());
}

TEST_F(PortTest, UpdateAllGoesByIDAndTheFirstPortReads)
{
    // Opened in the reverse order of their IDs, so that the log tells order of ID from order of
    // opening.
    ilPort::Open(ilPortID_3, ilPeripheralType_Gamepad);
    ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    ilPort::UpdateAll(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"P0 reads", "P2 updates"}));
    delete ilPort::m_Ports.at(ilPortID_1);
    EXPECT_FALSE(ilPort::m_Ports.contains(ilPortID_1));
    Calls().clear();
    // The reading is not tied to one ID: once the first port is gone, the next one takes it over.
    ilPort::UpdateAll(false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"P2 reads"});
}

TEST_F(PortTest, DeletingAPortThatWasNeverOpenedLeavesTheOpenPortOfItsID)
{
    ilPort* open = ilPort::Open(ilPortID_2, ilPeripheralType_Gamepad);
    // The stray shares the ID but was never entered among the open ports. Its destructor must not
    // erase an entry that belongs to another port.
    delete new TestPort(ilPortID_2, "Stray", ilPeripheralType_Gamepad);
    ASSERT_TRUE(ilPort::m_Ports.contains(ilPortID_2));
    EXPECT_EQ(ilPort::m_Ports.at(ilPortID_2), open);
    ilPort::UpdateAll(false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"P1 reads"});
}

TEST_F(PortTest, AttachingAppliesTheDefaultConfigurationOfTheType)
{
    ilPeripheralConfig gamepad(ilPeripheralType_Gamepad);
    // Only B gets a bit, so 0x10 below can come from nowhere but the default configuration.
    gamepad.ButtonMapping().insert("B", 0x10);
    ilPort::SetDefaultConfig(&gamepad);
    auto* port = static_cast<TestPort*>(ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad));
    EXPECT_EQ(port->PrimaryPeripheral(), port->m_pad);
    port->m_pad->m_button[1]->m_down = true;
    ilPort::UpdateAll(false);
    EXPECT_EQ(port->m_pad->ButtonDown(), 0x10u);

    // A peripheral of another type: the base accepts no other configuration, and the port was opened for the
    // gamepad, so Open makes it primary only as the first peripheral.
    TestPort::s_attachedType = 5;
    auto* other = static_cast<TestPort*>(ilPort::Open(ilPortID_2, ilPeripheralType_Gamepad));
    // A default exists for the gamepad type only, so nothing is applied to a peripheral of type 5.
    EXPECT_FALSE(other->m_pad->IsConfigured());
    EXPECT_EQ(other->PrimaryPeripheral(), other->m_pad);
}
