#pragma once

#include "PE_Factories.h"
#include "PE_GameItemTypes.h"
#include "PE_Item.h"
#include "PE_ItemText.h"
#include "PE_Screen.h"
#include "QL_Serialiser.h"

#include <map>
#include <string>
#include <vector>

/// An item that writes down the hooks it runs and answers each input with a response set by the test.
class peRecordingItem : public peItem
{
public:
    void Update(float /*timeStep*/) override { ++m_updates; }
    void Render() override { ++m_renders; }
    const char* ProcessInput(peInput input, pePlayer /*player*/) override
    {
        const auto found = m_responses.find(input);
        return found != m_responses.end() ? found->second.c_str() : nullptr;
    }
    void ExecTransition_MoveIn() override { m_hooks.emplace_back("MoveIn"); }
    void ExecTransition_Active() override { m_hooks.emplace_back("Active"); }
    void ExecTransition_MoveOut() override { m_hooks.emplace_back("MoveOut"); }
    void ExecTransition_Inactive() override { m_hooks.emplace_back("Inactive"); }

    std::map<peInput, std::string> m_responses;
    std::vector<std::string> m_hooks;
    int m_updates = 0;
    int m_renders = 0;
};

/// A game's menu entry: a text item with a response to Select, Back and Down, kept in its files as response
/// strings after the text's data.
class peMenuItem : public peItemText
{
public:
    static constexpr int c_version = 1;

    peMenuItem() { m_type = peItemActiveText_Type; }
    ~peMenuItem() override
    {
        delete[] m_select;
        delete[] m_back;
        delete[] m_down;
    }

    const char* ProcessInput(peInput input, pePlayer /*player*/) override
    {
        return input == peInput_Select ? m_select
               : input == peInput_Back ? m_back
               : input == peInput_Down ? m_down
                                       : nullptr;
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
        serialiseResponseString(serialiser, &m_back);
        serialiseResponseString(serialiser, &m_down);
        serialiser.TextNewLine();
    }

    const char* GetSelectResponse() const { return m_select; }
    const char* GetBackResponse() const { return m_back; }

private:
    nuxString m_type;
    char* m_select = nullptr;
    char* m_back = nullptr;
    char* m_down = nullptr;
};

/// The library's items and the game's menu entry.
class peTestItemFactory : public peItemFactory
{
public:
    peTestItemFactory()
    {
        Register(peItemActiveText_Type, [] { return static_cast<peItem*>(new peMenuItem); });
    }
};
