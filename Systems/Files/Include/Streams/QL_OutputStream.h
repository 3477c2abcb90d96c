/*
 * Keeps the good flag of writing streams, true at first, and leaves the encoding to derived
 * classes.
 */
#pragma once

#include "QL_Stream.h"

/// A stream that writes.
class qlOutputStream : public qlStream
{
public:
    bool Good() const override { return m_good; }
    void SetGood(bool good) override { m_good = good; }

protected:
    explicit constexpr qlOutputStream(bool binary) : qlStream(binary, false) {}

private:
    bool m_good = true;
};
