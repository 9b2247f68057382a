#pragma once

#include <memory>

#include "modules/tournaments/Avatars/IPlayerAvatarController.hpp"

namespace tournaments {

class TournamentsController;

// The module's side of the host's avatar store, which may be absent.
class TournamentsAvatarController {
public:
    TournamentsAvatarController(TournamentsController& controller, std::shared_ptr<IPlayerAvatarController> store)
        : _controller(&controller), _store(std::move(store)) {}

    void Initialize() {}
    bool HasAvatars() const noexcept { return false; }

private:
    TournamentsController* _controller;
    std::shared_ptr<IPlayerAvatarController> _store;
};

}  // namespace tournaments
