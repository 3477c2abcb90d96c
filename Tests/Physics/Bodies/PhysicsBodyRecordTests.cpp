/*
 * Pins down the serialised record of the physics bodies in its binary and text forms. Write and
 * Read send a body through the same Serialise call, with the stream deciding the direction. The
 * expected binary records are put together by hand from words and floats, so a field added,
 * dropped or reordered makes the bytes differ. Other tests read a record back, change its version
 * or cut it short.
 */
#include "PL_Physics.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Takes the body by non-const reference because the Serialise call that writes it here is the one
// that fills it in Read.
template <typename Body>
std::string Write(Body& body, bool binary)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    body.Serialise(serialiser);
    EXPECT_TRUE(serialiser.Good());
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Returns the stream's state instead of expecting it to be good: the cut-record test needs false,
// and the version test looks at the fields whatever the result.
template <typename Body>
bool Read(Body& body, const std::string& record, bool binary)
{
    auto input = qlTestInput(binary, record);
    qlSerialiser serialiser(input.get());
    body.Serialise(serialiser);
    return serialiser.Good();
}

// Appends the lowest byte first, whatever the byte order of the host: 2 becomes 02 00 00 00.
void AppendWord(std::string& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
    }
}

// Copies the bits of each float without conversion, so 2.0f, which is 0x40000000, is appended as
// 00 00 00 40.
void AppendFloats(std::string& bytes, std::initializer_list<float> values)
{
    for (const float value : values)
    {
        AppendWord(bytes, std::bit_cast<uint32_t>(value));
    }
}

// Gives the fields values unlike those of a fresh body, so a field that is not read back shows.
// The force comes last because its lever is measured from the centre of mass, which the position
// and offset must have fixed by then; acting off that centre, it leaves a torque as well.
plPhysics MovingBody()
{
    plPhysics body;
    body.SetMass(2.5f);
    body.SetAngularMass(mlVector3D(1.0f, 2.0f, 3.0f));
    body.SetCenterOfMassOffset({0.0f, 0.5f, 0.0f});
    body.SetPosition({1.0f, 2.0f, 3.0f});
    body.SetOrientation(mlQuaternion(mlAxis_Y, 0.3f));
    body.SetVelocity({0.25f, -1.0f, 4.0f});
    body.SetAngularVelocity({0.1f, 0.2f, 0.3f});
    body.SetLinearDamping(0.125f);
    body.SetAngularDamping(0.75f);
    body.ApplyForceAt({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    return body;
}

// Compares with exact equality, which suits the binary form alone, since text may round. Derived
// values such as the inverse mass and the world tensor are included, because they are stored in
// the record too.
void ExpectSameState(const plPhysics& read, const plPhysics& written)
{
    EXPECT_EQ(read.GetMass(), written.GetMass());
    EXPECT_EQ(read.GetInverseMass(), written.GetInverseMass());
    EXPECT_EQ(read.GetCenterOfMass(), written.GetCenterOfMass());
    EXPECT_EQ(read.GetVelocity(), written.GetVelocity());
    EXPECT_EQ(read.GetForce(), written.GetForce());
    EXPECT_EQ(read.GetTorque(), written.GetTorque());
    EXPECT_EQ(read.GetOrientation().w, written.GetOrientation().w);
    EXPECT_EQ(read.GetOrientation().y, written.GetOrientation().y);
    EXPECT_EQ(read.GetAngularVelocity(), written.GetAngularVelocity());
    EXPECT_EQ(read.GetInertia(), written.GetInertia());
    EXPECT_EQ(read.GetInverseInertia(), written.GetInverseInertia());
    EXPECT_EQ(read.GetVelocityDirection(), written.GetVelocityDirection());
    EXPECT_EQ(read.GetSpeed(), written.GetSpeed());
    EXPECT_EQ(read.GetLinearDamping(), written.GetLinearDamping());
    EXPECT_EQ(read.GetAngularDamping(), written.GetAngularDamping());
    EXPECT_EQ(read.GetCenterOfMassOffset(), written.GetCenterOfMassOffset());
    // Three rows of axes and a fourth with the translation.
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(read.GetMatrix().row[row], written.GetMatrix().row[row]) << row;
    }
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(read.GetWorldInverseInertia().row[row], written.GetWorldInverseInertia().row[row]) << row;
    }
    EXPECT_EQ(read.GetAngularMomentum(), written.GetAngularMomentum());
}
}  // namespace

TEST(PhysicsBodyRecord, AParticleIsItsVersionAndFieldsInOrder)
{
    plPhysicsKinematicParticle particle;
    particle.SetMass(2.0f);
    particle.SetPosition({1.0f, 2.0f, 3.0f});
    particle.SetVelocity({-1.0f, 0.5f, 0.0f});
    particle.ApplyForce({0.0f, 0.0f, 8.0f});

    std::string expected = "QUIB";
    AppendWord(expected, 2);
    // The maximum speed was not set here, yet it takes its place in the record with its default of
    // 3.4028235e37.
    AppendFloats(expected, {2.0f, 0.5f, 1.0f, 2.0f, 3.0f, -1.0f, 0.5f, 0.0f, 3.4028235e37f, 0.0f, 0.0f, 8.0f});
    EXPECT_EQ(Write(particle, true), expected);
}

