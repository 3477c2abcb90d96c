/*
 * Ends a geometry set's life by reference count: falling to one already hands it to the render
 * device, or deletes it when there is no device.
 */
#include "ZL_GeometrySet.h"

#include "ZL_RenderDeviceBase.h"

constinit uint32_t g_attributeMask = 0;

void zlGeometrySet::Serialise(qlSerialiser&) {}

void zlGeometrySet::Release()
{
    zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    --m_referenceCount;
    if (m_referenceCount == 0)
    {
        delete this;
    }
    else if (m_referenceCount == 1)
    {
        if (device != nullptr)
        {
            device->DeleteGeometrySet(this);
        }
        else
        {
            delete this;
        }
    }
}
