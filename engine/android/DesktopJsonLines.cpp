#include "engine/android/DesktopJsonLines.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine::android {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path folder;
    std::uintmax_t sizeCap = DesktopJsonLines::kDefaultSizeCap;
    std::string lastError;
};

State& TheState() {
    static State state;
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

}  // namespace

void DesktopJsonLines::Install(const std::filesystem::path& folder, std::uintmax_t sizeCap) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.folder = folder;
    state.sizeCap = sizeCap;
    state.lastError.clear();
}

std::filesystem::path DesktopJsonLines::Folder() {
    State& state = TheState();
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

    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(state.folder, error);
    const std::filesystem::path path = state.folder / std::string(fileName);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0 && size + text.size() > state.sizeCap) {
        std::filesystem::path rotated = path;
        rotated += ".1";
        std::filesystem::rename(path, rotated, error);
        if (error) {
            state.lastError = "cannot rotate " + path.string() + ": " + error.message();
            return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
        state.lastError = "cannot write " + path.string();
}

std::string DesktopJsonLines::LastError() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.lastError;
}

}  // namespace engine::android
