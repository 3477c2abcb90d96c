/*
 * Constructs one factory for each of six channel types. Nothing here refers to the objects again:
 * their constructors do the work during static initialisation.
 */
#include "RU_AnimationEffect.h"
#include "RU_AnimationEmitter.h"
#include "RU_AnimationEmitterBallistic.h"
#include "RU_AnimationMaterial.h"
#include "RU_AnimationShape.h"
#include "RU_AnimationShape2.h"

namespace
{
const ruAnimationMaterialFactory s_materialFactory;
const ruAnimationShapeFactory s_shapeFactory;
const ruAnimationShape2Factory s_shape2Factory;
const ruAnimationEffectFactory s_effectFactory;
const ruAnimationEmitterFactory s_emitterFactory;
const ruAnimationEmitterBallisticFactory s_emitterBallisticFactory;
}  // namespace
