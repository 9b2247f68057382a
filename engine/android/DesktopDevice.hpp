#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the desktop knows of its "device" for the hosts of the maker's plugins: the user's
// languages from the environment and the free space of the profile's file system.
namespace engine::android {

// One preferred language; parts the environment does not name are empty.
struct DesktopLanguage {
    std::string code;
    std::string country;
    std::string variant;
    std::string script;
};

class DesktopDevice {
public:
    DesktopDevice() = delete;

    // A ":" list of locale names ("pt_BR.UTF-8:C:sr_RS@latin"); encodings and modifiers are
    // dropped, "C" and "POSIX" name no language.
    static std::vector<DesktopLanguage> ParseLanguageList(const std::string& list);
    // LANGUAGE, else LC_ALL, LC_MESSAGES or LANG: the first that names a language.
    static std::vector<DesktopLanguage> EnvironmentLanguages();
    // The languages as the native plugin answers them: {"Languages":[{"Code":..,"Country":..,
    // "Variant":..,"Script":..}]}.
    static std::string LanguagesJson(const std::vector<DesktopLanguage>& languages);

    // The bytes an unprivileged writer may still use on the file system of `folder` (or of its
    // nearest existing parent, which lies on the same disk in every normal layout); the largest
    // value when it can't be asked, so an unknown is never "full".
    static std::int64_t FreeSpace(std::filesystem::path folder);
};

}  // namespace engine::android
