#pragma once

#include "NUX_String.h"

/// The animation library's registry and its load-error channel. Every animation record reports what it cannot
/// read here and goes on; the default handler ignores the reports, and a game may install its own.
class ruAnimationManager
{
public:
    /// Receives the library's load problems and warnings.
    class ErrorHandler
    {
    public:
        constexpr ErrorHandler() = default;
        ErrorHandler(const ErrorHandler&) = delete;
        ErrorHandler& operator=(const ErrorHandler&) = delete;
        virtual ~ErrorHandler() = default;

        virtual void HandleFileError(nuxString message) const = 0;
        virtual void DisplayWarning(nuxString message) const = 0;
    };

    /// Ignores everything.
    class DefaultErrorHandler final : public ErrorHandler
    {
    public:
        constexpr DefaultErrorHandler() = default;
        void HandleFileError(nuxString /*message*/) const override {}
        void DisplayWarning(nuxString /*message*/) const override {}
    };

    /// Installs `handler`, which must outlive its use; null puts the default handler back.
    static void SetErrorHandler(const ErrorHandler* handler);
    static const ErrorHandler& GetErrorHandler();

    /// Passes a copy of `message` to the handler's HandleFileError.
    static void FileLoadError(const nuxString& message);
};
