/*
 * Reads a scene file piece by piece and builds its node tree, so that a large scene can load
 * across many frames. The constructor opens the stream and creates the root; each Update() then
 * calls SerialiseNextNode() until a budget is used up or the status leaves Status_Reading. Every
 * step either closes the current node's block or reads one record, and State holds the cursor
 * between steps: the node whose block is open and the last child attached to it. Status_Finished
 * and Status_Failed are final.
 */
#include "ZL_SceneStreamConnection.h"

#include "ML_FloatToInteger.h"
#include "QL_File.h"
#include "QL_FileStreams.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeSerialisationState.h"

// Looked at only while a connection is constructed, so a change affects later connections and not
// those already open.
bool g_sceneStreamConnection_useMemoryBuffering = false;
bool g_sceneStreamConnection_traceNodes = false;

namespace
{
enum ProfilerTask
{
    ProfilerTask_SetUp = 0,
    ProfilerTask_Reading = 1,
    ProfilerTask_NodeCreation = 2,
    ProfilerTask_Rest = 3,
    ProfilerTask_Count = 4,
};

constexpr float c_unlimitedTime = 3.4028235e37f;
constexpr int c_unlimitedCount = 1073741824;
constexpr const char* c_unsupportedSuffix = " [unsupported]";

/// Sets the in-progress flag for its lifetime: records then leave their children and block ends to the reader.
class ConnectionInProgress
{
public:
    // The destructor writes false instead of the earlier value, so these scopes must not nest: the
    // inner one would clear the flag for the outer.
    ConnectionInProgress() { zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress = true; }
    ConnectionInProgress(const ConnectionInProgress&) = delete;
    ConnectionInProgress& operator=(const ConnectionInProgress&) = delete;
    ~ConnectionInProgress() { zlSceneNodeSerialisationState::isSceneStreamConnectionInProgress = false; }
};
}  // namespace

nuxProfiler& zlSceneStreamPerformance::GetProfiler()
{
    if (s_profiler == nullptr)
    {
        s_profiler = new nuxProfiler(ProfilerTask_Count);
    }
    return *s_profiler;
}

namespace
{
/// A whole binary file read in one request.
struct MemoryBuffer
{
    std::unique_ptr<unsigned char[]> bytes;
    int size = 0;
};
}  // namespace

// Default destruction would release the buffer before the stream, because members go in reverse
// order. The connection's destructor therefore resets them by hand.
struct zlSceneStreamConnection::State
{
    std::unique_ptr<qlStream> stream;
    std::unique_ptr<MemoryBuffer> buffer;
    std::unique_ptr<qlSerialiser> serialiser;
    Status status = Status_Reading;
    // The node whose block is still open; the next record becomes its child.
    zlSceneNode* current = nullptr;
    zlSceneNode* lastChild = nullptr;  // the current node's last child so far, so that appending walks nothing
    zlSceneNode* root = nullptr;
    // Counts the root and every supported node, but not the placeholders.
    int nodesRead = 0;
    int streamSize = 0;
    // The three budgets apply to a single Update() call, not to the whole read.
    float timeBudget = c_unlimitedTime;
    int byteBudget = c_unlimitedCount;
    int nodeBudget = c_unlimitedCount;
    float startTime = 0.0f;
};

namespace
{
/// The whole file in memory and a stream over it, or null when it cannot be read.
std::unique_ptr<qlStream> OpenBuffered(const nuxString& fileName, std::unique_ptr<MemoryBuffer>& kept)
{
    qlFile file;
    if (!file.Open(fileName, nuxString("rb")))
    {
        return nullptr;
    }
    auto buffer = std::make_unique<MemoryBuffer>();
    buffer->size = file.Size();
    if (buffer->size < 0)
    {
        return nullptr;
    }
    // The extra byte keeps the allocation non-zero for an empty file, whose read is skipped below.
    buffer->bytes = std::unique_ptr<unsigned char[]>(new unsigned char[static_cast<size_t>(buffer->size) + 1]);
    // The file is requested as one item of the full size, so a short read returns something other
    // than 1 and counts as failure.
    if (!buffer->bytes || (buffer->size > 0 && file.Read(buffer->bytes.get(), buffer->size, 1) != 1))
    {
        return nullptr;
    }
    auto stream = std::make_unique<qlBinaryMemoryInputStream>(buffer->bytes.get(), buffer->size);
    // Moving the owner does not move the bytes, so the stream's pointer stays valid. On the
    // failure paths above, kept is left untouched.
    kept = std::move(buffer);
    return stream;
}
}  // namespace

