/*
 * Turns depth test and depth write on before the tree below this node is drawn and puts the former
 * settings back afterwards. The two methods share the saved values, so they have to run as a pair,
 * Pre before Post.
 */
#include "PL_CollisionSceneRenderStateSwitcher.h"

#include "ZL_RenderDeviceBase.h"

void qbCollisionSceneRenderStateSwitcher::PreRenderTree()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device == nullptr)
    {
        return;
    }
    // Both options are saved before either is set, or the restore would bring back the forced
    // values.
    m_savedDepthTest = device->GetRenderOption(zlRenderOption_DepthTest);
    m_savedDepthWrite = device->GetRenderOption(zlRenderOption_DepthWrite);
    device->SetRenderOption(zlRenderOption_DepthTest, true);
    device->SetRenderOption(zlRenderOption_DepthWrite, true);
}

void qbCollisionSceneRenderStateSwitcher::PostRenderTree()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device == nullptr)
    {
        return;
    }
    device->SetRenderOption(zlRenderOption_DepthTest, m_savedDepthTest);
    device->SetRenderOption(zlRenderOption_DepthWrite, m_savedDepthWrite);
}
