#pragma once

#include "game/UI/Windows/WinScreen/Widgets/TournamentsWidgetController.hpp"
#include "game/UI/Windows/WinScreen/Widgets/WinScreenWidgetWrapper.hpp"

namespace game {

// The tournaments card. On a result screen it is an existing standing: not new, not animated,
// with no leaderboard to promote.
class TournamentsWinScreenWidgetWrapper final
    : public WinScreenWidgetWrapperOf<tournaments::TournamentsWidgetController> {
public:
    TournamentsWinScreenWidgetWrapper(
        uielements::ElementTemplate<tournaments::TournamentsWidgetController> widgetController, std::int32_t priority)
        : WinScreenWidgetWrapperOf(std::move(widgetController), std::any{}, priority) {}

    void InitializeInstance() override {
        WinScreenWidgetWrapperOf::InitializeInstance();
        if (auto* instance = TypedInstance())
            instance->SetWidgetConfiguration(false, false, tournaments::LeaderboardType::None);
    }
};

}  // namespace game
