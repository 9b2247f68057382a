#include "engine/android/DesktopJsonLines.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "base/File.hpp"
#include "engine/core/Debug.hpp"

namespace engine::android {
namespace {

struct LineFiles {
    std::mutex mutex;
    std::filesystem::path folder;
    std::uintmax_t sizeCap = DesktopJsonLines::kDefaultSizeCap;
    std::string lastError;
    // Files whose failure was logged since the folder was installed.
    std::set<std::string> reported;
};

LineFiles& TheLineFiles() {
    static LineFiles state;
    return state;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
    return out;
}

void AppendLocked(LineFiles& state, std::string_view fileName, const std::string& text, std::vector<std::string>& logged) {
    if (state.folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(state.folder, error);
    const std::filesystem::path path = state.folder / std::string(fileName);
    auto failed = [&](std::string message) {
        // Named once per file, not once per line: the log itself may be copied to these files.
        if (state.reported.insert(path.string()).second) logged.push_back(message);
        state.lastError = std::move(message);
    };
    // Anything that is not a regular file, or a file that can't be opened, in a log's place would
    // lose every line from now on: it goes aside, kept as it is, and a new log starts.
    auto moveAside = [&](const std::filesystem::path& entry, const std::string& why) {
        const auto aside = base::File::MoveAside(entry);
        if (!aside) return failed(why + "; " + aside.error().message), false;
        logged.push_back(why + "; moved to " + aside->string());
        return true;
    };
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0 && size + text.size() > state.sizeCap) {
        std::filesystem::path rotated = path;
        rotated += ".1";
        std::filesystem::rename(path, rotated, error);
        if (error && base::File::KindOf(rotated, base::File::Links::Refuse) == base::File::EntryKind::Directory &&
            moveAside(rotated, "cannot rotate " + path.string() + ": " + error.message()))
            std::filesystem::rename(path, rotated, error);
        if (error) return failed("cannot rotate " + path.string() + ": " + error.message());
    }
    auto file = base::File::OpenForWriting(path, base::File::WriteMode::Append);
    if (!file && base::File::KindOf(path, base::File::Links::Refuse) != base::File::EntryKind::Missing) {
        if (!moveAside(path, file.error().message)) return;
        file = base::File::OpenForWriting(path, base::File::WriteMode::Append);
    }
    if (!file) return failed(file.error().message);
    if (auto wrote = file->Write(text); !wrote) return failed(wrote.error().message);
    if (auto closed = file->Close(); !closed) return failed(closed.error().message);
}

}  // namespace

void DesktopJsonLines::Install(const std::filesystem::path& folder, std::uintmax_t sizeCap) {
    LineFiles& state = TheLineFiles();
    std::lock_guard lock(state.mutex);
    state.folder = folder;
    state.sizeCap = sizeCap;
    state.lastError.clear();
    state.reported.clear();
}

std::filesystem::path DesktopJsonLines::Folder() {
    LineFiles& state = TheLineFiles();
    std::lock_guard lock(state.mutex);
    return state.folder;
}

void DesktopJsonLines::Append(std::string_view fileName, const nlohmann::json& line) {
    nlohmann::json stamped = nlohmann::json::object();
    stamped["time"] = UtcNow();
    if (line.is_object()) {
        for (auto it = line.begin(); it != line.end(); ++it) stamped[it.key()] = it.value();
    } else {
        stamped["value"] = line;
    }
    // Texts from the game may hold invalid UTF-8: they are written with replacement characters.
    std::string text = stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';

    // Logged once the lock is let go: on the main thread a logged line reaches its listeners at
    // once, and one of them may append to these files.
    std::vector<std::string> logged;
    {
        LineFiles& state = TheLineFiles();
        std::lock_guard lock(state.mutex);
        AppendLocked(state, fileName, text, logged);
    }
    for (const std::string& message : logged) engine::Debug::LogError("json lines: " + message);
}

std::string DesktopJsonLines::LastError() {
    LineFiles& state = TheLineFiles();
    std::lock_guard lock(state.mutex);
    return state.lastError;
}

}  // namespace engine::android
