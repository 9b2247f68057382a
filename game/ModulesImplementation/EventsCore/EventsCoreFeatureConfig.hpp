#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "game/GameMode/GameMode.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_map/MapSimpleController.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace ui {
class UiSceneSettingsBase;
}

namespace game {

// For which game modes a widget of one of the preparation event's levels modes is shown.
struct WidgetShowSettingsItem {
    int LevelsMode = 0;
    std::vector<GameMode> GameModes;
};

class EventsCoreFeatureWidgetsConfig {
public:
    int WidgetsPriority = 0;
    std::vector<WidgetShowSettingsItem> WidgetShowSettings;
    std::vector<WidgetShowSettingsItem> PromoWidgetShowSettings;

    // Levels mode → game modes as integers, built on first use and then kept: change the lists
    // before the first call. The loader refuses a levels mode listed twice in one list; here the
    // first entry of a repeated mode stays.
    const event_preparation::WidgetGameModes& WidgetsShowSettings() const;
    const event_preparation::WidgetGameModes& PromoWidgetsShowSettings() const;

private:
    mutable std::optional<event_preparation::WidgetGameModes> widgetsCache_;
    mutable std::optional<event_preparation::WidgetGameModes> promoWidgetsCache_;
};

struct EventPreparationFeatureConfig {
    event_preparation::EventPreparationSettings Settings;
    // The game modes whose completed levels count towards the event.
    std::vector<GameMode> GameModesAffectingProgress;
    EventsCoreFeatureWidgetsConfig Widgets;
};

struct PostcardsFeatureConfig {
    events_postcard::PostcardSettingsAsset Settings;
};

struct MapsSimpleFeatureConfig {
    events_map::MapSimpleSettingsAsset Settings;
};

// The live events' settings asset: the framework's settings, the menu's banners container, the
// window templates of the event screens and the event types the app runs (each optional).
class EventsCoreFeatureConfig : public virtual base::Object {
public:
    events_core::EventCoreSettingsAsset EventCoreSettings;
    // The template the menu's carousel places each event banner's container from.
    std::string BannersContainerTemplate;
    // The event screens' window templates for the menu and game scenes; none adds none.
    std::shared_ptr<ui::UiSceneSettingsBase> UiSceneSettings;
    std::shared_ptr<EventPreparationFeatureConfig> Preparation;
    std::shared_ptr<PostcardsFeatureConfig> Postcards;
    std::shared_ptr<MapsSimpleFeatureConfig> MapsSimple;

    // Reads the asset's JSON text. Anything malformed (bad JSON, a wrong type, an unknown game
    // mode, a levels mode listed twice in one widget list) is refused with a message naming it.
    static base::Result<std::shared_ptr<EventsCoreFeatureConfig>> FromJson(std::string_view text);
    // The asset file's text read as above; an unreadable file is refused naming its path.
    static base::Result<std::shared_ptr<EventsCoreFeatureConfig>> Load(const std::filesystem::path& path);

    static constexpr std::string_view AssetName = "EventsCoreFeatureConfig.json";
};

}  // namespace game
