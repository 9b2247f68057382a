#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

    // The profile folder whose "device.json" keeps the identifiers, the install date and the
    // session count across runs; empty (the default) keeps them in memory only. The free space
    // is that folder's file system's (the temporary folder's without one).
    static void Install(const std::filesystem::path& profileFolder);
    static std::filesystem::path ProfileFolder();

    // The "device" the hosts answer for; made once, then kept (see `Install`). A file that can't
    // be read is moved aside to "device.json.damaged", kept as it is, and named on the error log;
    // fresh values take its place. A record with only some fields bad goes aside too, but keeps
    // its valid fields: only the bad ones are made anew. One that can't be moved either is left
    // untouched, and the new values live in memory for this run.
    struct Record {
        std::string quid;
        std::string appId;
        std::string installationId;
        std::string advertisingId;
        std::int64_t installDateMs = 0;  // milliseconds since 1970 (UTC)
        std::int32_t sessions = 0;       // sessions started so far
    };
    static Record Current();
    // Applies `change` to the record and keeps the result.
    static Record Update(const std::function<void(Record&)>& change);

    // Host settings, as a phone in the default state answers them.
    struct Settings {
        std::int32_t region = 0;  // the privacy region: 0 other, 1 EU, 2 US-CA
        bool darkMode = false;
        std::string launchParameters = "{}";
        std::string deeplink;       // none
        bool streamsMuted = false;  // follows --mute
        bool consent = true;        // the answer of the consent flow
        float deviceScale = 1.0f;
    };
    static Settings CurrentSettings();
    static void SetSettings(Settings settings);

    // For tests: forgets the profile folder, the record held in memory and the settings.
    static void Reset();
};

// The lifecycle module's answer to the window's focus: background and may_stop when it is lost,
// foreground and merged when it returns; nothing before a session has started.
class DesktopLifecycle {
public:
    DesktopLifecycle() = delete;
    static void FocusChanged(bool hasFocus);
};

}  // namespace engine::android
