#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_core/EventsPublicApi.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace events_core {

// Everything the framework starts with, in the order it takes them.
struct EventsControllerInitializationManagers {
    std::vector<std::shared_ptr<IEventTypeController>> EventTypeControllers;
    EventCoreSettingsAsset Settings;
    std::shared_ptr<IEventsAdapterUi> Ui;
    std::shared_ptr<IEventsAdapterLevels> Levels;
    std::shared_ptr<IEventsAdapterTutorial> Tutorial;
    std::shared_ptr<IEventsAdapterBannerType> BannerType;
    std::shared_ptr<IEventsAdapterRewards> Rewards;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAbController> AbController;
    std::shared_ptr<wrappers::IZellUtils> Utils;
    std::shared_ptr<network::QNetwork> NetworkQueue;
    std::shared_ptr<wrappers::IZellZendesk> SupportDesk;
    // The awards module's manager.
    std::shared_ptr<base::Object> AwardsManager;
    bool ClearCachedConfig = false;
    // Event types whose new events are not started; none for no such list.
    std::optional<std::vector<std::uint32_t>> DisabledNewEventsTypes;

    // True when every service the framework needs is there; `error` lists, in member order, one
    // message per absent one ("AdapterUi is null. ").
    bool ValidateManagers(std::string& error) const {
        error.clear();
        const auto need = [&error](bool present, const char* message) {
            if (!present) error += message;
        };
        need(Settings.Network() != nullptr, "Settings.Network is null. ");
        need(Settings.Scene() != nullptr, "Settings.Scene is null. ");
        need(Settings.Ui() != nullptr, "Settings.Ui is null. ");
        need(Ui != nullptr, "AdapterUi is null. ");
        need(Levels != nullptr, "AdapterLevels is null. ");
        need(Tutorial != nullptr, "AdapterTutorial is null. ");
        need(BannerType != nullptr, "AdapterBanner is null. ");
        need(Rewards != nullptr, "AdapterRewards is null. ");
        need(AppController != nullptr, "AppController is null. ");
        need(ConfigController != nullptr, "ConfigController is null. ");
        need(AbController != nullptr, "AbController is null. ");
        need(Utils != nullptr, "ZellUtils is null. ");
        need(NetworkQueue != nullptr, "QNetwork is null. ");
        need(SupportDesk != nullptr, "Zendesk is null. ");
        need(AwardsManager != nullptr, "Awards is null. ");
        return error.empty();
    }
};

// The framework's controller: its public API exists from construction; it becomes enabled and
// initialized during or after `Initialize`, and stays disabled while its remote switch is off.
class EventsController : public virtual base::Object {
public:
    virtual const SubControllerPublicApi& PublicApi() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(EventsControllerInitializationManagers managers) = 0;
};

}  // namespace events_core
