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

    DesktopAnalyticsHost() = delete;

    static std::vector<SentEvent> Events();
    static std::map<std::string, std::string> CommonParams();
    static std::vector<std::string> FirebaseLogs();
    static std::map<std::string, std::string> FirebaseCustomValues();
    static void Clear();
};

}  // namespace engine::android
