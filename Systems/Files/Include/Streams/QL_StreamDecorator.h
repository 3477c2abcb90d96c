/*
 * Wraps a stream so that a derived class such as qlSerialiser can add structure and still be used
 * as a qlStream. Typed values pass through Forward, and the other calls go straight to the inner
 * stream. Position, good flag and precision live only there, so using the inner stream directly
 * also changes what the decorator reports.
 */
#pragma once

#include "QL_Stream.h"

/// A stream that passes every operation but Size (which stays -1) to an inner stream, which it does not
/// own and which must outlive it. It reads or writes, in binary or text, as the inner stream does.
class qlStreamDecorator : public qlStream
{
public:
    // Form and direction are copied from `inner` here, so it must be non-null and already
    // constructed.
    explicit qlStreamDecorator(qlStream* inner) : qlStream(inner->IsBinary(), inner->IsInput()), m_inner(inner) {}

    bool Eof() const override { return m_inner->Eof(); }
    bool Good() const override { return m_inner->Good(); }
    // No second flag is kept, so a failure on either side shows in both at once.
    void SetGood(bool good) override { m_inner->SetGood(good); }
    int LastError() const override { return m_inner->LastError(); }

    qlStream& Serialise(char& value) override { return Forward(value); }
    qlStream& Serialise(signed char& value) override { return Forward(value); }
    qlStream& Serialise(unsigned char& value) override { return Forward(value); }
    qlStream& Serialise(short& value) override { return Forward(value); }
    qlStream& Serialise(unsigned short& value) override { return Forward(value); }
    qlStream& Serialise(int& value) override { return Forward(value); }
    qlStream& Serialise(unsigned int& value) override { return Forward(value); }
    qlStream& Serialise(long& value) override { return Forward(value); }
    qlStream& Serialise(unsigned long& value) override { return Forward(value); }
    qlStream& Serialise(float& value) override { return Forward(value); }
    qlStream& Serialise(double& value) override { return Forward(value); }
    qlStream& Serialise(bool& value) override { return Forward(value); }
    qlStream& Serialise(void* data, int size) override
    {
        m_inner->Serialise(data, size);
        return *this;
    }
    qlStream& SerialiseText(char* text, int capacity) override
    {
        m_inner->SerialiseText(text, capacity);
        return *this;
    }

    void Seek(int position) override { m_inner->Seek(position); }
    int Tell() const override { return m_inner->Tell(); }
    void SerialiseData(void* data, int size) override { m_inner->SerialiseData(data, size); }
    void SetPrecision(int width, int precision) override { m_inner->SetPrecision(width, precision); }
    void GetPrecision(int& width, int& precision) const override { m_inner->GetPrecision(width, precision); }
    const nuxString& FileName() const override { return m_inner->FileName(); }

    qlStream* Inner() const { return m_inner; }

private:
    // T keeps the caller's exact type, so a short reaches the short overload and is never widened.
    // Returning *this, not the inner stream's result, keeps chained calls on the decorator.
    template <typename T>
    qlStream& Forward(T& value)
    {
        m_inner->Serialise(value);
        return *this;
    }

    qlStream* m_inner = nullptr;
};
