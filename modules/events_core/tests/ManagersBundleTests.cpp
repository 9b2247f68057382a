// The bundle the framework starts with: each absent service is named, exactly and in order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.hpp"
#include "modules/events_core/Core/_Controller/CoreEventsController.hpp"
#include "modules/events_core/EventsController.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

// The check reads only whether a service is there: a pointer that is never followed stands for
// each one, so the test needs none of the real services.
template <class T>
std::shared_ptr<T> Present() {
    // The aliasing constructor shares ownership of a dummy int but points at this storage. The
    // pointer is therefore not null, and when the last copy goes only the int is deleted; no
    // destructor of T runs on the raw bytes. Each T has a storage of its own.
    alignas(64) static unsigned char storage[256];
    static const auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(storage));
}

// Sets every service that the test below drops in turn. EventTypeControllers stays empty, which
// validation accepts. A newly required service needs a line here and a case in that test, at the
// place where validation checks it.
EventsControllerInitializationManagers FullBundle() {
    EventsControllerInitializationManagers m;
    m.Settings._network = std::make_shared<EventCoreSettingsNetworkAsset>();
    m.Settings._scene = std::make_shared<EventCoreSettingsSceneAsset>();
    m.Settings._ui = std::make_shared<EventCoreSettingsUiAsset>();
    m.Ui = Present<IEventsAdapterUi>();
    m.Levels = Present<IEventsAdapterLevels>();
    m.Tutorial = Present<IEventsAdapterTutorial>();
    m.BannerType = Present<IEventsAdapterBannerType>();
    m.Rewards = Present<IEventsAdapterRewards>();
    m.AppController = Present<wrappers::IZellAppController>();
    m.ConfigController = Present<wrappers::IConfigController>();
    m.AbController = Present<wrappers::IZellAbController>();
    m.Utils = Present<wrappers::IZellUtils>();
    m.NetworkQueue = Present<network::QNetwork>();
    m.SupportDesk = Present<wrappers::IZellZendesk>();
    m.AwardsManager = Present<base::Object>();
    return m;
}

TEST(ManagersBundle, EachAbsentServiceIsNamedExactlyAndAFullBundlePasses) {
    using M = EventsControllerInitializationManagers;
    struct Case {
        std::function<void(M&)> drop;
        std::string message;
    };
    // Texts do not always follow the member's name: BannerType is reported as AdapterBanner and
    // SupportDesk as Zendesk. Each ends in a space, so that several can be joined into one
    // message.
    const Case cases[] = {
        {[](M& m) { m.Settings._network.reset(); }, "Settings.Network is null. "},
        {[](M& m) { m.Settings._scene.reset(); }, "Settings.Scene is null. "},
        {[](M& m) { m.Settings._ui.reset(); }, "Settings.Ui is null. "},
        {[](M& m) { m.Ui.reset(); }, "AdapterUi is null. "},
        {[](M& m) { m.Levels.reset(); }, "AdapterLevels is null. "},
        {[](M& m) { m.Tutorial.reset(); }, "AdapterTutorial is null. "},
        {[](M& m) { m.BannerType.reset(); }, "AdapterBanner is null. "},
        {[](M& m) { m.Rewards.reset(); }, "AdapterRewards is null. "},
        {[](M& m) { m.AppController.reset(); }, "AppController is null. "},
        {[](M& m) { m.ConfigController.reset(); }, "ConfigController is null. "},
        {[](M& m) { m.AbController.reset(); }, "AbController is null. "},
        {[](M& m) { m.Utils.reset(); }, "ZellUtils is null. "},
        {[](M& m) { m.NetworkQueue.reset(); }, "QNetwork is null. "},
        {[](M& m) { m.SupportDesk.reset(); }, "Zendesk is null. "},
        {[](M& m) { m.AwardsManager.reset(); }, "Awards is null. "},
    };
    // Starts with text in it, to show that a passing validation clears the error and does not just
    // leave it alone.
    std::string error = "stale";
    EXPECT_TRUE(FullBundle().ValidateManagers(error));
    EXPECT_EQ(error, "");
    std::string all;
    // Loses one more service with each case and is validated only after the loop, when everything
    // in the table is gone.
    M empty = FullBundle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        M bundle = FullBundle();
        c.drop(bundle);
        EXPECT_FALSE(bundle.ValidateManagers(error));
        // The same string is used for each case, so an exact match also shows that validation
        // replaces the text of the case before and does not append to it.
        EXPECT_EQ(error, c.message);
        c.drop(empty);
        all += c.message;
    }
    EXPECT_FALSE(empty.ValidateManagers(error));
    // Joined in table order, the text starts "Settings.Network is null. Settings.Scene is null. ",
    // so the table's order is part of what is tested.
    EXPECT_EQ(error, all) << "every absent member, in member order";
}

