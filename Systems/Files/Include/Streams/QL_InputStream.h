#pragma once

#include "QL_Stream.h"

/// A stream that reads. Number layout means nothing to it.
class qlInputStream : public qlStream
{
public:
    bool Good() const override { return m_good; }
    void SetGood(bool good) override { m_good = good; }
    void SetPrecision(int, int) override {}
    void GetPrecision(int& width, int& precision) const override
    {
        width = -1;
        precision = -1;
    }

protected:
    explicit constexpr qlInputStream(bool binary) : qlStream(binary, true) {}

private:
    bool m_good = true;
};
