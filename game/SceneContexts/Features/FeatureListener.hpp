/*
 * Turns a set of services being ready into one readiness signal: the container reads the
 * Dependencies list, and the class does no work of its own once those types are there, so the list
 * alone decides what the signal waits for.
 */
#pragma once

#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Awards/IAwardsInitializer.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/SceneContexts/QgasContext.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"

namespace game {

// A marker that becomes initialized once every service the features need is ready: the start-up
// opens the splash when it does.
class FeatureListener final : public core::QInitializeBase {
public:
    using Dependencies =
        base::TypeList<GameModeController, network::QNetwork, wrappers::ZellZendesk, IAwardsInitializer,
                       IEventsCoreFacade, wrappers::IZellAppController, ITournamentsFacade, wrappers::IZellUtils,
                       LocalNotificationScheduler, localdatastorage::LocalStorage, IDailyChallengeFacade>;

protected:
    // Marks itself initialized at once, since the waiting is expressed by Dependencies; a service
    // added to that list delays this signal until the service is ready too.
    void OnInitialize() override { SetInitialized(); }
};

}  // namespace game
