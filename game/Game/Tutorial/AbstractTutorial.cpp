/*
 * Drives the shared tutorial elements: pointer, tooltip, dark overlay with holes, and input lock.
 * Init must come first, as it stores the match and view and creates the locker; Show and Hide then
 * switch the state and call the derived tutorial's hooks. Each element's position is kept as a
 * function that reads the current layout, so Relayout can ask again and move what is shown.
 * Animations and routines are tracked in members, which lets a new show, a hide or Dispose stop
 * the earlier ones.
 */
#include "game/Game/Tutorial/AbstractTutorial.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/LockScope.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/Helpers/InputController.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/Threading/RoutineManager.hpp"

namespace game {

namespace {

// Half the amount goes to each side, so the centre stays put. Growing x 10, y 20, width 100,
// height 50 by 18 gives x 1, y 29, width 118, height 68; y goes up because it is the top edge.
engine::Rect Grown(engine::Rect rect, float amount) {
    // (x, y) is the top-left corner and y grows upward.
    return {rect.x - amount / 2, rect.y + amount / 2, rect.width + amount, rect.height + amount};
}

}  // namespace

AbstractTutorial::AbstractTutorial(std::string name) : _name(std::move(name)) {}

// Dispose is not virtual, so it can run here after the derived part is gone. A second run after an
// explicit Dispose finds the lists already empty.
AbstractTutorial::~AbstractTutorial() { Dispose(); }

void AbstractTutorial::Init(game::GameInstance& gameInstance, TutorialView& view) {
    _gameInstance = &gameInstance;
    _visual = &view;
    _screenLocker = std::make_unique<game::Locker>(_name);
    // The handlers capture this reference instead of the view or the tutorial, and look the object
    // up on each event, so a destroyed blocker is skipped.
    const engine::Ref<engine::GameObject> blocker = view._screenLocker;
    _lockConnection = _screenLocker->OnLock.Connect([blocker] {
        if (engine::GameObject* object = blocker.Get()) object->SetActive(true);
    });
    _unlockConnection = _screenLocker->OnUnlock.Connect([blocker] {
        if (engine::GameObject* object = blocker.Get()) object->SetActive(false);
    });
    // Called last, so a derived tutorial can already use the match, the view and the locker.
    InitInternal();
}

// Does nothing before Init or while already shown. The flag is set before the hook, so code run
// from ShowInternal sees the tutorial as shown.
void AbstractTutorial::Show() {
    if (_isShown || !_visual) return;
    _isShown = true;
    ShowInternal();
}

// The flag drops before the hook, so a nested Hide returns at once and HideInternal runs once per
// Show.
void AbstractTutorial::Hide(bool isFromDebug) {
    if (!_isShown) return;
    _isShown = false;
    HideInternal(isFromDebug);
}

// Works from the stored sources; an element whose source was cleared by its hide method is left
// alone. A pointer resting on one rectangle is just moved and keeps its pulse, while a travelling
// one is restarted.
void AbstractTutorial::Relayout() {
    if (!_isShown || !_visual) return;
    if (TutorialBlackoutController* blackout = _visual->BlackoutController())
        for (const auto& [index, source] : _shapeSources) blackout->MoveShape(index, source());
    if (TutorialTooltip* tooltip = _visual->Tooltip(); tooltip && _tooltipSource) {
        // An entrance still running ends where it was going; then the bubble is placed anew.
        engine::Tweens::Kill(engine::TweenId(tooltip), true);
        LayoutRectTransformExtensions::SetRect(tooltip->RectTransform(), _tooltipSource());
        tooltip->Refill();
        PlaceTooltip(*tooltip);
    }
    if (TutorialPointerController* pointer = _visual->Pointer(); pointer && _pointerSource)
        LayoutRectTransformExtensions::SetRect(pointer->RectTransform(), _pointerSource());
    // The moving pointer starts its run again between the new places.
    if (_pointerRoutine.IsRunning() && _pointerStart && _pointerEnd)
        ShowPointer(_pointerStart, _pointerEnd, _pointerPause);
    RelayoutInternal();
}

// Blackout tweens are run to their end values, while pointer tweens stop where they are. The
// moving pointer's routine has its own handle and is not in the list, so it is stopped separately.
void AbstractTutorial::Dispose() {
    KillPointerTweens();
    for (engine::Tween& tween : _blackoutTweens)
        if (tween) tween.Kill(true);
    _blackoutTweens.clear();
    StopRoutine(_pointerRoutine);
    for (engine::RoutineHandle& handle : _routines) StopRoutine(handle);
    _routines.clear();
}

engine::RoutineHandle AbstractTutorial::StartRoutine(engine::Routine routine) {
    // Handles of finished routines are dropped on each start, which keeps the list from growing
    // over a long tutorial.
    std::erase_if(_routines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    core::RoutineManager* host = core::RoutineManager::Instance();
    // Without a host the routine does not run and the caller gets an empty handle.
    if (!host) return {};
    engine::RoutineHandle handle = host->StartCor(std::move(routine));
    if (handle.IsRunning()) _routines.push_back(handle);
    return handle;
}

// Takes the handle by reference and empties it even when there is no host, so a caller's IsRunning
// check turns false.
void AbstractTutorial::StopRoutine(engine::RoutineHandle& handle) {
    if (handle.IsRunning())
        if (core::RoutineManager* host = core::RoutineManager::Instance()) host->StopCor(handle);
    handle = {};
}

// Tweens are not completed here, unlike the blackout's. A fade-out begun by HidePointer thus does
// not go on to deactivate a pointer that is being shown again.
void AbstractTutorial::KillPointerTweens() {
    for (engine::Tween& tween : _pointerTweens)
        if (tween) tween.Kill();
    _pointerTweens.clear();
}

void AbstractTutorial::ShowPointer(RectSource rect, PointerRotation rotation) {
    KillPointerTweens();
    TutorialPointerController* pointer = _visual ? _visual->Pointer() : nullptr;
    if (!pointer || !rect) return;
    _pointerSource = std::move(rect);
    // Clearing both ends marks the pointer as resting, so Relayout uses the single rectangle and
    // does not start the travelling version.
    _pointerStart = _pointerEnd = {};
    LayoutRectTransformExtensions::SetRect(pointer->RectTransform(), _pointerSource());
    pointer->SetActive(true);
    pointer->SetVisualRotation(rotation.AboutVertical, rotation.InPlane);
    const auto& ease = DesignConstants::MainCurve_25_01_25_1();
    engine::GameObject* link = pointer->gameObject();
    // Pulses between full size and 0.8, half a second each way, without end; it stops when the
    // tween is killed or the linked object goes away.
    if (engine::RectTransform* visual = pointer->VisualRectTransform()) {
        visual->SetLocalScale({1, 1, 1});
        _pointerTweens.push_back(
            engine::DOScale(visual, 0.8f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(ease).SetLink(link));
    }
    if (engine::CanvasGroup* group = pointer->CanvasGroup()) {
        group->SetAlpha(0);
        _pointerTweens.push_back(engine::DOFade(group, 1, 0.3f).SetEase(ease).SetLink(link));
    }
}

void AbstractTutorial::ShowPointer(RectSource startRect, RectSource endRect, std::function<bool()> pauseFunc) {
    StopRoutine(_pointerRoutine);
    core::RoutineManager* host = core::RoutineManager::Instance();
    if (!host || !startRect || !endRect) return;
    _pointerSource = {};
    // The members keep copies for Relayout, while the originals move into the routine. Clearing
    // the members later does not touch the functions a running routine holds.
    _pointerStart = startRect;
    _pointerEnd = endRect;
    _pointerPause = pauseFunc;
    _pointerRoutine = host->StartCor(PointerRoutine(std::move(startRect), std::move(endRect), std::move(pauseFunc)));
}

// The functions are taken by value because they must live in the coroutine's frame across its
// waits; references to the caller's arguments would dangle.
engine::Routine AbstractTutorial::PointerRoutine(RectSource startRect, RectSource endRect,
                                                 std::function<bool()> pauseFunc) {
    co_await engine::NextFrame();
    for (;;) {
        // Looked up again on every run, since the pointer may have gone during the waits; the
        // routine then ends.
        TutorialPointerController* pointer = _visual ? _visual->Pointer() : nullptr;
        if (!pointer) co_return;
        engine::CanvasGroup* group = pointer->CanvasGroup();
        engine::RectTransform* rect = pointer->RectTransform();
        engine::RectTransform* visual = pointer->VisualRectTransform();
        if (group) group->SetAlpha(0);
        // Both rectangles are read at the start of each run, so a run uses the layout of that
        // moment.
        const engine::Rect start = startRect(), end = endRect();
        LayoutRectTransformExtensions::SetRect(rect, start);
        pointer->SetActive(true);
        // Also empties the list of the previous run's tweens, which would otherwise grow with
        // every loop.
        KillPointerTweens();

        const auto& ease = DesignConstants::MainCurve_42_0_58_1();
        engine::GameObject* link = pointer->gameObject();
        if (visual) {
            visual->SetLocalScale({0.8f, 0.8f, 1});
            _pointerTweens.push_back(engine::DOScale(visual, 1.0f, 0.5f).SetEase(ease).SetLink(link));
        }
        if (group) _pointerTweens.push_back(engine::DOFade(group, 1, 0.4f).SetEase(ease).SetLink(link));
        if (rect)
            _pointerTweens.push_back(
                engine::DOAnchorPos(rect, {end.x, end.y}, 0.65f).SetDelay(0.4f).SetEase(ease).SetLink(link));
        // The travel starts at 0.4 s and lasts 0.65 s, so this fade begins on arrival at 1.05 s
        // and ends at 1.45 s. The 1.55 s wait below leaves 0.1 s to spare; change these times
        // together.
        if (group) _pointerTweens.push_back(engine::DOFade(group, 0, 0.4f).SetDelay(1.05f).SetEase(ease).SetLink(link));

        co_await engine::WaitSeconds(1.55f);
        // The hand never starts over while the player holds the tile.
        if (pauseFunc) co_await engine::WaitWhile(pauseFunc);
        co_await engine::WaitSeconds(0.1f);
    }
}

// The routine is stopped before the tweens are killed, so it cannot add new ones. With the sources
// cleared, a Relayout during the fade no longer moves the pointer.
void AbstractTutorial::HidePointer() {
    StopRoutine(_pointerRoutine);
    _pointerSource = _pointerStart = _pointerEnd = {};
    _pointerPause = {};
    KillPointerTweens();
    TutorialPointerController* pointer = _visual ? _visual->Pointer() : nullptr;
    if (!pointer) return;
    engine::CanvasGroup* group = pointer->CanvasGroup();
    // The callback runs after the fade, when the pointer may already be destroyed, so it holds a
    // checked reference and not a raw pointer.
    const engine::Ref<TutorialPointerController> ref = engine::MakeRef(pointer);
    auto done = [ref] {
        if (TutorialPointerController* p = ref.Get()) {
            p->SetActive(false);
            p->SetVisualRotation(0, 0);
        }
    };
    // With nothing to fade there is no tween to complete, so the cleanup runs at once.
    if (!group) {
        done();
        return;
    }
    _pointerTweens.push_back(engine::DOFade(group, 0, PointerFadeOutSeconds)
                                 .SetEase(DesignConstants::MainCurve_25_01_25_1())
                                 .SetLink(pointer->gameObject())
                                 .OnComplete(done));
}

void AbstractTutorial::ShowTooltip(GridPosition cell, TutorialTooltipType type, const std::string& text,
                                   RectsSource keepClear) {
    if (!_gameInstance || !_gameInstance->LayoutData()) return;
    game::GameInstance* match = _gameInstance;
    // Reads the layout again on each call, and yields an empty rectangle if there is none by then.
    // The stored function holds the match as a plain pointer, so the match must outlive it.
    ShowTooltip(
        [match, cell] {
            const GameScreenLayoutData* layout = match->LayoutData();
            return layout ? layout->GetCellRectOnLayout(cell) : engine::Rect{};
        },
        type, text, std::move(keepClear));
}

// Both sources are read anew, so the same method serves the first showing and a Relayout. The
// pointed-at rectangle is added to a local list, and the stored function stays as it was.
void AbstractTutorial::PlaceTooltip(TutorialTooltip& tooltip) {
    std::vector<engine::Rect> keepClear = _tooltipKeepClear ? _tooltipKeepClear() : std::vector<engine::Rect>{};
    // Never over what it points at.
    if (_tooltipSource) keepClear.push_back(_tooltipSource());
    tooltip.KeepBubbleClearOf(keepClear);
}

void AbstractTutorial::ShowTooltip(RectSource rect, TutorialTooltipType type, const std::string& text,
                                   RectsSource keepClear) {
    TutorialTooltip* tooltip = _visual ? _visual->Tooltip() : nullptr;
    if (!tooltip || !rect) return;
    // The tooltip serves as the id of its own tweens, which is how a show, a hide or a Relayout
    // finds them without keeping handles.
    engine::Tweens::Kill(engine::TweenId(tooltip));
    _tooltipSource = std::move(rect);
    _tooltipKeepClear = std::move(keepClear);
    LayoutRectTransformExtensions::SetRect(tooltip->RectTransform(), _tooltipSource());
    if (text.empty()) tooltip->Set(type);
    else tooltip->Set(type, text);
    PlaceTooltip(*tooltip);

    const auto& ease = DesignConstants::MainCurve_023_156_057_124();
    engine::GameObject* link = tooltip->gameObject();
    if (engine::RectTransform* content = tooltip->ContentRectTransform()) {
        // Read after PlaceTooltip, because the placed position is where the entrance must end. For
        // a target y of 40 the content starts at 30 and rises to 40.
        const engine::Vector2 target = content->anchoredPosition();
        content->SetAnchoredPosition({target.x, target.y - TooltipRise});
        engine::DOAnchorPos(content, target, TooltipAnimationSeconds).SetEase(ease).SetId(tooltip).SetLink(link);
    }
    if (engine::CanvasGroup* group = tooltip->CanvasGroup()) {
        group->SetAlpha(0);
        engine::DOFade(group, 1, TooltipAnimationSeconds).SetEase(ease).SetId(tooltip).SetLink(link);
    }
}

// The sources go first, so a Relayout during the exit does not place the bubble again. The content
// moves on upward by the same distance while it fades, and the object itself is not deactivated.
void AbstractTutorial::HideTooltip() {
    _tooltipSource = {};
    _tooltipKeepClear = {};
    TutorialTooltip* tooltip = _visual ? _visual->Tooltip() : nullptr;
    if (!tooltip) return;
    engine::Tweens::Kill(engine::TweenId(tooltip));
    const auto& ease = DesignConstants::MainCurve_023_156_057_124();
    engine::GameObject* link = tooltip->gameObject();
    if (engine::RectTransform* content = tooltip->ContentRectTransform()) {
        const engine::Vector2 from = content->anchoredPosition();
        engine::DOAnchorPos(content, {from.x, from.y + TooltipRise}, TooltipAnimationSeconds)
            .SetEase(ease)
            .SetId(tooltip)
            .SetLink(link);
    }
    if (engine::CanvasGroup* group = tooltip->CanvasGroup())
        engine::DOFade(group, 0, TooltipAnimationSeconds).SetEase(ease).SetId(tooltip).SetLink(link);
}

void AbstractTutorial::ShowBlackout() {
    // A hide still in progress is brought to its end first, so its tween cannot work against the
    // overlay being shown.
    for (engine::Tween& tween : _blackoutTweens)
        if (tween) tween.Kill(true);
    _blackoutTweens.clear();
    if (TutorialBlackoutController* blackout = _visual ? _visual->BlackoutController() : nullptr)
        blackout->ShowBlackout();
}

// Returns the controller's index, or -1 when there is no overlay or no function. The function is
// called once for the first shape and then stored, under a valid index only, for Relayout.
int AbstractTutorial::AddBlackoutShape(ShapeSource setup) {
    TutorialBlackoutController* blackout = _visual ? _visual->BlackoutController() : nullptr;
    if (!blackout || !setup) return -1;
    const int index = blackout->AddShape(setup());
    if (index >= 0) _shapeSources.emplace_back(index, std::move(setup));
    return index;
}

// The source is forgotten along with the shape, or Relayout would go on moving an index that was
// removed. An index of -1 from a failed add matches no stored source.
void AbstractTutorial::HideBlackoutShape(int index) {
    std::erase_if(_shapeSources, [index](const auto& entry) { return entry.first == index; });
    if (TutorialBlackoutController* blackout = _visual ? _visual->BlackoutController() : nullptr)
        blackout->RemoveShape(index);
}

void AbstractTutorial::HideBlackout() {
    _shapeSources.clear();
    for (engine::Tween& tween : _blackoutTweens)
        if (tween) tween.Kill(true);
    _blackoutTweens.clear();
    TutorialBlackoutController* blackout = _visual ? _visual->BlackoutController() : nullptr;
    if (!blackout) return;
    engine::Tween tween = blackout->HideBlackout();
    // The controller may return an empty tween, which is neither configured nor stored. A real one
    // is kept so that the next show, hide or Dispose can finish it.
    if (tween) {
        tween.SetEase(DesignConstants::MainCurve_42_0_58_1()).SetLink(blackout->gameObject());
        _blackoutTweens.push_back(tween);
    }
}

// Returns -1 without a layout or with an empty hand. The shape is computed again at each Relayout,
// so it then follows the tiles the hand holds at that time.
int AbstractTutorial::ShowUserHandShape() {
    if (!_gameInstance || !_gameInstance->LayoutData() || _gameInstance->LetterHandSize() <= 0) return -1;
    return AddBlackoutShape([this] { return UserHandShape(); });
}

// If the layout is gone when the stored function is called, an empty rectangle stands in for the
// hand.
TutorialShapeSetup AbstractTutorial::UserHandShape() const {
    const GameScreenLayoutData* layout = _gameInstance ? _gameInstance->LayoutData() : nullptr;
    if (!layout) return TutorialShapeSetup({}, ShapeType::Rect, 25, 1);
    const float grow = core::ScreenUtils::IsTablet() ? 40.0f : 18.0f;
    // Every tile of the hand shows through, the named one wherever it lies; the tiles may be
    // drawn larger than their places, so the hole reaches as far as the largest does.
    float overhang = 0;
    if (const auto& userHand = _gameInstance->UiDependencies().UserHand)
        for (IDraggableNumber* number : userHand->Numbers()) {
            const auto* tile = dynamic_cast<DraggableNumber*>(number);
            const engine::RectTransform* rect = tile ? tile->RectTransform() : nullptr;
            const engine::RectTransform* place = tile ? tile->HandContainer() : nullptr;
            if (!rect || !place) continue;
            // This is the excess on one side: a tile 120 wide on a place 100 wide gives 10.
            // Starting from 0 means that smaller tiles do not shrink the hole.
            overhang = std::max({overhang, (rect->rect().width - place->rect().width) / 2,
                                 (rect->rect().height - place->rect().height) / 2});
        }
    const auto [first, last] = OccupiedHandRange();
    // The overhang is doubled because Grown splits its amount between two sides. With 18 and an
    // overhang of 10 the total is 38, or 19 per side: 9 of margin plus 10 for the tile.
    const engine::Rect hand = Grown(layout->GetLettersHandRectForTutorial(first, last), grow + 2 * overhang);
    return TutorialShapeSetup(hand, ShapeType::Rect, 25, 1);
}

// The start values are deliberately out of range, so an unchanged pair reveals a hand without
// tiles. In a hand of 7, tiles at 2 and 4 give {2, 4}, and no tiles give {0, 6}. Tiles with letter
// 0 or an inactive object count as absent.
std::pair<int, int> AbstractTutorial::OccupiedHandRange() const {
    const int handSize = _gameInstance ? _gameInstance->LetterHandSize() : 0;
    int first = handSize, last = -1;
    if (_gameInstance)
        if (const auto& userHand = _gameInstance->UiDependencies().UserHand)
            for (IDraggableNumber* number : userHand->Numbers()) {
                const auto* tile = dynamic_cast<DraggableNumber*>(number);
                if (!tile || tile->Letter() == 0 || !tile->gameObject()->activeInHierarchy()) continue;
                first = std::min(first, tile->DeckIndex());
                last = std::max(last, tile->DeckIndex());
            }
    // The places around the tiles the hand holds: empty places at its ends stay dark.
    if (last < 0 || first >= handSize) return {0, std::max(0, handSize - 1)};
    return {std::max(0, first), std::min(last, handSize - 1)};
}

int AbstractTutorial::AddWordShape(std::span<const GridPosition> cells) {
    if (!_gameInstance || !_gameInstance->LayoutData()) return -1;
    game::GameInstance* match = _gameInstance;
    // The cells are copied into the function, because it is called again on later layouts, when
    // the memory behind the span may be gone.
    return AddBlackoutShape([match, word = std::vector<GridPosition>(cells.begin(), cells.end())] {
        const GameScreenLayoutData* layout = match->LayoutData();
        return TutorialShapeSetup(layout ? layout->GetRectForBlackoutForGridPositions(word) : engine::Rect{},
                                  ShapeType::Rect, 10, 1);
    });
}

// Null entries are skipped. For an empty list the answer is always false, so a wait on it lasts
// until its routine is stopped; pass at least one tile.
bool AbstractTutorial::AnyPlaced(const std::vector<IDraggableNumber*>& tiles) {
    return std::any_of(tiles.begin(), tiles.end(),
                       [](IDraggableNumber* tile) { return tile && tile->IsPlacedInSlot(); });
}

// Blocks input briefly, then waits for a touch and after that for a placed tile. The list is taken
// by value because the coroutine outlives the call, but the tiles themselves must stay alive while
// it waits.
engine::Routine AbstractTutorial::WaitForPlayerMove(bool hideTooltipOnTouch, std::vector<IDraggableNumber*> tiles) {
    {
        // Its address identifies who asked for the lock. The variable lives in the coroutine's
        // frame, so the address stays valid across the wait. The inner block ends the scope before
        // the player is expected to act.
        const char requester = 0;
        LockScope lock(*_screenLocker, &requester);
        co_await engine::WaitSeconds(0.4f);
    }
    // A tile already lying on a cell does not end the wait: the player must touch first.
    while (!InputController::IsTouchingScreen()) co_await engine::NextFrame();
    if (hideTooltipOnTouch) HideTooltip();
    while (!AnyPlaced(tiles)) co_await engine::NextFrame();
}

// Darkens the screen except for the hand and the given cells until a tile is placed. No touch is
// required here, so a tile that already lies in a slot ends the wait right after the 0.3 s lock.
engine::Routine AbstractTutorial::WaitForPlayerMove(std::vector<GridPosition> cells,
                                                    std::vector<IDraggableNumber*> tiles) {
    ShowBlackout();
    const int handShape = ShowUserHandShape();
    const int cellsShape = AddWordShape(cells);
    {
        const char requester = 0;
        LockScope lock(*_screenLocker, &requester);
        co_await engine::WaitSeconds(0.3f);
    }
    while (!AnyPlaced(tiles)) co_await engine::NextFrame();
    // Reached only when a tile was placed. If the routine is stopped earlier, the overlay and its
    // holes remain, and whoever stops it has to hide them.
    HideBlackoutShape(handShape);
    HideBlackoutShape(cellsShape);
    HideBlackout();
}

}  // namespace game
