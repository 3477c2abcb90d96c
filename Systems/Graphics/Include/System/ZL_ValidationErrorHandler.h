#pragma once

#include "NUX_String.h"

/// A receiver of scene-validation findings. Findings reach no handler; the classes are there for games.
class zlValidationErrorHandler
{
public:
    zlValidationErrorHandler() = default;
    zlValidationErrorHandler(const zlValidationErrorHandler&) = delete;
    zlValidationErrorHandler& operator=(const zlValidationErrorHandler&) = delete;
    virtual ~zlValidationErrorHandler() = default;
    virtual void HandleSceneError(const nuxString& message) = 0;
};

/// The handler games start from: it drops what it is given.
class zlValidationErrorHandlerDefault : public zlValidationErrorHandler
{
public:
    void HandleSceneError(const nuxString& message) override;
};

extern zlValidationErrorHandlerDefault g_errorHandlerDefault;
