#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Core/_SubControllers/PublicApi/EventsPublicApiCore.hpp"
#include "modules/events_core/EventsController.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"

namespace events_core {

class SubControllerMasterConfig;
class SubControllerEventsProcessor;
class SubControllerBannersAdapter;
class SubControllerSessionProcessor;

// The root of the live events: owns one sub-controller per concern, decides once whether the
// framework runs (a complete bundle and the remote switch "events_core_enabled" at 1), starts the
// event types, routes the cached configuration and then asks for a fresh one. A second Initialize
// is ignored.
class CoreEventsController final : public EventsController,
                                   public IEventsPublicApiHost,
                                   public IEventTypeControllersSource,
                                   public IEventsUiHost,
                                   public std::enable_shared_from_this<CoreEventsController> {
public:
    // Built through Create: the sub-controllers refer back to it.
    static std::shared_ptr<CoreEventsController> Create();
    ~CoreEventsController() override;

    const SubControllerPublicApi& PublicApi() const override { return publicApi_; }
    bool IsEnabled() const override { return isEnabled_; }
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize(EventsControllerInitializationManagers managers) override;

    std::vector<std::shared_ptr<IEventTypeController>> Subs() const override;
    std::vector<std::shared_ptr<IEventTypeController>> GetEventTypeControllers() const override { return Subs(); }

    // What the framework's components reach through EventsUiHost once the framework runs.
    std::shared_ptr<SubControllerBannersAdapter> BannersAdapter() const override { return bannersAdapter_; }
    std::shared_ptr<SubControllerUi> Ui() const override { return ui_; }
    std::shared_ptr<IEventsUiTexts> Texts() const override { return texts_; }

    const EventInitializationData& InitializationData() const { return initializationData_; }
    const std::shared_ptr<SubControllerMasterConfig>& MasterConfig() const { return masterConfig_; }
    // Why the last start-up stayed off; empty when it ran or was never tried.
    const std::string& ValidationError() const { return validationError_; }

private:
    CoreEventsController() = default;
    void Build();

    bool isEnabled_ = false;
    bool isInitialized_ = false;
    bool initializeCalled_ = false;
    std::string validationError_;
    std::optional<EventsControllerInitializationManagers> managers_;
    EventInitializationData initializationData_;

    std::shared_ptr<SubControllerNetwork> network_;
    std::shared_ptr<SubControllerMasterConfig> masterConfig_;
    std::shared_ptr<SubControllerPackages> packages_;
    std::shared_ptr<SubControllerEventsProcessor> eventsProcessor_;
    std::shared_ptr<SubControllerBannersAdapter> bannersAdapter_;
    std::shared_ptr<SubControllerUi> ui_;
    std::shared_ptr<SubControllerLocalization> localization_;
    std::shared_ptr<SubControllerThemes> themes_;
    std::shared_ptr<SubControllerStartConditions> startConditions_;
    std::shared_ptr<SubControllerSessionProcessor> sessionProcessor_;
    std::shared_ptr<SubControllerAwards> awards_;
    std::shared_ptr<SubControllerRewards> rewards_;
    std::shared_ptr<SubControllerClient> client_;
    std::shared_ptr<IEventsUiTexts> texts_;
    SubControllerPublicApi publicApi_;
};

}  // namespace events_core
