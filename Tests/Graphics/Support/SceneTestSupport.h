#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "NUX_FatalError.h"
#include "NUX_Memory.h"
#include "PlatformControl.h"
#include "ZL_Scene.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeInstance.h"

// Fixtures for tests of scene trees: a started node factory, a small generator that gives the same numbers on
// every processor, random trees, and a double-precision model of frames that shares nothing with the code.

/// The node factory with the library's own classes, for one test.
class SceneNodeFactoryScope
{
public:
    SceneNodeFactoryScope()
    {
        zlSceneNodeFactory::Startup();
        zlSceneNodeFactory::RegisterClass("SceneNode", typeid(zlSceneNode),
                                          zlSceneNodeMakerTemplate<zlSceneNode>::CreateInstance);
        zlSceneNodeFactory::RegisterClass("Scene", typeid(zlScene), zlSceneNodeMakerTemplate<zlScene>::CreateInstance);
        zlSceneNodeFactory::RegisterClass("Instance", typeid(zlSceneNodeInstance),
                                          zlSceneNodeMakerTemplate<zlSceneNodeInstance>::CreateInstance);
    }
    SceneNodeFactoryScope(const SceneNodeFactoryScope&) = delete;
    SceneNodeFactoryScope& operator=(const SceneNodeFactoryScope&) = delete;
    ~SceneNodeFactoryScope() { zlSceneNodeFactory::Shutdown(); }
};

/// xorshift32: deterministic and identical on both processors.
class TestRandom
{
public:
    explicit TestRandom(uint32_t seed) : m_state(seed != 0 ? seed : 1) {}

    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// 0 .. count - 1.
    int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }
    float Uniform(float lowest, float highest)
    {
        return lowest + (highest - lowest) * static_cast<float>(Next() >> 8) / 16777216.0f;
    }
    mlVector3D Vector(float range) { return {Uniform(-range, range), Uniform(-range, range), Uniform(-range, range)}; }
    mlQuaternion Rotation()
    {
        mlQuaternion q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        q.Normalise();
        return q;
    }
    mlTransform Transform() { return mlTransform(Rotation(), Vector(10.0f), Uniform(0.5f, 2.0f)); }

private:
    uint32_t m_state;
};

/// Adds `count` nodes under `root`, each under a random node made before it; about two in three get a random
/// transform. Returns the root and the new nodes in creation order.
inline std::vector<zlSceneNode*> BuildRandomTree(TestRandom& random, zlSceneNode* root, int count)
{
    std::vector<zlSceneNode*> nodes{root};
    for (int index = 0; index < count; ++index)
    {
        auto* node = new zlSceneNode;
        node->SetParent(nodes[static_cast<size_t>(random.Below(static_cast<int>(nodes.size())))],
                        random.Below(3) == 0 ? 0 : zlSceneNode::c_lastPosition);
        if (random.Below(3) != 0)
        {
            node->SetLocalToParentTransform(random.Transform());
        }
        nodes.push_back(node);
    }
    return nodes;
}

namespace frameModel
{
struct Point
{
    double x = 0;
    double y = 0;
    double z = 0;
};

/// p maps to p M + t for row vectors, as the engine's frames do.
struct Affine
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Point t;
};

inline Point Of(const mlVector3D& v)
{
    return {v.x, v.y, v.z};
}

/// The textbook rotation of a unit quaternion (normalised here in double), rows scaled, translation last.
inline Affine Of(const mlTransform& transform)
{
    const mlQuaternion& q = transform.GetRotation();
    double w = q.w;
    double x = q.x;
    double y = q.y;
    double z = q.z;
    const double norm = w * w + x * x + y * y + z * z;
    const double rows[3][3] = {
        {norm - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
        {2 * (x * y - w * z), norm - 2 * (x * x + z * z), 2 * (y * z + w * x)},
        {2 * (x * z + w * y), 2 * (y * z - w * x), norm - 2 * (x * x + y * y)},
    };
    Affine affine;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            affine.m[row][column] = rows[row][column] / norm * transform.GetScale();
        }
    }
    affine.t = Of(transform.GetTranslation());
    return affine;
}

inline Point Apply(const Affine& a, const Point& p, bool asPoint = true)
{
    Point out{asPoint ? a.t.x : 0.0, asPoint ? a.t.y : 0.0, asPoint ? a.t.z : 0.0};
    const double in[3] = {p.x, p.y, p.z};
    for (int row = 0; row < 3; ++row)
    {
        out.x += in[row] * a.m[row][0];
        out.y += in[row] * a.m[row][1];
        out.z += in[row] * a.m[row][2];
    }
    return out;
}

/// `first`, then `second`.
inline Affine Then(const Affine& first, const Affine& second)
{
    Affine out;
    for (int row = 0; row < 3; ++row)
    {
        const Point image = Apply(second, {first.m[row][0], first.m[row][1], first.m[row][2]}, false);
        out.m[row][0] = image.x;
        out.m[row][1] = image.y;
        out.m[row][2] = image.z;
    }
    out.t = Apply(second, first.t);
    return out;
}

/// The inverse by cofactors.
inline Affine Inverse(const Affine& a)
{
    const auto& m = a.m;
    const double determinant = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Affine out;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const int r0 = (column + 1) % 3;
            const int r1 = (column + 2) % 3;
            const int c0 = (row + 1) % 3;
            const int c1 = (row + 2) % 3;
            out.m[row][column] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / determinant;
        }
    }
    const Point moved = Apply(out, a.t, false);
    out.t = {-moved.x, -moved.y, -moved.z};
    return out;
}

/// From the node's frame to its root's, the root's own transform left out as the engine's world helpers do.
inline Affine NodeToRoot(const zlSceneNode* node)
{
    Affine result;
    for (; node->GetParent() != nullptr; node = node->GetParent())
    {
        result = Then(result, Of(node->GetLocalToParentTransform()));
    }
    return result;
}

inline double DistanceSquared(const Point& a, const Point& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace frameModel

/// Collects the fatal-error reports made during its lifetime.
class FatalErrorLog
{
public:
    FatalErrorLog() : m_savedDisplay(g_DisplayFatalErrorCallback), m_savedShow(g_nuxDisplayFatalError)
    {
        Messages().clear();
        g_nuxDisplayFatalError = true;
        nuxDisplayFatalErrorSetCallback([](const char* message) { Messages().emplace_back(message); });
    }
    FatalErrorLog(const FatalErrorLog&) = delete;
    FatalErrorLog& operator=(const FatalErrorLog&) = delete;
    ~FatalErrorLog()
    {
        nuxDisplayFatalErrorSetCallback(m_savedDisplay);
        g_nuxDisplayFatalError = m_savedShow;
    }

    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    /// True when some report contains `text`.
    static bool Holds(const char* text)
    {
        for (const std::string& message : Messages())
        {
            if (message.find(text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

private:
    nuxFatalErrorDisplay m_savedDisplay;
    bool m_savedShow;
};

/// Counts the engine's allocations during its lifetime, through the game's allocation callback. The code under
/// test runs as console code meanwhile, as it would on the console, so that its requests reach the callback.
class AllocationCounter
{
public:
    AllocationCounter() : m_saved(nuxMemoryAllocateCallback)
    {
        Count() = 0;
        nuxMemoryAllocateCallback = [](size_t size) {
            ++Count();
            return nuxInternal_LowLevelMalloc(size);
        };
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter() { nuxMemoryAllocateCallback = m_saved; }

    static int& Count()
    {
        static int count = 0;
        return count;
    }

private:
    nuxMemoryAllocateFunction m_saved;
    platform::ConsoleCodeScope m_consoleCode;
};
