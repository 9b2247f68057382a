/*
 * Moves one hand tile between its place in the hand, the finger and a grid cell. Bind supplies the
 * template's parts, and Init then creates the animations and the placement strategy, so
 * Animations() is null until Init. During a drag, pointer events set a target that Update chases;
 * at the end the strategy either yields a cell for PlaceInSlot or the tile goes back through
 * ReturnToHandContainer. Both routes keep the tile's cell and the cell's tile in step, and lock
 * dragging under a requester of their own while an animation runs.
 */
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

#include <algorithm>
#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/Game/GridView/INumberSlotProvider.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"

namespace game {

namespace {
// The match's offset of a dragged tile above the finger, in the hand's units.
constexpr float kDraggableNumberDefaultOffset = 100;

// A requester of its own for one animation: the tile stays locked until every one has ended.
std::shared_ptr<const char> FreshRequester() { return std::make_shared<const char>('\0'); }
}  // namespace

DraggableNumber::DraggableNumber() : _dragHandler(std::make_unique<DraggableNumberDragHandler>(*this)) {
    // A locked tile stops blocking raycasts, so touches pass through it until the handler raises
    // OnUnlock. The tile owns the handler, which is why capturing `this` is enough here.
    _dragHandler->OnLock.Add([this] { SetBlocksRaycasts(false); });
    _dragHandler->OnUnlock.Add([this] { SetBlocksRaycasts(true); });
}

DraggableNumber::~DraggableNumber() = default;

void DraggableNumber::Bind(const Parts& parts) {
    _sortingComponent = parts.SortingComponent;
    _canvasGroup = parts.CanvasGroup;
    _handContainer = parts.HandContainer;
    _letterText = parts.LetterText;
    _eventListener = parts.EventListener;
}

void DraggableNumber::Awake() {
    // The immediate return is the one that needs no animations.
    if (_handContainer) ReturnToHandContainer(HandReturnAnimationType::Immediate);
}

// Bind or SetHandContainer must have supplied the hand container first, since the matrix computed
// here comes from it; without a container the matrix keeps its old value.
void DraggableNumber::Init(int deckIndex, std::shared_ptr<const INumberSlotProvider> slotProvider,
                           const engine::Camera* camera, GameInstance* dependencies) {
    _animationsProvider =
        std::make_unique<DraggableNumberAnimationsProvider>(*this, RectTransform(), CanvasGroup(), gameObject());
    _deckIndex = deckIndex;
    _dependencies = dependencies;
    _camera = camera;
    UpdateWorldToLocalMatrix();
    _placementCalculator =
        std::make_unique<DraggableNumberDefaultPlacement>(RectTransform(), camera, std::move(slotProvider));
}

void DraggableNumber::Hide() {
    _isShown = false;
    gameObject()->SetActive(false);
    if (auto* animations = Animations()) animations->Hide();
    // A tile hidden mid-animation never hears its tween end; it must not stay untouchable.
    _dragHandler->ClearDragLock();
}

void DraggableNumber::Appear() {
    _isShown = true;
    gameObject()->SetActive(true);
}

void DraggableNumber::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    if (auto* animations = Animations()) animations->UpdateInteractableVisualState(interactable, false);
}

void DraggableNumber::UpdateWorldToLocalMatrix() {
    // The inverse is stored, not worked out per drag event, so it has to be refreshed whenever the
    // container moves or is rescaled, or drag targets land off the finger.
    if (const engine::RectTransform* container = _handContainer.Get())
        _worldToLocalMatrix = container->localToWorldMatrix().Inverse();
}

void DraggableNumber::SetHandContainer(engine::RectTransform* container) {
    _handContainer = container;
    // Only the stored container and matrix change here; the tile keeps its present parent and
    // position until it is next sent to the hand.
    UpdateWorldToLocalMatrix();
}

engine::RectTransform* DraggableNumber::RectTransform() const { return engine::RectTransform::Of(transform()); }

engine::Vector3 DraggableNumber::WorldPosition() const { return transform()->position(); }

DraggableNumberAnimations* DraggableNumber::Animations() const {
    return _animationsProvider ? &_animationsProvider->Animations() : nullptr;
}

void DraggableNumber::SetPlacementCalculator(std::unique_ptr<INumberPlacementStrategy> calculator) {
    _placementCalculator = std::move(calculator);
}

void DraggableNumber::SetLetter(std::uint8_t letter, bool updateText) {
    _letter = letter;
    if (!updateText) return;
    // The byte is promoted to int by to_string, so 7 is shown as "7" and not as the character with
    // code 7.
    if (engine::Label* text = _letterText.Get()) text->SetText(std::to_string(letter));
}

