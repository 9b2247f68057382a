// The bundle the framework starts with: each absent service is named, exactly and in order.
#include <gtest/gtest.h>

#include <functional>

#include "modules/events_core/EventsController.hpp"

namespace events_core {
namespace {

// The check reads only whether a service is there: a pointer that is never followed stands for
// each one, so the test needs none of the real services.
template <class T>
std::shared_ptr<T> Present() {
    alignas(64) static unsigned char storage[256];
    static const auto owner = std::make_shared<int>(0);
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(storage));
}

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
    std::string error = "stale";
    EXPECT_TRUE(FullBundle().ValidateManagers(error));
    EXPECT_EQ(error, "");
    std::string all;
    M empty = FullBundle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        M bundle = FullBundle();
        c.drop(bundle);
        EXPECT_FALSE(bundle.ValidateManagers(error));
        EXPECT_EQ(error, c.message);
        c.drop(empty);
        all += c.message;
    }
    EXPECT_FALSE(empty.ValidateManagers(error));
    EXPECT_EQ(error, all) << "every absent member, in member order";
}

}  // namespace
}  // namespace events_core
