#pragma once

#include "NUX_String.h"

#include <cstdint>
#include <vector>

class mlTransform;
class mlVector3D;
struct zlColor;

/// The texts of the open validation contexts, outermost first, made on first use with room for 40; contexts
/// nested deeper grow it. Entries past the level are left from earlier contexts.
extern std::vector<nuxString>* g_validationContextArray;
/// The number of validation contexts open.
extern int g_validationContextLevel;

/// One open context of validation findings: a text naming what is being checked, nested as deep as needed.
/// Findings are indented two spaces per open context.
class zlValidationContext
{
public:
    /// printf-style, through the debug-string formatter.
    explicit zlValidationContext(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~zlValidationContext();
    zlValidationContext(const zlValidationContext&) = delete;
    zlValidationContext& operator=(const zlValidationContext&) = delete;

    static int GetLevel();
    /// The text of open context `level` (0 is the outermost).
    static const nuxString& GetContext(int level);
};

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

class zlValidationErrorHandlerDefault : public zlValidationErrorHandler
{
public:
    void HandleSceneError(const nuxString& message) override;
};

extern zlValidationErrorHandlerDefault g_errorHandlerDefault;

class zlValidationManager
{
public:
    /// Composes the finding, indented by the open contexts, and drops it: validation never stops the caller.
    /// The last finding dropped and the number dropped can be read back.
    static void ThrowError(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static const nuxString& GetLastFinding();
    static uint32_t GetFindingCount();
};

/// Checks of values that every validation shares. Each opens a context named `name` around its findings.
class zlValidationUtility
{
public:
    /// Each of x, y and z that is no valid float.
    static void ValidateVector(const mlVector3D& vector, const char* name);
    /// Translation, rotation (also a magnitude squared more than 0.001 from 1) and scale.
    static void ValidateTransform(const mlTransform& transform, const char* name);
    /// Alpha, red, green and blue: no valid float, or outside 0..1.
    static void ValidateColor(const zlColor& color, const char* name);
    /// No valid float, or outside 0..1.
    static void ValidateFraction(float fraction, const char* name);
};
