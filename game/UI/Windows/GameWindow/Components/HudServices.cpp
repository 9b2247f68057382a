/*
 * Fills service slots that are still empty from the project context, and makes a sound manager
 * when the context offers none.
 */
#include "game/UI/Windows/GameWindow/Components/HudServices.hpp"

#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

namespace {

template <class T>
void Fill(std::shared_ptr<T>& service) {
    if (service) return;
    std::shared_ptr<T> bound;
    // Assigned only after a successful lookup, so a failed one leaves the slot null.
    if (core::ProjectContext::TryGetInstance(bound)) service = std::move(bound);
}

}  // namespace

void HudServices::FillFromProjectContext() {
    Fill(Sound);
    Fill(Analytics);
    Fill(SaveData);
    if (!Sound) Sound = std::make_shared<SoundManager>();
}

}  // namespace game
