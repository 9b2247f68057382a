#include "engine/android/DesktopDevice.hpp"

#include <sys/statvfs.h>

#include <cstdlib>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine::android {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::vector<DesktopLanguage> DesktopDevice::ParseLanguageList(const std::string& list) {
    std::vector<DesktopLanguage> languages;
    for (std::string item : Split(list, ':')) {
        if (const auto at = item.find_first_of(".@"); at != std::string::npos) item.resize(at);
        if (item.empty() || item == "C" || item == "POSIX") continue;
        const auto parts = Split(item, '_');
        DesktopLanguage language;
        language.code = parts[0];
        if (parts.size() > 1) language.country = parts[1];
        languages.push_back(std::move(language));
    }
    return languages;
}

std::vector<DesktopLanguage> DesktopDevice::EnvironmentLanguages() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            auto parsed = ParseLanguageList(value);
            if (!parsed.empty()) return parsed;
        }
    return {};
}

std::string DesktopDevice::LanguagesJson(const std::vector<DesktopLanguage>& languages) {
    nlohmann::json list = nlohmann::json::array();
    for (const DesktopLanguage& language : languages)
        list.push_back({{"Code", language.code},
                        {"Country", language.country},
                        {"Variant", language.variant},
                        {"Script", language.script}});
    return nlohmann::json{{"Languages", std::move(list)}}.dump();
}

std::int64_t DesktopDevice::FreeSpace(std::filesystem::path folder) {
    std::error_code error;
    while (!folder.empty() && !std::filesystem::exists(folder, error)) {
        const auto parent = folder.parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    struct statvfs info {};
    if (folder.empty() || ::statvfs(folder.c_str(), &info) != 0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

}  // namespace engine::android
