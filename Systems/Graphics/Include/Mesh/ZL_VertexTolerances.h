#pragma once

/// How far apart two vertices may be and still merge, per attribute; distances compare squared.
struct zlVertexTolerances
{
    /// The defaults of the g_defaultVertexTolerances... globals.
    zlVertexTolerances();
    /// Everything but the bone weight to 1.0e18, the bone weight to 3.4028235e37.
    void SetAllToMaximum();

    float m_position = 0.0f;
    float m_normal = 0.0f;
    float m_textureCoordinate = 0.0f;
    float m_color = 0.0f;
    float m_boneWeight = 0.0f;
};

extern float g_defaultVertexTolerancesPosition;
extern float g_defaultVertexTolerancesNormal;
extern float g_defaultVertexTolerancesTextureCoordinate;
extern float g_defaultVertexTolerancesColor;
extern float g_defaultVertexTolerancesBoneWeight;
