#include "RU_AnimationManager.h"

namespace
{
constinit const ruAnimationManager::DefaultErrorHandler s_defaultErrorHandler;
constinit const ruAnimationManager::ErrorHandler* s_errorHandler = &s_defaultErrorHandler;
}  // namespace

void ruAnimationManager::SetErrorHandler(const ErrorHandler* handler)
{
    s_errorHandler = handler != nullptr ? handler : &s_defaultErrorHandler;
}

const ruAnimationManager::ErrorHandler& ruAnimationManager::GetErrorHandler()
{
    return *s_errorHandler;
}

void ruAnimationManager::FileLoadError(const nuxString& message)
{
    s_errorHandler->HandleFileError(message);
}
