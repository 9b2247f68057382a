/*
 * Loads the served resource and level archives from disk and checks that they agree with each
 * other. The field comes first because the ids gathered from it drive the rest: each item id is
 * followed through its sprite group to a picture, and the levels of both segments are validated
 * against the item and lighting ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"
#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesGroupsSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation {
namespace {

// Climbs five directories from the corpus directory given at build time, so moving either
// directory breaks the path.
std::filesystem::path Served(const char* file) {
    return std::filesystem::path(PREPARATION_CORPUS_DIR) / "../../../../../content/server/cdn/liveops/preparation" /
           file;
}

// Settings that are not in the archive give null instead of an error, so callers have to check the
// result before using it.
template <class T>
std::shared_ptr<T> Asset(qvr::QvrAssetArchive& archive, const char* name) {
    auto settings = archive.LoadSettings(name);
    return settings ? T::FromArchive(archive, *settings) : nullptr;
}

// The demo event's square as the loopback back-end serves it: the field reads and checks, every
// item has its picture (directly or through its sprite group), and every id a level names is on
// the field.
TEST(PreparationServedField, TheResourcesArchiveHoldsAWholeFieldThatTheLevelsMatch) {
    auto archive = qvr::QvrAssetArchive::LoadFromFile(Served("resources.qvr"));
    ASSERT_TRUE(archive) << archive.error().message;
    auto field = Asset<EventPreparationFieldSettings>(**archive, "EventPreparationFieldSettings");
    ASSERT_NE(field, nullptr);
    std::optional<std::string> error;
    EXPECT_TRUE(field->IsDataValid(error)) << error.value_or("");
    ASSERT_NE(field->_background, nullptr);
    ASSERT_TRUE(field->_items && field->_items->_items && field->_items->_lighting);
    EXPECT_GE(field->_items->_items->size(), 20u);
    EXPECT_TRUE(field->_items->HasSprites());
    // A set drops duplicates, so several items may share a size type, while a missing or an
    // unexpected type still fails the comparison below.
    std::set<int> sizeTypes;
    FieldItemIds ids;
    for (const auto& item : *field->_items->_items) {
        ASSERT_TRUE(item && item->_id);
        sizeTypes.insert(static_cast<int>(item->_sizeType));
        ids.items.push_back(*item->_id);
    }
    EXPECT_EQ(sizeTypes, (std::set<int>{0, 1, 2, 3})) << "every size type";
    std::set<int> lightingTypes;
    for (const auto& lighting : *field->_items->_lighting) {
        ASSERT_TRUE(lighting && lighting->_id);
        lightingTypes.insert(static_cast<int>(lighting->_type));
        ids.lighting.push_back(*lighting->_id);
    }
    EXPECT_EQ(lightingTypes, (std::set<int>{0, 1})) << "a Multiply and an Overlay lighting";

    auto tablet = Asset<EventPreparationFieldTabletSettings>(**archive, "EventPreparationFieldTabletSettings");
    ASSERT_NE(tablet, nullptr);
    EXPECT_NE(tablet->_leftSide, nullptr);
    EXPECT_NE(tablet->_rightSide, nullptr);

    // The grouped variant finds each picture through its group.
    auto grouped = Asset<EventPreparationFieldSettings>(**archive, "EventPreparationFieldSettingsGrouped");
    auto groups = Asset<EventPreparationSpritesGroupsSettings>(**archive, "EventPreparationItemsSpritesGroupsSettings");
    ASSERT_TRUE(grouped && grouped->_items && groups);
    // No pictures may be stored directly here, otherwise the lookup through the groups would not
    // be what supplies them.
    EXPECT_FALSE(grouped->_items->HasSprites());
    // The ids come from the ungrouped field, so this also shows that the groups cover the same
    // items.
    for (const std::string& id : ids.items) {
        SCOPED_TRACE(id);
        // Three steps: the id gives a group name, the name is itself the key of a settings asset
        // in the archive, and that asset gives the picture for the id.
        const auto group = groups->GetGroupName(id);
        ASSERT_TRUE(group);
        auto sprites = Asset<EventPreparationSpritesSettings>(**archive, group->c_str());
        ASSERT_NE(sprites, nullptr);
        EXPECT_NE(sprites->GetSprite(id), nullptr);
    }

    qvr::QVRPackageParser levels;
    ASSERT_TRUE(levels.Initialize(Served("levels.qvr")));
    for (const char* segment : {"segment0", "segment1"}) {
        SCOPED_TRACE(segment);
        auto bytes = levels.ResourceBytes(segment);
        ASSERT_TRUE(bytes);
        const auto balance = serializer::GeneratedContainerV2<SegmentBalance>::DeserializeContainer(*bytes);
        std::optional<std::string> levelsError;
        // The ids gathered from the field are passed in, so a level that names an item or lighting
        // not on the square fails, with the reason in the message.
        EXPECT_TRUE(balance.IsDataValid(ids, levelsError)) << levelsError.value_or("");
    }
}

}  // namespace
}  // namespace event_preparation
