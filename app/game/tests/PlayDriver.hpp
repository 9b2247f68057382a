#pragma once

// The player's hands in the whole-app tests: frames, taps, drags and the moves of a match, all
// through the real screen and its input.

#include <functional>
#include <vector>

#include "app/game/PlayScenes.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

namespace playtest {

// Frames, the plugins' threads answering in between. A full-screen ad of the desktop host is
// watched to its end and closed, as a player would.
inline void Step(int frames = 1) {
    static int adFrames = 0;
    for (int i = 0; i < frames; ++i) {
        (void)engine::android::DesktopMessaging::WaitForIdle();
        engine::Engine::Frame(1.0f / 60);
        auto* close = engine::UiTestDriver::Find(engine::android::DesktopAdPlaceholder::kCloseButtonName);
        if (!close || !close->activeInHierarchy()) {
            adFrames = 0;
            continue;
        }
        if (++adFrames > static_cast<int>(engine::android::DesktopAdPlaceholder::kRewardedSeconds * 60) + 10) {
            (void)engine::UiTestDriver().Click(close);
            adFrames = 0;
        }
    }
}

// Frames until `done` (or `limit` frames); whether it came.
inline bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

inline engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}
inline void Press(engine::Vector2 p) {
    engine::InputFeed::PointerDown(p);
    Step();
}
inline void Release(engine::Vector2 p) {
    engine::InputFeed::PointerUp(p);
    Step();
}
inline void Tap(engine::Vector2 p) {
    Press(p);
    Release(p);
}

inline std::vector<game::DraggableNumber*> HandTiles(game::GameInstance& match) {
    std::vector<game::DraggableNumber*> tiles;
    for (game::IDraggableNumber* number : match.UiDependencies().UserHand->Numbers())
        if (auto* tile = dynamic_cast<game::DraggableNumber*>(number)) tiles.push_back(tile);
    return tiles;
}

// Frames until the match takes the player's move (or `limit` frames).
inline bool WaitForTurn(int limit) {
    return StepUntil(
        [] {
            game::GameInstance* match = app::PlayScenes::Match();
            return match && match->UiDependencies().UserHand && !match->InteractivityLocker().IsLocked() &&
                   match->GameStateMonitor().IsStable() && match->LastMovePlayer() == game::PlayerType::Opponent;
        },
        limit);
}

// Lays every hand tile that fits a free cell (`most` of them at most), by a tap on the cell and
// then on the tile; returns how many.
inline int LayRightTiles(game::GameInstance& match, int most = 5) {
    auto* board = game::GameGridView::Of(match.GridView());
    int laid = 0;
    for (game::DraggableNumber* tile : HandTiles(match)) {
        if (laid >= most) break;
        if (tile->Letter() == 0 || tile->IsPlacedInSlot() || !tile->gameObject()->activeInHierarchy()) continue;
        for (game::NumberSlot* slot : board->NumberSlots()) {
            const game::GridCell& cell = match.Grid().Item(slot->Position().X(), slot->Position().Y());
            if (cell.IsFilled() || !slot->IsAvailable() || cell.CorrectNumber() != tile->Letter()) continue;
            Tap(ScreenOf(slot->transform()->position()));
            Tap(ScreenOf(tile->WorldPosition()));
            Step(30);
            if (tile->CurrentSlot() == slot) ++laid;
            break;
        }
    }
    return laid;
}

}  // namespace playtest
