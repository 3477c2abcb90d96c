#pragma once

#include <cstdint>
#include <memory>

#include "NUX_Profiler.h"
#include "ZL_SceneFileFormat.h"

class zlSceneNode;

/// Turns a scene file into a node tree one record at a time, under budgets of time, bytes and nodes for each
/// Update, so that a load can be spread over frames. The tree is built in file order with an explicit current
/// node instead of recursion. The nodes belong to the caller, also when the read fails: a failed or damaged
/// read leaves status Status_Failed and whatever it had built in GetSceneNode.
class zlSceneStreamConnection
{
public:
    enum Status
    {
        Status_Reading = 0,
        Status_Finished = 1,
        Status_Failed = 2,
    };

    enum Counter
    {
        Counter_NodesRead = 1,       ///< the root included
        Counter_BytesRead = 2,       ///< the stream's position
        Counter_BytesPerSecond = 4,  ///< 0 before any time has passed
        Counter_StreamSize = 5,      ///< -1 with memory buffering, as a memory stream has no size
    };

    /// Opens `name` with the format's extension and reads the root's record; Status_Failed when the file
    /// cannot be opened, its top class is unknown or the record is damaged.
    zlSceneStreamConnection(const char* name, zlSceneFileFormat format);
    zlSceneStreamConnection(const zlSceneStreamConnection&) = delete;
    zlSceneStreamConnection& operator=(const zlSceneStreamConnection&) = delete;
    /// Frees the serialiser, the stream and the buffer, never the nodes.
    ~zlSceneStreamConnection();

    /// Reads records until finished or a budget is spent; at least one step a call.
    void Update();
    /// One step: ends a block or reads one record. True when it made a node.
    bool SerialiseNextNode();

    bool IsFinished() const;
    Status GetStatus() const;
    zlSceneNode* GetSceneNode() const;
    int GetCounter(Counter counter) const;

    /// The budgets of one Update. A budget of one node an update builds the same tree, one node a call.
    void SetTimeBudget(float seconds);
    void SetByteBudget(int bytes);
    void SetNodeBudget(int nodes);
    float GetTimeBudget() const;
    int GetByteBudget() const;
    int GetNodeBudget() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Read binary scene files into memory in one request before parsing them.
extern bool g_sceneStreamConnection_useMemoryBuffering;
/// Produces no output in this library.
extern bool g_sceneStreamConnection_traceNodes;

namespace zlSceneStreamPerformance
{
/// The reader's profiler. Tasks: 0 reader set-up, 1 reading, 2 node creation, 3 the rest. Null until GetProfiler
/// first builds it; it then lives for the rest of the program, so that reads before and after main can time
/// themselves.
inline constinit nuxProfiler* s_profiler = nullptr;
/// s_profiler, built on first use.
nuxProfiler& GetProfiler();
}  // namespace zlSceneStreamPerformance
