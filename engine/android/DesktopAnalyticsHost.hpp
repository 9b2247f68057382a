#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine::android {

// What the game sent to the desktop's native analytics, consent and crash-report modules: kept
// in memory for tests, and written as JSON lines once `DesktopJsonLines` has a folder. The
// hosts' members are seeded with the other desktop hosts. Thread-safe.
class DesktopAnalyticsHost {
public:
    struct SentEvent {
        std::string eventId;
        // Empty for events sent with consent parameters: the consent module gets only the id.
        std::string json;
        bool withConsentParams = false;
    };

    // An exception the crash reporter was given ("LogEngineException").
    struct Frame {
        std::string className;
        std::string method;
        std::string file;
        int line = 0;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    struct EngineException {
        std::string message;
        std::vector<Frame> frames;
    };

    DesktopAnalyticsHost() = delete;

    static std::vector<SentEvent> Events();
    static std::map<std::string, std::string> CommonParams();
    static std::vector<std::string> FirebaseLogs();
    static std::map<std::string, std::string> FirebaseCustomValues();
    static std::vector<EngineException> EngineExceptions();
    static void Clear();
};

}  // namespace engine::android
