/*
 * Covers the node's part in scene work: debug drawing, baking a transform, bounding volumes,
 * validation, serialising and cloning. Drawing and saving use the local model, while bounding and
 * validation use the world model. Loading and cloning both go through CreateModels, which derives
 * the world model and path from the local one. The overrides also call the base class, and where
 * that happens matters: Optimise sets the bounding volume before the base runs, and SerialiseData
 * puts the base data last in the stream.
 */
#include "PLX_CollisionNode.h"

#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelCylinder.h"
#include "PL_CollisionModelPath.h"
#include "PL_CollisionModelSphere.h"
#include "QL_Serialiser.h"
#include "ZL_Color.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_Serialise.h"
#include "ZL_ValidationManager.h"
#include "ZL_Wireframe.h"

namespace
{
constexpr zlColor c_modelColor{1.0f, 1.0f, 0.25f, 0.86f};
constexpr int c_cylinderSegments = 10;

zlBoundingVolume ModelSphere(const plCollisionModel& model)
{
    return {model.GetCenter(), model.GetRadius()};
}

/// "<infinite>" for none, otherwise the centre and radius.
nuxString GetBoundingVolumeDescription(const zlBoundingVolume* volume)
{
    if (volume == nullptr)
    {
        return "<infinite>";
    }
    const mlVector3D& centre = volume->GetSphereCentre();
    return nuxFormatString("[(%f,%f,%f) r=%f]", static_cast<double>(centre.x), static_cast<double>(centre.y),
                           static_cast<double>(centre.z), static_cast<double>(volume->GetSphereRadius()));
}
}  // namespace

// Draws the local model in wireframe; a type without a case of its own draws nothing beyond the
// base node.
void plxCollisionNode::Render()
{
    zlSceneNode::Render();
    if (m_localModel == nullptr)
    {
        return;
    }
    zlWireframe::SetColor(c_modelColor);
    const mlVector3D& centre = m_localModel->GetCenter();
    switch (m_localModel->GetType())
    {
    case plCollisionModelType_Sphere:
        zlWireframe::RenderSphere(centre, m_localModel->GetRadius());
        break;
    case plCollisionModelType_Box:
    {
        const mlVector3D& radii = static_cast<const plCollisionModelBox&>(*m_localModel).GetRadii();
        zlWireframe::RenderBox(centre, radii);
        // Red lines run from the box's centre to its faces, so their lengths show the radii.
        zlWireframe::SetColor(zlColorRed);
        zlWireframe::RenderLine(centre, centre + mlVector3D(radii.x, 0.0f, 0.0f));
        zlWireframe::RenderLine(centre, centre + mlVector3D(0.0f, radii.y, 0.0f));
        zlWireframe::RenderLine(centre, centre + mlVector3D(0.0f, 0.0f, radii.z));
        // Blue lines are unit axes at the origin, which show how far the box's centre is offset
        // from it.
        zlWireframe::SetColor(zlColorBlue);
        const mlVector3D origin(0.0f, 0.0f, 0.0f);
        zlWireframe::RenderLine(origin, mlVectorX);
        zlWireframe::RenderLine(origin, mlVectorY);
        zlWireframe::RenderLine(origin, mlVectorZ);
        break;
    }
    case plCollisionModelType_Cylinder:
    {
        const auto& cylinder = static_cast<const plCollisionModelCylinder&>(*m_localModel);
        // The axis is scaled to the full length: a half length of 1.5 gives the axis times 3.
        zlWireframe::RenderCylinder(centre, cylinder.GetAxis() * (2.0f * cylinder.GetHalfLength()),
                                    cylinder.GetDiscRadius(), c_cylinderSegments);
        break;
    }
    default:
        break;
    }
}

void plxCollisionNode::TransformCoordinates(const mlTransform& transform)
{
    zlSceneNode::TransformCoordinates(transform);
    if (m_worldModel == nullptr || m_localModel == nullptr)
    {
        return;
    }
    m_localModel->TransformCoordinates(transform);
    std::unique_ptr<plCollisionModel> copy(m_localModel->CreateCopy());
    // The path must point to the copy before the next line, because that assignment destroys the
    // world model it used until now.
    m_path->SetSourceModel(copy.get());
    m_worldModel = std::move(copy);
    m_scale = 1.0f;  // the new world model is the local one unscaled
}

