// The preparation event's section of the shipped events configuration, as the shell reads it.
#include <gtest/gtest.h>

#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"

namespace {

// Completed levels of the default and daily-challenge modes count; both widgets show on the
// daily challenge's win screen in both levels modes.
constexpr const char* kPreparationSection = R"({
  "preparation": {
    "settings": {},
    "gameModesAffectingProgress": [0, 2],
    "widgets": {
      "widgetShowSettings": [{"levelsMode": 0, "gameModes": [2]}, {"levelsMode": 1, "gameModes": [2]}],
      "promoWidgetShowSettings": [{"levelsMode": 0, "gameModes": [2]}, {"levelsMode": 1, "gameModes": [2]}]
    }
  }
})";

TEST(EventPreparationShell, TheShippedSectionReads) {
    const auto config = game::EventsCoreFeatureConfig::FromJson(kPreparationSection);
    ASSERT_TRUE(config) << config.error().message;
    ASSERT_TRUE((*config)->Preparation);
    const auto& preparation = *(*config)->Preparation;
    EXPECT_EQ(preparation.GameModesAffectingProgress,
              (std::vector<game::GameMode>{game::GameMode::Default, game::GameMode::DailyChallenge}));
    const event_preparation::WidgetGameModes dailyOnly{{0, {2}}, {1, {2}}};
    EXPECT_EQ(preparation.Widgets.WidgetsShowSettings(), dailyOnly);
    EXPECT_EQ(preparation.Widgets.PromoWidgetsShowSettings(), dailyOnly);
    std::optional<std::string> error;
    EXPECT_TRUE(preparation.Settings.IsDataValid(error)) << error.value_or("");
}

}  // namespace
