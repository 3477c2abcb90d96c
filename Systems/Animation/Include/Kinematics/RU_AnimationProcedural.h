#pragma once

#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

#include <cstdint>

/// A translation and a rotation that the game sets on the controller (ruAnimationControllerProcedural) and that
/// it applies to one node, the one named as the source, blended by its weight. The modes say in which frame the
/// values are given and whether they add to the node's pose or replace it. Only the translation mode is stored;
/// a loaded source's rotation mode is RotationMode_None until the game sets it.
class ruAnimationProcedural : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 1;

    /// Adding sets the position to the current one plus v, setting sets it to v; v is in the parent's frame.
    enum TranslationMode : int32_t
    {
        TranslationMode_None = 0,
        TranslationMode_AddLocal = 1,  ///< v is the translation in the node's own axes and scale
        TranslationMode_Set = 2,       ///< v is the translation
        /// v is the translation as a point of the actor's frame: a point, not an offset, is added.
        TranslationMode_AddActor = 3,
        TranslationMode_SetActor = 4,
        /// As AddActor and SetActor in the frame of the actor's scene.
        TranslationMode_AddScene = 5,
        TranslationMode_SetScene = 6,
    };

    enum RotationMode : int32_t
    {
        RotationMode_None = 0,
        RotationMode_AddLocal = 1,  ///< after the current rotation, in the node's axes
        RotationMode_Set = 2,
        RotationMode_AddActor = 3,  ///< a turn about an axis of the actor's frame, in the parent's axes
        RotationMode_SetActor = 4,  ///< the rotation relative to the actor's axes
        RotationMode_AddScene = 5,
        RotationMode_SetScene = 6,
    };

    ruAnimationProcedural() = default;
    ~ruAnimationProcedural() override = default;

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return 0.0f; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    /// The base's size and the two modes.
    int GetMemorySize() const override;
    ruAnimationSource* Clone() const override;
    /// The source's own name.
    int GetAnimatedNodeNameCount() const override { return 1; }
    const nuxString& GetAnimatedNodeName(int index) const override;
    /// A new ruAnimationControllerProcedural, playing at priority 1.
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    /// "ruAnimationProcedural".
    static const nuxString& TypeName();

    TranslationMode GetTranslationMode() const { return m_translationMode; }
    void SetTranslationMode(TranslationMode mode) { m_translationMode = mode; }
    RotationMode GetRotationMode() const { return m_rotationMode; }
    void SetRotationMode(RotationMode mode) { m_rotationMode = mode; }

private:
    static constexpr int c_modeBytes = 8;

    TranslationMode m_translationMode = TranslationMode_None;
    RotationMode m_rotationMode = RotationMode_None;
};

using ruAnimationProceduralFactory = ruAnimationSourceFactoryTemplate<ruAnimationProcedural>;
