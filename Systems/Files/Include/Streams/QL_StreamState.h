#pragma once

/// The two flags that say what a stream does, and the queries every stream answers.
/// Streams never throw: a failed transfer, seek, open or token clears the good flag, which only SetGood(true)
/// raises again. It is the only signal of failure, so a caller reads a whole record and then tests Good().
class qlStreamState
{
public:
    virtual bool Eof() const = 0;
    virtual bool Good() const = 0;
    virtual void SetGood(bool good) = 0;
    /// The storage's own error code; 0 for streams that have none.
    virtual int LastError() const { return 0; }

    bool IsBinary() const { return m_binary; }
    bool IsInput() const { return m_input; }
    explicit operator bool() const { return Good(); }

protected:
    constexpr qlStreamState(bool binary, bool input) : m_binary(binary), m_input(input) {}
    ~qlStreamState() = default;

    bool m_binary = false;
    bool m_input = false;
};
