#pragma once

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "ZL_RenderDevicePrimitive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// A sprite handed to the device's batcher.
struct RecordedSprite
{
    mlVector3D position;
    unsigned color = 0;
    float size = 0.0f;
};

/// The device's primitive batcher, writing down what reaches it: the sprites of each sprite set, and each strip
/// set's strips and vertices with the calls in order ("StartSet", "Strip", "EndSet"). Strip vertices given by
/// pointer are not kept. A strip set opened before the last one closed, or a strip outside a set, fails the test.
class RecordingBatcher : public zlRenderDevicePrimitive
{
public:
    struct StripSet
    {
        int strips = 0;
        int vertices = 0;
    };

    void PrimitiveStartSpriteSet() override { m_spriteSets.emplace_back(); }
    void PrimitiveEndSpriteSet() override {}
    void PrimitiveAddSpriteVertex(const mlVector3D* position, unsigned color, float size) override
    {
        m_spriteSets.back().push_back({*position, color, size});
    }
    void PrimitiveAddSpriteVertex(float x, float y, float z, unsigned color, float size) override
    {
        m_spriteSets.back().push_back({{x, y, z}, color, size});
    }
    void PrimitiveStartTriStripSet() override
    {
        EXPECT_FALSE(m_stripSetOpen) << "one set at a time";
        m_stripSetOpen = true;
        m_stripSets.emplace_back();
        m_stripCalls.emplace_back("StartSet");
    }
    void PrimitiveStartTriStrip() override
    {
        ASSERT_TRUE(m_stripSetOpen);
        ++m_stripSets.back().strips;
        m_stripCalls.emplace_back("Strip");
    }
    void PrimitiveEndTriStripSet() override
    {
        EXPECT_TRUE(m_stripSetOpen);
        m_stripSetOpen = false;
        m_stripCalls.emplace_back("EndSet");
    }
    void PrimitiveAddTriStripVertex(const mlVector3D*, unsigned, const mlVector2D*) override {}
    void PrimitiveAddTriStripVertex(float x, float, float, unsigned color, float, float) override
    {
        ASSERT_TRUE(m_stripSetOpen);
        ++m_stripSets.back().vertices;
        m_stripVertexX.push_back(x);
        m_stripColors.push_back(color);
    }

    std::vector<std::vector<RecordedSprite>> m_spriteSets;
    std::vector<StripSet> m_stripSets;
    std::vector<std::string> m_stripCalls;
    std::vector<float> m_stripVertexX;
    std::vector<unsigned> m_stripColors;

private:
    bool m_stripSetOpen = false;
};
