// The postcard event (type 107) as the loopback back-end serves it: its four packages (banner,
// resources, texts, levels), its template in "liveops/postcard/events.json", and the same
// template added to the live-operations service's own list, so a fresh profile meets it.
#include <zlib.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/events_postcard/Balance/PostcardBalance.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "tools/levelgen/LevelMaker.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Json = nlohmann::ordered_json;

// The characters are copied as they stand, with no terminating zero and no length in front, so the
// UTF-8 of the Arabic texts reaches the package unchanged.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Json is the library's ordered type, so keys come out in the order the code gives them and the
// same input yields the same bytes on each run. Strings have to be valid UTF-8, because dump
// throws on anything else.
Bytes Asset(const Json& json) { return Text(json.dump(2) + "\n"); }

// One file on its way into an archive. relativePath still carries its extension here; Archive()
// needs it for the listing and cuts it off for the entry name.
struct File {
    std::string relativePath;
    Bytes bytes;
};

// An asset archive: entries named by their path without the last extension, and the listing.
base::Result<Bytes> Archive(const std::string& name, const std::vector<File>& files) {
    qvr::QvrContentData listing;
    listing.package_name = name;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (const auto& file : files) {
        // Only the last extension goes: "Res/Scene.json" becomes the entry "Res/Scene", while
        // "PostcardEventBannerData.asset.json" keeps its ".asset". The paths inside the asset
        // records use these shortened names. Two files that differ in nothing but the extension
        // would end up under one entry name.
        const auto dot = file.relativePath.find_last_of('.');
        const std::string entry = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        // The full path stays in the listing, so the extension that the entry name loses is still
        // recorded there.
        listing.resources.push_back({entry, "/" + file.relativePath});
        resources.push_back({entry, file.bytes});
    }
    // Added after the loop, when the listing is complete. The listing has no line for itself.
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    return qvr::QvrPackageWriter::Write(resources, true);
}

// Three postcards of 3 × 3 levels each.
constexpr std::uint32_t kStages = 3;
// Squared for the number of levels on a card, and used by Balance() to tell the rows of a card
// apart: 3 gives 9 levels per card and 27 for the event.
constexpr std::uint32_t kSide = 3;
constexpr std::uint32_t kPerStage = kSide * kSide;
// The catalog's second trophy set (bronze, silver, gold), one per postcard.
constexpr std::array<std::uint32_t, kStages> kTrophies = {2003, 2004, 2005};

