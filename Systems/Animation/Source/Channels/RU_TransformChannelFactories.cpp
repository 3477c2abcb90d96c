#include "RU_AnimationAbsoluteRotation.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationScale.h"
#include "RU_AnimationTranslation.h"
#include "RU_AnimationTrigger.h"
#include "RU_AnimationVisibility.h"

namespace
{
// Each links itself at the head of the list, so the trigger's is asked first.
const ruAnimationChannelFactoryTemplate<ruAnimationTranslation> s_translationFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationRotation> s_rotationFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationAbsoluteRotation> s_absoluteRotationFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationScale> s_scaleFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationVisibility> s_visibilityFactory;
const ruAnimationChannelFactoryTemplate<ruAnimationTrigger> s_triggerFactory;
}  // namespace
