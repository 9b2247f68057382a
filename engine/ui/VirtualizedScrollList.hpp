#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// A scroll view over a long list of equal-sized elements that keeps cells only for the elements
// in view (plus one on each side): cells are made from a template on demand, and a cell that
// leaves the view goes back to a pool and is bound to the next element that enters it. Lives on
// the scroll view's object; the scroll view's content is sized and its cells are placed here.
class VirtualizedScrollList : public UIBehaviour {
public:
    // Makes one cell under `parent` (the content); the list owns it from then on.
    using CellFactory = std::function<GameObject*(RectTransform* parent)>;
    // Fills a cell with an element's data; called each time a cell takes an element.
    using CellBinder = std::function<void(GameObject* cell, std::size_t index)>;

    enum class Axis { Horizontal, Vertical };

    base::Event<std::size_t, GameObject*> CellShown;
    base::Event<std::size_t, GameObject*> CellHidden;
    base::Event<> JumpCompleted;

    // The scroll view this list drives; its content is laid out from the element size, spacing
    // and count. Cells made before are released.
    void Setup(ScrollRect* scroll, Axis axis, CellFactory factory, CellBinder binder);
    ScrollRect* scroll() const { return scroll_.Get(); }

    // Along the list's axis, in content units; 0 or less takes the viewport's size.
    void SetElementSize(float size);
    float ElementSize() const;
    void SetSpacing(float spacing);
    float Spacing() const noexcept { return spacing_; }
    // The distance from one element's start to the next's.
    float Stride() const { return ElementSize() + spacing_; }

    // Gives the list `count` elements and shows it at `normalizedPosition` (0..1 of the scroll
    // size). With `clearCells` every cell is rebound; otherwise cells keep their elements.
    void SetData(std::size_t count, float normalizedPosition, bool clearCells);
    // Rebinds every visible cell and shows the list at `normalizedPosition`.
    void Reload(float normalizedPosition);
    std::size_t Count() const noexcept { return count_; }

    // The content's offset from its start, in content units.
    float Position() const;
    void SetPosition(float position);
    // How far the content can move: its length minus the viewport's, never below 0.
    float ScrollSize() const;

    // Moves linearly to the element's start over `seconds` of scaled time (0: at once), then
    // raises JumpCompleted and calls `onComplete`. The index is clamped to the list. A list that
    // does not loop has one way to any element, which is the closest. A running jump is replaced.
    void JumpToIndex(std::size_t index, float seconds, std::function<void()> onComplete = nullptr);
    bool IsJumping() const noexcept { return jumping_; }

    // Whether the pointer may drag the list.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const noexcept { return inputEnabled_; }

    // The cell showing the element, or null when it is out of view.
    GameObject* CellAt(std::size_t index) const;
    // The visible cells by element.
    const std::map<std::size_t, Ref<GameObject>>& VisibleCells() const noexcept { return visible_; }
    // Every cell ever made and still alive (visible and pooled).
    std::size_t CreatedCells() const;

protected:
    void LateUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    float ViewportLength() const;
    void LayoutContent();
    void Refresh(bool rebind);
    void Place(GameObject* cell, std::size_t index) const;
    void ReleaseAll();

    Ref<ScrollRect> scroll_;
    Axis axis_ = Axis::Horizontal;
    CellFactory factory_;
    CellBinder binder_;
    float elementSize_ = 0;
    float spacing_ = 0;
    std::size_t count_ = 0;
    std::map<std::size_t, Ref<GameObject>> visible_;
    std::vector<Ref<GameObject>> pool_;
    std::vector<Ref<GameObject>> created_;
    bool inputEnabled_ = true;
    bool jumping_ = false;
    float jumpFrom_ = 0, jumpTo_ = 0, jumpSeconds_ = 0, jumpElapsed_ = 0;
    std::function<void()> jumpDone_;
    base::ScopedConnection valueChanged_;
};

}  // namespace engine
