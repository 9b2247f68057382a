/*
 * Calls interface members through base references and checks what reaches the derived type.
 * PlainLevels turns each recorded level call into a string, so forwarding from the longer
 * overloads is compared as one ordered list, while FeaturedType hands out a single feature object
 * by type key. The last test needs no controller: it sets and reads the flags and optional fields
 * of plain records. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

// A levels provider that overrides only the plain forms, as most event types do.
class PlainLevels final : public IEventTypeProviderLevels {
public:
    using IEventTypeProviderLevels::EventLevelCompleted;
    using IEventTypeProviderLevels::EventLevelLose;

    // Entries are kept in call order. The using declarations above matter for calls made on
    // PlainLevels itself: without them the overrides below would hide the inherited overloads of
    // the same name.
    std::vector<std::string> calls;
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t, std::uint32_t) override {
        return std::nullopt;
    }
    void EventLevelStarted(const EventPlayRequest&) override { calls.push_back("started"); }
    void EventLevelCompleted(const EventPlayRequest&, std::uint32_t timeSec, const std::optional<Boosters>&) override {
        calls.push_back("completed " + std::to_string(timeSec));
    }
    void EventLevelLose(const EventPlayRequest&, std::uint32_t timeSec) override {
        calls.push_back("lose " + std::to_string(timeSec));
    }
    void EventLevelProgressChanged(const EventPlayRequest&, float) override { calls.push_back("progress"); }
};

// Compares the whole target, so "map" is accepted and "map2" is refused.
class DeeplinkFeature final : public IEventTypeFeatureDeeplink {
public:
    bool TryOpenByDeeplink(const EventDeeplink& deeplink) override { return deeplink.Target == "map"; }
};

// An event type with one registered feature.
class FeaturedType final : public IEventTypeController {
public:
    std::shared_ptr<DeeplinkFeature> deeplink = std::make_shared<DeeplinkFeature>();

    std::optional<std::string> EventTypeName() const override { return "map"; }
    std::uint32_t EventTypeId() const override { return 108; }
    std::optional<std::string> Version() const override { return "1.2.2"; }
    bool IsEnabled() const override { return true; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void Initialize(const EventInitializationData&, bool& needClearConfig) override { needClearConfig = false; }
    // Only the key of the interface matches, not that of the concrete class. The result leaves as
    // base::Object, and the typed GetFeature form turns it back into the interface.
    std::shared_ptr<base::Object> GetFeature(const base::TypeKey& type) const override {
        if (type == base::TypeKey::Of<IEventTypeFeatureDeeplink>()) return deeplink;
        return nullptr;
    }
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
};

TEST(EventTypeContract, DefaultOverloadsReachThePlainForms) {
    PlainLevels levels;
    IEventTypeProviderLevels& api = levels;
    const EventPlayRequest request;
    // Only the time survives the forwarding: the boosters and the std::any are dropped, which
    // leaves "lose 5".
    api.EventLevelLose(request, 5, Boosters{{"hint", "1"}}, std::any(3));
    api.EventLevelLose(request, 6, std::any());
    api.EventLevelCompleted(request, 7, std::nullopt, std::any());
    // PlainLevels does not override this member, so the inherited body runs and adds nothing to
    // the three expected entries.
    api.ClearEventsLevelsProgress(true);
    EXPECT_EQ(levels.calls, (std::vector<std::string>{"lose 5", "lose 6", "completed 7"}));
}

TEST(EventTypeContract, FeaturesAreFoundByTheirTypeKey) {
    const FeaturedType type;
    // The base reference is needed because the GetFeature override in FeaturedType hides the
    // inherited template of the same name.
    const IEventTypeController& controller = type;
    const auto deeplink = controller.GetFeature<IEventTypeFeatureDeeplink>();
    ASSERT_EQ(deeplink, type.deeplink);
    // The text has to parse to the target "map", the one value DeeplinkFeature accepts.
    EXPECT_TRUE(deeplink->TryOpenByDeeplink(EventDeeplink(std::string("game://map"))));
    EXPECT_EQ(controller.GetFeature<IEventTypeFeatureNotifications>(), nullptr);
    const livetest::LiveEventType plain("postcard", 107, "1", true);
    EXPECT_EQ(plain.GetFeature<IEventTypeFeatureDeeplink>(), nullptr) << "no feature by default";
}

TEST(EventTypeContract, RecordsAnswerTheirModeAndWalletFlags) {
    const IEventTypeFeatureWinScreenWidgets::WinScreenWidgetPair noTemplate(nullptr, std::any(1), true);
    EXPECT_FALSE(noTemplate.IsWallet());

    EventPlayRequest request;
    EXPECT_FALSE(request.UseAnyLevel());
    request.SetUseAnyLevel(true);
    EXPECT_EQ(request.LevelMode, EventLevelMode::Any);
    // Universal is a mode of its own and does not count as Any.
    request.LevelMode = EventLevelMode::Universal;
    EXPECT_FALSE(request.UseAnyLevel());
    // Clearing the flag goes to Self even from Universal; the earlier mode is not kept.
    request.SetUseAnyLevel(false);
    EXPECT_EQ(request.LevelMode, EventLevelMode::Self);

    EventPlayInfo info;
    info.SetIsAnyLevels(true);
    EXPECT_TRUE(info.IsAnyLevels());

    const EventNotificationData notification("n", 1700000000, "T", "B", 108, 42);
    EXPECT_FALSE(notification.Intent.has_value());
    // The type id comes first in the intent string and the event id second, so swapping the
    // arguments would give "events_core:42:108".
    const EventNotificationData routed("n", 1700000000, "T", "B", EventNotificationIntent::GetIntentString(108, 42),
                                       108, 42);
    EXPECT_EQ(routed.Intent, "events_core:108:42");
}

}  // namespace
}  // namespace events_core
