// The application's postcard event type: its settings section and the controller built from it.
#include <gtest/gtest.h>

#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "game/ModulesImplementation/EventsCore/PostcardsControllerFactory.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"

namespace {

// The section the shipped events feature config carries for postcards.
constexpr const char* kPostcardsSection = R"({
  "postcards": {"settings": {"ClickSoundId": "ButtonClick", "UseOpenFade": true, "PostcardWinDelay": 0.3}}
})";

TEST(PostcardsShell, BuildsTheControllerFromItsSectionAndTheFrameworkInitializesIt) {
    const auto config = game::EventsCoreFeatureConfig::FromJson(kPostcardsSection);
    ASSERT_TRUE(config) << config.error().message;
    ASSERT_TRUE((*config)->Postcards);
    const auto& settings = (*config)->Postcards->Settings;
    EXPECT_EQ(settings.ClickSoundId(), "ButtonClick");
    EXPECT_TRUE(settings.UseOpenFade());
    EXPECT_FLOAT_EQ(settings.PostcardWinDelay(), 0.3f);

    // No remote configuration and no storage: the switch's default holds and nothing is read.
    auto controller = game::CreatePostcardsController({settings, nullptr, nullptr, nullptr, false, nullptr, nullptr});
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->EventTypeId(), 107u);
    EXPECT_EQ(controller->EventTypeName(), "postcard");
    EXPECT_EQ(controller->Version(), "1.2.0");
    bool clear = true;
    controller->Initialize(events_core::EventInitializationData{}, clear);
    EXPECT_TRUE(controller->IsEnabled());
    EXPECT_FALSE(clear);
    controller->SetEvents(std::nullopt);
    EXPECT_EQ(controller->GetCachedEvents(), std::vector<std::uint32_t>{});
    ASSERT_TRUE(controller->ProviderEventsStates());
    EXPECT_FALSE(controller->ProviderEventsStates()->GetEventsInfos());
}

}  // namespace
