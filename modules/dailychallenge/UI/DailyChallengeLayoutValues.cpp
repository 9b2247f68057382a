/*
 * Reads the month layout's spacing and size values from a JSON settings file, one for tablets and
 * one for phones. `ForDevice` picks the path, `Load` reads the text and `Parse` checks it; errors
 * travel back up as results, and `ForDevice` turns them into a warning and default values.
 */
#include "modules/dailychallenge/UI/DailyChallengeLayoutValues.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"

namespace dailychallenge {

base::Result<DailyChallengeMonthContentLayoutSettings> DailyChallengeMonthContentLayoutSettings::Parse(
    std::string_view json) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return base::Fail("DailyChallengeMonthContentLayoutSettings: not a JSON object");
    DailyChallengeMonthContentLayoutSettings s;
    const std::pair<const char*, float*> fields[] = {{"TopPaddingMultiplier", &s.TopPaddingMultiplier},
                                                     {"BottomPaddingsMultiplier", &s.BottomPaddingsMultiplier},
                                                     {"SpaceAfterMonthInfo", &s.SpaceAfterMonthInfo},
                                                     {"SpaceAfterMonthShortPanel", &s.SpaceAfterMonthShortPanel},
                                                     {"BetweenRowsMultiplier", &s.BetweenRowsMultiplier},
                                                     {"ButtonHeight", &s.ButtonHeight},
                                                     {"TabBarHeight", &s.TabBarHeight}};
    for (auto [key, field] : fields) {
        const auto it = object.find(key);
        // A missing key keeps the struct's default, so a file may list only the values it changes.
        // Unknown keys are ignored.
        if (it == object.end()) continue;
        // The type test must come first, since `get<double>` throws on a non-number. Both ends are
        // allowed: 0 and 10000 pass, -1 and a null value fail the whole parse.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 10000)
            return base::Fail(std::string("DailyChallengeMonthContentLayoutSettings: \"") + key +
                              "\" is no number of 0 to 10000");
        *field = it->get<float>();
    }
    return s;
}

base::Result<DailyChallengeMonthContentLayoutSettings> DailyChallengeMonthContentLayoutSettings::Load(
    const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    auto parsed = Parse(*text);
    // The parser does not know the file, so the path is added here.
    if (!parsed) return base::Fail(path.string() + ": " + parsed.error().message);
    return parsed;
}

DailyChallengeMonthContentLayoutSettings DailyChallengeMonthContentLayoutSettings::ForDevice(bool tablet) {
    const auto path = engine::Application::ContentPath() / "settings" / std::string(tablet ? TabletAsset : PhoneAsset);
    auto loaded = Load(path);
    // Nothing is cached: each call reads the file again.
    if (loaded) return *loaded;
    engine::Debug::LogWarning(loaded.error().message);
    return {};
}

}  // namespace dailychallenge