void plxCollisionNode::Optimise(zlSceneOptimiserInfo& info)
{
    // With the BoundingSphere option the model's sphere replaces whatever volume is there; with
    // the WhenMissing option it does so only if the node has no sphere yet.
    const bool unbounded = !GetBoundingVolume().IsSphere();
    if (m_worldModel != nullptr && (info.HasOption(zlMeshOptimise_BoundingSphere) ||
                                    (info.HasOption(zlMeshOptimise_BoundingSphereWhenMissing) && unbounded)))
    {
        SetBoundingVolume(ModelSphere(*m_worldModel));
    }
    zlSceneNode::Optimise(info);
}

void plxCollisionNode::Validate(zlSceneValidationInfo& info)
{
    if (info.HasOption(zlSceneValidationOption_VertexSets) && HasAttribute(zlSceneNodeAttribute_Visible) &&
        m_worldModel != nullptr)
    {
        const zlBoundingVolume model = ModelSphere(*m_worldModel);
        const zlBoundingVolume& node = GetBoundingVolume();
        // The model's whole sphere must lie within the node's volume: a model of radius 2 in a
        // node sphere of radius 1.5 about the same centre is reported.
        if (!node.Contains(model))
        {
            zlValidationManager::ThrowError("collision model: %s \n exceeds node's bounding sphere: %s \n",
                                            GetBoundingVolumeDescription(&model).c_str(),
                                            GetBoundingVolumeDescription(node.IsInfinite() ? nullptr : &node).c_str());
        }
    }
    zlSceneNode::Validate(info);
}

// Reads and writes through the same calls in the same order: version, type name, model type,
// model, base data. A change to that order or to the fields changes the format for both
// directions, and a block with a version other than c_version is skipped unread, leaving the node
// as it was.
void plxCollisionNode::SerialiseData(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (!reading && m_localModel == nullptr)
    {
        serialiser.SetGood(false);  // a node without a model has no block that could be read back
        return;
    }

    int version = c_version;
    serialiser.TextFormatting("Version\t");
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (reading && version != c_version)
    {
        serialiser.SeekBlockEnd();
        return;
    }

    serialiser.TextFormatting("Type Name: ");
    serialiser.StringData(m_typeName);
    serialiser.TextNewLine();

    // The 0 is only a start value when reading; the next line replaces it with the stored type.
    int modelType = reading ? 0 : m_localModel->GetType();
    zlSerialise(serialiser, modelType, "modelType");
    if (reading)
    {
        std::unique_ptr<plCollisionModel> model;
        if (modelType == plCollisionModelType_Sphere)
        {
            model = std::make_unique<plCollisionModelSphere>();
        }
        else if (modelType == plCollisionModelType_Box)
        {
            model = std::make_unique<plCollisionModelBox>();
        }
        else
        {
            serialiser.SeekBlockEnd();  // the model block that follows fits no model of a node
            return;
        }
        model->Serialise(serialiser);
        // Has to follow the model's own reading, because the world model is copied from the local
        // one and the position-only check looks at its type and centre.
        CreateModels(std::move(model));
    }
    else
    {
        m_localModel->Serialise(serialiser);
        UpdatePositionOnlyFlag();
    }

    zlSceneNode::SerialiseData(serialiser);
}

// Gives the clone models of its own, copied from the local model, and no entity; the clone needs
// its own Enable for that.
void plxCollisionNode::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    // A target of another class receives the base data only.
    auto* copy = dynamic_cast<plxCollisionNode*>(&target);
    if (copy == nullptr)
    {
        return;
    }
    if (m_localModel != nullptr)
    {
        copy->CreateModels(std::unique_ptr<plCollisionModel>(m_localModel->CreateCopy()));
    }
    // Set after CreateModels, which may raise this flag itself, so the source's value is the one
    // that stays.
    copy->m_positionOnly = m_positionOnly;
    copy->m_stationary = m_stationary;
    // Taken from m_stationary and not from the source's own resync flag, so a stationary clone
    // starts with its resync still due.
    copy->m_stationaryResync = m_stationary;
}