float DraggableNumber::CurrentAlpha() const {
    return _isInteractable || IsPlacedInSlot() ? 1.0f : DraggableNumberAnimations::InactiveAlpha;
}

void DraggableNumber::SetCurrentSlot(NumberSlot* slot) {
    // Setting the same cell again raises no event, so listeners hear real changes only.
    if (_currentSlot.Get() == slot) return;
    _currentSlot = slot;
    SlotChangedEvent.Raise(*this);
}

void DraggableNumber::ClearCurrentSlot() {
    // The cell is emptied only if it still names this tile; if another tile has since taken it,
    // that tile's claim stays. This happens before SlotChangedEvent, so listeners already find the
    // cell released.
    if (NumberSlot* slot = _currentSlot.Get(); slot != nullptr && slot->CurrentNumber() == this)
        slot->SetCurrentNumber(nullptr);
    SetCurrentSlot(nullptr);
}

void DraggableNumber::SetSorting(SortingElement sorting) {
    // The requested element is remembered even while the tutorial layer hides it, which lets
    // SetIsTutorialLayerOn(false) restore the latest request and not the one from before the
    // tutorial.
    _sorting = sorting;
    if (CanvasSortingComponent* component = _sortingComponent.Get())
        component->SetSortingElement(_isTutorialLayerOn ? SortingElement::TutorialDraggableLetter : sorting);
}

SortingElement DraggableNumber::Sorting() const {
    if (const CanvasSortingComponent* component = _sortingComponent.Get()) return component->GetSortingElement();
    return _isTutorialLayerOn ? SortingElement::TutorialDraggableLetter : _sorting;
}

void DraggableNumber::SetIsTutorialLayerOn(bool value) {
    if (_isTutorialLayerOn == value) return;
    _isTutorialLayerOn = value;
    SetSorting(_sorting);
}

void DraggableNumber::SetDefaultScale() {
    if (auto* animations = Animations()) animations->SetScale(1, false);
}

// Goes from screen to world to the hand container's space, then lifts the result above the finger:
// a local point of (20, 30) gives a target of (20, 130). The tile itself is moved by Update.
void DraggableNumber::UpdateDragTargetPosition(const engine::PointerEventData& eventData) {
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    const engine::Vector2 local = _worldToLocalMatrix.Apply({world.x, world.y});
    _dragTargetPosition = {local.x, local.y + kDraggableNumberDefaultOffset};
    OnDragOffsetCalculated.Raise(kDraggableNumberDefaultOffset);
}

void DraggableNumber::Update() {
    if (!_dragHandler->IsDragging()) return;
    // The share of the remaining distance covered this frame. At 60 frames per second or slower it
    // is 1 and the tile reaches the target at once; at 120 it is 0.5, so a gap of 40 units shrinks
    // to 20. The clamp prevents overshooting after a long frame.
    const float t = std::clamp(engine::Time::deltaTime() * 60.0f, 0.0f, 1.0f);
    const engine::Vector3 position = transform()->localPosition();
    transform()->SetLocalPosition({position.x + t * (_dragTargetPosition.x - position.x),
                                   position.y + t * (_dragTargetPosition.y - position.y), 0});
    // Raised after the move, so listeners read this frame's position.
    _onLetterDragged.Raise(*this);
}

void DraggableNumber::SetParent(engine::RectTransform* parent) {
    engine::RectTransform* rect = RectTransform();
    if (rect == nullptr || parent == nullptr) return;
    rect->SetParent(parent, true);
    // Reparenting keeps the world position, and this line then snaps the tile onto the parent's
    // position.
    rect->SetPosition(parent->position());
}

void DraggableNumber::MoveToParentWithoutPositionChange(engine::RectTransform* parent) {
    // SetParent would leave the tile at the parent's position, so the world position is saved
    // before and put back after.
    const engine::Vector3 world = WorldPosition();
    SetParent(parent);
    transform()->SetPosition(world);
}

void DraggableNumber::SetBlocksRaycasts(bool value) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(value);
}

void DraggableNumber::AttemptSlotPlacementOrReturnToHand() {
    // Without a strategy there is no cell to land on, and the tile flies home.
    NumberSlot* slot = _placementCalculator ? _placementCalculator->GetSlot() : nullptr;
    if (slot != nullptr) {
        PlaceInSlot(*slot, true);
        return;
    }
    ReturnToHandContainer(HandReturnAnimationType::Fly);
    _dragHandler->ResetDragging();
}

