#include "AU_ZipArchive.h"

namespace
{
constexpr uint32_t c_localSignature = 0x04034B50;
constexpr uint32_t c_centralSignature = 0x02014B50;
constexpr uint32_t c_endSignature = 0x06054B50;
constexpr uint16_t c_version = 20;     // 2.0: stored entries and folders
constexpr uint16_t c_firstDay = 0x21;  // 1 January 1980 in the records' date form
constexpr uint32_t c_crcPolynomial = 0xEDB88320;

void Half(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Word(std::vector<uint8_t>& out, uint32_t value)
{
    Half(out, value & 0xFFFF);
    Half(out, value >> 16);
}

uint32_t Crc32(const std::vector<uint8_t>& data)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t byte : data)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? c_crcPolynomial : 0);
        }
    }
    return ~crc;
}

/// The fields that a local header and a directory entry share, with those only the directory has, and the name.
void Record(std::vector<uint8_t>& out, uint32_t signature, const std::string& name, const std::vector<uint8_t>& data,
            uint32_t crc, uint32_t offset)
{
    const bool central = signature == c_centralSignature;
    Word(out, signature);
    if (central)
    {
        Half(out, c_version);  // made by
    }
    Half(out, c_version);  // needed
    Half(out, 0);          // flags
    Half(out, 0);          // stored
    Half(out, 0);          // time
    Half(out, c_firstDay);
    Word(out, crc);
    Word(out, static_cast<uint32_t>(data.size()));
    Word(out, static_cast<uint32_t>(data.size()));
    Half(out, static_cast<uint32_t>(name.size()));
    Half(out, 0);  // extra field
    if (central)
    {
        Half(out, 0);  // comment
        Half(out, 0);  // disc
        Half(out, 0);  // internal attributes
        Word(out, 0);  // external attributes
        Word(out, offset);
    }
    out.insert(out.end(), name.begin(), name.end());
}
}  // namespace

void auZipArchive::Add(const std::string& name, const std::vector<uint8_t>& data)
{
    const uint32_t crc = Crc32(data);
    const auto offset = static_cast<uint32_t>(m_entries.size());
    Record(m_entries, c_localSignature, name, data, crc, 0);
    m_entries.insert(m_entries.end(), data.begin(), data.end());
    Record(m_directory, c_centralSignature, name, data, crc, offset);
    ++m_count;
}

std::vector<uint8_t> auZipArchive::Bytes() const
{
    std::vector<uint8_t> zip = m_entries;
    zip.insert(zip.end(), m_directory.begin(), m_directory.end());
    Word(zip, c_endSignature);
    Half(zip, 0);  // this disc, and the one the directory starts on
    Half(zip, 0);
    Half(zip, m_count);
    Half(zip, m_count);
    Word(zip, static_cast<uint32_t>(m_directory.size()));
    Word(zip, static_cast<uint32_t>(m_entries.size()));
    Half(zip, 0);  // comment length
    return zip;
}
