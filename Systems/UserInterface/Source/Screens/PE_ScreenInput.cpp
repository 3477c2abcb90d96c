#include "PE_Item.h"
#include "PE_Screen.h"
#include "PE_System.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr char c_pushPrefix[] = "@push;";
constexpr size_t c_pushPrefixLength = sizeof c_pushPrefix - 1;

/// Whether the response is the system's: a switch of screens ('$' or '%') or a command ('@').
bool IsSystemResponse(const char* response)
{
    return response[0] == '$' || response[0] == '%' || response[0] == '@';
}
}  // namespace

const char* peScreen::ProcessInput(peInput input, pePlayer player)
{
    if (m_focusedItem == nullptr)
    {
        return nullptr;
    }
    const char* response = m_focusedItem->ProcessInput(input, player);
    if (response == nullptr)
    {
        return nullptr;
    }
    if (response[0] == '%' || response[0] == '$')
    {
        return response;
    }
    if (response[0] == '@')
    {
        if (std::strncmp(response, c_pushPrefix, c_pushPrefixLength) != 0)
        {
            return response;
        }
        // Saved before the rest acts, so that going back returns to the item that asked.
        peState state = GetState();
        if (response[c_pushPrefixLength] == '%')
        {
            state.m_flags |= peStateFlag_AfterCurrent;
        }
        if (m_system != nullptr)
        {
            m_system->PushState(state);
        }
        return response + c_pushPrefixLength;
    }
    return FollowFocusResponse(response, input, player);
}

const char* peScreen::FollowFocusResponse(const char* response, peInput input, pePlayer player)
{
    // A disabled item passes the focus on with its own response to the same input. Items already asked end the
    // walk, so that a cycle of disabled items leaves the focus where it was.
    std::vector<const peItem*> visited;
    const char* name = response;
    for (;;)
    {
        peItem* item = GetItem(name);
        if (item == nullptr)
        {
            return nullptr;
        }
        if ((item->GetFlags() & peItemFlag_Disabled) == 0)
        {
            if (!item->IsFocused())
            {
                Focus(*item);
            }
            return nullptr;
        }
        if (std::find(visited.begin(), visited.end(), item) != visited.end())
        {
            return nullptr;
        }
        visited.push_back(item);
        const char* next = item->ProcessInput(input, player);
        if (next == nullptr || IsSystemResponse(next) || std::strcmp(next, response) == 0)
        {
            return nullptr;
        }
        name = next;
    }
}
