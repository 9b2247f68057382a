/*
 * Reads the carousel's layout settings from JSON, one set for each device form, and picks the side
 * padding that suits the screen. `Shipped` loads the app's own file through `Load`, which hands
 * the text to `Parse`, and that checks each device's object with `ParseOne`. What the JSON leaves
 * out keeps its default, while a value of the wrong type or range fails the whole parse with a
 * message naming the place.
 */
#include "modules/zellbanners/BannersHolderSettings/BannersLayoutSettings.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Screen.hpp"

namespace zellbanners {

// Compares the width in density-independent pixels, where 160 dpi is one pixel to the unit: 1080
// pixels at 480 dpi make 360. The threshold is inclusive, so a limit of 360 still picks the
// alternative padding here.
float BannersLayoutSettings::HorizontalPadding() const {
    if (!_allowAlternativePadding) return _horizontalPadding;
    const float dpi = engine::Screen::dpi();
    // A screen that reports no density counts as unbounded, so the normal padding.
    if (!(dpi > 0)) return _horizontalPadding;
    const float widthDp = static_cast<float>(engine::Screen::width()) / (dpi / 160.0f);
    return widthDp <= _minWidthDPForAlternativePadding ? _alternativePadding : _horizontalPadding;
}

namespace {

// Upper bound, itself allowed, for every `number` field, speeds and durations as well as lengths,
// and for both sides of the preferred size.
constexpr double kMaxLength = 100000;
constexpr int kMaxCount = 1000;

// Fills a local copy that is returned only when everything has passed, so a failure never hands
// out half-read settings.
base::Result<BannersLayoutSettings> ParseOne(const nlohmann::json& node, const std::string& where) {
    BannersLayoutSettings s;
    if (!node.is_object()) return base::Fail(where + " is not an object");
    auto number = [&](const char* key, float& field, double min) -> base::Status {
        const auto found = node.find(key);
        // An absent key is no error: the field keeps its default.
        if (found == node.end()) return {};
        if (!found->is_number()) return base::Fail(where + ".\"" + key + "\" is not a number");
        const double value = found->get<double>();
        if (!std::isfinite(value) || value < min || value > kMaxLength)
            return base::Fail(where + ".\"" + key + "\" is out of range");
        field = static_cast<float>(value);
        return {};
    };
    auto count = [&](const char* key, int& field) -> base::Status {
        const auto found = node.find(key);
        if (found == node.end()) return {};
        // A number written as 3.0 is a float to the parser and is refused here.
        if (!found->is_number_integer()) return base::Fail(where + ".\"" + key + "\" is not an integer");
        // Read in the wide type so that the range check comes before the narrowing to `int`. 0 is
        // accepted, and the layout provider raises it to 1.
        const auto value = found->get<long long>();
        if (value < 0 || value > kMaxCount) return base::Fail(where + ".\"" + key + "\" is out of range");
        field = static_cast<int>(value);
        return {};
    };
    auto flag = [&](const char* key, bool& field) -> base::Status {
        const auto found = node.find(key);
        if (found == node.end()) return {};
        if (!found->is_boolean()) return base::Fail(where + ".\"" + key + "\" is not true or false");
        field = found->get<bool>();
        return {};
    };
    // The whole list is evaluated before the loop looks at it, so with several bad fields the
    // first in this order is reported.
    for (auto result : {number("ScrollSpeed", s._scrollSpeed, 0), number("SnapSpeed", s._snapSpeed, 0),
                        number("SnapVelocityThreshold", s._snapVelocityThreshold, 0),
                        number("MaxScrollDuration", s._maxScrollDuration, 0), number("Spacing", s._spacing, 0),
                        number("HorizontalPadding", s._horizontalPadding, 0),
                        flag("AllowAlternativePadding", s._allowAlternativePadding),
                        number("MinWidthDPForAlternativePadding", s._minWidthDPForAlternativePadding, 0),
                        number("AlternativePadding", s._alternativePadding, 0),
                        flag("DynamicReferencedBannersCount", s._dynamicReferencedBannersCount),
                        count("ReferencedBannersCount", s._referencedBannersCount),
                        count("MaxReferencedBannersCount", s._maxReferencedBannersCount)})
        if (!result) return std::unexpected(result.error());
    if (const auto size = node.find("PreferredSize"); size != node.end()) {
        // The size check has to stand before the element reads, as the array is constant and
        // indexing past its end is undefined.
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number())
            return base::Fail(where + ".\"PreferredSize\" is not [width, height]");
        const double w = (*size)[0].get<double>(), h = (*size)[1].get<double>();
        if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0 || w > kMaxLength || h > kMaxLength)
            return base::Fail(where + ".\"PreferredSize\" is out of range");
        s._preferredSize = {static_cast<float>(w), static_cast<float>(h)};
    }
    return s;
}

}  // namespace

// A message reads like `name: "Phone"."Spacing" is out of range`, with `assetName` as its start.
// Keys other than the three device names are ignored.
base::Result<DeviceSpecificBannersLayoutSettings> DeviceSpecificBannersLayoutSettings::Parse(
    std::string_view json, std::string_view assetName) {
    const std::string name(assetName);
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into an error.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(name + ": not a JSON object");
    DeviceSpecificBannersLayoutSettings settings;
    const std::pair<const char*, BannersLayoutSettings*> devices[] = {
        {"Phone", &settings._phoneValue},
        {"TabletPortrait", &settings._tabletPortraitValue},
        {"TabletLandscape", &settings._tabletLandscapeValue}};
    for (const auto& [key, field] : devices) {
        const auto found = root.find(key);
        // A device left out keeps the default settings; it does not borrow those of another
        // device.
        if (found == root.end()) continue;
        auto one = ParseOne(*found, name + ": \"" + key + "\"");
        if (!one) return std::unexpected(one.error());
        *field = *one;
    }
    return settings;
}

base::Result<DeviceSpecificBannersLayoutSettings> DeviceSpecificBannersLayoutSettings::Load(
    const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    // Only the file name goes into the messages, not its directory.
    return Parse(*text, file.filename().string());
}

// Loaded on first use and kept until the program ends, so the reference can be handed to a layout
// provider, which needs settings that outlive it.
const DeviceSpecificBannersLayoutSettings& DeviceSpecificBannersLayoutSettings::Shipped() {
    static const DeviceSpecificBannersLayoutSettings settings = [] {
        auto loaded = Load(engine::Application::ContentPath() / "settings" / std::string(AssetName));
        if (loaded) return *loaded;
        // A failed load is logged once and not tried again: the defaults then serve for the rest
        // of the run.
        engine::Debug::LogError(loaded.error().message);
        return DeviceSpecificBannersLayoutSettings();
    }();
    return settings;
}

}  // namespace zellbanners
