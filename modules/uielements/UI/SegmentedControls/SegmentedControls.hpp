/*
 * Declares a strip of selectable segments and the component for a single segment. The strip takes
 * titles, counters and one callback, and holds pointers to its segment components and separator
 * images. Each segment has its own setup, a label for each of its two states and its own click
 * connection. Selection and counter changes are method calls with a flag that says whether to
 * animate them.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace uielements {

// The first generation: segments laid out by a horizontal layout group, each with an optional
// counter; every Init rebuilds the strip from scratch.
struct SegmentedControlsSetup {
    // Title and counter per segment, in segment order.
    std::vector<std::pair<std::string, int>> Segments;
    std::function<void(int)> OnClick;
};

// What one segment needs. Its callback takes no argument, unlike the strip's, so whoever fills
// this in has to bind the segment's index into it.
struct SegmentedControlsItemSetup {
    std::function<void()> OnClick;
    std::string Text;
    int CounterValue = 0;
    engine::Ease SelectionEase = engine::Ease::InOutQuart;
    float SelectionDuration = 0.3f;
};

class SegmentedControlsItem : public engine::Component {
public:
    engine::Ref<engine::Label> _selectedText;
    engine::Ref<engine::Label> _deselectedText;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _counterText;
    engine::Ref<engine::GameObject> _counterObject;

    void Init(SegmentedControlsItemSetup setup);
    void SetSelection(bool isSelected, bool animated);
    void SetCounter(int count, bool animated);

    bool SelectionIsOn() const noexcept { return _selectionIsOn; }
    int CounterValue() const noexcept { return _counterValue; }
    engine::RectTransform* Rect() const { return engine::RectTransform::Of(transform()); }

protected:
    void OnDestroy() override;

private:
    void ApplySelection(bool isSelected);

    SegmentedControlsItemSetup _settings;
    // Starts at -1 while the setup's counter defaults to 0, so CounterValue() on an untouched item
    // differs from a real zero.
    int _counterValue = -1;
    bool _counterIsOn = false;
    bool _selectionIsOn = false;
    float _selectionAlpha = 1;
    float _deselectionAlpha = 1;
    engine::Sequence _sequence;
    base::ScopedConnection click_;
};

class SegmentedControls : public engine::Component {
public:
    engine::Ref<engine::GameObject> _root;
    ElementTemplate<SegmentedControlsItem> _itemTemplate;
    ElementTemplate<engine::Image> _separatorTemplate;
    engine::Ref<engine::RectTransform> _parentItems;
    engine::Ref<engine::RectTransform> _parentSeparators;
    engine::Ref<engine::RectTransform> _selectionRT;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    float _changeSelectionDuration = 0.3f;
    engine::Ease _selectionEase = engine::Ease::InOutQuart;

    void Init(SegmentedControlsSetup settings);
    void SelectControl(int index, bool animated);
    void SetControlsPanelState(bool isOn);
    void SetControlsItemState(int index, bool isOn);
    void SetControlsItemCount(int index, int count, bool animated);

    int SelectedIndex() const noexcept { return _selectedIndex; }
    // Returned by reference, so the contents follow later changes to the strip; don't hold
    // iterators across such a change.
    const std::vector<SegmentedControlsItem*>& Controls() const noexcept { return _controls; }
    const std::vector<engine::Image*>& Separators() const noexcept { return _separators; }

private:
    void UpdateSeparators(int oldIndex, int newIndex, bool animated);
    void RestoreSeparator(engine::Image* separator, bool animated);
    void HideSeparator(engine::Image* separator, bool animated);

    SegmentedControlsSetup _settings;
    // Plain pointers: clearing the vector does not by itself destroy the items.
    std::vector<SegmentedControlsItem*> _controls;
    std::vector<engine::Image*> _separators;
    // -1 means no segment has been selected yet, so check it before using it as an index into
    // Controls().
    int _selectedIndex = -1;
    engine::Color _separatorOriginalColor = engine::Color::White();
};

}  // namespace uielements
