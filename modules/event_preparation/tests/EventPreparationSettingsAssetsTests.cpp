/*
 * Builds small asset archives in memory from JSON and checks how the event preparation settings
 * are read from them and validated. ValidFiles gives a complete set of assets, a test changes
 * parts of it, Archive packs the result, and PackageAssetLoader or a type's own Read turns a named
 * asset into a settings object. Two stages of failure are kept apart: a value of the wrong kind
 * stops the read, while a missing or inconsistent value is reported by IsDataValid as a
 * comma-separated list of codes. The templates need their builder registered first, which the
 * fixture does once for the suite.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/event_preparation/Settings/EventPreparationBannerData.hpp"
#include "modules/event_preparation/Settings/EventPreparationData.hpp"
#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesGroupsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"

namespace event_preparation {
namespace {

using nlohmann::json;
using Files = std::map<std::string, json>;

// The template assets name this builder, and the fixture registers it under the same text. A
// template whose builder is not registered counts as missing, as the "nobody_registered_this" case
// shows.
constexpr const char* kBuilder = "prep_settings_assets_test_view";

// A banner package and a resources package in one archive, every asset valid. Cases replace
// single assets of it.
Files ValidFiles() {
    // Keys are asset names without an extension; Archive adds ".json" and supplies the picture
    // "pic". EventPreparationData refers to "field", which refers to "items", so a change to
    // either also reaches the data asset. Sorting indexes 1, 2 and 3 differ across items and
    // lighting because the items check compares both lists. In nlohmann::json a braced list
    // becomes an object only if each element is a pair starting with a text; otherwise it is an
    // array, so the number of braces matters here.
    return {
        {"tpl", {{"type", "Template"}, {"builder", kBuilder}}},
        {"tpl_tablet", {{"type", "Template"}, {"builder", kBuilder}}},
        {"texts", {{"type", "LocalizationTextFiles"}, {"FilesList", json::array()}}},
        {"sounds", {{"type", "SoundEngineSettingsAsset"}}},
        {"themes", {{"type", "CommonEventThemesProviderSimpleAssetStrings"}, {"Themes", json::array()}}},
        {"EventPreparationBannerData",
         {{"type", "EventPreparationBannerData"},
          {"_bannerPhone", "tpl"},
          {"_bannerTablet", "tpl_tablet"},
          {"_localizationTextFiles", "texts"},
          {"_themesProvider", "themes"},
          {"_soundEngineSettings", "sounds"}}},
        {"items",
         {{"type", "EventPreparationItemsSettings"},
          {"_items",
           {{{"_id", "tree"}, {"_sprite", "pic"}, {"_position", {0, 0}}, {"_sortingIndex", 1}},
            {{"_id", "star"}, {"_sprite", "pic"}, {"_position", {10, 4}}, {"_sortingIndex", 2}}}},
          {"_lighting", {{{"_id", "glow"}, {"_type", 1}, {"_color", {1, 0.5, 0.5, 1}}, {"_sortingIndex", 3}}}}}},
        {"field",
         {{"type", "EventPreparationFieldSettings"},
          {"_background", "pic"},
          {"_landscapeSize", {100, 50}},
          {"_items", "items"}}},
        {"EventPreparationData",
         {{"type", "EventPreparationData"},
          {"_sceneSettings",
           {{"phone", {{{"view", "EventPreparationScreenView"}, {"orientation", 1}, {"template", "tpl"}}}}}},
          {"_tutorialPages", {"tpl", "tpl"}},
          {"_finishWinContent", "tpl"},
          {"_finishLoseContent", "tpl"},
          {"_fieldSettings", "field"},
          {"_localizationTextFiles", "texts"},
          {"_themesProvider", "themes"},
          {"_soundEngineSettings", "sounds"},
          {"_needCustomActionSheet", true}}},
        {"EventPreparationFieldTabletSettings", {{"type", "EventPreparationFieldTabletSettings"}}},
        {"EventPreparationItemsSpritesGroupsSettings",
         {{"type", "EventPreparationSpritesGroupsSettings"},
          {"_spritesGroups",
           {{{"_name", "group_a"}, {"_spritesIds", {"x", "z"}}}, {{"_name", "group_b"}, {"_spritesIds", {"y"}}}}}}},
        {"group_a",
         {{"type", "EventPreparationSpritesSettings"},
          {"_sprites", {{{"_id", "x"}, {"_sprite", "pic"}}, {{"_id", "z"}, {"_sprite", "pic"}}}}}},
    };
}

class EventPreparationSettingsAssets : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the builder is known by the time a template
    // gets resolved.
    static void SetUpTestSuite() {
        engine::Resources::RegisterTemplate(kBuilder, [] { return engine::GameObject::Create("view"); });
    }

    // Each asset becomes a "<name>.json" entry next to one small white picture, and the packed
    // bytes are loaded as an archive. If loading fails, the test is marked as failed and the
    // result is null.
    std::shared_ptr<qvr::QvrAssetArchive> Archive(const Files& files) {
        // The picture's file is "pic.png", but assets refer to it as "pic". The cases that use
        // "pic.png" as a reference rely on this difference.
        std::vector<qvr::testing::ArchiveFile> entries{
            {"pic.png", qvr::testing::PngBytes(2, 2, engine::Color(1, 1, 1, 1))}};
        for (const auto& [name, data] : files)
            entries.push_back({name + ".json", qvr::testing::TextBytes(data.dump())});
        auto archive = qvr::QvrAssetArchive::LoadFromBytes(qvr::testing::ArchiveOf(entries));
        EXPECT_TRUE(archive.has_value());
        return archive ? *archive : nullptr;
    }
};

// Loads the named asset as T through the framework's package loader and runs its check.
template <class T>
std::function<std::optional<std::string>(qvr::QvrAssetArchive&)> CheckOf(std::string name) {
    // The type T is hidden behind one common signature, so a single table can hold checks of
    // different settings types. The name is captured by copy because the function outlives the
    // call that made it.
    return [name](qvr::QvrAssetArchive& archive) -> std::optional<std::string> {
        auto asset = events_core::PackageAssetLoader<T>::Named(archive, name);
        // An asset that fails to load gives this text, which no case expects, so a failed read
        // cannot pass for a valid asset or for a validation message.
        if (!asset) return "<not loaded>";
        std::optional<std::string> error;
        const bool valid = asset->IsDataValid(error);
        // The returned bool and the message have to agree for each checked asset: valid exactly
        // when there is no message.
        EXPECT_EQ(valid, !error.has_value()) << name;
        return error;
    };
}

// A null id leaves the "_id" key out, while an empty text writes it as "". The check reports both
// as item_0_id_null, and the cases cover each.
json Item(const char* id, json position, int sorting) {
    json item = {{"_sprite", "pic"}, {"_position", std::move(position)}, {"_sortingIndex", sorting}};
    if (id) item["_id"] = id;
    return item;
}
json Lighting(const char* id, int sorting) {
    json lighting = {{"_sortingIndex", sorting}};
    if (id) lighting["_id"] = id;
    return lighting;
}

// Each row starts from the valid set, replaces some assets and compares the whole message, so the
// order of the codes counts as much as their presence.
TEST_F(EventPreparationSettingsAssets, ChecksGiveTheirMessagesInOrder) {
    struct Case {
        const char* name;
        // Assets are replaced as a whole and not merged with the valid ones. A row that drops one
        // field therefore has to repeat the fields it keeps.
        Files changes;
        std::function<std::optional<std::string>(qvr::QvrAssetArchive&)> check;
        // No value means that the asset has to pass the check.
        std::optional<std::string> error;
    };
    const auto banner = CheckOf<EventPreparationBannerData>("EventPreparationBannerData");
    // The event screen counts only as a phone entry with view EventPreparationScreenView and
    // orientation 1. The row with orientation 2, another view and a tablet entry has none of
    // these, hence event_screen_null. The data check also passes on the codes of the nested field
    // and its items, such as sprite_center_null,items_empty.
    const auto data = CheckOf<EventPreparationData>("EventPreparationData");
    const auto items = CheckOf<EventPreparationItemsSettings>("items");
    const auto groups = CheckOf<EventPreparationSpritesGroupsSettings>("EventPreparationItemsSpritesGroupsSettings");
    const auto sprites = CheckOf<EventPreparationSpritesSettings>("group_a");
    // Lighting is left out of the asset when no list is passed. An empty item list ends the check
    // at once, so the absent lighting entry in that row is not reported.
    const auto itemsOf = [](json list, json lighting = nullptr) {
        json asset = {{"type", "EventPreparationItemsSettings"}, {"_items", std::move(list)}};
        if (!lighting.is_null()) asset["_lighting"] = std::move(lighting);
        return Files{{"items", asset}};
    };
    // A null list leaves the key out and gives the "_null" code, while an empty array is written
    // and gives "_empty". Within one group the number prefixes only the first fault: group 1, with
    // no name and no ids, gives sprites_group_1_name_null,sprites_ids_null. Group 3 has an empty
    // and an absent id and gives sprites_group_3_sprite_id_null,sprite_id_null.
    const auto groupsOf = [](json list) {
        json asset = {{"type", "EventPreparationSpritesGroupsSettings"}};
        if (!list.is_null()) asset["_spritesGroups"] = std::move(list);
        return Files{{"EventPreparationItemsSpritesGroupsSettings", asset}};
    };
    // Works like groupsOf for the pictures of one group. In the fault row, sprite 1 has an empty
    // id and the reference "pic.png", which is no asset name, so it gives
    // sprite_1_id_null,sprite_null. Sprites 2 and 3 share "a", reported once as
    // sprite_2_same_3_id.
    const auto spritesOf = [](json list) {
        json asset = {{"type", "EventPreparationSpritesSettings"}};
        if (!list.is_null()) asset["_sprites"] = std::move(list);
        return Files{{"group_a", asset}};
    };
    // An entry is compared with the later entries of its own list, and items also with the
    // lighting. Items "a", "a" and lighting "a" give item_0_same_1_id and
    // item_0_same_lighting_0_id for the first item, but only item_1_same_lighting_0_id for the
    // second, since the pair of items is already reported. Shared sorting works alike: item 1 and
    // lighting 0 both have 5, which gives item_1_same_lighting_0_sort.
    const std::vector<Case> cases{
        {"banner valid", {}, banner, std::nullopt},
        {"banner without a tablet template",
         {{"EventPreparationBannerData",
           {{"type", "EventPreparationBannerData"},
            {"_bannerPhone", "tpl"},
            {"_localizationTextFiles", "texts"},
            {"_themesProvider", "themes"},
            {"_soundEngineSettings", "sounds"}}}},
         banner,
         std::nullopt},
        {"banner empty",
         {{"EventPreparationBannerData", {{"type", "EventPreparationBannerData"}}}},
         banner,
         "banner_phone_null,themes_null,localization_null,sounds_null"},
        // References are names of the listing: a file path, a missing name or an asset of another
        // kind is no reference.
        {"banner references by path or of the wrong kind",
         {{"EventPreparationBannerData",
           {{"type", "EventPreparationBannerData"},
            {"_bannerPhone", "tpl.json"},
            {"_localizationTextFiles", "pic"},
            {"_themesProvider", "texts"},
            {"_soundEngineSettings", "../sounds"}}}},
         banner,
         "banner_phone_null,themes_null,localization_null,sounds_null"},
        {"banner template whose builder nobody registered",
         {{"tpl", {{"type", "Template"}, {"builder", "nobody_registered_this"}}}},
         banner,
         "banner_phone_null"},
        {"data valid", {}, data, std::nullopt},
        {"data empty",
         {{"EventPreparationData", {{"type", "EventPreparationData"}}}},
         data,
         "scene_settings_null,tutorial_pages_null,finish_win_null,finish_lose_null,field_settings_null,"
         "localization_null,themes_null,sounds_null"},
        {"data without a phone portrait screen, bad pages",
         {{"EventPreparationData",
           {{"type", "EventPreparationData"},
            {"_sceneSettings",
             {{"phone",
               {{{"view", "EventPreparationScreenView"}, {"orientation", 2}, {"template", "tpl"}},
                {{"view", "OtherView"}, {"orientation", 1}, {"template", "tpl"}}}},
              {"tablet", {{{"view", "EventPreparationScreenView"}, {"orientation", 1}, {"template", "tpl"}}}}}},
            {"_tutorialPages", {"tpl", nullptr, "missing"}},
            {"_finishWinContent", "tpl"},
            {"_fieldSettings", "field"},
            {"_localizationTextFiles", "texts"},
            {"_themesProvider", "themes"},
            {"_soundEngineSettings", "sounds"}}}},
         data,
         "event_screen_null,tutorial_page_1_null,tutorial_page_2_null,finish_lose_null"},
        {"data with a failing field",
         {{"field", {{"type", "EventPreparationFieldSettings"}, {"_items", "items"}}},
          {"items", {{"type", "EventPreparationItemsSettings"}, {"_items", json::array()}}}},
         data,
         "sprite_center_null,items_empty"},
        {"data with a field without items",
         {{"field", {{"type", "EventPreparationFieldSettings"}, {"_background", "pic"}, {"_items", "texts"}}}},
         data,
         "items_settings_null"},
        {"items valid", {}, items, std::nullopt},
        {"items absent",
         {{"items", {{"type", "EventPreparationItemsSettings"}, {"_lighting", {nullptr}}}}},
         items,
         "items_null"},
        {"items empty stops the check", itemsOf(json::array(), {nullptr}), items, "items_empty"},
        {"two items and a lighting share an id",
         itemsOf({Item("a", {0, 0}, 1), Item("a", {0, 0}, 2)}, {Lighting("a", 3)}), items,
         "item_0_same_1_id,item_0_same_lighting_0_id,item_1_same_lighting_0_id"},
        {"an item without id left of the field", itemsOf({Item(nullptr, {-1, 5}, 1)}), items,
         "item_0_id_null,pos_x_negative"},
        {"an item below the field with an empty id", itemsOf({Item("", {3, -0.5}, 1)}), items,
         "item_0_id_null,pos_y_negative"},
        {"absent entries, shared sorting, lighting faults",
         itemsOf({nullptr, Item("b", {0, 0}, 5)}, {Lighting("l", 5), nullptr, Lighting("", 7), Lighting("l", 6)}),
         items, "item_0_null,item_1_same_lighting_0_sort,lighting_0_same_3_id,lighting_1_null,lighting_2_id_"},
        {"groups valid", {}, groups, std::nullopt},
        {"groups absent", groupsOf(nullptr), groups, "sprites_groups_null"},
        {"groups empty", groupsOf(json::array()), groups, "sprites_groups_empty"},
        {"group faults",
         groupsOf({nullptr,
                   {{"_name", ""}, {"_spritesIds", json::array()}},
                   {{"_name", "g"}, {"_spritesIds", {"a"}}},
                   {{"_name", "g"}, {"_spritesIds", {"b", "", nullptr}}}}),
         groups,
         "sprites_group_0_null,sprites_group_1_name_null,sprites_ids_null,sprites_groups_same_names,"
         "sprites_group_3_sprite_id_null,sprite_id_null"},
        {"sprites valid", {}, sprites, std::nullopt},
        {"sprites absent", spritesOf(nullptr), sprites, "sprites_null"},
        {"sprites empty", spritesOf(json::array()), sprites, "sprites_empty"},
        {"sprite faults",
         spritesOf({nullptr,
                    {{"_id", ""}, {"_sprite", "pic.png"}},
                    {{"_id", "a"}, {"_sprite", "pic"}},
                    {{"_id", "a"}, {"_sprite", "pic"}}}),
         sprites, "sprite_0_null,sprite_1_id_null,sprite_null,sprite_2_same_3_id"},
        {"tablet field without side pictures",
         {},
         CheckOf<EventPreparationFieldTabletSettings>("EventPreparationFieldTabletSettings"),
         std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh set for each row keeps one row's changes out of the next.
        auto files = ValidFiles();
        for (const auto& [name, asset] : c.changes) files[name] = asset;
        auto archive = Archive(files);
        // A null archive ends the whole test, because the check below dereferences it. A wrong
        // message only marks its row, and the remaining rows still run.
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(c.check(*archive), c.error) << c.name;
    }
}

TEST_F(EventPreparationSettingsAssets, ValidAssetsReadTheirValues) {
    auto archive = Archive(ValidFiles());
    auto data = events_core::PackageAssetLoader<EventPreparationData>::Named(*archive, "EventPreparationData");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->_needCustomActionSheet);
    // The asset does not mention this field, so the value is the member's default.
    EXPECT_FALSE(data->_isNewAnimations);
    // The localization stays a name, whereas the field settings below are already loaded as an
    // object.
    EXPECT_EQ(data->_localizationTextFiles, "texts");
    EXPECT_EQ(data->_tutorialPages->size(), 2u);
    ASSERT_NE(data->_fieldSettings, nullptr);
    const auto& field = *data->_fieldSettings;
    EXPECT_EQ(field._landscapeSize.x, 100);
    ASSERT_NE(field._items, nullptr);
    EXPECT_TRUE(field._items->HasSprites());
    // The list is optional and so is each entry, so one dereference reaches the list and another
    // the entry.
    const auto& star = *(*field._items->_items)[1];
    EXPECT_EQ(star._id, "star");
    EXPECT_EQ(star._position.x, 10);
    EXPECT_EQ(star._position.y, 4);
    // A new entry is untinted.
    EXPECT_EQ(star._color, (EventPreparationColor{1, 1, 1, 1}));
    // Lighting() gives a pointer to the optional list. It has to be checked for null before the
    // double dereference below, which goes through the pointer and then the optional.
    ASSERT_NE(field.Lighting(), nullptr);
    const auto& glow = *(**field.Lighting())[0];
    // The archive stores the overlay type as the number 1.
    EXPECT_EQ(glow._type, EventPreparationLightingSettings::LightingOverlayType::Overlay);
    EXPECT_EQ(glow._color, (EventPreparationColor{1, 0.5f, 0.5f, 1}));

    // The first asset of a type is found without a name too.
    EXPECT_NE(events_core::PackageAssetLoader<EventPreparationBannerData>::First(*archive), nullptr);
    // Asked for under another type's name it is not made.
    EXPECT_EQ(events_core::PackageAssetLoader<EventPreparationBannerData>::Named(*archive, "EventPreparationData"),
              nullptr);

    auto files = ValidFiles();
    // Only the first item loses its picture and the second keeps its own, so HasSprites has to be
    // false as soon as one item lacks a sprite.
    files["items"]["_items"][0].erase("_sprite");
    archive = Archive(files);
    EXPECT_FALSE(
        events_core::PackageAssetLoader<EventPreparationItemsSettings>::Named(*archive, "items")->HasSprites());
}

// Here the read itself has to fail, before any validation. The message names the asset and the
// path to the value, so that a faulty entry can be found in a long list.
TEST_F(EventPreparationSettingsAssets, ValuesOfTheWrongKindFailTheReadNamingTheField) {
    struct Case {
        std::string asset;
        std::string field;
        // Replaces one top-level field of the asset, so a fault deeper down has to be wrapped in
        // its list and entry.
        json value;
        std::string failure;
    };
    // The path counts entries from 0. In the lighting row entry 0 is null, which the read accepts,
    // and entry 1 has type 2, so the failure points at _lighting[1]._type with the range 0 to 1.
    // Numbers outside the target type fail too: 1e300 does not fit a float, and 1.5 is no whole
    // number for a sorting index.
    const std::vector<Case> cases{
        {"items", "_items", "tree", "asset 'items' field _items: must be a list"},
        {"items", "_items", json::array({5}), "asset 'items' field _items[0]: must be an object"},
        {"items",
         "_lighting",
         {nullptr, {{"_type", 2}}},
         "asset 'items' field _lighting[1]._type: must be a whole number from 0 to 1"},
        {"items", "_items", {{{"_position", {1}}}}, "asset 'items' field _items[0]._position: must be [x, y]"},
        {"items",
         "_items",
         {{{"_originalSize", {1, 1e300}}}},
         "asset 'items' field _items[0]._originalSize: must be [x, y]"},
        {"items",
         "_items",
         {{{"_sizeType", 4}}},
         "asset 'items' field _items[0]._sizeType: must be a whole number from 0 to 3"},
        {"items",
         "_items",
         {{{"_color", {1, 1, "1", 1}}}},
         "asset 'items' field _items[0]._color: must be [r, g, b, a]"},
        {"items",
         "_items",
         {{{"_sortingIndex", 1.5}}},
         "asset 'items' field _items[0]._sortingIndex: must be a whole number from -2147483648 to 2147483647"},
        {"items",
         "_items",
         {{{"_sortingIndex", std::numeric_limits<std::uint64_t>::max()}}},  // -1 when compared as JSON
         "asset 'items' field _items[0]._sortingIndex: must be a whole number from -2147483648 to 2147483647"},
        {"items",
         "_items",
         {{{"_sortingIndex", 8.9e89}}},
         "asset 'items' field _items[0]._sortingIndex: must be a whole number from -2147483648 to 2147483647"},
        {"field", "_background", 7, "asset 'field' field _background: must name an asset of the archive"},
        {"EventPreparationBannerData", "_bannerPhone", json::object(),
         "asset 'EventPreparationBannerData' field _bannerPhone: must name an asset of the archive"},
        {"EventPreparationData", "_needCustomActionSheet", "yes",
         "asset 'EventPreparationData' field _needCustomActionSheet: must be true or false"},
        {"EventPreparationData", "_sceneSettings", json::array(),
         "asset 'EventPreparationData' field _sceneSettings: must be an object"},
        {"EventPreparationData",
         "_tutorialPages",
         {"tpl", 1},
         "asset 'EventPreparationData' field _tutorialPages[1]: must name an asset of the archive"},
        {"EventPreparationItemsSpritesGroupsSettings",
         "_spritesGroups",
         {{{"_spritesIds", {3}}}},
         "asset 'EventPreparationItemsSpritesGroupsSettings' field _spritesGroups[0]._spritesIds: entries must be "
         "texts"},
        {"group_a", "_sprites", {{{"_id", 3}}}, "asset 'group_a' field _sprites[0]._id: must be a text"},
    };
    for (const auto& c : cases) {
        auto files = ValidFiles();
        // The rest of the asset stays valid, so the failure can come only from this value.
        files[c.asset][c.field] = c.value;
        auto archive = Archive(files);
        // Gives the raw asset with its type name; the fields are read only by the Read calls
        // below.
        const auto asset = archive->LoadSettings(c.asset);
        ASSERT_NE(asset, nullptr);
        std::optional<std::string> failure;
        // Takes any result type, because each Read returns its own. A successful read leaves the
        // failure empty, so the comparison then fails for the row.
        const auto note = [&](const auto& result) {
            if (!result) failure = result.error().message;
        };
        // The asset's type picks the reader. A row for a type without a branch here would run no
        // reader and fail with an empty message, so a new type needs its own line.
        if (asset->type == EventPreparationItemsSettings::AssetType)
            note(EventPreparationItemsSettings::Read(*archive, *asset));
        if (asset->type == EventPreparationFieldSettings::AssetType)
            note(EventPreparationFieldSettings::Read(*archive, *asset));
        if (asset->type == EventPreparationBannerData::AssetType)
            note(EventPreparationBannerData::Read(*archive, *asset));
        if (asset->type == EventPreparationData::AssetType) note(EventPreparationData::Read(*archive, *asset));
        if (asset->type == EventPreparationSpritesGroupsSettings::AssetType)
            note(EventPreparationSpritesGroupsSettings::Read(*archive, *asset));
        if (asset->type == EventPreparationSpritesSettings::AssetType)
            note(EventPreparationSpritesSettings::Read(*archive, *asset));
        // The faulty value is printed with a mismatch, since the rows have no names.
        EXPECT_EQ(failure, c.failure) << c.value.dump();
    }
    // A broken nested asset fails the asset holding it; the loader then gives none.
    auto files = ValidFiles();
    // A number in place of the item list breaks "items", which "field" refers to and
    // EventPreparationData reaches through "field". Both holders have to fail to load.
    files["items"]["_items"] = 5;
    auto archive = Archive(files);
    EXPECT_EQ(events_core::PackageAssetLoader<EventPreparationData>::Named(*archive, "EventPreparationData"), nullptr);
    EXPECT_EQ(events_core::PackageAssetLoader<EventPreparationFieldSettings>::Named(*archive, "field"), nullptr);
}

TEST_F(EventPreparationSettingsAssets, SpriteGroupsMapItemIds) {
    auto archive = Archive(ValidFiles());
    auto groups = events_core::PackageAssetLoader<EventPreparationSpritesGroupsSettings>::Named(
        *archive, EventPreparationSpritesGroupsSettings::AssetName);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GetGroupName("y"), "group_b");
    EXPECT_EQ(groups->GetGroupName("w"), std::nullopt);
    // "x" and "z" belong to the same group, whose name is listed once.
    EXPECT_EQ(groups->GetGroupsNames({"x", "y", "z"}), (std::vector<std::string>{"group_a", "group_b"}));
    // One unknown id makes the whole result empty, even though "x" and "y" have groups.
    EXPECT_EQ(groups->GetGroupsNames({"x", "y", "w"}), std::nullopt);
    // No ids give an empty list, which differs from the missing value for an unknown id.
    EXPECT_EQ(groups->GetGroupsNames({}), std::vector<std::string>{});

    std::optional<std::string> error;
    EXPECT_TRUE(groups->IsDataValid({"x", "y", "z"}, error));
    EXPECT_EQ(error, std::nullopt);
    // Each id without a group adds a code with the id itself, in the order asked: "x" is known,
    // then "w" and "v" follow.
    EXPECT_FALSE(groups->IsDataValid({"x", "w", "v"}, error));
    EXPECT_EQ(error, "sprites_groups_no_id_w,sprites_groups_no_id_v");

    // A group's name is the asset name of its pictures.
    auto sprites =
        events_core::PackageAssetLoader<EventPreparationSpritesSettings>::Named(*archive, *groups->GetGroupName("x"));
    ASSERT_NE(sprites, nullptr);
    EXPECT_NE(sprites->GetSprite("z"), nullptr);
    EXPECT_EQ(sprites->GetSprite("y"), nullptr);
    EXPECT_TRUE(sprites->IsDataValid(std::vector<std::string>{"x", "z"}, error));
    // The codes carry the position in the requested list and not the id: "y" is at 0 and "q" at 2,
    // while "x" at 1 is found.
    EXPECT_FALSE(sprites->IsDataValid(std::vector<std::string>{"y", "x", "q"}, error));
    EXPECT_EQ(error, "need_sprite_id_0,need_sprite_id_2");

    // Built directly instead of read from an archive, with a single absent entry, so that the
    // checks with and without ids can be told apart.
    EventPreparationSpritesSettings broken;
    broken._sprites = std::vector<std::optional<EventPreparationSpriteSettings>>{std::nullopt};
    // No ids: passes at once, whatever the entries.
    EXPECT_TRUE(broken.IsDataValid(std::nullopt, error));
    EXPECT_TRUE(broken.IsDataValid(std::vector<std::string>{}, error));
    // With ids the entries are checked, but not the list itself.
    EXPECT_FALSE(broken.IsDataValid(std::vector<std::string>{"a"}, error));
    // Missing ids are reported first and the faults of the entries after them.
    EXPECT_EQ(error, "need_sprite_id_0,sprite_0_null");
    broken._sprites.reset();
    EXPECT_FALSE(broken.IsDataValid(std::vector<std::string>{"a"}, error));
    // With no list at all only the missing id is reported; there is no sprites_null, unlike in the
    // check without an id argument.
    EXPECT_EQ(error, "need_sprite_id_0");
}

// Reports a tablet whatever value it is given, so the test does not depend on the screen of the
// machine it runs on.
class TabletDetector final : public core::IDeviceTypeDetector {
public:
    core::TypeOfMobileDevice GetDeviceType(float) override { return core::TypeOfMobileDevice::Tablet; }
};

TEST_F(EventPreparationSettingsAssets, BannerTemplateFollowsTheDeviceClass) {
    // The detector is shared through ScreenUtils, so the current one is kept here and put back at
    // the end. Otherwise later tests would also run as on a tablet.
    const auto previous = core::ScreenUtils::DeviceTypeDetector();
    auto archive = Archive(ValidFiles());
    auto banner =
        events_core::PackageAssetLoader<EventPreparationBannerData>::Named(*archive, "EventPreparationBannerData");
    ASSERT_NE(banner, nullptr);
    // The phone half of the test means something only if the initial detector does not report a
    // tablet. The ASSERT lines stand before the detector is changed, so an early exit leaves it as
    // it was.
    ASSERT_FALSE(core::ScreenUtils::IsTablet());
    EXPECT_EQ(banner->GetBanner(), banner->_bannerPhone);

    // From here until the detector is put back only EXPECT is used. An ASSERT that failed in
    // between would leave the test and skip the restore.
    core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<TabletDetector>());
    EXPECT_EQ(banner->GetBanner(), banner->_bannerTablet);
    // Both templates use the same builder, so this makes sure they are separate objects; otherwise
    // the comparison above would prove nothing.
    EXPECT_NE(banner->_bannerTablet, banner->_bannerPhone);
    // Only a phone template: the phone's on a tablet too.
    banner->_bannerTablet.reset();
    EXPECT_EQ(banner->GetBanner(), banner->_bannerPhone);
    core::ScreenUtils::SetDeviceTypeDetector(previous);
}

}  // namespace
}  // namespace event_preparation
