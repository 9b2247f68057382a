#include "game/ModulesImplementation/EventsCore/PostcardsControllerFactory.hpp"

namespace game {

std::shared_ptr<events_core::IEventTypeController> CreatePostcardsController(
    events_postcard::PostcardControllerInitializationData data) {
    // The app supplies no postcard animation and no level preview; the screens work without.
    data.IsEnabledByDefault = true;
    data.PostcardAnimation = nullptr;
    data.LevelPreviewController = nullptr;
    return std::make_shared<events_postcard::PostcardController>(std::move(data));
}

}  // namespace game
