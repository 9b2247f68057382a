#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutShapes.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Utils/Locker.hpp"

namespace game {

class GameInstance;
class IDraggableNumber;
class TutorialView;

// How the pointer's picture is turned: about the vertical axis (180 shows its mirror image) and
// in the screen's plane, in degrees.
struct PointerRotation {
    float AboutVertical = 0;
    float InPlane = 0;
};

// What every tutorial of the game screen is made of: a pointer, a tooltip, the dark overlay with
// its holes, a moment of blocked input and the wait for a dropped tile.
class AbstractTutorial {
public:
    static constexpr float PointerFadeOutSeconds = 0.3f;
    static constexpr float TooltipAnimationSeconds = 0.3f;
    static constexpr float TooltipRise = 10;

    explicit AbstractTutorial(std::string name);
    virtual ~AbstractTutorial();
    AbstractTutorial(const AbstractTutorial&) = delete;
    AbstractTutorial& operator=(const AbstractTutorial&) = delete;

    void Init(GameInstance& gameInstance, TutorialView& view);
    void Show();
    // The screen was laid out again (a turn or a resize): the holes, the pointer and the tooltip
    // shown now take their places on the new layout.
    void Relayout();
    void Hide(bool isFromDebug);
    // Kills the pointer's tweens and finishes the blackout's; stops what runs on the shared host.
    void Dispose();

    bool IsShown() const noexcept { return _isShown; }
    game::Locker& ScreenLocker() { return *_screenLocker; }
    game::GameInstance* GameInstance() const { return _gameInstance; }

protected:
    virtual void ShowInternal() = 0;
    virtual void HideInternal(bool isFromDebug) = 0;
    virtual void InitInternal() {}
    // What a tutorial shows beyond the shared elements follows a new layout.
    virtual void RelayoutInternal() {}

    // A rectangle (or a hole) read from the layout as it is when asked, so that it can be read
    // again after the screen is laid out anew.
    using RectSource = std::function<engine::Rect()>;
    using ShapeSource = std::function<TutorialShapeSetup()>;
    // Rectangles of the layout that a tooltip must leave uncovered, read as the rectangle is.
    using RectsSource = std::function<std::vector<engine::Rect>()>;

    TutorialView& Visual() const { return *_visual; }

    void ShowPointer(RectSource rect, PointerRotation rotation);
    // Moves the pointer from one rectangle to the other again and again; between two runs it
    // waits while `pauseFunc` (may be empty) holds.
    void ShowPointer(RectSource startRect, RectSource endRect, std::function<bool()> pauseFunc);
    void HidePointer();

    // The bubble lies inside the safe area, beside the rectangle it points at and off every one
    // of `keepClear`.
    void ShowTooltip(GridPosition cell, TutorialTooltipType type, const std::string& text, RectsSource keepClear = {});
    // An empty text shows the state's own text.
    void ShowTooltip(RectSource rect, TutorialTooltipType type, const std::string& text, RectsSource keepClear = {});
    void HideTooltip();

    void ShowBlackout();
    int AddBlackoutShape(ShapeSource setup);
    void HideBlackoutShape(int index);
    void HideBlackout();
    // The middle of the hand (all but the first and last tile).
    int ShowUserHandShape();
    TutorialShapeSetup UserHandShape() const;
    // The first and last hand places that hold a tile (every place when none does).
    std::pair<int, int> OccupiedHandRange() const;
    int AddWordShape(std::span<const GridPosition> cells);

    engine::Routine WaitForPlayerMove(bool hideTooltipOnTouch, std::vector<IDraggableNumber*> tiles);
    engine::Routine WaitForPlayerMove(std::vector<GridPosition> cells, std::vector<IDraggableNumber*> tiles);

    // Runs on the shared routine host; stopped with the tutorial.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(engine::RoutineHandle& handle);

    std::vector<engine::Tween> _pointerTweens;
    std::vector<engine::Tween> _blackoutTweens;

private:
    static bool AnyPlaced(const std::vector<IDraggableNumber*>& tiles);
    engine::Routine PointerRoutine(RectSource startRect, RectSource endRect, std::function<bool()> pauseFunc);
    engine::Routine LockScreenFor(float seconds);
    // Puts the shown tooltip's bubble beside its rectangle, clear of what it must not cover.
    void PlaceTooltip(TutorialTooltip& tooltip);
    void KillPointerTweens();

    std::string _name;
    std::unique_ptr<game::Locker> _screenLocker;
    game::GameInstance* _gameInstance = nullptr;
    TutorialView* _visual = nullptr;
    engine::RoutineHandle _pointerRoutine;
    std::vector<engine::RoutineHandle> _routines;
    base::ScopedConnection _lockConnection;
    base::ScopedConnection _unlockConnection;
    // Where the shown elements came from, to be read again on a new layout.
    std::vector<std::pair<int, ShapeSource>> _shapeSources;
    RectSource _tooltipSource;
    RectsSource _tooltipKeepClear;
    RectSource _pointerSource;
    RectSource _pointerStart, _pointerEnd;
    std::function<bool()> _pointerPause;
    bool _isShown = false;
};

}  // namespace game
