#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::android {

// Where the desktop hosts write what the game sends: one JSON object per line, appended to
// "analytics.jsonl" (events, properties, metrics, update checks) and "crashes.jsonl" (every call
// of the crash reporter) in the profile folder. A file that would pass the size cap is moved to
// "<name>.1" (replacing the older one) and started afresh. Nothing is written until the app (or a
// test) installs a folder. Thread-safe; a failing write is remembered, never raised.
class DesktopJsonLines {
public:
    DesktopJsonLines() = delete;

    static constexpr std::string_view AnalyticsFile = "analytics.jsonl";
    static constexpr std::string_view CrashesFile = "crashes.jsonl";
    static constexpr std::uintmax_t kDefaultSizeCap = 4u * 1024u * 1024u;

    // An empty folder switches writing off.
    static void Install(const std::filesystem::path& folder, std::uintmax_t sizeCap = kDefaultSizeCap);
    static std::filesystem::path Folder();

    // Writes the object with "time" (UTC, ISO 8601 with milliseconds) added; a value that is no
    // object is written as "value".
    static void Append(std::string_view fileName, const nlohmann::json& line);

    // The last write that failed ("" when none did).
    static std::string LastError();
};

}  // namespace engine::android
