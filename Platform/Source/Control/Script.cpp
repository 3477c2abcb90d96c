/*
 * Turns script text into events timed by retrace count and plays them on the platform's cover,
 * disc, reset button and pads. ParseScript checks and sorts the text, SetScript installs the
 * result, and RunScriptAt, given the current retrace count, runs what has fallen due. Pad events
 * are only queued here: they wait, together with those from PostPadEvent, until TakeDuePadEvents
 * empties the queue. All of this goes through one shared state object, so a script set in one call
 * is played by later ones.
 */
#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>

#include "PAD.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

// How long a script's reset holds the button down.
constexpr uint32_t c_resetHoldRetraces = 6;

constexpr int32_t c_lastPort = PADChannelCount - 1;
constexpr int32_t c_stickLow = -128;
constexpr int32_t c_stickHigh = 127;
constexpr int32_t c_triggerHigh = 255;

struct ScriptState
{
    std::vector<platform::ScriptEvent> events;  // by retrace, in the script's order
    // Index of the first event not yet run; equal to events.size() once the script is done.
    size_t next = 0;
    std::vector<platform::PadEvent> duePads;
    uint32_t releaseResetAt = 0;  // 0: nothing to release
    void (*screenshotHandler)(const char*) = nullptr;
};

ScriptState& State()
{
    // Made on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static ScriptState* state = [] {
        platform::HostCodeScope host;
        return new ScriptState();
    }();
    return *state;
}

struct ButtonName
{
    const char* name;
    platform::PadButton button;
};

constexpr ButtonName c_buttons[] = {
    {"A", platform::PadButton_A},       {"B", platform::PadButton_B},         {"X", platform::PadButton_X},
    {"Y", platform::PadButton_Y},       {"Z", platform::PadButton_Z},         {"L", platform::PadButton_L},
    {"R", platform::PadButton_R},       {"START", platform::PadButton_Start}, {"UP", platform::PadButton_Up},
    {"DOWN", platform::PadButton_Down}, {"LEFT", platform::PadButton_Left},   {"RIGHT", platform::PadButton_Right},
};

// True only when the whole text is one decimal number within the range, both ends included: "12"
// can pass, while "12x", "+12" and an empty word fail. The value may already be overwritten when
// the range test fails, so it counts only on true.
bool ParseNumber(const std::string& text, int32_t low, int32_t high, int32_t* value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && *value >= low && *value <= high;
}

// One event from the words after the retrace; the reason when it is no event.
bool ParsePad(const std::vector<std::string>& words, platform::PadEvent* pad, std::string* reason)
{
    using platform::PadEventKind;
    // words[0] is "pad" itself, so the port is words[1] and the action words[2]. The size is
    // tested first because both are then read by index.
    if (words.size() < 3 || !ParseNumber(words[1], 0, c_lastPort, &pad->port))
    {
        *reason = "a pad event needs a port from 0 to 3 and what happens";
        return false;
    }
    const std::string& action = words[2];
    // Word counts are exact: "pad 0 press A" has 4 words, and a fifth sends the line on to the
    // usage message at the end.
    if ((action == "press" || action == "release") && words.size() == 4)
    {
        pad->kind = action == "press" ? PadEventKind::Press : PadEventKind::Release;
        const auto found = std::find_if(std::begin(c_buttons), std::end(c_buttons),
                                        [&](const ButtonName& button) { return words[3] == button.name; });
        if (found == std::end(c_buttons))
        {
            *reason = "no button is called " + words[3];
            return false;
        }
        pad->button = found->button;
        return true;
    }
    if ((action == "stick" || action == "cstick") && words.size() == 5)
    {
        pad->kind = action == "stick" ? PadEventKind::Stick : PadEventKind::CStick;
        if (!ParseNumber(words[3], c_stickLow, c_stickHigh, &pad->x) ||
            !ParseNumber(words[4], c_stickLow, c_stickHigh, &pad->y))
        {
            *reason = "a stick takes X and Y from -128 to 127";
            return false;
        }
        return true;
    }
    if (action == "trigger" && words.size() == 5 && (words[3] == "L" || words[3] == "R"))
    {
        pad->kind = words[3] == "L" ? PadEventKind::TriggerLeft : PadEventKind::TriggerRight;
        if (!ParseNumber(words[4], 0, c_triggerHigh, &pad->x))
        {
            *reason = "a trigger takes a value from 0 to 255";
            return false;
        }
        return true;
    }
    if ((action == "connect" || action == "disconnect") && words.size() == 3)
    {
        pad->kind = action == "connect" ? PadEventKind::Connect : PadEventKind::Disconnect;
        return true;
    }
    *reason = "a pad event is press|release BUTTON, stick|cstick X Y, trigger L|R VALUE, connect or disconnect";
    return false;
}

