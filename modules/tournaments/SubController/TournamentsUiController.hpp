#pragma once

#include <functional>
#include <memory>

#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// Decides which tournaments screen or popup opens when. Opens the UI record at construction.
class TournamentsUiController {
public:
    TournamentsUiController(TournamentsController& controller, const TournamentsInitializationData& data)
        : _controller(&controller),
          _uiAdapter(data.UiAdapter),
          _uiDataWrapper(TournamentsUiDataWrapper::Create(*data.LocalStorage)) {}

    // Nothing is held back yet.
    bool TryShowPendingPopUp(std::function<void()> onClosed) {
        (void)onClosed;
        return false;
    }

private:
    TournamentsController* _controller;
    std::shared_ptr<ITournamentsUiAdapter> _uiAdapter;
    std::shared_ptr<TournamentsUiDataWrapper> _uiDataWrapper;
};

}  // namespace tournaments
