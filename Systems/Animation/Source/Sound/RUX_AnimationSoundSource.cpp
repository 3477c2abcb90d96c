/*
 * Keeps a whole sound file in memory and finds the samples inside it. A record holds just the
 * sample name and the file name; after reading them, SerialiseData calls loadSound, which fills
 * the buffer and has FindSampleData look for the data tag. The sample pointer points into the
 * buffer, so the two must be replaced together.
 */
#include "RUX_AnimationSoundSource.h"

#include "NUX_FatalError.h"
#include "QL_ByteOrder.h"
#include "QL_File.h"
#include "QL_Serialiser.h"
#include "RUX_AnimationSoundController.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
const ruxAnimationSoundSourceFactory s_soundSourceFactory;

constexpr char c_dataTag[] = {'d', 'a', 't', 'a'};
constexpr int c_tagBytes = 4;
constexpr int c_sizeWordBytes = 4;
constexpr int c_bytesPerSample = 2;
}  // namespace

const nuxString& ruxAnimationSoundSource::TypeName()
{
    static const nuxString s_typeName("ruxAnimationSoundSource");
    return s_typeName;
}

int ruxAnimationSoundSource::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length() + m_fileName.length()) + m_bufferSize;
}

// The copy gets the names and the length but no sample bytes. The caller owns it.
ruAnimationSource* ruxAnimationSoundSource::Clone() const
{
    auto* copy = new ruxAnimationSoundSource;
    copy->SetName(GetName());
    copy->m_fileName = m_fileName;
    copy->m_length = m_length;
    return copy;
}

ruAnimationController* ruxAnimationSoundSource::GetController(ruAnimationActor* actor)
{
    return new ruxAnimationSoundController(this, actor);
}

void ruxAnimationSoundSource::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        // The old samples go before the file name changes, so a failed read cannot leave them
        // under a new name.
        ReleaseBuffer();
    }
    // The name is read into a local and reaches the source only once the stream has proved good.
    nuxString sampleName = GetName();
    serialiser.TextFormatting("Samplename\t");
    serialiser.StringData(sampleName);
    serialiser.TextNewLine();
    serialiser.TextFormatting("Filename\t");
    serialiser.StringData(m_fileName);
    serialiser.TextNewLine();
    if (reading && serialiser.Good())
    {
        SetName(sampleName);
        loadSound();
    }
}

void ruxAnimationSoundSource::ReleaseBuffer()
{
    // Nothing may keep pointing into the buffer, nor count samples that are gone.
    m_buffer.reset();
    m_bufferSize = 0;
    m_sampleData = nullptr;
    m_sampleCount = 0;
}

// Answers false with no buffer held when the file cannot be opened, allocated for or fully read. A
// failed open or read leaves m_length as it was.
bool ruxAnimationSoundSource::loadSound()
{
    ReleaseBuffer();
    std::unique_ptr<qlFile> file = std::make_unique<qlFile>();
    if (!file->Open(m_fileName, "rb"))
    {
        return false;
    }
    const int size = file->Size();
    // The nothrow form turns a failed allocation into null, and a negative size takes the same
    // path. A size of 0 still gives a non-null pointer, so an empty file loads.
    m_buffer.reset(size >= 0 ? new (std::nothrow) unsigned char[static_cast<size_t>(size)] : nullptr);
    if (m_buffer == nullptr)
    {
        nuxInternal::FatalErrorStream::s_instance << "Couldn't allocate memory to load sample data\n";
        file->Close();
        m_length = static_cast<float>(size) / c_bytesPerSecond;
        return false;
    }
    const int read = file->Read(m_buffer.get(), size, 1);
    file->Close();
    // The file is read as a single item, so 1 means all of it arrived. An empty file is exempt
    // from the test.
    if (size > 0 && read != 1)
    {
        ReleaseBuffer();
        return false;
    }
    m_bufferSize = size;
    m_length = static_cast<float>(size) / c_bytesPerSecond;
    FindSampleData();
    return true;
}

void ruxAnimationSoundSource::FindSampleData()
{
    // A tag counts only with its whole size word inside the buffer, and a size word larger than the rest of the
    // file counts only the samples that are there, so that whoever reads the samples stays inside the buffer.
    for (int offset = 0; offset + c_tagBytes + c_sizeWordBytes <= m_bufferSize; offset += c_tagBytes)
    {
        const unsigned char* tag = m_buffer.get() + offset;
        if (std::memcmp(tag, c_dataTag, c_tagBytes) == 0)
        {
            // With the tag at offset 36 the samples start at 44. A buffer of 1044 bytes then holds
            // 500 samples, so a size word of 4000, which claims 2000, is cut to 500.
            const int dataOffset = offset + c_tagBytes + c_sizeWordBytes;
            const auto heldSamples = static_cast<uint32_t>((m_bufferSize - dataOffset) / c_bytesPerSample);
            m_sampleData = m_buffer.get() + dataOffset;
            m_sampleCount = static_cast<int32_t>(
                std::min(qlLoadBig32(tag + c_tagBytes) / static_cast<uint32_t>(c_bytesPerSample), heldSamples));
            // The first tag ends the search. Without one, the null pointer and zero count set by
            // ReleaseBuffer remain.
            return;
        }
    }
}
