#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"

namespace game {

namespace {

// The match holds its widgets by shared pointer; the view belongs to the scene. This handle
// reaches the view while it exists; afterwards a move shows nothing and ends at once.
class MatchOpponentViewHandle final : public IOpponentView {
public:
    explicit MatchOpponentViewHandle(OpponentView* view) : _view(view) {}
    engine::Routine ProcessMoveRoutine(std::vector<OpponentMoveAnimationData> moves,
                                       std::function<void()> onHideStart) override {
        if (auto* view = _view.Get()) return view->ProcessMoveRoutine(std::move(moves), std::move(onHideStart));
        return Nothing();
    }

private:
    static engine::Routine Nothing() { co_return; }
    engine::Ref<OpponentView> _view;
};

// Whether any of the started routines still runs.
bool AnyRunning(const std::vector<engine::RoutineHandle>& routines) {
    for (const engine::RoutineHandle& routine : routines)
        if (routine.IsRunning()) return true;
    return false;
}

}  // namespace

std::shared_ptr<IOpponentView> OpponentView::ForMatch() { return std::make_shared<MatchOpponentViewHandle>(this); }

engine::Routine OpponentView::ProcessMoveRoutine(std::vector<OpponentMoveAnimationData> moves,
                                                 std::function<void()> onHideStart) {
    return Process(this, std::move(moves), std::move(onHideStart));
}

engine::Routine OpponentView::Process(OpponentView* self, std::vector<OpponentMoveAnimationData> moves,
                                      std::function<void()> onHideStart) {
    engine::Ref<OpponentView> alive(self);
    OpponentLettersPool* pool = self->_opponentLettersPool.Get();
    std::vector<engine::Ref<OpponentLetterView>> views;
    std::vector<engine::RoutineHandle> routines;
    if (pool != nullptr) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            OpponentLetterView* view = pool->Get(self->_lettersContainer.Get(), false);
            views.emplace_back(view);
            routines.push_back(
                self->StartRoutine(self->StartMoveWithDelay(static_cast<float>(i) * MoveInterval, view, moves[i])));
        }
    }
    // Waiting for each in turn ends when the last has; one that already ended costs no frame.
    if (AnyRunning(routines)) co_await engine::WaitWhile([&routines] { return AnyRunning(routines); });
    routines.clear();
    co_await WaitForTweenSeconds(PauseBeforeHide);
    if (!alive) co_return;

    for (const auto& view : views)
        if (auto* v = view.Get()) routines.push_back(self->StartRoutine(v->PlayHide()));
    if (onHideStart) onHideStart();
    if (AnyRunning(routines)) co_await engine::WaitWhile([&routines] { return AnyRunning(routines); });
    if (!alive) co_return;
    if (OpponentLettersPool* livePool = self->_opponentLettersPool.Get())
        for (const auto& view : views) livePool->Release(view.Get());
}

engine::Routine OpponentView::StartMoveWithDelay(float delay, OpponentLetterView* view,
                                                 OpponentMoveAnimationData moveAnimation) {
    return MoveWithDelay(delay, engine::Ref<OpponentLetterView>(view), std::move(moveAnimation));
}

engine::Routine OpponentView::MoveWithDelay(float delay, engine::Ref<OpponentLetterView> view,
                                            OpponentMoveAnimationData moveAnimation) {
    // The first tile leaves at once rather than a frame late.
    if (delay > 0) co_await WaitForTweenSeconds(delay);
    if (auto* v = view.Get()) co_await v->PlayMove(moveAnimation.Target.Get(), moveAnimation.Letter);
}

}  // namespace game
