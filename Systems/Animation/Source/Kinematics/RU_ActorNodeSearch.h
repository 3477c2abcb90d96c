#pragma once

#include "NUX_String.h"

class ruAnimationActor;
class ruAnimationActorNodeData;

/// The node data of the last of the actor's nodes named exactly `name`; null when none is.
ruAnimationActorNodeData* ruFindLastActorNode(ruAnimationActor& actor, const nuxString& name);
