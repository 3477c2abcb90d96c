#include "RU_AnimationEffect.h"
#include "RU_AnimationEmitter.h"
#include "RU_AnimationEmitterBallistic.h"
#include "RU_AnimationMaterial.h"
#include "RU_AnimationShape.h"
#include "RU_AnimationShape2.h"

namespace
{
const ruAnimationChannelFactoryTemplate<ruAnimationMaterial> s_materialFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationShape> s_shapeFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationShape2> s_shape2Factory;
const ruAnimationChannelFactoryTemplate<ruAnimationEffect> s_effectFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationEmitter> s_emitterFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationEmitterBallistic> s_emitterBallisticFactory;
}  // namespace
