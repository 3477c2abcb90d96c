#pragma once

#include <gtest/gtest.h>

#include <string>

/// Collects what the code under test writes to the debug output while it lives.
class nuxCapturedOutput
{
public:
    nuxCapturedOutput() { testing::internal::CaptureStdout(); }
    ~nuxCapturedOutput()
    {
        if (!m_taken)
        {
            Take();
        }
    }

    nuxCapturedOutput(const nuxCapturedOutput&) = delete;
    nuxCapturedOutput& operator=(const nuxCapturedOutput&) = delete;

    std::string Take()
    {
        m_taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool m_taken = false;
};
