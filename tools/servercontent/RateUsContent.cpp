/*
 * Builds the rate-us texts and fonts as two archives under "cdn/" and enters both in the resource
 * manifest. File turns each language's key and text pairs into one JSON object, and WriteRateUs
 * packs the three objects together; FontSet makes the other archive from the shipped style list
 * with its faces swapped. Each archive is written first, then hashed for its etag, then listed.
 * WriteQgas deletes the manifest, so it has to run earlier or these entries are lost.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTextsFile = "rateus/rate_us_loc.bytes";
constexpr const char* kFontsFile = "rateus/fonts/main.bytes";

using Texts = std::vector<std::pair<const char*, const char*>>;

// The three language tables hold the same 13 keys in the same order. Nothing here compares them,
// so a key added to one must be added to the others by hand. Each table is built on its first call
// and lives until the program ends, so the returned reference stays valid.
const Texts& English() {
    static const Texts texts = {
        {"rate_us_title", "Enjoying Number Tile Duel?"},
        {"rate_us_description", "If you like the game, would you rate it? It only takes a moment and helps us a lot."},
        {"rate_us_yes", "Rate now"},
        {"rate_us_no", "Not now"},
        {"rate_us_filtered_title", "Do you like the game?"},
        {"rate_us_filtered_description1", "How many stars would you give Number Tile Duel?"},
        {"rate_us_filtered_description2", "Your answer helps us make it better."},
        {"rate_us_filtered_low", "1-4 stars"},
        {"rate_us_filtered_high", "5 stars"},
        {"rate_us_feedback_title", "What should we improve?"},
        {"rate_us_feedback_send", "Send"},
        {"rate_us_feedback_cancel", "Cancel"},
        {"rate_us_feedback_placeholder", "Write what you would change…"},
    };
    return texts;
}

const Texts& German() {
    static const Texts texts = {
        {"rate_us_title", "Gefällt dir Number Tile Duel?"},
        {"rate_us_description",
         "Wenn dir das Spiel gefällt, bewertest du es? Es dauert nur einen Moment und hilft uns sehr."},
        {"rate_us_yes", "Jetzt bewerten"},
        {"rate_us_no", "Nicht jetzt"},
        {"rate_us_filtered_title", "Gefällt dir das Spiel?"},
        {"rate_us_filtered_description1", "Wie viele Sterne gibst du Number Tile Duel?"},
        {"rate_us_filtered_description2", "Deine Antwort hilft uns, es besser zu machen."},
        {"rate_us_filtered_low", "1-4 Sterne"},
        {"rate_us_filtered_high", "5 Sterne"},
        {"rate_us_feedback_title", "Was sollen wir verbessern?"},
        {"rate_us_feedback_send", "Senden"},
        {"rate_us_feedback_cancel", "Abbrechen"},
        {"rate_us_feedback_placeholder", "Schreib, was du ändern würdest…"},
    };
    return texts;
}

const Texts& Arabic() {
    static const Texts texts = {
        {"rate_us_title", "هل تستمتع بـ Number Tile Duel؟"},
        {"rate_us_description", "إذا أعجبتك اللعبة، هل تقيّمها؟ لن يستغرق ذلك سوى لحظة ويساعدنا كثيرًا."},
        {"rate_us_yes", "قيّم الآن"},
        {"rate_us_no", "ليس الآن"},
        {"rate_us_filtered_title", "هل أعجبتك اللعبة؟"},
        {"rate_us_filtered_description1", "كم نجمة تعطي Number Tile Duel؟"},
        {"rate_us_filtered_description2", "إجابتك تساعدنا على تحسينها."},
        {"rate_us_filtered_low", "1-4 نجوم"},
        {"rate_us_filtered_high", "5 نجوم"},
        {"rate_us_feedback_title", "ما الذي يجب أن نحسّنه؟"},
        {"rate_us_feedback_send", "إرسال"},
        {"rate_us_feedback_cancel", "إلغاء"},
        {"rate_us_feedback_placeholder", "اكتب ما الذي تود تغييره…"},
    };
    return texts;
}

nlohmann::ordered_json File(const char* code, const char* country, const Texts& texts, bool arabic, bool isDefault) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [key, value] : texts) list.push_back({{"Key", key}, {"Value", value}});
    // A braced list becomes an object only when each element is a pair led by a string. So "Text"
    // is an object with one member, while the extra braces make "Languages" an array of one
    // object; dropping a brace pair would change the shape of the JSON.
    return {{"Languages", {{{"Code", code}, {"Country", country}}}},
            {"LanguageCode", code},
            {"Text", {{"LocalizationList", list}}},
            {"IsArabic", arabic},
            {"IsDefault", isDefault}};
}

base::Result<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return base::Fail("cannot read " + file.string());
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every style of the shipped Latin set, in DejaVu, whose faces also carry the Arabic letters.
base::Result<std::vector<std::uint8_t>> FontSet() {
    // The style list and the faces come from beside the default output directory, not from the
    // root being written.
    const fs::path content = DefaultOutputDirectory().parent_path();
    auto set = ReadAll(content / "localization" / "Fonts" / "LatinFontSet.json");
    if (!set) return std::unexpected(set.error());
    auto json = nlohmann::ordered_json::parse(set->begin(), set->end(), nullptr, false);
    if (!json.is_object() || !json.contains("LabelFonts")) return base::Fail("LatinFontSet.json has no LabelFonts");
    std::vector<localization::FontArchive::File> files;
    // Both faces are packed once up front, whatever the entries ask for; their names without
    // ".ttf" must match the ones set below.
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) {
        auto bytes = ReadAll(content / "fonts" / (std::string(face) + ".ttf"));
        if (!bytes) return std::unexpected(bytes.error());
        files.push_back({std::string(face) + ".ttf", std::move(*bytes)});
    }
    // Assignment adds a missing key, so a style without "Bold" gains one, and any path the shipped
    // list held gives way to a face name.
    for (auto& entry : json["LabelFonts"]) {
        entry["Font"] = "DejaVuSans";
        entry["Bold"] = "DejaVuSans-Bold";
    }
    return localization::FontArchive::Pack("rate_us_fonts", files, json.dump());
}

}  // namespace

base::Status WriteRateUs(const fs::path& root) {
    // The last two arguments of File are arabic and isDefault, both bool, so swapping them still
    // compiles: only the first file is the default and only the last is Arabic.
    const nlohmann::ordered_json config = {
        {"_useHindu", false},
        {"_useHijriCalendar", false},
        {"FilesList",
         {File("en", "us", English(), false, true), File("de", "de", German(), false, false),
          File("ar", "sa", Arabic(), true, false)}}};
    auto texts = rateus::RateUsLocalizationConfig::PackArchive("rate_us_loc", config);
    if (!texts) return std::unexpected(texts.error());
    const std::string textsPath = std::string("cdn/") + kTextsFile;
    if (auto written = WriteFile(root, textsPath, *texts); !written) return written;
    // QgasEtagOf reads the file back from disk, so this has to follow the write. On a second run
    // the entry is replaced, since the id is the same.
    if (auto added = AddQgasResource(root, {"rate_us_loc", kTextsFile, QgasEtagOf(root / textsPath), 604800}); !added)
        return added;
    // The texts are already written and listed at this point, so a failure in the font steps
    // leaves them in place.
    auto fonts = FontSet();
    if (!fonts) return std::unexpected(fonts.error());
    const std::string fontsPath = std::string("cdn/") + kFontsFile;
    if (auto written = WriteFile(root, fontsPath, *fonts); !written) return written;
    // The manifest id differs from the name packed with the archive, "rate_us_fonts"; for the
    // texts the two are the same.
    return AddQgasResource(root, {"rateus/fonts/main", kFontsFile, QgasEtagOf(root / fontsPath), 604800});
}

}  // namespace servercontent
