#pragma once

#include "NUX_String.h"

class qlSerialiser;
class tlObject;

/// The root of every user-interface object (items, screens, the system): it reads and writes the object as one
/// serialiser block named by the object's type, its name as the block's comment, and a version string with one
/// number for each class level, the base class's first ("1:2" is level one's 1 and level two's 2).
///
/// A derived class appends its number in GetVersion after its base's, and in serialiseCheck tests and strips its
/// own number (serialiseCheckTest) before asking its base. A version that fails is reported through the
/// fatal-error stream and the object is read all the same.
class peSerialSupport
{
public:
    /// Reads or writes the object's block, in the serialiser's direction.
    virtual void Serialise(qlSerialiser& serialiser);
    /// The object's name; the base has none.
    virtual const nuxString& GetName() const;
    /// The name of the object's class in files and factories.
    virtual const nuxString& GetType() const = 0;
    /// Appends the class's version to `version`, after those of its bases.
    virtual void GetVersion(nuxString& version) const = 0;
    /// The database object that TapselToPellam reads; the base has none.
    virtual tlObject* GetTlObject() const;
    /// Copies the object's fields from its database object; the base has none to copy.
    virtual void TapselToPellam();
    /// Whether `version` holds this class's numbers; strips the numbers it tests.
    virtual bool serialiseCheck(nuxString& version) = 0;
    /// The object's fields, after the version.
    virtual void serialiseData(qlSerialiser& serialiser) = 0;

    /// Takes the number after the last ':' of `version` (the whole string when it has none), cuts the string
    /// off at that ':' and answers whether the number is `expected`.
    static bool serialiseCheckTest(nuxString& version, int expected);

protected:
    peSerialSupport() = default;
    ~peSerialSupport() = default;
    peSerialSupport(const peSerialSupport&) = default;
    peSerialSupport& operator=(const peSerialSupport&) = default;
};

/// Appends ':' (unless `version` is empty) and `number`.
void addVersionNumberToString(nuxString& version, int number);

/// A response string kept as a plain character array, for the game's items. Writing, a null pointer is written
/// as an empty string. Reading, an empty string gives null and any other a new array (new[]) with a copy, which
/// the caller owns; the array that `*response` held before is the caller's to free.
void serialiseResponseString(qlSerialiser& serialiser, char** response);
