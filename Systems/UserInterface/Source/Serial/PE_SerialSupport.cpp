#include "PE_SerialSupport.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void peSerialSupport::Serialise(qlSerialiser& serialiser)
{
    nuxString name = GetName();  // reading lands the block's comment here, unused
    serialiser.BeginBlock(GetType(), &name);
    serialiser.TextFormatting("Version = ");
    nuxString version;
    GetVersion(version);
    serialiser.Word(version);
    serialiser.TextNewLine();
    if (!serialiseCheck(version))
    {
        nuxInternal::FatalErrorStream::s_instance << "peSerialSupport::Serialise - version number failure!\n";
    }
    serialiseData(serialiser);
    serialiser.EndBlock("");
}

const nuxString& peSerialSupport::GetName() const
{
    return nuxEmptyString;
}

tlObject* peSerialSupport::GetTlObject() const
{
    return nullptr;
}

void peSerialSupport::TapselToPellam() {}

bool peSerialSupport::serialiseCheckTest(nuxString& version, int expected)
{
    const size_t colon = version.rfind(':');
    const char* number = colon == nuxString::npos ? version.c_str() : version.c_str() + colon + 1;
    // As atoi reads it, but a number beyond an int's range matches nothing rather than being undefined. Read as
    // 64 bits, where long would be 32 on the console and 64 here and the two would disagree.
    const long long value = std::strtoll(number, nullptr, 10);
    const bool matches = value >= INT_MIN && value <= INT_MAX && static_cast<int>(value) == expected;
    if (colon != nuxString::npos)
    {
        version.erase(colon);
    }
    return matches;
}

void addVersionNumberToString(nuxString& version, int number)
{
    if (!version.empty())
    {
        version += ':';
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    version += text;
}

void serialiseResponseString(qlSerialiser& serialiser, char** response)
{
    if (!serialiser.IsInput())
    {
        nuxString text(*response != nullptr ? *response : "");
        serialiser.StringData(text);
        return;
    }
    nuxString text;
    serialiser.StringData(text);
    if (text.empty())
    {
        *response = nullptr;
        return;
    }
    *response = new char[text.size() + 1];
    std::memcpy(*response, text.c_str(), text.size() + 1);
}
