#pragma once

// The demo's menu entry: a text that answers Select, Up and Down with the responses its description gives, kept
// in the file as three response strings after the text's own fields. Up and Down name the entry that takes the
// focus; Select is "@exit", which moves the screen out, and the game reads the focused entry once it is gone.

#include "PE_GameItemTypes.h"
#include "PE_ItemText.h"
#include "QL_Serialiser.h"

class DemoMenuEntry : public peItemText
{
public:
    static constexpr int c_version = 1;

    DemoMenuEntry() : m_type(peItemActiveText_Type) {}
    ~DemoMenuEntry() override
    {
        delete[] m_select;
        delete[] m_up;
        delete[] m_down;
    }
    DemoMenuEntry(const DemoMenuEntry&) = delete;
    DemoMenuEntry& operator=(const DemoMenuEntry&) = delete;

    const char* ProcessInput(peInput input, pePlayer /*player*/) override
    {
        switch (input)
        {
        case peInput_Select:
            return m_select;
        case peInput_Up:
            return m_up;
        case peInput_Down:
            return m_down;
        default:
            return nullptr;
        }
    }
    const nuxString& GetType() const override { return m_type; }
    void GetVersion(nuxString& version) const override
    {
        peItemText::GetVersion(version);
        addVersionNumberToString(version, c_version);
    }
    bool serialiseCheck(nuxString& version) override
    {
        const bool own = serialiseCheckTest(version, c_version);
        return peItemText::serialiseCheck(version) && own;
    }
    void serialiseData(qlSerialiser& serialiser) override
    {
        peItemText::serialiseData(serialiser);
        serialiseResponseString(serialiser, &m_select);
        serialiseResponseString(serialiser, &m_up);
        serialiseResponseString(serialiser, &m_down);
        serialiser.TextNewLine();
    }

private:
    nuxString m_type;
    char* m_select = nullptr;
    char* m_up = nullptr;
    char* m_down = nullptr;
};