bool ParseEvent(const std::vector<std::string>& words, platform::ScriptEvent* event, std::string* reason)
{
    using platform::ScriptEventKind;
    struct Simple
    {
        const char* first;
        const char* second;
        ScriptEventKind kind;
    };
    static constexpr Simple simple[] = {
        {"cover", "open", ScriptEventKind::CoverOpen},
        {"cover", "close", ScriptEventKind::CoverClose},
        {"disc", "out", ScriptEventKind::DiscOut},
        {"disc", "wrong", ScriptEventKind::DiscWrong},
        {"disc", "unreadable", ScriptEventKind::DiscUnreadable},
        {"disc", "fatal", ScriptEventKind::DiscFatal},
        {"disc", "in", ScriptEventKind::DiscIn},
    };
    if (words.empty())
    {
        *reason = "a retrace needs an event";
        return false;
    }
    // These events are exactly two words long, so "cover" alone or "cover open now" matches none
    // of them and ends as an unknown event.
    for (const Simple& candidate : simple)
    {
        if (words.size() == 2 && words[0] == candidate.first && words[1] == candidate.second)
        {
            event->kind = candidate.kind;
            return true;
        }
    }
    if (words[0] == "reset" && words.size() == 1)
    {
        event->kind = ScriptEventKind::Reset;
        return true;
    }
    if (words[0] == "screenshot" && words.size() == 2)
    {
        event->kind = ScriptEventKind::Screenshot;
        event->file = words[1];
        return true;
    }
    if (words[0] == "pad")
    {
        event->kind = ScriptEventKind::Pad;
        return ParsePad(words, &event->pad, reason);
    }
    *reason = "unknown event \"" + words[0] + "\"";
    return false;
}

void Run(const platform::ScriptEvent& event, uint32_t retraceCount)
{
    using platform::DiscCondition;
    using platform::ScriptEventKind;
    ScriptState& state = State();
    switch (event.kind)
    {
    case ScriptEventKind::CoverOpen:
        platform::OpenCover();
        break;
    case ScriptEventKind::CoverClose:
        platform::CloseCover();
        break;
    case ScriptEventKind::DiscOut:
        platform::SetDiscCondition(DiscCondition::Missing);
        break;
    case ScriptEventKind::DiscWrong:
        platform::SetDiscCondition(DiscCondition::Wrong);
        break;
    case ScriptEventKind::DiscUnreadable:
        platform::SetDiscCondition(DiscCondition::Unreadable);
        break;
    case ScriptEventKind::DiscFatal:
        platform::SetDiscCondition(DiscCondition::Fatal);
        break;
    case ScriptEventKind::DiscIn:
        platform::SetDiscCondition(DiscCondition::Good);
        break;
    case ScriptEventKind::Reset:
        platform::PressResetButton();
        // Pressed at retrace 100, the button is let go by the first RunScriptAt call with a count
        // of 106 or more. Another reset before then moves the release later.
        state.releaseResetAt = retraceCount + c_resetHoldRetraces;
        break;
    case ScriptEventKind::Screenshot:
        // Without a handler the event passes without effect. The name points into the stored
        // script, so a handler that needs it after the script is replaced must copy it.
        if (state.screenshotHandler != nullptr)
        {
            state.screenshotHandler(event.file.c_str());
        }
        break;
    case ScriptEventKind::Pad:
        state.duePads.push_back(event.pad);
        break;
    }
}

}  // namespace

namespace platform
{

// The list is cleared first and sorted only on success; after a failure it holds the events read
// before the bad line. The error names the first bad line, counted from 1 with blank lines and
// comments included.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* events, std::string* error)
{
    HostCodeScope host;
    events->clear();
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
        {
            words.push_back(word);
        }
        // A comment needs a line of its own: in "10 reset # now" the extra words make the event
        // unknown.
        if (words.empty() || words[0].starts_with("#"))
        {
            continue;
        }
        ScriptEvent event;
        int32_t retrace = 0;
        std::string reason;
        if (!ParseNumber(words[0], 0, INT32_MAX, &retrace))
        {
            reason = "a line starts with the retrace, a number, not \"" + words[0] + "\"";
        }
        else if (ParseEvent({words.begin() + 1, words.end()}, &event, &reason))
        {
            event.retrace = static_cast<uint32_t>(retrace);
            event.pad.retrace = event.retrace;
            events->push_back(event);
            continue;
        }
        *error = "line " + std::to_string(lineNumber) + ": " + reason;
        return false;
    }
    // RunScriptAt stops at the first event that is not yet due, so the list must ascend. The sort
    // is stable so that events of one retrace run in the order written, such as a press before its
    // release.
    std::stable_sort(events->begin(), events->end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.retrace < b.retrace; });
    return true;
}

// Does not sort: the events must already ascend by retrace, as ParseScript leaves them. Playing
// starts again at the first event, but waiting pad events and a pending reset release are kept.
void SetScript(std::vector<ScriptEvent> events)
{
    HostCodeScope host;
    ScriptState& state = State();
    state.events = std::move(events);
    state.next = 0;
}

std::vector<PadEvent> TakeDuePadEvents()
{
    HostCodeScope host;
    std::vector<PadEvent> due;
    // Swapping with an empty list hands over the waiting events and clears the queue in one step,
    // so each is delivered once.
    due.swap(State().duePads);
    return due;
}

void PostPadEvent(const PadEvent& event)
{
    HostCodeScope host;
    State().duePads.push_back(event);
}

void SetScreenshotHandler(void (*handler)(const char* file))
{
    State().screenshotHandler = handler;
}

void RunScriptAt(uint32_t retraceCount)
{
    HostCodeScope host;
    ScriptState& state = State();
    // The release comes before the events, so a reset due at this same retrace presses the button
    // anew and gets its full hold.
    if (state.releaseResetAt != 0 && retraceCount >= state.releaseResetAt)
    {
        ReleaseResetButton();
        state.releaseResetAt = 0;
    }
    // Taking events up to the count, not just equal to it, catches up when counts are skipped:
    // events at 10 and 12 both run if the next call comes with 13.
    while (state.next < state.events.size() && state.events[state.next].retrace <= retraceCount)
    {
        Run(state.events[state.next++], retraceCount);
    }
}

}  // namespace platform
