/*
 * Defines the default error handler, which ignores the scene errors it receives.
 */
#include "ZL_ValidationErrorHandler.h"

zlValidationErrorHandlerDefault g_errorHandlerDefault;

void zlValidationErrorHandlerDefault::HandleSceneError(const nuxString&) {}
