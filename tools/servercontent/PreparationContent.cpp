// The holiday preparation event (type 101) as the loopback back-end serves it: its Banner,
// Resources and Levels packages, a variant counted by any level, and the event templates that
// the live-operations service dates at each answer.
#include <zlib.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.hpp"
#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/event_preparation/ui/EventPreparationDemoArt.hpp"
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

// Copies the bytes one for one, without a terminator; the JSON assets and the archive's listing
// both pass through here.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Keys keep the order written in the code, which makes the output the same from run to run. dump
// throws if a string is not valid UTF-8, so the Arabic literals have to reach it in that encoding.
Bytes Asset(const Json& json) { return Text(json.dump(2) + "\n"); }

// The path keeps its extension until Archive() turns it into two names: an entry without it and a
// listed path with it.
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
        // Cuts at the last dot: "Localization/en.json" becomes "Localization/en", the form used by
        // the FilesList in TextFiles(). A path without a dot is taken whole.
        const auto dot = file.relativePath.find_last_of('.');
        const std::string entry = dot == std::string::npos ? file.relativePath : file.relativePath.substr(0, dot);
        listing.resources.push_back({entry, "/" + file.relativePath});
        resources.push_back({entry, file.bytes});
    }
    // Goes in last, once the loop has filled the listing, which does not mention itself.
    resources.push_back({std::string(qvr::Constants::QvrContentName), Text(listing.ToJson())});
    return qvr::QvrPackageWriter::Write(resources, true);
}

// kLevels / kGroupSize must not exceed the four rows of GroupItems(), because Segment() uses the
// group number as an index: 12 / 3 takes rows 0 to 3.
constexpr int kLevels = 12;
constexpr int kGroupSize = 3;

// Every text of the event, in English and Arabic.
const std::vector<std::array<const char*, 3>>& Texts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for both archives that read it.
    static const std::vector<std::array<const char*, 3>> texts = {
        {"um_holiday_title", "Holiday preparation", "التحضير للعطلة"},
        {"um_holiday_banner_text", "Decorate the square for the holiday!", "زيّن الساحة للعطلة!"},
        {"um_holiday_play", "Play", "العب"},
        {"um_holiday_level", "Level {0}", "المستوى {0}"},
        {"um_holiday_win_title", "Everything is ready!", "كل شيء جاهز!"},
        {"um_holiday_lose_title", "Time is up", "انتهى الوقت"},
        {"um_holiday_notiffication_1day_title", "The holiday is coming", "العطلة قادمة"},
        {"um_holiday_notiffication_1day_body", "Help prepare the square!", "ساعد في تجهيز الساحة!"},
        {"um_holiday_notiffication_2day_title", "Keep decorating", "واصل التزيين"},
        {"um_holiday_notiffication_2day_body", "New decorations are waiting.", "زينة جديدة بانتظارك."},
        {"um_holiday_notiffication_5left_title", "Five days left", "بقيت خمسة أيام"},
        {"um_holiday_notiffication_5left_body", "Finish the preparations in time.", "أكمل التحضيرات في الوقت."},
        {"um_holiday_notiffication_3left_title", "Three days left", "بقيت ثلاثة أيام"},
        {"um_holiday_notiffication_3left_body", "The square is almost ready.", "الساحة جاهزة تقريبًا."},
        {"um_holiday_notiffication_1left_title", "Last day!", "اليوم الأخير!"},
        {"um_holiday_notiffication_1left_body", "Win your holiday trophy today.", "اربح كأس العطلة اليوم."},
        {"um_holiday_main", "Main screen", "الشاشة الرئيسية"},
        {"um_holiday_completed_title", "The square is ready!", "الساحة جاهزة!"},
        {"um_holiday_timer_d", "d", "ي"},
        {"um_holiday_timer_h", "h", "س"},
        {"um_holiday_timer_m", "m", "د"},
        {"um_holiday_timer_s", "s", "ث"},
        // The won and time-is-up popups, the tutorial and the result screen's widgets.
        {"um_holiday_finish_title", "The square is ready!", "الساحة جاهزة!"},
        {"um_holiday_finish_text", "You prepared everything for the holiday. Here is your award!",
         "لقد جهّزت كل شيء للعطلة. إليك جائزتك!"},
        {"um_holiday_completed_time_is_up", "Time is up: the holiday has begun.", "انتهى الوقت: بدأت العطلة."},
        {"um_holiday_ok", "OK", "حسنًا"},
        {"um_holiday_tutorial_title", "Holiday preparation", "التحضير للعطلة"},
        {"um_holiday_tutorial_continue", "Next", "التالي"},
        {"um_holiday_tutorial_text_1", "Win levels to fill the gift boxes.", "اربح المستويات لتملأ صناديق الهدايا."},
        {"um_holiday_tutorial_text_2", "Every gift box brings new decorations to the square.",
         "كل صندوق هدايا يجلب زينة جديدة للساحة."},
        {"um_holiday_tutorial_text_3", "Decorate the whole square before time runs out to win the trophy.",
         "زيّن الساحة كلها قبل انتهاء الوقت لتربح الكأس."},
        {"um_holiday_widget_description", "{0}/{1}", "{0}/{1}"},
        {"um_holiday_widget_completed", "Completed!", "اكتمل!"},
        {"um_holiday_promo_widget_text", "Decorate the square for the holiday!", "زيّن الساحة للعطلة!"},
    };
    return texts;
}