zlSceneStreamConnection::zlSceneStreamConnection(const char* name, zlSceneFileFormat format)
    : m_state(std::make_unique<State>())
{
    nuxProfiler& profiler = zlSceneStreamPerformance::GetProfiler();
    profiler.SwitchToTask(ProfilerTask_SetUp);
    State& state = *m_state;

    if (format == zlSceneFileFormat_Binary && g_sceneStreamConnection_useMemoryBuffering)
    {
        state.stream =
            OpenBuffered(nuxString(name) + zlInternal_GetZelvaneExtensionForFileFormat(format), state.buffer);
    }
    else
    {
        state.stream.reset(zlInternal_CreateZelvaneFileStream(name, format, true));
    }

    if (state.stream && state.stream->Good())
    {
        state.streamSize = state.stream->Size();
        state.serialiser = std::make_unique<qlSerialiser>(state.stream.get());
        // Taken before the root is read, so that Counter_BytesPerSecond includes the root's bytes
        // and time.
        state.startTime = nuxProfiler::GetCurrentTime();
        {
            ConnectionInProgress inProgress;
            state.root = zlInternal_CreateSceneNodeFromSerialiser(*state.serialiser);
        }
        state.current = state.root;
        if (state.root != nullptr)
        {
            state.nodesRead = 1;
        }
        // Without a root, or with a damaged one, there is nothing to go on with.
        state.status = state.root != nullptr && state.serialiser->Good() ? Status_Reading : Status_Failed;
    }
    else
    {
        state.status = Status_Failed;
    }
    profiler.SwitchToTask(ProfilerTask_Rest);
}

// The node tree is not deleted here: root is a plain pointer, and the nodes outlive the
// connection.
zlSceneStreamConnection::~zlSceneStreamConnection()
{
    // The serialiser goes before the stream it wraps, the stream before the buffer it reads.
    m_state->serialiser.reset();
    m_state->stream.reset();
    m_state->buffer.reset();
}

// Returns true only when a real node was made. False may mean a block end, a placeholder or a
// failure, so the caller has to look at the status. For a root A holding B and D, with C inside B,
// the steps are B, C, end of C, end of B, D, end of D, end of A: seven calls, three of them true,
// and nodesRead ends at 4.
bool zlSceneStreamConnection::SerialiseNextNode()
{
    State& state = *m_state;
    if (state.status != Status_Reading)
    {
        return false;
    }
    qlSerialiser& serialiser = *state.serialiser;

    if (serialiser.BlockEnded())
    {
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        if (!serialiser.Good())
        {
            state.status = Status_Failed;
        }
        else if (state.current == state.root)
        {
            state.status = Status_Finished;
        }
        else
        {
            // The closed node becomes its parent's last child, so the next sibling is attached
            // directly after it.
            state.lastChild = state.current;
            state.current = state.current->GetParent();
        }
        return false;
    }

    nuxProfiler& profiler = zlSceneStreamPerformance::GetProfiler();
    serialiser.TextNewLine();
    profiler.SwitchToTask(ProfilerTask_NodeCreation);
    zlSceneNode* node = nullptr;
    {
        ConnectionInProgress inProgress;
        node = zlInternal_CreateSceneNodeFromSerialiser(serialiser);
    }
    profiler.SwitchToTask(ProfilerTask_Reading);

    if (!serialiser.Good())
    {
        delete node;  // A damaged record: no placeholder, and the read ends.
        state.status = Status_Failed;
        return false;
    }
    if (node != nullptr)
    {
        ++state.nodesRead;
        // This uses lastChild, which is null for a first child, and so must come before the reset
        // below.
        node->SetParentAfter(state.current, state.lastChild);
        // Even a leaf is entered, since its block end is still to be read.
        state.current = node;
        state.lastChild = nullptr;
        return true;
    }

    // A null node from a good stream is an unsupported class. The placeholder keeps its place
    // among the siblings, but current does not move, so no block end is awaited for it.
    auto* placeholder = new zlSceneNode;
    const nuxString name = zlSceneNodeSerialisationState::classNameForLastUnsupportedNode() + c_unsupportedSuffix;
    placeholder->SetName(name.c_str());
    placeholder->SetParentAfter(state.current, state.lastChild);
    state.lastChild = placeholder;
    return false;
}

