#pragma once

#include "ML_Matrix4x4.h"
#include "RecordingBatcher.h"
#include "RecordingDevice.h"

/// A device that only counts what reaches it, so that its own records allocate nothing while a test counts the
/// allocations of a running frame: vertices of primitives and sprites of the batcher. It keeps the view and
/// model matrices last set, which effects read back.
class QuietDevice : public RecordingDevice
{
public:
    void RenderPrimitive(zlRenderPrimitiveType, const zlPrimitiveVertex*, int count) override { m_vertices += count; }
    void SetTexture(int, const zlTexture*) override {}
    void SetRenderState(zlRenderState, int) override {}
    void SetRenderValue(zlRenderValue, float) override {}
    void SetLight(int, const zlDeviceLight&) override {}
    void SetLightEnabled(int, bool) override {}
    void SetViewport(const zlDeviceViewport&) override {}
    void ClearViewport(unsigned, unsigned, float, int) override {}
    void SetTransform(zlRenderTransformState state, const mlMatrix4x4& matrix) override
    {
        m_transforms[state == zlRenderTransform_Model ? 1 : 0] = matrix;
    }
    void GetTransform(zlRenderTransformState state, mlMatrix4x4* matrix) const override
    {
        *matrix = m_transforms[state == zlRenderTransform_Model ? 1 : 0];
    }
    zlRenderDevicePrimitive* GetPrimitiveRenderer() override { return &m_batcher; }

    class CountingBatcher : public RecordingBatcher
    {
    public:
        void PrimitiveStartSpriteSet() override {}
        void PrimitiveAddSpriteVertex(float, float, float, unsigned, float) override { ++m_sprites; }
        int m_sprites = 0;
    };

    int m_vertices = 0;
    mlMatrix4x4 m_transforms[2];
    CountingBatcher m_batcher;
};
