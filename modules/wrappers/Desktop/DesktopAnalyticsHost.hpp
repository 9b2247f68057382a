#pragma once

#include <map>
#include <string>
#include <vector>

namespace wrappers {

// The desktop's stand-in for the native analytics, consent and crash-report modules: it keeps
// what the app sends, so tests and the desktop log can read it. Thread-safe.
class DesktopAnalyticsHost {
public:
    struct SentEvent {
        std::string eventId;
        // Empty for events sent with consent parameters: the consent module gets only the id.
        std::string json;
        bool withConsentParams = false;
    };

    DesktopAnalyticsHost() = delete;

    // Registers the desktop hosts of the three modules' Java classes unless a host already
    // answers for them (a test may have put its own there).
    static void Install();

    static std::vector<SentEvent> Events();
    static std::map<std::string, std::string> CommonParams();
    static std::vector<std::string> FirebaseLogs();
    static std::map<std::string, std::string> FirebaseCustomValues();
    static void Clear();
};

}  // namespace wrappers
