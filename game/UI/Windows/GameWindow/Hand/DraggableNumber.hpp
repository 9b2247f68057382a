#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Matrix2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberAnimations.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberDragHandler.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberEventListener.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"
#include "game/UI/Windows/GameWindow/Hand/INumberPlacementStrategy.hpp"

namespace game {

class GameInstance;
class INumberSlotProvider;

// One tile of the player's hand. It rests in its place in the hand, follows the finger while
// dragged (floating above it), lands on a free cell or flies home. The input states decide when
// it moves; the match's interactivity lock makes it interactable or not.
class DraggableNumber final : public engine::Component, public IDraggableNumberInput {
public:
    static constexpr float MinimumDraggingTime = 0.5f;
    // The touch area is larger than the tile while it rests in the hand.
    static constexpr float HandTouchAreaScale = 1.44f;

    // What the template wires up.
    struct Parts {
        CanvasSortingComponent* SortingComponent = nullptr;
        engine::CanvasGroup* CanvasGroup = nullptr;
        engine::RectTransform* HandContainer = nullptr;
        engine::Label* LetterText = nullptr;
        DraggableNumberEventListener* EventListener = nullptr;
    };

    DraggableNumber();
    ~DraggableNumber() override;

    // Raised whenever the cell it lies in changes (including to none).
    base::Event<DraggableNumber&> SlotChangedEvent;
    // Raised with the drag offset each time the drag target is recomputed.
    base::Event<float> OnDragOffsetCalculated;

    void Bind(const Parts& parts);
    // Called once by the hand; `camera` renders the game field, `dependencies` is the match (may
    // be null in tests of the tile alone).
    void Init(int deckIndex, std::shared_ptr<const INumberSlotProvider> slotProvider, const engine::Camera* camera,
              GameInstance* dependencies);

    // IDraggableNumber
    void Hide() override;
    void Appear() override;
    void SetInteractable(bool interactable) override;
    void UpdateWorldToLocalMatrix() override;
    NumberSlot* CurrentSlot() const override { return _currentSlot.Get(); }
    // A slot that is not a cell view of the grid is an argument error ("slot").
    void PlaceInSlot(INumberSlot& slot, bool animated) override;

    // IDraggableNumberInput
    std::uint8_t Letter() const override { return _letter; }
    bool Interactable() const override { return _isInteractable; }
    // An unknown animation type is an out-of-range error ("animationType").
    void ReturnToHandContainer(HandReturnAnimationType animationType) override;
    engine::Vector3 WorldPosition() const override;
    DraggableNumberEventListener& EventListener() override { return *_eventListener.Get(); }
    DraggableNumberDragHandler& DragHandler() override { return *_dragHandler; }
    base::Event<IDraggableNumberInput&>& OnLetterDragged() override { return _onLetterDragged; }

    std::uint8_t GetLetter() const { return _letter; }
    void SetLetter(std::uint8_t letter, bool updateText);
    // 1 when interactable or lying on a cell, else the inactive alpha.
    float CurrentAlpha() const;
    void SetCurrentSlot(NumberSlot* slot);
    void ClearCurrentSlot();
    void AttemptSlotPlacementOrReturnToHand();
    void SetSorting(SortingElement sorting);
    SortingElement Sorting() const;
    void SetDefaultScale();
    void UpdateDragTargetPosition(const engine::PointerEventData& eventData);
    void MoveToParentWithoutPositionChange(engine::RectTransform* parent);
    void SetParent(engine::RectTransform* parent);

    int DeckIndex() const noexcept { return _deckIndex; }
    bool IsShown() const noexcept { return _isShown; }
    DraggableNumberAnimations* Animations() const;
    engine::RectTransform* HandContainer() const { return _handContainer.Get(); }
    // Moves the tile's place in the hand; the next drag reads the new place.
    void SetHandContainer(engine::RectTransform* container);
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    engine::RectTransform* RectTransform() const;
    engine::Label* LetterText() const { return _letterText.Get(); }
    INumberPlacementStrategy* PlacementCalculator() const { return _placementCalculator.get(); }
    void SetPlacementCalculator(std::unique_ptr<INumberPlacementStrategy> calculator);
    bool IsTutorialLayerOn() const noexcept { return _isTutorialLayerOn; }
    // The tutorial layer wins every sorting change while it is on; switching it applies at once.
    void SetIsTutorialLayerOn(bool value);
    // Where the dragged tile heads, in the hand container's space.
    engine::Vector2 DragTargetPosition() const noexcept { return _dragTargetPosition; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPositionInSlotImmediate(engine::RectTransform* center);
    void SetBlocksRaycasts(bool value);

    engine::Ref<CanvasSortingComponent> _sortingComponent;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _handContainer;
    engine::Ref<engine::Label> _letterText;
    engine::Ref<DraggableNumberEventListener> _eventListener;
    base::Event<IDraggableNumberInput&> _onLetterDragged;
    bool _isInteractable = false;
    engine::Vector2 _dragTargetPosition;
    engine::Matrix2D _worldToLocalMatrix;
    std::uint8_t _letter = 0;
    engine::Ref<NumberSlot> _currentSlot;
    std::unique_ptr<DraggableNumberAnimationsProvider> _animationsProvider;
    GameInstance* _dependencies = nullptr;
    engine::Ref<const engine::Camera> _camera;
    int _deckIndex = 0;
    bool _isShown = true;
    std::unique_ptr<DraggableNumberDragHandler> _dragHandler;
    std::unique_ptr<INumberPlacementStrategy> _placementCalculator;
    bool _isTutorialLayerOn = false;
    SortingElement _sorting = SortingElement::InactiveDraggableNumber;
};

}  // namespace game