// Appends one PNG chunk: the length of the data, four type letters, the data, then a checksum.
// type must point to at least four characters, and data must not be png itself, since png grows
// while data is being read.
void Chunk(Bytes& png, const char* type, const Bytes& data) {
    // PNG stores its numbers with the highest byte first, so the shifts run from 24 down to 0: 240
    // is written as 0, 0, 0, 240.
    const auto put32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length. An empty chunk such as IEND still gets one, over its four letters.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// An RGBA PNG of a postcard: a rounded card in `paper` with a stamp in `stamp` at its top right
// and three lines of "writing", the same bytes on every run.
Bytes PostcardPng(int width, int height, std::array<std::uint8_t, 3> paper, std::array<std::uint8_t, 3> stamp) {
    Bytes raw;
    // Each row takes one filter byte and four bytes per pixel. At 240 × 160 that makes (240 × 4 +
    // 1) × 160 = 153,760 bytes.
    raw.reserve(static_cast<std::size_t>((width * 4 + 1) * height));
    // The corner radius follows the height alone: 160 gives 19.2. The width has to be at least
    // twice the radius, otherwise the bounds handed to std::clamp below cross, which the library
    // does not allow.
    const float radius = static_cast<float>(height) * 0.12f;
    for (int y = 0; y < height; ++y) {
        // Filter type 0 for this row: the pixel bytes follow as they are. Without this byte a
        // decoder would read the first colour value as the filter.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // The pixel's centre is pulled to the nearest point of an inner rectangle that lies
            // one radius in from each edge, and the distance to that point decides. With radius
            // 19.2, pixel (0, 80) is 18.7 away and counts as inside. Pixel (0, 0) is 18.7 away in
            // both directions, a squared distance of 699 against 368.6, and falls outside. In the
            // middle of the card the distance is 0.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, static_cast<float>(width) - radius);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, static_cast<float>(height) - radius);
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const bool inside = dx * dx + dy * dy <= radius * radius;
            std::array<std::uint8_t, 3> c = paper;
            // Bounds in tenths of the size, in whole numbers and exclusive at both ends: at 240 ×
            // 160 the stamp covers x 169 to 215 and y 17 to 63.
            const bool inStamp = x > width * 7 / 10 && x < width * 9 / 10 && y > height / 10 && y < height * 4 / 10;
            // The tenths pick a band of the height and the fortieths keep the top quarter of it.
            // At a height of 160 that leaves rows 80 to 83 and 112 to 115, for x from 25 to 143 at
            // a width of 240. The multiplications come first, since y / height alone would be 0 in
            // each row.
            const bool line = x > width / 10 && x < width * 6 / 10 && (y * 10 / height == 5 || y * 10 / height == 7) &&
                              (y * 40 / height) % 4 == 0;
            // The two areas do not meet: the writing ends before 60% of the width and the stamp
            // starts after 70%. Writing is the paper colour halved, so 0xFF becomes 127.
            if (inStamp) c = stamp;
            else if (line)
                c = {static_cast<std::uint8_t>(paper[0] / 2), static_cast<std::uint8_t>(paper[1] / 2),
                     static_cast<std::uint8_t>(paper[2] / 2)};
            // Alpha alone carries the rounded outline; pixels outside it keep their colour and get
            // alpha 0.
            raw.insert(raw.end(), {c[0], c[1], c[2], static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    // compressBound gives the most room the packed data can need. packedSize goes into compress2
    // as that room and comes back as the length really used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    // Cuts the buffer to the length used; otherwise the IDAT chunk would carry unused zero bytes
    // behind the compressed stream.
    packed.resize(packedSize);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (const int v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    // Completes the 13 bytes of IHDR after the two sizes: 8 bits per channel, colour type 6 for
    // RGBA, the standard compression and filter methods, no interlacing. The row layout built
    // above depends on these values.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

// The language files of one package, English (the default) and Arabic, with the texts inline.
File Texts(const std::string& name, const std::vector<std::array<const char*, 3>>& texts) {
    // Both objects are filled from the same rows, so they hold the same keys. A key given twice
    // takes the later text.
    Json en = Json::object();
    Json ar = Json::object();
    for (const auto& [key, english, arabic] : texts) {
        en[key] = english;
        ar[key] = arabic;
    }
    // The ".json" added here is what Archive() cuts off again, so the entry has exactly the name
    // the caller passed, even one that ends in ".asset".
    return {name + ".json",
            Asset({{"type", "LocalizationTextFiles"},
                   {"Files",
                    {{{"LanguageCode", "en"}, {"IsDefault", true}, {"IsArabic", false}, {"Texts", en}},
                     {{"LanguageCode", "ar"}, {"IsDefault", false}, {"IsArabic", true}, {"Texts", ar}}}}})};
}

// The event's colours, light and dark; part 0 is the banner's and the screen's.
File Themes(const std::string& name) {
    // One table serves both themes, with dark picking the value, so a key cannot be present in one
    // and missing in the other. Entries with a single value, such as the white button text, are
    // the same in both.
    const auto theme = [](bool dark) {
        Json colors = {{"um_ev_postcard_banner_top", dark ? "#5B3A6E" : "#FFC7A8"},
                       {"um_ev_postcard_banner_bottom", dark ? "#2D2140" : "#F58F9B"},
                       {"um_ev_postcard_banner_solid", dark ? "#3B2A52" : "#F7A8A0"},
                       {"um_ev_postcard_banner_text", dark ? "#FCEFF5" : "#4A1F33"},
                       {"um_ev_postcard_banner_button", dark ? "#E86A8C" : "#B8325A"},
                       {"um_ev_postcard_banner_button_text", "#FFFFFF"},
                       {"um_ev_postcard_screen_side", dark ? "#2D2140" : "#F9C2C8"},
                       {"um_ev_postcard_screen_center", dark ? "#120E1C" : "#FFF0E4"},
                       {"um_ev_postcard_screen_button", dark ? "#FFFFFF33" : "#FFFFFF99"},
                       {"um_ev_postcard_card_bg", dark ? "#3B2A52" : "#FFFFFF"},
                       {"um_ev_postcard_card_locked", dark ? "#2A2038" : "#F3E4E8"},
                       {"um_ev_postcard_card_locked_icon", dark ? "#8C7AA3" : "#C79AA8"},
                       {"um_ev_postcard_counter_text", dark ? "#FCEFF5" : "#4A1F33"},
                       {"um_ev_postcard_counter_bg", dark ? "#5B3A6E" : "#FFE3D1"},
                       {"um_ev_postcard_cell_border", dark ? "#E86A8C" : "#B8325A"},
                       {"um_ev_postcard_title", dark ? "#FCEFF5" : "#4A1F33"},
                       {"um_ev_postcard_timer", dark ? "#E8C8D6" : "#7A3552"},
                       {"um_ev_postcard_play_bg", dark ? "#E86A8C" : "#B8325A"},
                       {"um_ev_postcard_play_text", "#FFFFFF"},
                       {"um_ev_postcard_finish_top", dark ? "#5B3A6E" : "#FFD9C2"},
                       {"um_ev_postcard_finish_bottom", dark ? "#2D2140" : "#F7B6C2"},
                       {"um_ev_postcard_winscreen_gradient_top", dark ? "#3B2A52" : "#FFD9C2"},
                       {"um_ev_postcard_winscreen_gradient_center", dark ? "#2D2140" : "#FBC4B8"},
                       {"um_ev_postcard_winscreen_gradient_bottom", dark ? "#120E1C" : "#F58F9B"},
                       {"um_ev_postcard_winscreen_overlay_top", dark ? "#00000000" : "#FFFFFF00"},
                       {"um_ev_postcard_winscreen_overlay_bottom", dark ? "#00000066" : "#FFFFFF66"},
                       {"um_ev_postcard_winscreen_shadow", "#00000040"},
                       {"um_ev_postcard_winscreen_button", dark ? "#E86A8C" : "#B8325A"}};
        return Json{
            {"SettingName", "Postcard"}, {"Colors", colors}, {"States", {{"um_ev_postcard_banner_is_solid", false}}}};
    };
    // BannerArchive() and ResourcesArchive() both call this, so the same colours are stored under
    // two entry names, and a change here reaches both packages.
    return {name + ".json", Asset({{"type", "CommonEventThemesProviderSimpleAssetStrings"},
                                   {"Themes",
                                    {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", theme(false)}},
                                     {{"Key", "Dark"}, {"IsDefault", false}, {"Theme", theme(true)}}}}})};
}

// A template file holds just the name of a builder and its values. The calls in this file leave
// values out, which writes an empty object rather than null.
File Template(const std::string& name, const char* builder, Json values = Json::object()) {
    return {name + ".json", Asset({{"type", "Template"}, {"builder", builder}, {"values", std::move(values)}})};
}

base::Result<Bytes> BannerArchive() {
    std::vector<File> files;
    // The root record points to the other entries by name, without extension. Each path has to
    // match a name used in the calls below, so renaming one means changing both places.
    files.push_back({"PostcardEventBannerData.asset.json", Asset({{"type", "PostcardEventBannerData"},
                                                                  {"BannerPhonePath", "Banner/Phone"},
                                                                  {"BannerTabletPath", "Banner/Tablet"},
                                                                  {"LocalizationsPath", "Banner/Texts"},
                                                                  {"ThemesPath", "Banner/Themes"}})});
    files.push_back(Template("Banner/Phone", "events_postcard.banner"));
    files.push_back(Template("Banner/Tablet", "events_postcard.banner-tablet"));
    // The timer letters stand in LocalizationArchive() too, with the same texts; the banner
    // package holds its own copy of them.
    files.push_back(Texts("Banner/Texts", {{"um_postcard_banner_header", "Postcards", "بطاقات بريدية"},
                                           {"um_postcard_banner_title", "Win levels, collect postcards!",
                                            "اربح المستويات واجمع البطاقات!"},
                                           {"um_postcard_banner_button", "Open", "افتح"},
                                           {"um_postcard_timer_d", "d", "ي"},
                                           {"um_postcard_timer_h", "h", "س"},
                                           {"um_postcard_timer_m", "m", "د"},
                                           {"um_postcard_timer_s", "s", "ث"}}));
    files.push_back(Themes("Banner/Themes"));
    return Archive("postcard_banner", files);
}

base::Result<Bytes> ResourcesArchive() {
    std::vector<File> files;
    // Works like the banner's record: each path names an entry pushed further down. The postcard
    // pictures are reached one step later, through "Res/Postcards".
    files.push_back({"PostcardEventBundleData.asset.json", Asset({{"type", "PostcardEventBundleData"},
                                                                  {"UiSceneSettingsPath", "Res/Scene"},
                                                                  {"EventScreenSettingsPath", "Res/Screen"},
                                                                  {"ThemesPath", "Res/Themes"},
                                                                  {"SoundsPath", "Res/Sounds"},
                                                                  {"TutorialsPath", "Res/Tutorial"},
                                                                  {"RewardsPath", "Res/Rewards"},
                                                                  {"PostcardsPath", "Res/Postcards"},
                                                                  {"FinishContentLosePath", "Res/FinishLose"},
                                                                  {"FinishContentWinPath", "Res/FinishWin"},
                                                                  {"UseCustomActionSheet", false}})});
    files.push_back({"Res/Scene.json", Asset({{"type", "UiSceneSettings"}})});
    files.push_back(Template("Res/Screen", "events_postcard.screen"));
    files.push_back(Themes("Res/Themes"));
    // The clips are named by path and are not packed here; this archive brings only the settings
    // that tie an id to a clip.
    files.push_back(
        {"Res/Sounds.json", Asset({{"type", "SoundEngineSettings"},
                                   {"Priority", 50},
                                   {"SoundModels",
                                    {{{"Id", "event_postcard_win"},
                                      {"MaxCountSameTime", 1},
                                      {"AudioClipModels", {{{"AudioClip", "sounds/win.wav"}}}}},
                                     {{"Id", "um_ev_postcard_click"},
                                      {"MaxCountSameTime", 1},
                                      {"AudioClipModels", {{{"AudioClip", "sounds/button_click.wav"}}}}}}}})});
    files.push_back({"Res/Tutorial.json", Asset({{"type", "CommonTutorialSliderPagesAsset"},
                                                 {"TutorialPages",
                                                  {"events_postcard.tutorial_step1", "events_postcard.tutorial_step2",
                                                   "events_postcard.tutorial_step3"}}})});
    files.push_back({"Res/Rewards.json", Asset({{"type", "PostcardEventRewardsSliderPagesAsset"},
                                                {"AwardSolo", "events_postcard.reward_page_award"},
                                                {"AwardAdditional", "events_postcard.reward_page_award"},
                                                {"Rewards",
                                                 {{{"Type", 1}, {"Page", "events_postcard.reward_page_counted"}},
                                                  {{"Type", 2}, {"Page", "events_postcard.reward_page_counted"}},
                                                  {{"Type", 3}, {"Page", "events_postcard.reward_page"}}}}})});
    // Filled by the loop below and written to "Res/Postcards.json" only after it, so that the
    // asset lists each picture just added.
    Json awards = Json::array();
    const std::array<std::array<std::uint8_t, 3>, kStages> papers = {
        {{0xFF, 0xE9, 0xD6}, {0xE3, 0xF2, 0xFF}, {0xFF, 0xF3, 0xC4}}};
    const std::array<std::array<std::uint8_t, 3>, kStages> stamps = {
        {{0xD9, 0x4A, 0x6A}, {0x3A, 0x7B, 0xD5}, {0xE0, 0x9A, 0x1F}}};
    // A larger kStages would still compile with three rows in papers, stamps and kTrophies and
    // fill the rest with zeros, so those tables have to grow with it.
    for (std::uint32_t s = 0; s < kStages; ++s) {
        // Used twice: with ".png" as the file path, and bare as the Sprite value. Since Archive()
        // drops the extension, both come to the same entry, for example "Postcards/card_0".
        const std::string sprite = "Postcards/card_" + std::to_string(s);
        files.push_back({sprite + ".png", PostcardPng(240, 160, papers[s], stamps[s])});
        // Quality counts from 0, like the BackgroundId that Balance() gives the levels of the same
        // card.
        awards.push_back({{"Quality", s}, {"Sprite", sprite}});
    }
    files.push_back({"Res/Postcards.json", Asset({{"type", "PostcardSpritesAsset"}, {"Awards", awards}})});
    files.push_back(Template("Res/FinishLose", "events_postcard.finish_content"));
    files.push_back(Template("Res/FinishWin", "events_postcard.finish_content_win"));
    return Archive("postcard_resources", files);
}

base::Result<Bytes> LocalizationArchive() {
    std::vector<File> files;
    // {0} and {1} are placeholders and have to stand in both languages, or one of them would show
    // the text without its numbers.
    files.push_back(Texts(
        "PostcardLocalizationFiles_Full.asset",
        {{"um_postcard_title", "Postcards", "بطاقات بريدية"},
         {"um_postcard_screen_title", "Postcards", "بطاقات بريدية"},
         {"um_postcard_screen_timer", "Ends in", "ينتهي خلال"},
         {"um_postcard_progress", "{0}/{1}", "{0}/{1}"},
         {"um_postcard_play", "Play", "العب"},
         {"um_postcard_next", "Next", "التالي"},
         {"um_postcard_back", "Back", "رجوع"},
         {"um_postcard_timer_d", "d", "ي"},
         {"um_postcard_timer_h", "h", "س"},
         {"um_postcard_timer_m", "m", "د"},
         {"um_postcard_timer_s", "s", "ث"},
         {"um_postcard_counter_k", "K", "ألف"},
         {"um_postcard_counter_m", "M", "مليون"},
         {"um_postcard_counter_mask", "{0}{1}", "{0}{1}"},
         {"um_postcard_tutorial_title", "Postcards", "بطاقات بريدية"},
         {"um_postcard_tutorial_page1", "Tap a level on the postcard and press Play.",
          "اختر مستوى على البطاقة واضغط العب."},
         {"um_postcard_tutorial_page2", "Win every level of a postcard to collect it.",
          "اربح كل مستويات البطاقة لتجمعها."},
         {"um_postcard_tutorial_page3", "Collect all three postcards before the time runs out!",
          "اجمع البطاقات الثلاث قبل انتهاء الوقت!"},
         {"um_postcard_tutorial_button_next", "Next", "التالي"},
         {"um_postcard_tutorial_button_ok", "Got it", "فهمت"},
         {"um_postcard_reward_title", "Your rewards", "مكافآتك"},
         {"um_postcard_reward_text", "Here is what you won.", "هذا ما ربحته."},
         {"um_postcard_reward_text_progress", "Keep playing: more postcards are waiting.",
          "واصل اللعب: بطاقات أخرى بانتظارك."},
         {"um_postcard_reward_award", "A new postcard for your collection!", "بطاقة جديدة لمجموعتك!"},
         {"um_postcard_reward_award_progress", "Postcard collected! On to the next one.",
          "جمعت البطاقة! إلى البطاقة التالية."},
         {"um_postcard_reward_counted", "Hints for your next matches.", "تلميحات لمبارياتك القادمة."},
         {"um_postcard_reward_counted_progress", "Hints to help you along the way.", "تلميحات تساعدك في طريقك."},
         {"um_postcard_reward_button_next", "Next", "التالي"},
         {"um_postcard_reward_button_ok", "Collect", "اجمع"},
         {"um_postcard_finish_win_title", "All postcards collected!", "جمعت كل البطاقات!"},
         {"um_postcard_finish_win_text", "You collected every postcard of this event.", "جمعت كل بطاقات هذا الحدث."},
         {"um_postcard_finish_win_button_ok", "Great", "رائع"},
         {"um_postcard_finish_lose_title", "Time is up", "انتهى الوقت"},
         {"um_postcard_finish_lose_text", "The postcard event has ended.", "انتهى حدث البطاقات البريدية."},
         {"um_postcard_finish_lose_timer", "Event over", "انتهى الحدث"},
         {"um_postcard_finish_lose_button_ok", "OK", "حسنًا"},
         {"um_postcard_notiffication_start_title", "Postcards are here", "وصلت البطاقات البريدية"},
         {"um_postcard_notiffication_start_body", "Win levels to collect three postcards.",
          "اربح المستويات لتجمع ثلاث بطاقات."},
         {"um_postcard_notiffication_1l_title", "Last hour for postcards", "الساعة الأخيرة للبطاقات"},
         {"um_postcard_notiffication_1l_body", "Finish your postcard before the event ends.",
          "أكمل بطاقتك قبل انتهاء الحدث."},
         {"um_postcard_notiffication_3l_title", "Postcards end soon", "البطاقات تنتهي قريبًا"},
         {"um_postcard_notiffication_3l_body", "Three hours left to collect postcards.",
          "بقيت ثلاث ساعات لجمع البطاقات."},
         {"um_postcard_notiffication_5l_title", "Postcards are waiting", "البطاقات بانتظارك"},
         {"um_postcard_notiffication_5l_body", "Five hours left to collect postcards.",
          "بقيت خمس ساعات لجمع البطاقات."},
         {"um_postcard_notiffication_d2_title", "Postcards: two days left", "البطاقات: بقي يومان"},
         {"um_postcard_notiffication_d2_body", "Two days left to collect postcards.", "بقي يومان لجمع البطاقات."}}));
    // The swap table is written although it has no rows: Items is an empty array, not a field left
    // out.
    files.push_back({"PostcardLocalizationSwapDictData.asset.json",
                     Asset({{"type", "PostcardLocalizationKeysSwapDictionary"}, {"Items", Json::array()}})});
    return Archive("postcard_localization", files);
}

// Stage s: levels "postcard_level_<n>", easier on the first card; each card ends with its trophy,
// and two hints come after the third level.
events_postcard::PostcardEventBalanceData Balance() {
    using namespace events_postcard;
    PostcardEventBalanceData balance;
    // The levels are this package's own files, not the game's catalog.
    balance.Meta.IsUniversal = false;
    // emplace() gives each optional a list to fill. The -> calls below rely on it, because using
    // -> on an optional without a value is undefined.
    balance.Stages.emplace();
    balance.Awards.emplace();
    balance.Rewards.emplace();
    // The three numbers are taken by position, so they depend on the order of the record's fields.
    balance.Rewards->push_back({1, 3, 2});
    // Counts the levels of the cards before the current one and so keeps the numbering running:
    // with s = 1 the first level is 9 + 1, "postcard_level_10".
    std::uint32_t total = 0;
    for (std::uint32_t s = 0; s < kStages; ++s) {
        PostcardEventBalanceStage stage;
        stage.Levels.emplace();
        for (std::uint32_t l = 1; l <= kPerStage; ++l) {
            PostcardEventBalanceLevel level;
            level.LevelId = "postcard_level_" + std::to_string(total + l);
            // (l - 1) / kSide is the row, 0 to 2, and halving it in whole numbers gives 0, 0, 1,
            // so only the last row is a step harder. The first card gets 1 for six levels and 2
            // for three, the second gets 2 and 3, and the third would reach 4 in its last row but
            // is held at 3.
            level.Difficulty = std::min<std::uint32_t>(1 + s + (l - 1) / kSide / 2, 3);
            level.BackgroundId = s;
            stage.Levels->push_back(std::move(level));
        }
        // Raised before the award is added, so that the award carries the count including this
        // card: 9, 18 and 27.
        total += kPerStage;
        balance.Stages->push_back(std::move(stage));
        // The first number runs from 1 to 3, the same numbers that WritePostcard() gives the
        // trophies as their Value.
        balance.Awards->push_back({s + 1, total});
    }
    return balance;
}

// The Levels package: the universal balance and the event's own levels, easy ones for the first
// postcard.
base::Result<Bytes> LevelsPackage() {
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    Bytes balance;
    std::optional<base::Error> error;
    // Failure comes back as false, with a message in error if there is one; an unset error falls
    // back to an empty text instead of being dereferenced.
    if (!serializer::GeneratedContainerV2<events_postcard::PostcardEventBalanceData>::SerializeContainerSafe(
            Balance(), balance, error))
        return base::Fail("cannot write the postcard balance: " + (error ? error->message : std::string()));
    resources.push_back({events_postcard::BalanceHelper::GetBalancePath(0).Name, std::move(balance)});
    std::vector<game::LevelDifficulty> difficulties;
    // Levels 1 to 9 are generated as easy and 10 to 27 as medium. This list goes to the generator
    // alone; the Difficulty numbers in Balance() are set separately.
    for (std::uint32_t i = 1; i <= kStages * kPerStage; ++i)
        difficulties.push_back(i <= kPerStage ? game::LevelDifficulty::Easy : game::LevelDifficulty::Medium);
    auto levels = EventLevels(levelgen::seeds::PostcardEvent, difficulties);
    // i counts from 0 and the names from 1, to meet the LevelId values written by Balance(). Both
    // places build the name on their own, so a change to one has to be made in the other.
    for (std::size_t i = 0; i < levels.size(); ++i)
        resources.push_back({"postcard_level_" + std::to_string(i + 1), std::move(levels[i])});
    return qvr::QvrPackageWriter::Write(resources, true);
}

}  // namespace

// Builds the four packages, writes them under cdn, then the event's own template, and last the
// shared list. An error returns at once and leaves the files written before it in place, so a
// failed run can end with new packages and the old list. A section that rewrites the whole shared
// list after this one would drop the event from it.
base::Status WritePostcard(const std::filesystem::path& root) {
    auto banner = BannerArchive();
    auto resources = ResourcesArchive();
    auto localization = LocalizationArchive();
    auto levels = LevelsPackage();
    // Holds pointers to the results, so the packed bytes are not copied. The name serves as file
    // name and in error messages, the number as PackageType.
    const std::tuple<const char*, std::uint32_t, base::Result<Bytes>*> packages[] = {{"banner", 1, &banner},
                                                                                     {"resources", 2, &resources},
                                                                                     {"localization", 3, &localization},
                                                                                     {"levels", 4, &levels}};
    Json written = Json::array();
    for (const auto& [name, type, bytes] : packages) {
        // *bytes is the result and **bytes the packed data, so this check has to come before the
        // write below.
        if (!*bytes) return base::Fail(std::string("postcard ") + name + ": " + bytes->error().message);
        const std::string url = std::string("liveops/postcard/") + name + ".qvr";
        // The file lies under "cdn/" while the Url leaves that folder out:
        // "cdn/liveops/postcard/banner.qvr" is announced as "liveops/postcard/banner.qvr".
        if (auto status = WriteFile(root, "cdn/" + url, std::span<const std::uint8_t>(**bytes)); !status) return status;
        // Ids of its own: a package's cache file is named by its type and id, and the map event
        // served beside it uses 1 to 4.
        written.push_back({{"PackageType", type}, {"PackageId", 1070 + type}, {"Url", url}});
    }
    Json awards = Json::array();
    // Pairs the trophies with Values counted from 1: 2003 with 1, 2004 with 2, 2005 with 3.
    for (std::size_t i = 0; i < kTrophies.size(); ++i) awards.push_back({{"AwardId", kTrophies[i]}, {"Value", i + 1}});
    const Json event = {{"EventType", 107},   {"IdBase", 107000}, {"AnalyticsId", "postcard_loopback"},
                        {"DurationDays", 14}, {"Awards", awards}, {"Packages", written}};
    const std::string own = Json{{"events", {event}}}.dump(2) + "\n";
    if (auto status = WriteFile(root, "liveops/postcard/events.json", std::string_view(own)); !status) return status;

    // The service's own list gains the event; the sections before this one wrote it.
    const std::filesystem::path list = root / "liveops" / "events.json";
    std::ifstream in(list);
    // A missing file starts a new list. With exceptions switched off, malformed text gives a
    // discarded value, which is not an object and so ends in the error below instead of being
    // overwritten. A file that exists but is empty counts as malformed.
    Json served = in ? Json::parse(in, nullptr, false) : Json::object();
    // Closed before the same path is written at the end, since an open read handle can block that
    // on some platforms.
    in.close();
    if (!served.is_object()) return base::Fail("liveops/events.json is not an object");
    // contains() goes first because [] would add a missing key. An "events" value of another type
    // is replaced by an empty list; the other keys of the object stay.
    if (!served.contains("events") || !served["events"].is_array()) served["events"] = Json::array();
    auto& events = served["events"];
    // Removes earlier copies of this event, so a second run does not list it twice. erase() hands
    // back the next position, as the old iterator is no longer valid. is_object() comes before
    // value(), which throws on other types; entries that are not objects are kept.
    for (auto it = events.begin(); it != events.end();)
        it = it->is_object() && it->value("EventType", 0) == 107 ? events.erase(it) : it + 1;
    events.push_back(event);
    return WriteFile(root, "liveops/events.json", std::string_view(served.dump(2) + "\n"));
}

}  // namespace servercontent
