#pragma once

#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

#include <cstdint>
#include <memory>

/// A sound clip carried as an actor's animation source: it names a sample (the source's name) and a file, loads
/// the file's bytes when it is read, and takes its length from the file's size as 16-bit mono samples at
/// 44,100 Hz, the header included. Its controller calls hooks that a game overrides to play and stop a voice.
class ruxAnimationSoundSource : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 1;
    /// Bytes a second of the length: 16-bit mono at 44,100 Hz.
    static constexpr float c_bytesPerSecond = 88200.0f;

    ruxAnimationSoundSource() = default;
    ~ruxAnimationSoundSource() override = default;

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return m_length; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override;
    /// The names and the length; the clone holds no samples.
    ruAnimationSource* Clone() const override;
    int GetAnimatedNodeNameCount() const override { return 0; }
    const nuxString& GetAnimatedNodeName(int /*index*/) const override { return nuxEmptyString; }
    /// A new ruxAnimationSoundController.
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    /// Reading loads the file named.
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    virtual int GetBufferSize() const { return m_bufferSize; }
    virtual int GetSampleCount() const { return m_sampleCount; }

    /// "ruxAnimationSoundSource".
    static const nuxString& TypeName();

    /// Reads the whole file into the sample buffer and finds the samples after its "data" tag; false, holding
    /// no samples, when the file cannot be opened or read or the buffer cannot be had.
    bool loadSound();

    const nuxString& GetFileName() const { return m_fileName; }
    void SetFileName(const nuxString& fileName) { m_fileName = fileName; }
    /// The 16-bit samples after the "data" tag, in the file's byte order; null when none were found. There are
    /// GetSampleCount() of them: the tag's size word in samples, but no more than the file holds after it.
    const unsigned char* GetSampleData() const { return m_sampleData; }
    const unsigned char* GetBuffer() const { return m_buffer.get(); }

private:
    void ReleaseBuffer();
    void FindSampleData();

    nuxString m_fileName;
    float m_length = 0.0f;
    std::unique_ptr<unsigned char[]> m_buffer;
    int32_t m_bufferSize = 0;
    const unsigned char* m_sampleData = nullptr;
    int32_t m_sampleCount = 0;
};

using ruxAnimationSoundSourceFactory = ruAnimationSourceFactoryTemplate<ruxAnimationSoundSource>;