// The remote switch, counting how often it is read.
class SwitchConfig final : public wrappers::IConfigController {
public:
    explicit SwitchConfig(int value) : value_(value) {}
    // Mutable because the lookup that counts is const.
    mutable int reads = 0;
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    bool IsConfigLoaded() const override { return true; }
    std::optional<std::string> GetParamDictionaryJson() const override { return std::nullopt; }
    // Counts a lookup of any key, not just the switch, so an expected count of 1 also rules out
    // other reads. Keys other than the switch are reported as absent.
    std::optional<nlohmann::json> FindValue(std::string_view key) const override {
        ++reads;
        if (key == "events_core_enabled") return nlohmann::json(value_);
        return std::nullopt;
    }
    void OnValueUnreadable(std::string_view, const std::string&) const override {}

private:
    int value_;
};

// A type that notes whether the framework started it.
class CountedType final : public IEventTypeController {
public:
    int initialized = 0;
    std::optional<std::string> EventTypeName() const override { return "counted"; }
    // The same id as in the request made below, so those queries name a type that is in the bundle
    // and enabled; their empty answers come from the framework being off.
    std::uint32_t EventTypeId() const override { return 108; }
    std::optional<std::string> Version() const override { return "1"; }
    bool IsEnabled() const override { return true; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    // Must stay at zero calls in the test below; the flag is set because it is the caller's to
    // read afterwards.
    void Initialize(const EventInitializationData&, bool& needClearConfig) override {
        ++initialized;
        needClearConfig = false;
    }
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
};

// Off by its switch or by a missing service, the framework starts nothing, sends nothing and
// answers every query empty; a second start is ignored.
TEST(ManagersBundle, AnOffOrIncompleteFrameworkStartsNothingAndAnswersEmpty) {
    struct Case {
        const char* name;
        bool dropUi;
        int switchValue;
        int wantReads;
    };
    // The read counts show the order of the checks: a complete bundle with the switch at 0 reads
    // it once, while a missing adapter ends the start before the configuration is read at all.
    const Case cases[] = {{"switch off", false, 0, 1}, {"no UI adapter", true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the controller, so anything sent during the start is captured.
        livetest::LiveScopedAnalytics analytics;
        auto config = std::make_shared<SwitchConfig>(c.switchValue);
        auto type = std::make_shared<CountedType>();
        EventsControllerInitializationManagers bundle = FullBundle();
        // Replaces the placeholder, because the switch is really read through this service. The
        // other services remain placeholders, so a start that is turned off must not call them.
        bundle.ConfigController = config;
        bundle.EventTypeControllers = {type};
        if (c.dropUi) bundle.Ui.reset();
        auto controller = CoreEventsController::Create();
        controller->Initialize(bundle);
        EXPECT_FALSE(controller->IsEnabled());
        EXPECT_FALSE(controller->IsInitialized());
        EXPECT_EQ(config->reads, c.wantReads);
        // Being switched off is not an error, so the text stays empty in that case.
        EXPECT_EQ(controller->ValidationError(), c.dropUi ? "AdapterUi is null. " : "");
        EXPECT_EQ(type->initialized, 0);
        EXPECT_TRUE(analytics.capture->Named("lo_availability").empty());
        // Only the event type is filled in; the queries have to come back empty before they need
        // more of the request.
        EventPlayRequest request;
        request.EventType = 108;
        EXPECT_EQ(controller->PublicApi().Events->GetNotifications(), std::nullopt);
        EXPECT_EQ(controller->PublicApi().Ui->GetEventTitle(request), std::nullopt);
        EXPECT_EQ(controller->PublicApi().Levels->GetBytesFromLevelPack(request, "level"), std::nullopt);
        EXPECT_FALSE(controller->PublicApi().Ui->TryShowPopup({}));

        // This bundle is complete, but its configuration service is a placeholder that cannot be
        // called. The second start therefore has to be turned away before it reads the switch.
        controller->Initialize(FullBundle());
        EXPECT_FALSE(controller->IsEnabled()) << "a second start is ignored";
    }
    engine::Engine::Reset();
}

}  // namespace
}  // namespace events_core