// Splits the shared table into one file per language plus an index that names them. The index
// refers to entries, so its paths have no ".json". Both archives take these files, which gives
// each package its own copy of the texts.
std::vector<File> TextFiles() {
    Json en = Json::object();
    Json ar = Json::object();
    // A key that stands twice in the table would keep only its later text, in both languages.
    for (const auto& [key, english, arabic] : Texts()) {
        en[key] = english;
        ar[key] = arabic;
    }
    return {{"EventPreparation_LocalizationFiles.json",
             Asset({{"type", "LocalizationTextFiles"}, {"FilesList", {"Localization/en", "Localization/ar"}}})},
            {"Localization/en.json", Asset(en)},
            {"Localization/ar.json", Asset(ar)}};
}

File Themes() {
    // The field's strip reads its level colours here.
    const Json light = {{"SettingName", "Holiday"},
                        {"Colors",
                         {{"um_event_preparation_bg", "#FBEFD5"},
                          {"um_event_preparation_title", "#7A2E12"},
                          {"um_event_preparation_level_completed", "#5EAA5C"},
                          {"um_event_preparation_level_current", "#FFD666"},
                          {"um_event_preparation_level_locked", "#A0A0AC"},
                          {"um_event_preparation_level_ring", "#E65A32"},
                          {"um_event_preparation_win_screen_gradient_top", "#C8502D"},
                          {"um_event_preparation_win_screen_gradient_center", "#E07A3F"},
                          {"um_event_preparation_win_screen_gradient_bottom", "#A8381F"},
                          {"um_event_preparation_win_screen_overlay_top", "#FFFFFF00"},
                          {"um_event_preparation_win_screen_overlay_bottom", "#00000033"},
                          {"um_event_preparation_win_screen_shadow", "#5A1E0A66"},
                          {"um_event_preparation_win_screen_button", "#FBEFD5"}}}};
    // Light and dark are written out as two separate tables with the same keys, so a colour added
    // to one has to be added to the other by hand.
    const Json dark = {{"SettingName", "Holiday"},
                       {"Colors",
                        {{"um_event_preparation_bg", "#261C2E"},
                         {"um_event_preparation_title", "#F6C97A"},
                         {"um_event_preparation_level_completed", "#468C5A"},
                         {"um_event_preparation_level_current", "#F6C97A"},
                         {"um_event_preparation_level_locked", "#5A546E"},
                         {"um_event_preparation_level_ring", "#FF965A"},
                         {"um_event_preparation_win_screen_gradient_top", "#4E2D4A"},
                         {"um_event_preparation_win_screen_gradient_center", "#3A2340"},
                         {"um_event_preparation_win_screen_gradient_bottom", "#1E1426"},
                         {"um_event_preparation_win_screen_overlay_top", "#00000000"},
                         {"um_event_preparation_win_screen_overlay_bottom", "#00000066"},
                         {"um_event_preparation_win_screen_shadow", "#00000080"},
                         {"um_event_preparation_win_screen_button", "#F6C97A"}}}};
    return {"EventPreparation_ThemesProvider.json",
            Asset({{"type", "CommonEventThemesProviderSimpleAssetStrings"},
                   {"Themes",
                    {{{"Key", "Light"}, {"IsDefault", true}, {"Theme", light}},
                     {{"Key", "Dark"}, {"IsDefault", false}, {"Theme", dark}}}}})};
}

