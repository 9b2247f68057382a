/*
 * Turns the settings JSON into a checked struct, or into an error that says what was wrong. Load
 * reads the text and hands it to Parse, which starts from the struct's defaults, overwrites them
 * key by key through Read, and then checks ranges. Nothing partly filled gets out: the struct is
 * returned only after every check has passed. Keys that are not looked up are ignored.
 */
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"

namespace dailychallenge {

namespace {

std::string WrongType(const char* key) {
    return std::string("DailyChallengeSettings: \"") + key + "\" has the wrong type";
}

// Returns true both when the field was set and when the key is absent, which leaves the default in
// place. On false the field is untouched and error holds the message.
template <class T>
bool Read(const nlohmann::json& object, const char* key, T& field, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // bool counts as integral in C++, so it is excluded here and takes the get branch, where a
    // number such as 1 is refused instead of converted.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number the field cannot hold (past its range, a fraction) is refused as a text is.
        auto number = engine::JsonInteger<T>(*it, key);
        if (!number) {
            // A number keeps the detailed reason, such as being out of range; anything else gets
            // the plain wrong type message.
            error = it->is_number() ? "DailyChallengeSettings: " + number.error().message : WrongType(key);
            return false;
        }
        field = *number;
        return true;
    } else {
        try {
            field = it->get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            error = WrongType(key);
            return false;
        }
    }
}

}  // namespace

base::Result<DailyChallengeSettings> DailyChallengeSettings::Parse(std::string_view json) {
    // The false argument turns off parse exceptions: malformed or empty text gives a discarded
    // value, which the next line catches.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return base::Fail("DailyChallengeSettings: not a JSON object");
    DailyChallengeSettings s;
    std::string error;
    // The && chain stops at the first failure, so error names the first bad key in this order, not
    // in the file's order.
    const bool ok = Read(object, "AppId", s.AppId, error) && Read(object, "UseStaticData", s.UseStaticData, error) &&
                    Read(object, "MonthBeforeInstallDate", s.MonthBeforeInstallDate, error) &&
                    Read(object, "InstallDateYear", s.InstallDateYear, error) &&
                    Read(object, "InstallDateMonth", s.InstallDateMonth, error) &&
                    Read(object, "RequestTimeoutConfigs", s.RequestTimeoutConfigs, error) &&
                    Read(object, "RequestServerTimeTimeout", s.RequestServerTimeTimeout, error) &&
                    Read(object, "RequestTimeoutContent", s.RequestTimeoutContent, error) &&
                    Read(object, "ApiDevUrl", s.ApiDevUrl, error) && Read(object, "Url", s.Url, error) &&
                    Read(object, "UseCustomImagesForDays", s.UseCustomImagesForDays, error) &&
                    Read(object, "UseCustomQvr", s.UseCustomQvr, error) &&
                    Read(object, "ClickSoundId", s.ClickSoundId, error) &&
                    Read(object, "TutorialPages", s.TutorialPages, error);
    if (!ok) return base::Fail(error);
    // Exactly 20 slides pass and 21 fail; an empty list is accepted.
    if (s.TutorialPages.size() > 20)
        return base::Fail("DailyChallengeSettings: \"TutorialPages\" lists more than 20 slides");
    // The ranges are checked after reading, so they cover defaults and given values alike. Month 0
    // or 13 fails here although it fits an int.
    if (s.InstallDateMonth < 1 || s.InstallDateMonth > 12 || s.InstallDateYear < 1 || s.InstallDateYear > 9999)
        return base::Fail("DailyChallengeSettings: the static install month is no month");
    if (s.MonthBeforeInstallDate < 0 || s.MonthBeforeInstallDate > 1200)
        return base::Fail("DailyChallengeSettings: \"MonthBeforeInstallDate\" is out of range");
    return s;
}

base::Result<DailyChallengeSettings> DailyChallengeSettings::Load(const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    auto parsed = Parse(*text);
    // Parse does not know the file, so its message gets the path in front; a read error above is
    // passed on as it came.
    if (!parsed) return base::Fail(path.string() + ": " + parsed.error().message);
    return parsed;
}

}  // namespace dailychallenge
