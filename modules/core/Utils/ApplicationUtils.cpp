/*
 * Works out the app's storage folders and wraps a few platform calls, version comparison and
 * checksums. The derived folders come from one locked cache, rebuilt when the persistent folder
 * changes, while the persistent and assets folders are worked out on each call. Building a path
 * does not touch the disk; CreateDirectory does that and turns exceptions into an error value.
 * Version comparison splits on dots and compares the parts as integers from left to right.
 */
#include "modules/core/Utils/ApplicationUtils.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/Utf.hpp"
#include "engine/android/JavaBridge.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"

namespace core {
namespace {

namespace fs = std::filesystem;

// The derived folders are computed once per persistent folder. Keying the cache on that folder
// keeps it right when the profile is chosen after a first use (start-up flags, tests); the
// lock keeps the storage layer's worker threads from racing the main thread over it.
struct DerivedFolders {
    fs::path persistent;
    fs::path save, opsSave, gameResources, opsResources;
};

// One of the folders, copied alone: records ask for theirs at every open.
fs::path Folder(fs::path DerivedFolders::*which) {
    static std::mutex mutex;
    static std::optional<DerivedFolders> cache;
    const fs::path persistent = ApplicationUtils::PersistentDirectory();
    std::lock_guard lock(mutex);
    if (!cache || cache->persistent != persistent) {
        const fs::path assets = ApplicationUtils::AssetsDirectory();
        // With "/data/app/files" as the persistent folder, the saves go to "/data/app/files/save"
        // and the game resources to "/data/app/QuorvantaData/resources/game".
        cache = DerivedFolders{persistent, persistent / "save", persistent / "save/ops", assets / "resources/game",
                               assets / "resources/ops"};
    }
    // The path is copied out while the lock is still held, so a rebuild on another thread cannot
    // change it during the copy.
    return (*cache).*which;
}

// The range covers tab, line feed, vertical tab, form feed and carriage return, whatever the
// locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit integer as the version parts are read: surrounding white space and one leading sign
// allowed, nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A blank part or a lone sign is malformed, not zero.
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping past 2^31 keeps a long run of digits from overflowing the 64-bit sum. The value
        // 2^31 itself must pass, since -2147483648 is valid; the check after the loop refuses it
        // when positive.
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Empty pieces are kept, so "1..2" gives "1", "" and "2", and the empty one later counts as
// malformed. The result has at least one part.
std::vector<std::string_view> SplitParts(std::string_view version) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto dot = version.find('.');
        parts.push_back(version.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

}  // namespace

fs::path ApplicationUtils::PersistentDirectory() { return engine::Application::PersistentDataPath(); }

fs::path ApplicationUtils::AssetsDirectory() {
    // The assets folder is a sibling of the persistent folder, so saves and downloaded content
    // have separate roots.
    return fs::absolute(PersistentDirectory().parent_path()) / QuorvantaData_;
}

fs::path ApplicationUtils::SaveDirectory() { return Folder(&DerivedFolders::save); }
fs::path ApplicationUtils::OpsSaveDirectory() { return Folder(&DerivedFolders::opsSave); }
fs::path ApplicationUtils::GameResources() { return Folder(&DerivedFolders::gameResources); }
fs::path ApplicationUtils::OpsResources() { return Folder(&DerivedFolders::opsResources); }

bool ApplicationUtils::IsInternetConnection() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

int ApplicationUtils::CompareVersions(std::string_view v1, std::string_view v2) {
    if (v1.empty() || v2.empty()) {
        if (v1.empty() && v2.empty()) return 0;
        return v1.empty() ? 1 : -1;
    }
    const auto parts1 = SplitParts(v1);
    const auto parts2 = SplitParts(v2);
    const std::size_t count = std::max(parts1.size(), parts2.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A missing part is read as "0", so "1.2" equals "1.2.0". The comparison is by number and
        // not by text: for "1.2" and "1.10" the answer is 1, because 10 is above 2.
        const auto first = ParseInt32(i < parts1.size() ? parts1[i] : "0");
        const auto second = ParseInt32(i < parts2.size() ? parts2[i] : "0");
        // A malformed part counts only once the loop reaches it: "2.x" against "1.0" is settled by
        // the first part. If both parts at one position are malformed, the answer is 0 and later
        // parts are not compared.
        if (!first || !second) {
            if (!first && !second) return 0;
            return !first ? 1 : -1;
        }
        if (*second > *first) return 1;
        if (*second < *first) return -1;
    }
    return 0;
}

void ApplicationUtils::GoToBackground() {
    try {
        const engine::android::JavaClass player(engine::android::kPlayerClass);
        const auto activity = player.GetStatic<engine::android::JavaObject>("currentActivity");
        // The true argument lets Android move the task back even when this activity is not the
        // root of its task.
        activity.Call("moveTaskToBack", true);
    } catch (const std::exception& error) {
        // A back press must not take the app down because the platform refused it.
        engine::Debug::LogException(error);
    }
}

void ApplicationUtils::Quit() { engine::Application::Quit(); }

bool ApplicationUtils::CreateDirectory(const fs::path& directory, std::optional<base::Error>& error) {
    try {
        if (directory.empty())
            throw base::ArgumentException("Path cannot be the empty string or all whitespace.", "path");
        // A failed query counts as "not a directory", so create_directories still runs and its own
        // error is the one reported.
        std::error_code ignored;
        if (!fs::is_directory(directory, ignored)) fs::create_directories(directory);
        // Clears an error left over from an earlier call that used the same variable.
        error.reset();
        return true;
    } catch (...) {
        error = base::Error::FromCurrentException();
        return false;
    }
}

// Outside ASCII this differs from summing the UTF-8 bytes: "é" is U+00E9 and gives 233, while its
// two UTF-8 bytes would give 108.
int ApplicationUtils::CalculateChecksum(std::string_view text) {
    unsigned sum = 0;
    for (const char32_t cp : base::Utf8ToUtf32(text)) {
        sum += (cp & 0xFF) + ((cp >> 8) & 0xFF) + ((cp >> 16) & 0xFF) + ((cp >> 24) & 0xFF);
    }
    // Wrapping of the unsigned sum does no harm, since 2^32 is a multiple of 256 and the low 8
    // bits stay right.
    return static_cast<int>(sum & 0xFF);
}

int ApplicationUtils::CalculateChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (const std::uint8_t b : bytes) sum += b;
    return static_cast<int>(sum & 0xFF);
}

void ApplicationUtils::OpenURL(std::string_view /*appUrl*/, std::string_view httpsUrl) {
    engine::Application::OpenURL(std::string(httpsUrl));
}

// The answer is fixed and does not query the platform.
bool ApplicationUtils::IsCanOpenAppUrl(std::string_view /*appUrl*/) { return true; }

bool ApplicationUtils::IsBuildOrSimulator() { return true; }

}  // namespace core