void zlSceneStreamConnection::Update()
{
    State& state = *m_state;
    if (state.status != Status_Reading)
    {
        return;
    }
    nuxProfiler& profiler = zlSceneStreamPerformance::GetProfiler();
    profiler.SwitchToTask(ProfilerTask_Reading);
    const float startTime = nuxProfiler::GetCurrentTime();
    // Held in 64 bits because adding the unlimited byte budget to a large position could overflow
    // an int.
    const int64_t startPosition = state.serialiser->Tell();

    int nodesMade = 0;
    for (;;)
    {
        // The budgets are tested after the step, so even a budget of zero advances by one step per
        // call. With a start at 1000 and a byte budget of 500, the loop ends after the first step
        // that reaches 1500 or more.
        nodesMade += SerialiseNextNode() ? 1 : 0;
        if (state.status != Status_Reading || state.serialiser->Tell() >= startPosition + state.byteBudget ||
            startTime + state.timeBudget <= nuxProfiler::GetCurrentTime() || nodesMade >= state.nodeBudget)
        {
            break;
        }
    }

    profiler.SwitchToTask(ProfilerTask_Rest);
    profiler.StartSamplingPeriod();
}

bool zlSceneStreamConnection::IsFinished() const
{
    return m_state->status == Status_Finished;
}

zlSceneStreamConnection::Status zlSceneStreamConnection::GetStatus() const
{
    return m_state->status;
}

// Available while the read is still going on, when the tree is incomplete; null if no root could
// be created.
zlSceneNode* zlSceneStreamConnection::GetSceneNode() const
{
    return m_state->root;
}

int zlSceneStreamConnection::GetCounter(Counter counter) const
{
    const State& state = *m_state;
    const int position = state.serialiser ? state.serialiser->Tell() : 0;
    switch (counter)
    {
    case Counter_NodesRead:
        return state.nodesRead;
    case Counter_BytesRead:
        return position;
    case Counter_BytesPerSecond:
    {
        const float seconds = nuxProfiler::GetCurrentTime() - state.startTime;
        // An average since construction: 4000 bytes after 2 seconds give 2000. The clock keeps
        // running after the end, so the figure then falls.
        return seconds > 0.0f ? mlFloatToInteger(static_cast<float>(position) / seconds) : 0;
    }
    case Counter_StreamSize:
        return state.streamSize;
    }
    return 0;
}

void zlSceneStreamConnection::SetTimeBudget(float seconds)
{
    m_state->timeBudget = seconds;
}

void zlSceneStreamConnection::SetByteBudget(int bytes)
{
    m_state->byteBudget = bytes;
}

void zlSceneStreamConnection::SetNodeBudget(int nodes)
{
    m_state->nodeBudget = nodes;
}

float zlSceneStreamConnection::GetTimeBudget() const
{
    return m_state->timeBudget;
}

int zlSceneStreamConnection::GetByteBudget() const
{
    return m_state->byteBudget;
}

int zlSceneStreamConnection::GetNodeBudget() const
{
    return m_state->nodeBudget;
}