// The sounds the event plays, each one of the game's own synthesized clips.
File Sounds(const std::vector<std::pair<const char*, const char*>>& models) {
    // The caller chooses the pairs of id and clip, while the file name is fixed. The banner and
    // the resources each call this once for their own archive, so the names do not collide; a
    // second call for the same archive would give two entries of one name.
    Json list = Json::array();
    for (const auto& [id, clip] : models)
        list.push_back({{"Id", id}, {"MaxCountSameTime", 1}, {"AudioClipModels", {{{"AudioClip", clip}}}}});
    return {"EventPreparation_SoundEngineSettingsAsset.json",
            Asset({{"type", "SoundEngineSettingsAsset"}, {"Priority", 50}, {"SoundModels", list}})};
}

base::Result<Bytes> BannerArchive() {
    std::vector<File> files = TextFiles();
    files.push_back(Themes());
    files.push_back(Sounds({{"um_ev_preparation_click", "sounds/button_click.wav"}}));
    files.push_back({"PreparationBanner.json", Asset({{"type", "Template"}, {"builder", "event_preparation.banner"}})});
    // The record that ties the banner together. Its fields hold entry names of this archive, so
    // "PreparationBanner" has to match the file pushed above, and the other three the names set in
    // TextFiles(), Themes() and Sounds().
    files.push_back({"EventPreparationBannerData.json",
                     Asset({{"type", "EventPreparationBannerData"},
                            {"_bannerPhone", "PreparationBanner"},
                            {"_localizationTextFiles", "EventPreparation_LocalizationFiles"},
                            {"_themesProvider", "EventPreparation_ThemesProvider"},
                            {"_soundEngineSettings", "EventPreparation_SoundEngineSettingsAsset"}})});
    return Archive("holiday_banner", files);
}

// Used for chunk lengths, checksums and picture sizes, which PNG keeps with the highest byte
// first: 300 becomes 0, 0, 1, 44.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Taking a reference to five characters makes the compiler accept only a four-letter literal with
// its terminator; the + 4 below then leaves the terminator out.
void Chunk(Bytes& png, const char (&type)[5], const Bytes& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // Type and data are gathered in one buffer because the checksum runs over both, while the
    // length written before them counts the data alone.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0L, typed.data(), static_cast<uInt>(typed.size()))));
}

