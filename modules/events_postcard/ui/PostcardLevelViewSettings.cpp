/*
 * Reads the level cells' look from JSON and supplies a built-in one for when no package is given.
 * FromJson fills a fresh object through small typed readers, which share one error string and stop
 * at the first failure, so the caller gets either complete settings or a message. An absent
 * optional key keeps the field's default, while a present key of the wrong kind fails the whole
 * read. Find then picks the colours for a difficulty from the list, whose order matters.
 */
#include "modules/events_postcard/ui/PostcardLevelViewSettings.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFloat.hpp"

namespace events_postcard {
namespace {

using nlohmann::json;

// Every read checks its type: a package is outside input.
bool ReadFloat(const json& j, const char* key, float& out, std::string& error) {
    // An absent key is a success and leaves the default in place.
    if (!j.contains(key)) return true;
    // Finite as a double is not enough: past float's range it would read as infinity.
    const auto number = engine::JsonFloat(j.at(key), key);
    if (!number) {
        error = std::string(key) + " is not a number";
        return false;
    }
    out = *number;
    return true;
}

bool ReadU32(const json& j, const char* key, std::uint32_t& out, std::string& error) {
    if (!j.contains(key)) return true;
    const json& v = j.at(key);
    // The type is checked before the value is read, so 3.0 and "3" are refused. 4294967295 is the
    // largest number accepted; 4294967296 would wrap to 0 in the cast below. A number too big for
    // the signed type comes out negative and is refused as well.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
        v.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        error = std::string(key) + " is not a whole number from 0";
        return false;
    }
    out = static_cast<std::uint32_t>(v.get<std::int64_t>());
    return true;
}

bool ReadFloats(const json& j, const char* key, std::size_t count, float* out, std::string& error) {
    if (!j.contains(key)) return true;
    const json& v = j.at(key);
    // The length has to match exactly: a colour of three numbers is refused rather than given a
    // default alpha.
    if (!v.is_array() || v.size() != count) {
        error = std::string(key) + " is not a list of " + std::to_string(count) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = engine::JsonFloat(v[i], key);
        if (!number) {
            error = std::string(key) + " is not a list of " + std::to_string(count) + " numbers";
            return false;
        }
        // A later bad element can leave this array partly written, so the callers pass a local one
        // and copy it on success.
        out[i] = *number;
    }
    return true;
}

bool ReadColor(const json& j, const char* key, engine::Color& out, std::string& error) {
    // Starts from the current values, so an absent key writes the same colour back.
    float c[4] = {out.r, out.g, out.b, out.a};
    if (!ReadFloats(j, key, 4, c, error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool ReadVector3(const json& j, const char* key, engine::Vector3& out, std::string& error) {
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, key, 3, v, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

// The first match wins and an unknown difficulty gets the last entry: with the defaults below, 7
// takes the look of 3. The pointer refers into the list and is valid only until the list changes.
const PostcardLevelViewDifficultySetting* PostcardLevelViewSettings::Find(std::uint32_t difficulty) const {
    for (const auto& entry : Difficulties)
        if (entry.Difficulty == difficulty) return &entry;
    return Difficulties.empty() ? nullptr : &Difficulties.back();
}

base::Result<PostcardLevelViewSettings> PostcardLevelViewSettings::FromJson(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value instead of throwing.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return base::Fail("PostcardLevelViewSettings: not a JSON object");
    // The type may be left out, but if present it has to match.
    if (j.contains("type") && j["type"] != AssetType) return base::Fail("PostcardLevelViewSettings: wrong type");
    PostcardLevelViewSettings s;
    std::string error;
    // Captures the error by reference, so the message is the one set by the reader that has just
    // failed.
    const auto fail = [&error] { return base::Fail("PostcardLevelViewSettings: " + error); };
    if (!ReadVector3(j, "IconUnlockedScale", s.IconUnlockedScale, error) ||
        !ReadVector3(j, "IconInProgressScale", s.IconInProgressScale, error) ||
        !ReadFloat(j, "SelectedAnimationScale", s.SelectedAnimationScale, error) ||
        !ReadFloat(j, "SelectedAnimationDuration", s.SelectedAnimationDuration, error) ||
        !ReadU32(j, "SelectedItemDifficult", s.SelectedItemDifficult, error))
        return fail();
    // Zero is accepted.
    if (s.SelectedAnimationDuration < 0)
        return base::Fail("PostcardLevelViewSettings: negative SelectedAnimationDuration");
    // Requiring an entry means Find never returns null for settings read here. The contains test
    // comes first because a const json object must not be indexed by an absent key.
    if (!j.contains("Difficulties") || !j["Difficulties"].is_array() || j["Difficulties"].empty())
        return base::Fail("PostcardLevelViewSettings: Difficulties must hold at least one entry");
    for (const json& item : j["Difficulties"]) {
        if (!item.is_object()) return base::Fail("PostcardLevelViewSettings: a difficulty is not an object");
        PostcardLevelViewDifficultySetting d;
        if (!ReadU32(item, "Difficulty", d.Difficulty, error) ||
            !ReadColor(item, "BackgroundColor", d.BackgroundColor, error) ||
            !ReadColor(item, "MainColor", d.MainColor, error) ||
            !ReadColor(item, "ProgressBackgroundColor", d.ProgressBackgroundColor, error))
            return fail();
        // File order is kept, as it decides which duplicate Find returns and which entry is the
        // fallback.
        s.Difficulties.push_back(d);
    }
    if (j.contains("Backgrounds")) {
        if (!j["Backgrounds"].is_array()) return base::Fail("PostcardLevelViewSettings: Backgrounds is not a list");
        for (const json& item : j["Backgrounds"]) {
            // The template name is required, while BackgroundId may be left out and then keeps its
            // default.
            if (!item.is_object() || !item.contains("TemplateTransform") || !item["TemplateTransform"].is_string())
                return base::Fail("PostcardLevelViewSettings: a background has no template");
            PostcardLevelViewBackgroundSettings b;
            if (!ReadU32(item, "BackgroundId", b.BackgroundId, error)) return fail();
            b.TemplateTransform = item["TemplateTransform"].get<std::string>();
            s.Backgrounds.push_back(std::move(b));
        }
    }
    return s;
}

const PostcardLevelViewSettings& PostcardLevelViewSettings::Default() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const PostcardLevelViewSettings settings = [] {
        PostcardLevelViewSettings s;
        // Has to equal the difficulty of one entry below, or a selected cell would get the last
        // entry's colours.
        s.SelectedItemDifficult = 100;
        const auto entry = [](std::uint32_t difficulty, engine::Color background, engine::Color main) {
            // The ring's background is the main colour at a quarter of full opacity.
            return PostcardLevelViewDifficultySetting{difficulty, background, main, main.WithAlpha(0.25f)};
        };
        // The selected cell's look first, so a difficulty without its own entry takes the hardest.
        s.Difficulties = {
            // The selected cell's look.
            entry(100, engine::Color::Rgba(255, 214, 92), engine::Color::Rgba(110, 62, 10)),
            entry(0, engine::Color::Rgba(235, 246, 238), engine::Color::Rgba(70, 160, 110)),
            entry(1, engine::Color::Rgba(232, 241, 252), engine::Color::Rgba(64, 124, 214)),
            entry(2, engine::Color::Rgba(253, 240, 228), engine::Color::Rgba(226, 128, 52)),
            entry(3, engine::Color::Rgba(251, 233, 238), engine::Color::Rgba(204, 66, 102)),
        };
        return s;
    }();
    return settings;
}

}  // namespace events_postcard
