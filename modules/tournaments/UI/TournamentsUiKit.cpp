/*
 * Gives the tournament windows shared helpers that hold no state and look up the controller or
 * service they need on each call. When that object is absent they fall back quietly: Text returns
 * the key, Click does nothing, and RunNextFrame runs the action at once. Screen and Action forward
 * to analytics under the tournament's name.
 */
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"

namespace tournaments {

void TournamentsUiKit::ApplySorting(engine::GameObject* window, bool overrideSorting, std::int32_t sortingOrder) {
    auto* canvas = window ? window->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    canvas->SetOverrideSorting(overrideSorting);
    // The order is written only while overriding; switching the override off does not reset the
    // number set earlier.
    if (overrideSorting) canvas->SetSortingOrder(sortingOrder);
}

namespace {
// Taken by value so the coroutine keeps the callable across the suspension; a reference could
// dangle by the next frame.
engine::Routine CallNextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action) action();
}
}  // namespace

localization::LocalizationControllerBase* TournamentsUiKit::Localization() {
    return localization::LocalizationControllerBase::Instance();
}

bool TournamentsUiKit::IsArabic() {
    auto* texts = Localization();
    return texts && texts->IsArabic();
}

std::string TournamentsUiKit::Text(const std::string& key, bool shape) {
    auto* texts = Localization();
    if (!texts || key.empty()) return key;
    std::string value = texts->GetValueByKey(key);
    if (value.empty()) return key;
    // Only a found value is shaped; a key returned in its place goes back as it is.
    if (shape && texts->IsArabic()) value = localization::ArabicFixer::Fix(value, false, texts->UseHindu());
    return value;
}

void TournamentsUiKit::Click() {
    auto* root = TournamentsController::Instance();
    if (!root || !root->Data() || !root->Data()->SoundsAdapter) return;
    root->Data()->SoundsAdapter->SoundRequested(TournamentsSoundPlacement::click);
}

void TournamentsUiKit::RunNextFrame(std::function<void()> action) {
    if (auto* host = core::RoutineManager::Instance()) {
        host->StartCor(CallNextFrame(std::move(action)));
        return;
    }
    // Reached only without a host, so the action has not been moved from and runs inside this
    // call.
    if (action) action();
}

void TournamentsUiKit::Screen(const TournamentEvent* tournament, TournamentsAnalytics::PopupType type,
                              const std::string& placement, std::int32_t number) {
    if (!tournament) return;
    TournamentsAnalytics::TournamentScreen(tournament->Name(), type, placement, number);
}

void TournamentsUiKit::Action(const TournamentEvent* tournament, TournamentsAnalytics::PopupType type,
                              TournamentsAnalytics::CloseAction action) {
    if (!tournament) return;
    TournamentsAnalytics::TournamentScreenAction(tournament->Name(), type, action);
}

}  // namespace tournaments