// An RGBA PNG of a picture drawn in code, the same bytes on every run.
Bytes Png(const engine::Sprite& sprite) {
    // The sprite has to hold a texture, as it is dereferenced right here.
    const engine::Texture& texture = *sprite.texture();
    Bytes raw;
    for (int y = 0; y < texture.height(); ++y) {
        raw.push_back(0);  // no filter
        // The pixels are copied as raw memory, four bytes each, so the texture has to store them
        // as red, green, blue and alpha in that order to fit the header below. Going row by row
        // leaves room for the filter byte that PNG wants in front of each.
        const auto* row = reinterpret_cast<const std::uint8_t*>(texture.Row(y));
        raw.insert(raw.end(), row, row + 4 * texture.width());
    }
    // size has two roles: on the way into compress2 it is the room in the buffer, the most that
    // the packed data can need; on the way out it is the length used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    // Drops the unused end of the buffer, which would otherwise follow the compressed stream into
    // the IDAT chunk.
    packed.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    // Width comes before height, four bytes each; with the five bytes after them IHDR has the 13
    // it requires.
    PutBigEndian(header, static_cast<std::uint32_t>(texture.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(texture.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    // The order counts: the header before the pixels, and IEND, which has no data, to close the
    // file.
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

Json ColorJson(const event_preparation::EventPreparationColor& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The holiday square: its pictures, the items and lightings, the field on phones and the side
// pictures on tablets, and the same items again with their pictures found through sprite groups.
std::vector<File> FieldFiles() {
    using Art = event_preparation::EventPreparationDemoArt;
    std::vector<File> files;
    // The sprite's own name becomes the file name and, without ".png", the entry name. The field
    // settings below refer to the background and the side pictures by that same name.
    const auto picture = [&](const engine::Sprite& sprite) { files.push_back({sprite.name() + ".png", Png(sprite)}); };
    picture(*Art::Background());
    picture(*Art::LeftSide());
    picture(*Art::RightSide());
    // items and grouped describe the same items, with and without a picture. The lists on the next
    // line sort them into two sprite groups, each kept as a table of id and sprite and as a plain
    // list of ids.
    Json items = Json::array(), grouped = Json::array();
    Json trees = Json::array(), decorations = Json::array(), treeIds = Json::array(), decorationIds = Json::array();
    for (const auto& item : Art::Items()) {
        // _id and _sprite are dereferenced below, so each item of the demo art has to have both
        // set.
        const auto& s = item.Settings;
        // The picture is stored under the name of the sprite itself while the records use
        // item.SpriteName, so the two have to agree for a record to point at its picture.
        picture(*s._sprite);
        Json entry = {{"_id", *s._id},
                      {"_sprite", item.SpriteName},
                      {"_color", ColorJson(s._color)},
                      {"_position", {s._position.x, s._position.y}},
                      {"_originalSize", {s._originalSize.x, s._originalSize.y}},
                      {"_sortingIndex", s._sortingIndex},
                      {"_animationType", static_cast<int>(s._animationType)},
                      {"_sizeType", static_cast<int>(s._sizeType)}};
        items.push_back(entry);
        // push_back has already copied the entry with its picture, so this affects only the copy
        // that goes to grouped. Erasing first would leave both lists without pictures.
        entry.erase("_sprite");
        grouped.push_back(entry);
        // A plain substring test: an id like "small_tree_left" goes to the trees, one like
        // "snowman" to the decorations. A group's table and its id list are filled by the same
        // choice, so they stay in the same order.
        const bool tree = s._id->find("tree") != std::string::npos;
        (tree ? trees : decorations).push_back({{"_id", *s._id}, {"_sprite", item.SpriteName}});
        (tree ? treeIds : decorationIds).push_back(*s._id);
    }
    // Lightings are written without a picture, and both versions of the item settings get this
    // same list.
    Json lightings = Json::array();
    for (const auto& l : Art::Lightings())
        lightings.push_back({{"_id", *l._id},
                             {"_type", static_cast<int>(l._type)},
                             {"_color", ColorJson(l._color)},
                             {"_sortingIndex", l._sortingIndex}});
    const Json landscape = {Art::kLandscapeWidth, Art::kLandscapeHeight};
    files.push_back({"EventPreparationItemsSettings.json",
                     Asset({{"type", "EventPreparationItemsSettings"}, {"_items", items}, {"_lighting", lightings}})});
    // Refers to the item settings by entry name. The grouped version further down has the same
    // background and size and differs only in the item settings it names.
    files.push_back({"EventPreparationFieldSettings.json", Asset({{"type", "EventPreparationFieldSettings"},
                                                                  {"_background", Art::Background()->name()},
                                                                  {"_landscapeSize", landscape},
                                                                  {"_items", "EventPreparationItemsSettings"}})});
    files.push_back({"EventPreparationFieldTabletSettings.json", Asset({{"type", "EventPreparationFieldTabletSettings"},
                                                                        {"_leftSide", Art::LeftSide()->name()},
                                                                        {"_rightSide", Art::RightSide()->name()}})});
    // The sprite-groups variant: the items name no picture of their own.
    files.push_back(
        {"EventPreparationItemsSettingsGrouped.json",
         Asset({{"type", "EventPreparationItemsSettings"}, {"_items", grouped}, {"_lighting", lightings}})});
    files.push_back(
        {"EventPreparationFieldSettingsGrouped.json", Asset({{"type", "EventPreparationFieldSettings"},
                                                             {"_background", Art::Background()->name()},
                                                             {"_landscapeSize", landscape},
                                                             {"_items", "EventPreparationItemsSettingsGrouped"}})});
    files.push_back(
        {"PreparationSpritesTrees.json", Asset({{"type", "EventPreparationSpritesSettings"}, {"_sprites", trees}})});
    files.push_back({"PreparationSpritesDecorations.json",
                     Asset({{"type", "EventPreparationSpritesSettings"}, {"_sprites", decorations}})});
    // Each _name is the entry name of one of the two sprite files above, and _spritesIds tells
    // which ids stand in it. Through this an item that names no picture can be traced to its group
    // and from there to its sprite.
    files.push_back({"EventPreparationItemsSpritesGroupsSettings.json",
                     Asset({{"type", "EventPreparationSpritesGroupsSettings"},
                            {"_spritesGroups",
                             {{{"_name", "PreparationSpritesTrees"}, {"_spritesIds", treeIds}},
                              {{"_name", "PreparationSpritesDecorations"}, {"_spritesIds", decorationIds}}}}})});
    return files;
}

base::Result<Bytes> ResourcesArchive() {
    std::vector<File> files = TextFiles();
    files.push_back(Themes());
    files.push_back(Sounds({{"um_ev_preparation_animation", "sounds/combo.wav"},
                            {"um_ev_preparation_box_opening", "sounds/correct.wav"},
                            {"um_ev_preparation_item_placement", "sounds/bot_place.wav"}}));
    files.push_back(
        {"PreparationEventWidget.json", Asset({{"type", "Template"}, {"builder", "event_preparation.widget"}})});
    files.push_back({"PreparationEventPromoWidget.json",
                     Asset({{"type", "Template"}, {"builder", "event_preparation.promo_widget"}})});
    // The event screen, its tutorial pages and both finish contents.
    files.push_back({"PreparationScreen.json", Asset({{"type", "Template"}, {"builder", "event_preparation.screen"}})});
    files.push_back({"PreparationScreenTablet.json",
                     Asset({{"type", "Template"}, {"builder", "event_preparation.screen_tablet"}})});
    // The page names are collected while their files are added, because EventPreparationData below
    // lists them in order. Page 2, for example, is the entry "PreparationTutorialPage2" with the
    // builder "event_preparation.tutorial_page_2".
    Json pages = Json::array();
    for (int page = 1; page <= 3; ++page) {
        const std::string name = "PreparationTutorialPage" + std::to_string(page);
        files.push_back(
            {name + ".json",
             Asset({{"type", "Template"}, {"builder", "event_preparation.tutorial_page_" + std::to_string(page)}})});
        pages.push_back(name);
    }
    files.push_back(
        {"PreparationFinishWin.json", Asset({{"type", "Template"}, {"builder", "event_preparation.finish_win"}})});
    files.push_back(
        {"PreparationFinishLose.json", Asset({{"type", "Template"}, {"builder", "event_preparation.finish_lose"}})});
    // The root record of the package, whose string fields name entries of this archive. Phone and
    // tablet differ only in their template. _fieldSettings takes the plain field; the grouped one
    // from FieldFiles() is packed beside it but not named here.
    files.push_back(
        {"EventPreparationData.json",
         Asset({{"type", "EventPreparationData"},
                {"_sceneSettings",
                 {{"phone",
                   {{{"view", "EventPreparationScreenView"}, {"orientation", 3}, {"template", "PreparationScreen"}}}},
                  {"tablet",
                   {{{"view", "EventPreparationScreenView"},
                     {"orientation", 3},
                     {"template", "PreparationScreenTablet"}}}}}},
                {"_tutorialPages", pages},
                {"_finishWinContent", "PreparationFinishWin"},
                {"_finishLoseContent", "PreparationFinishLose"},
                {"_fieldSettings", "EventPreparationFieldSettings"},
                {"_localizationTextFiles", "EventPreparation_LocalizationFiles"},
                {"_themesProvider", "EventPreparation_ThemesProvider"},
                {"_soundEngineSettings", "EventPreparation_SoundEngineSettingsAsset"},
                {"_isNewAnimations", true}})});
    // The list returned by FieldFiles() lives until the loop ends, so the pictures can be moved
    // out of it instead of being copied.
    for (File& file : FieldFiles()) files.push_back(std::move(file));
    return Archive("holiday_resources", files);
}

// What the last level of each reward group changes on the square: the ids it hides, then those
// it shows.
const std::array<std::pair<std::vector<std::string>, std::vector<std::string>>, 4>& GroupItems() {
    // The rows follow the order of the levels, and a row may hide what an earlier one showed:
    // "big_tree" comes with the first and goes with the second, "dusk" comes with the second and
    // goes with the last. Reordering the rows would break these pairs. The ids are plain strings,
    // so an item or lighting renamed in the demo art has to be renamed here too.
    static const std::array<std::pair<std::vector<std::string>, std::vector<std::string>>, 4> groups = {{
        {{},
         {"small_tree_left", "small_tree_right", "lamp_left", "lamp_right", "big_tree", "snow_field", "evening_sky"}},
        {{"big_tree"}, {"tree_lights", "snowman", "window_glow", "gift_red", "gift_blue", "dusk"}},
        {{}, {"garland", "star_left", "star_right", "tree_star", "gift_green", "bench_snowman"}},
        {{"dusk"}, {"gift_gold", "street_glow", "frost", "festive"}},
    }};
    return groups;
}

event_preparation::ItemIds IdList(const std::vector<std::string>& ids) {
    // No ids gives an unset value and not an empty list, so the first and third groups leave
    // hideItemIds without one. Otherwise each id is wrapped in an optional, the element type used
    // by the record.
    if (ids.empty()) return std::nullopt;
    return std::vector<std::optional<std::string>>(ids.begin(), ids.end());
}

// Twelve levels in four reward groups; the last level of each group dresses the square.
event_preparation::SegmentBalance Segment(int segment, bool withIds) {
    event_preparation::SegmentBalance balance;
    // The list is an optional in the record, so it needs a value before push_back can go through
    // it.
    balance.balance = std::vector<event_preparation::LevelBalance>{};
    // Counts from 1, which the level names and the group test below depend on.
    for (int i = 1; i <= kLevels; ++i) {
        event_preparation::LevelBalance level;
        // Both segments write the same names and so refer to the same twelve level files. Without
        // ids the field is left as the record creates it.
        if (withIds) level.levelId = "prep_level_" + std::to_string(i);
        // Multiplying before dividing gives three steps: levels 1 to 4 get 1, levels 5 to 8 get 2,
        // levels 9 to 12 get 3. Segment 1 adds one to each, for 2 to 4. With 3 / kLevels worked
        // out first, the term would be 0 throughout.
        level.difficulty = static_cast<std::uint32_t>(1 + (i - 1) * 3 / kLevels + segment);
        // True for levels 3, 6, 9 and 12, which take rows 0 to 3 of GroupItems(). The groups are
        // three levels long and the difficulty steps four, so the two do not change together.
        if (i % kGroupSize == 0) {
            const auto& [hide, show] = GroupItems()[static_cast<std::size_t>(i / kGroupSize - 1)];
            level.hideItemIds = IdList(hide);
            level.showItemIds = IdList(show);
        }
        balance.balance->push_back(std::move(level));
    }
    return balance;
}

// The Levels package: "balance", one "segment<n>" entry per segment, and, for event levels, the
// event's own levels.
base::Result<Bytes> LevelsPackage(std::uint8_t levelsMode) {
    using namespace event_preparation;
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    EventBalance balance;
    balance.levelsMode = levelsMode;
    resources.push_back({"balance", serializer::GeneratedContainerV2<EventBalance>::SerializeContainer(balance)});
    // Mode 0 writes level ids and level files; other modes leave out both. The two belong
    // together, since ids without files would name entries that this package does not have.
    const bool withIds = levelsMode == 0;
    // The number in the entry name is the one handed to Segment(), so "segment1" holds the higher
    // difficulties.
    for (int segment = 0; segment < 2; ++segment)
        resources.push_back(
            {"segment" + std::to_string(segment),
             serializer::GeneratedContainerV2<SegmentBalance>::SerializeContainer(Segment(segment, withIds))});
    if (withIds) {
        // One set of twelve medium levels serves both segments; the difficulty numbers in the
        // balance do not reach the generator.
        auto levels = EventLevels(levelgen::seeds::PreparationEvent,
                                  std::vector<game::LevelDifficulty>(kLevels, game::LevelDifficulty::Medium));
        // The names count from 1 and have to match the levelId values that Segment() writes.
        for (std::size_t i = 0; i < levels.size(); ++i)
            resources.push_back({"prep_level_" + std::to_string(i + 1), std::move(levels[i])});
    }
    return qvr::QvrPackageWriter::Write(resources, true);
}

}  // namespace

// Writes the packages under cdn and two event templates, one for each levels mode, which share the
// banner and the resources. The shared liveops/events.json is not touched here. The first error
// ends the work and leaves the files written before it in place.
base::Status WritePreparation(const std::filesystem::path& root) {
    auto banner = BannerArchive();
    auto resources = ResourcesArchive();
    auto levels = LevelsPackage(0);
    auto levelsAny = LevelsPackage(1);
    // The results are held by pointer, so the packed bytes are not copied. The name is at once the
    // file name, the key in written and the label in error messages.
    const std::tuple<const char*, std::uint32_t, base::Result<Bytes>*> packages[] = {
        {"banner", 1, &banner}, {"resources", 2, &resources}, {"levels", 4, &levels}, {"levels_any", 4, &levelsAny}};
    // An object keyed by package name, not a list, so that each event below can pick its packages
    // by name.
    Json written = Json::object();
    for (const auto& [name, type, bytes] : packages) {
        if (!*bytes) return base::Fail(std::string("preparation ") + name + ": " + bytes->error().message);
        const std::string url = std::string("liveops/preparation/") + name + ".qvr";
        if (auto status = WriteFile(root, "cdn/" + url, std::span<const std::uint8_t>(**bytes)); !status) return status;
        // Ids of their own: the packages are cached by type and id beside the other events'.
        written[name] = {{"PackageType", type}, {"PackageId", 100 + type}, {"Url", url}};
    }
    // The event's own configuration: no extra time.
    const Bytes specific =
        serializer::GeneratedContainerV1<event_preparation::PreparationEventSpecificConfig>::SerializeContainer(
            event_preparation::PreparationEventSpecificConfig{});
    const Json awards = {{{"AwardId", 2004}, {"Value", 2}}, {{"AwardId", 2003}, {"Value", 1}}};
    // levelsName has to be one of the keys stored above, because [] on an unknown name would add a
    // null package. The serialized SpecificConfig ends up in the JSON as an array of numbers, one
    // per byte.
    const auto event = [&](std::uint32_t idBase, const char* analyticsId, const char* levelsName) {
        return Json{{"EventType", 101},
                    {"IdBase", idBase},
                    {"AnalyticsId", analyticsId},
                    {"DurationDays", 14},
                    {"Awards", awards},
                    {"SpecificConfig", specific},
                    {"Packages", {written["banner"], written["resources"], written[levelsName]}}};
    };
    const Json events = {{"events", {event(101000, "holiday_loopback", "levels")}}};
    // The second event has the same type, awards, banner and resources, but its own IdBase and
    // analytics id, so the two can be told apart.
    const Json anyLevel = {{"events", {event(102000, "holiday_loopback_any", "levels_any")}}};
    const std::string eventsText = events.dump(2) + "\n";
    const std::string anyLevelText = anyLevel.dump(2) + "\n";
    if (auto status = WriteFile(root, "liveops/preparation/events.json", std::string_view(eventsText)); !status)
        return status;
    // The status of this last write is the function's result, so success means that the four
    // packages and both templates were written.
    return WriteFile(root, "liveops/preparation/events_any_level.json", std::string_view(anyLevelText));
}

}  // namespace servercontent
