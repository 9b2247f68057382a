#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Debug.hpp"
#include "modules/wrappers/Firebase/IZellExceptionLogger.hpp"

namespace wrappers {

// Reports the app's unhandled exceptions, and optionally its logged errors, as non-fatal
// exceptions to the native crash reporter. A scene component for its settings and a static entry
// point; only the first component of the process acts. Repeats of one error are dropped after
// `_spamCount` reports (the last of them marked "[spam] "). Main thread only.
class ZellCrashlytics : public engine::Component {
public:
    static constexpr std::string_view _SpamTag = "[spam] ";

    // The de-duplicating report; the log handlers call it, and so may any code.
    static void LogException(std::string_view message, std::string_view stacktrace);

    // The logger the reports go to (a `ZellExceptionLoggerAndroid` unless set).
    static std::shared_ptr<IZellExceptionLogger> Implementation();
    static void SetImplementation(std::shared_ptr<IZellExceptionLogger> implementation);

    static bool IsInitialized();
    static int SpamCount();

    // For tests: forgets the repeats, the subscription and the implementation.
    static void Reset();

    // Component settings, as the first scene fills them.
    int _spamCount = 2;
    bool _errorAsNonFatal = false;

protected:
    void Start() override;

private:
    static void LogErrorsAndExceptions(const std::string& message, const std::string& trace, engine::LogType type);
    static void LogExceptions(const std::string& message, const std::string& trace, engine::LogType type);
};

}  // namespace wrappers
