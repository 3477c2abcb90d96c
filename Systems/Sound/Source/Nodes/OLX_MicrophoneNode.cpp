/*
 * Carries a listener along with a scene node: Update derives orientation, position and velocity
 * from the node's world transform and passes them to the microphone. The microphone comes from the
 * audio device and may outlive it, so it is reached through LiveMicrophone.
 */
#include "OLX_MicrophoneNode.h"

#include "ML_Matrix3x4.h"
#include "ML_Transform.h"
#include "OL_AudioDeviceBase.h"
#include "OL_Microphone3D.h"
#include "ZL_SceneUtil.h"

namespace
{

constexpr unsigned int c_microphoneAttributes = 0x3C;
constexpr float c_defaultFrameRate = 60.0f;
constexpr int c_forwardRow = 0;
constexpr int c_upRow = 2;

constinit float g_frameRate = c_defaultFrameRate;

}  // namespace

float olxUtility::GetFrameRate()
{
    return g_frameRate;
}

void olxUtility::SetFrameRate(float rate)
{
    g_frameRate = rate;
}

olxMicrophoneNode::olxMicrophoneNode() : m_previousPosition(mlVector3DZero)
{
    if (olAudioDeviceBase::s_instance != nullptr)
    {
        m_microphone = olAudioDeviceBase::s_instance->CreateMicrophone3D(c_microphoneAttributes);
    }
}

olxMicrophoneNode::~olxMicrophoneNode()
{
    if (olMicrophone3D* microphone = LiveMicrophone())
    {
        olAudioDeviceBase::s_instance->DeleteMicrophone3D(microphone);
    }
    else
    {
        // Its device has gone, and does not delete the listeners it made.
        delete m_microphone;
    }
}

olMicrophone3D* olxMicrophoneNode::LiveMicrophone() const
{
    const olAudioDeviceBase* device = olAudioDeviceBase::s_instance;
    // Compares the device by address only. A microphone whose device has gone or been replaced
    // yields null, and Update then just keeps track of the position.
    return m_microphone != nullptr && device == &m_microphone->GetDevice() ? m_microphone : nullptr;
}

void olxMicrophoneNode::Update()
{
    zlSceneNode::Update();
    mlTransform world;
    zlSceneUtil::BuildLocalToWorldTransform(world, this);
    world.UpdateMatrixAlways();
    const mlMatrix3x4& matrix = world.GetMatrix();
    olMicrophone3D* microphone = LiveMicrophone();
    if (microphone != nullptr)
    {
        microphone->SetOrientation(matrix.row[c_forwardRow], matrix.row[c_upRow]);
    }
    const mlVector3D position = world.GetTranslation();
    if (microphone != nullptr)
    {
        microphone->SetPosition(position);
    }
    const float rate = olxUtility::GetFrameRate();
    if (rate != 0.0f)
    {
        // A jump is not motion and would give a false Doppler shift, so one velocity is skipped
        // and the listener keeps its last one.
        if (m_teleported)
        {
            m_teleported = false;
        }
        else
        {
            // Distance per update times updates per second: 0.5 units at a rate of 60 is a speed
            // of 30.
            const mlVector3D velocity = (position - m_previousPosition) * rate;
            // A step that is too fast is ignored like a jump. Comparing squares saves the root.
            if (velocity.MagnitudeSquared() < c_fastestSquaredSpeed && microphone != nullptr)
            {
                microphone->SetVelocity(velocity);
            }
        }
    }
    m_previousPosition = position;
}
