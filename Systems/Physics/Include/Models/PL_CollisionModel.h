#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"

#include <cstdint>

class qlSerialiser;

/// What GetType() answers; it indexes the narrow phase's 5 x 5 tables. A polytope has a row in the tables but no
/// model class in the library: any model that answers the point, plane and edge queries can stand for one.
enum plCollisionModelType : int32_t
{
    plCollisionModelType_Sphere = 0,
    plCollisionModelType_Polytope = 1,
    plCollisionModelType_Box = 2,
    plCollisionModelType_Cylinder = 3,
    plCollisionModelType_Count = 5,  ///< the tables' size; type 4 is one that no model has
};

/// A half space: p is inside when m_normal . p <= m_d.
struct plCollisionPlane
{
    float m_d = 0.0f;
    mlVector3D m_normal;
};

/// Where a segment enters and leaves a model. The parameters run from 0 at the segment's start to 1 at its end and
/// may lie outside that range (a segment that starts inside has a negative entry). Features are plane indices for
/// the box and -1 for the sphere.
struct plLineIntersectionResult
{
    int32_t m_entryFeature = -1;
    int32_t m_exitFeature = -1;
    float m_entryT = 0.0f;
    float m_exitT = 0.0f;
};

/// The sphere takes the centre and radius, the box the two corners (minimum first).
struct plCollisionModelInitialiseData
{
    mlVector3D m_centre;
    float m_radius = 0.0f;
    mlVector3D m_firstCorner;
    mlVector3D m_secondCorner;
};

/// A collision shape. The base is a bounding sphere, centre and radius, which every model keeps up to date; it is
/// also the whole of the sphere model. The point, plane and edge queries describe a convex model to the generic
/// narrow-phase tests and are empty here.
///
/// Models are stored as a "CollModel" block (Serialise); one of another version is skipped and leaves the model as
/// it was.
class plCollisionModel
{
public:
    static constexpr int c_codeVersion = 1;

    plCollisionModel() = default;
    plCollisionModel(const plCollisionModel&) = default;
    plCollisionModel& operator=(const plCollisionModel&) = default;
    virtual ~plCollisionModel() = default;

    virtual void Initialise(const plCollisionModelInitialiseData& data) = 0;
    virtual void SetRadius(float radius);
    virtual void SetCenter(const mlVector3D& centre);
    /// Moves the centre; the radius is not scaled.
    virtual void TransformCoordinates(const mlTransform& transform);
    virtual plCollisionModelType GetType() const = 0;
    /// A new model of the same class and shape, owned by the caller.
    virtual plCollisionModel* CreateCopy() const = 0;
    /// Takes the size of `source`, a model of the same class, times `scale`.
    virtual void CopySize(const plCollisionModel* source, float scale) = 0;
    /// The base answers for the bounding sphere.
    virtual bool GetLineIntersection(plLineIntersectionResult& result, const mlVector3D& from,
                                     const mlVector3D& to) const;
    /// The base accepts points up to about 0.05% beyond the radius (1.001 on the squared radius).
    virtual bool IsPointInModel(const mlVector3D& point) const;
    /// Becomes `source`, a model of the same class in its own frame, placed by `matrix`.
    virtual void TransformFrom(const mlMatrix3x4& matrix, const plCollisionModel& source);
    virtual void Translate(const mlVector3D& offset);
    virtual int GetPointCount() const;
    virtual const mlVector3D& GetPoint(int index) const;
    virtual int GetPlaneCount() const;
    virtual const plCollisionPlane& GetPlane(int index) const;
    virtual int GetEdgeCount() const;
    /// The normal of the edge pointing into the model. The box's answer is one shared vector that the next call
    /// overwrites.
    virtual const mlVector3D& GetEdgeNormal(int index) const;
    virtual int GetEdgePointIndexA(int index) const;
    virtual int GetEdgePointIndexB(int index) const;
    virtual int GetCodeVersion() const;
    /// The content of the "CollModel" block, read or written alike.
    virtual void SerialiseData(qlSerialiser& serialiser);

    /// The whole "CollModel" block.
    void Serialise(qlSerialiser& serialiser);

    const mlVector3D& GetCenter() const { return m_centre; }
    float GetRadius() const { return m_radius; }

protected:
    /// Within the radius itself, with no allowance.
    bool IsInsideSphere(const mlVector3D& point) const;

    mlVector3D m_centre;
    float m_radius = 0.0f;
};
