/*
 * Builds the live-events framework in two stages and starts it at most once. Create wires the
 * sub-controllers together; Initialize later checks the managers and the remote switch, starts the
 * services, then hands them to the event types as one shared record. The types' answers decide
 * whether the cached configuration is dropped or read, and only after that is the controller
 * published to EventsUiHost and the configuration requested. The callbacks handed out here capture
 * the controller weakly, so they do not keep it alive.
 */
#include "modules/events_core/Core/_Controller/CoreEventsController.hpp"

#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/EventsProcessor/SubControllerEventsProcessor.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/MasterConfig/SubControllerMasterConfig.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/Core/_SubControllers/SessionProcessor/SubControllerSessionProcessor.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/events_core/Ui/Banner/SubControllerBannersAdapter.hpp"
#include "modules/events_core/Ui/Common/EventsUiTextsOverLocalization.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"

namespace events_core {

// The constructor is private, so make_shared can't reach it, and Build needs shared_from_this,
// which works only once a shared_ptr owns the object; hence the separate step.
std::shared_ptr<CoreEventsController> CoreEventsController::Create() {
    std::shared_ptr<CoreEventsController> controller(new CoreEventsController());
    controller->Build();
    return controller;
}

CoreEventsController::~CoreEventsController() {
    // The slot holds its host weakly, so this controller already reads as none there; clear the
    // slot unless a newer controller has taken it.
    if (!EventsUiHost::Instance()) EventsUiHost::Reset();
}

void CoreEventsController::Build() {
    // The sub-controllers hold this controller weakly, through its aliases, never as an owner.
    const std::shared_ptr<CoreEventsController> self = shared_from_this();
    const std::weak_ptr<CoreEventsController> weak = self;
    // An alias of an empty pointer: it points here but owns nothing, so no ownership cycle forms,
    // and it cannot tell when the controller is gone. The network comes first because the master
    // config and the packages take it in their constructors.
    network_ = std::make_shared<SubControllerNetwork>(
        std::shared_ptr<IEventTypeControllersSource>(std::shared_ptr<void>(), this));
    masterConfig_ = std::make_shared<SubControllerMasterConfig>(network_);
    packages_ = std::make_shared<SubControllerPackages>(network_);
    eventsProcessor_ = std::make_shared<SubControllerEventsProcessor>(masterConfig_);
    bannersAdapter_ = std::make_shared<SubControllerBannersAdapter>(
        [weak]() -> std::optional<std::vector<std::shared_ptr<IEventTypeController>>> {
            auto controller = weak.lock();
            // None means the controller is gone; a living one with no types gives an empty list
            // instead.
            if (!controller) return std::nullopt;
            return controller->Subs();
        });
    ui_ = std::make_shared<SubControllerUi>(this);
    localization_ = std::make_shared<SubControllerLocalization>();
    themes_ = std::make_shared<SubControllerThemes>();
    startConditions_ = std::make_shared<SubControllerStartConditions>();
    sessionProcessor_ = std::make_shared<SubControllerSessionProcessor>();
    awards_ = std::make_shared<SubControllerAwards>();
    rewards_ = std::make_shared<SubControllerRewards>();
    client_ = std::make_shared<SubControllerClient>();
    publicApi_ = MakeCorePublicApi(std::shared_ptr<IEventsPublicApiHost>(std::shared_ptr<void>(), this));
}

std::vector<std::shared_ptr<IEventTypeController>> CoreEventsController::Subs() const {
    return eventsProcessor_ ? eventsProcessor_->Subs() : std::vector<std::shared_ptr<IEventTypeController>>{};
}

void CoreEventsController::Initialize(EventsControllerInitializationManagers managers) {
    if (initializeCalled_) return;
    // Set before validation, so a bundle that fails it uses up the only attempt.
    initializeCalled_ = true;
    if (!managers.ValidateManagers(validationError_)) {
        isEnabled_ = false;
        return;
    }
    managers_ = std::move(managers);
    // Refers to the stored member, since the parameter has just been moved from.
    const EventsControllerInitializationManagers& m = *managers_;

    const int value =
        m.ConfigController->GetConfigValue<int>(Constants::Config::EnableKey, Constants::Config::EnableDefaultValue);
    // Compared for equality, so any other number, not just zero, leaves the framework off.
    isEnabled_ = value == Constants::Config::EnabledValue;
    if (!isEnabled_) return;

    if (EventsTimerBehaviour* timers = EventsTimerBehaviour::Instance())
        timers->SubscribeSessionStates(m.AppController);

    initializationData_ = EventInitializationData{packages_, ui_,      localization_, themes_, startConditions_,
                                                  awards_,   rewards_, client_,       false};
    if (m.ClearCachedConfig) masterConfig_->RemoveCachedMasterConfig();

    network_->Initialize(m.NetworkQueue, m.Settings.Network(), m.AppController, m.AbController, m.BannerType);
    masterConfig_->Initialize(m.AppController);
    packages_->Initialize(m.AppController, m.Utils);
    std::vector<std::shared_ptr<IEventTypeController>> subs;
    // Null entries are dropped here, which lets the loop below call each type unchecked.
    for (const auto& sub : m.EventTypeControllers)
        if (sub) subs.push_back(sub);
    eventsProcessor_->Initialize(subs, m.DisabledNewEventsTypes);
    bannersAdapter_->Initialize();
    ui_->Initialize(m.Settings.Scene(), m.Settings.Ui(), m.Ui, m.SupportDesk);
    localization_->Initialize();
    texts_ = std::make_shared<EventsUiTextsOverLocalization>(localization_);
    themes_->Initialize();
    startConditions_->Initialize(m.AppController, m.Tutorial, m.Levels);
    const std::weak_ptr<CoreEventsController> weak = weak_from_this();
    sessionProcessor_->Initialize(m.AppController, [weak] {
        auto controller = weak.lock();
        return controller ? controller->Subs() : std::vector<std::shared_ptr<IEventTypeController>>{};
    });
    // The cast yields null when the manager is of another class, and that null is passed on.
    awards_->Initialize(std::dynamic_pointer_cast<awards::AwardsManager>(m.AwardsManager));
    rewards_->Initialize(m.Rewards);
    client_->Initialize(m.Levels);
    // Unchecked cast: the Levels that MakeCorePublicApi made in Build must be a
    // CoreEventsPublicApiLevels.
    static_cast<CoreEventsPublicApiLevels&>(*publicApi_.Levels).Initialize(m.Levels);

    bool needClearConfig = false;
    for (const auto& sub : subs) {
        // A fresh flag per type, since EventTypeControllerBase::Initialize writes false first;
        // answers of false, true, false still add up to true, where one shared variable would end
        // false.
        bool flag = false;
        sub->Initialize(initializationData_, flag);
        needClearConfig = needClearConfig || flag;
    }
    eventsProcessor_->SendAnalyticsInitialAvailability();
    // Waits for all the types' answers: a single true is enough to drop the cache.
    if (needClearConfig) masterConfig_->RemoveCachedMasterConfig();
    else masterConfig_->ReadCachedMasterConfig();

    // Set before the requests below, so code they reach already sees a started framework.
    isInitialized_ = true;
    EventsUiHost::SetInstance(std::static_pointer_cast<IEventsUiHost>(shared_from_this()));
    // The cached configuration reaches the types before any answer of the network can.
    if (!needClearConfig) masterConfig_->RequestCachedMasterConfig();
    masterConfig_->RequestMasterConfig();
}

}  // namespace events_core