// Links tile and cell both ways, then moves the tile onto the cell. The animated path uses the
// animations directly, so Init must have run before it is asked for.
void DraggableNumber::PlaceInSlot(INumberSlot& target, bool animated) {
    auto* slot = dynamic_cast<NumberSlot*>(&target);
    if (slot == nullptr) throw base::ArgumentException("a hand tile lands only on a cell of the grid view", "slot");
    // Moving from one cell to another frees the first.
    if (NumberSlot* previous = _currentSlot.Get();
        previous != nullptr && previous != slot && previous->CurrentNumber() == this)
        previous->SetCurrentNumber(nullptr);
    SetCurrentSlot(slot);
    slot->SetCurrentNumber(this);

    const CellUiTarget* cellTarget = slot->UiCellTarget();
    engine::RectTransform* center = cellTarget != nullptr ? cellTarget->CenterTransform() : nullptr;
    if (center == nullptr) {
        // A cell without a landing rect: the tile still lies over it, at its own size.
        transform()->SetPosition(
            {slot->transform()->position().x, slot->transform()->position().y, transform()->position().z});
    } else if (animated) {
        // The requester's address is the key of this lock. The callback holds the shared pointer,
        // so the address can't be reused before EnableDrag; if two animations overlap, the end of
        // the first leaves the second's lock in place.
        auto requester = FreshRequester();
        _dragHandler->DisableDrag(requester.get());
        // The centre is looked up again when the animation ends; if the reference is empty by
        // then, SetParent returns without moving the tile.
        engine::Ref<engine::RectTransform> centerRef = center;
        Animations()->AnimatePlacementIntoSlot(center, [this, requester, centerRef] {
            if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition({0, 0});
            SetParent(centerRef.Get());
            _dragHandler->EnableDrag(requester.get());
        });
    } else {
        SetPositionInSlotImmediate(center);
    }
    // On a cell the touch area drops back to the tile's own size, undoing the enlargement used in
    // the hand.
    if (auto* listener = _eventListener.Get()) listener->SetScale({1, 1, 1});
    if (_dragHandler->IsDragging()) _dragHandler->ResetDragging();
}

void DraggableNumber::SetPositionInSlotImmediate(engine::RectTransform* center) {
    SetParent(center);
    if (auto* animations = Animations()) animations->SetScaleForPlacementIntoSlot(center, true);
}

void DraggableNumber::ReturnToHandContainer(HandReturnAnimationType animationType) {
    // Checked before anything changes, so a bad value throws with the tile still linked to its
    // cell.
    if (animationType != HandReturnAnimationType::Immediate && animationType != HandReturnAnimationType::Fade &&
        animationType != HandReturnAnimationType::Fly)
        throw base::ArgumentOutOfRangeException("animationType");
    ClearCurrentSlot();
    engine::RectTransform* container = _handContainer.Get();
    DraggableNumberAnimations* animations = Animations();
    switch (animationType) {
        case HandReturnAnimationType::Fly: {
            // The tile is sorted as active for the whole flight and drops to the inactive element
            // in the callback, once it has landed.
            SetSorting(SortingElement::ActiveDraggableNumber);
            // Already a child of the container, but still where it was let go, so the flight
            // starts from there and not from the hand.
            MoveToParentWithoutPositionChange(container);
            if (animations == nullptr) {
                SetParent(container);
                SetSorting(SortingElement::InactiveDraggableNumber);
                break;
            }
            auto requester = FreshRequester();
            _dragHandler->DisableDrag(requester.get());
            animations->MoveToHandWithFly(CurrentAlpha(), [this, requester] {
                SetSorting(SortingElement::InactiveDraggableNumber);
                _dragHandler->EnableDrag(requester.get());
            });
            break;
        }
        // Unlike the flight, the tile keeps its present parent while the fade runs; the callback
        // then moves it to the hand and resets its scale and offset. The container is read again
        // at that point, so one set meanwhile is honoured.
        case HandReturnAnimationType::Fade: {
            if (animations == nullptr) {
                SetParent(container);
                break;
            }
            auto requester = FreshRequester();
            _dragHandler->DisableDrag(requester.get());
            animations->MoveToHandWithFade([this, requester] {
                SetParent(_handContainer.Get());
                if (auto* current = Animations()) current->SetScale(1, false);
                if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition({0, 0});
                _dragHandler->EnableDrag(requester.get());
            });
            break;
        }
        case HandReturnAnimationType::Immediate:
            SetParent(container);
            if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition({0, 0});
            break;
    }
    // Reached by every animation type, and before a flight or fade has ended: a touch area 100
    // units wide becomes 144 as soon as the return begins.
    if (auto* listener = _eventListener.Get())
        listener->SetScale({HandTouchAreaScale, HandTouchAreaScale, HandTouchAreaScale});
}

}  // namespace game
