#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationChannel.h"

void ruAnimationChannel::ListEffects(const ruAnimationActorNodeData& /*nodeData*/, InstanceData& /*instance*/) {}