TEST(PhysicsBodyRecord, EachClassAppendsItsFieldsAfterItsBase)
{
    // Every field a value of its own, so that two fields written in each other's place show.
    plPhysics body;
    body.SetMass(2.0f);
    body.SetAngularMass(mlVector3D(2.0f, 4.0f, 8.0f));
    // The offset lifts the centre of mass to z = 3.5 while the matrix translation stays at 3,
    // which tells the two fields apart in the record.
    body.SetCenterOfMassOffset({0.0f, 0.0f, 0.5f});
    body.SetPosition({1.0f, 2.0f, 3.0f});
    body.SetVelocity({0.0f, -4.0f, 0.0f});
    // With no turn and a spin of 1 on each axis, the angular momentum equals the moments (2, 4,
    // 8), and the world inverse inertia has their reciprocals on its diagonal.
    body.SetAngularVelocity({1.0f, 1.0f, 1.0f});
    body.SetLinearDamping(0.25f);
    body.SetAngularDamping(0.75f);
    body.ApplyForce({0.0f, 9.0f, 0.0f});
    body.ApplyTorque({0.0f, 0.0f, 7.0f});

    std::string expected = "QUIB";
    AppendWord(expected, 2);
    // The particle: mass, inverse mass, centre of mass, velocity, maximum speed, force.
    AppendFloats(expected, {2.0f, 0.5f, 1.0f, 2.0f, 3.5f, 0.0f, -4.0f, 0.0f, 3.4028235e37f, 0.0f, 9.0f, 0.0f});
    // The kinematic body: orientation (x, y, z, w), angular velocity, maximum angular speed, torque, inertia and
    // its inverse.
    AppendFloats(expected, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 100.0f, 0.0f, 0.0f, 7.0f, 2.0f, 4.0f, 8.0f, 0.5f,
                            0.25f, 0.125f});
    // The dynamic body: velocity direction, speed, linear damping, centre-of-mass offset, the body matrix's three
    // axes and translation, angular damping.
    AppendFloats(expected, {0.0f, -1.0f, 0.0f, 4.0f, 0.25f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f,
                            0.0f, 1.0f,  0.0f, 0.0f, 0.0f,  1.0f, 1.0f, 2.0f, 3.0f, 0.75f});
    // The world inverse inertia and the angular momentum.
    AppendFloats(expected, {0.5f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.125f, 2.0f, 4.0f, 8.0f});
    EXPECT_EQ(Write(body, true), expected);
}

TEST(PhysicsBodyRecord, EveryFieldComesBackInBothForms)
{
    // Binary keeps every bit; text keeps what it prints, so writing it again gives the same text.
    for (const bool binary : {true, false})
    {
        plPhysics written = MovingBody();
        const std::string record = Write(written, binary);
        plPhysics read;
        ASSERT_TRUE(Read(read, record, binary)) << binary;
        if (binary)
        {
            ExpectSameState(read, written);
        }
        else
        {
            // The printed orientation may lose its last digits, so it gets a tolerance; a mass of
            // 2.5 survives printing exactly.
            EXPECT_NEAR(read.GetOrientation().y, written.GetOrientation().y, 1e-5f);
            EXPECT_EQ(read.GetMass(), written.GetMass());
        }
        // Writing the read body again also covers fields that the comparison above leaves out,
        // such as the maximum speeds.
        EXPECT_EQ(Write(read, binary), record);
    }
}

TEST(PhysicsBodyRecord, AnotherVersionIsReportedAndReadAllTheSame)
{
    plPhysicsKinematicParticle written;
    written.SetMass(4.0f);
    std::string record = Write(written, true);
    // This is the low byte of the version word, so 2 becomes 3 and the other three bytes stay 0.
    record[4] = 3;  // the version word follows the magic

    FatalErrorLog log;
    plPhysicsKinematicParticle read;
    // The result is left unused on purpose: the mismatch is reported, but the fields after it must
    // still load.
    Read(read, record, true);
    EXPECT_TRUE(FatalErrorLog::Holds("Cannot serialise plPhysics.  Incorrect plSerialiseVersion."));
    EXPECT_EQ(read.GetMass(), 4.0f);
}

TEST(PhysicsBodyRecord, ACutRecordLeavesTheStreamNotGood)
{
    plPhysics written = MovingBody();
    const std::string record = Write(written, true);
    // Starts just after the four magic bytes. Steps of 7 against words of 4 bytes put the cuts
    // both between words and inside them: 4, 11, 18, 25, 32. The full length is not reached, so
    // each record tried lacks at least one byte.
    for (size_t length = 4; length < record.size(); length += 7)
    {
        plPhysics read;
        EXPECT_FALSE(Read(read, record.substr(0, length), true)) << length;
    }
}
