#pragma once

// Every spline kind, for the code that makes or inspects splines of any kind.
#include "RU_AnimationSpline.h"
#include "RU_AnimationSplineConstant.h"
#include "RU_AnimationSplineCubic.h"
#include "RU_AnimationSplineCubicC2.h"
#include "RU_AnimationSplineLinear.h"
#include "RU_AnimationSplineScalar.h"
