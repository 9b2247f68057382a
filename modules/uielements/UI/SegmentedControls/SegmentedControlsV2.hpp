/*
 * Declares the strip component, its item and badge components, the setup structures and three
 * plain controller classes for items, marker and separators. The strip owns the controllers and
 * passes them the segments, the selection and the resolved colours; the items controller turns
 * these into one setup per item. Calls go downwards from the strip, and only clicks come back up,
 * through callbacks. The controllers don't know each other, so whatever changes the selection has
 * to go through the strip to keep them in step.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace uielements {

// What the owner passes to Init. The strip keeps its own copy, and Subscribe and Unsubscribe
// change the flag in that copy.
class SegmentedControlsSetupV2 {
public:
    struct SegmentedControlsSetupItemV2 {
        std::string Title;
        std::optional<std::string> Badge;  // none: no badge
    };

    std::vector<SegmentedControlsSetupItemV2> Segments;
    std::function<void(int)> OnClick;
    bool Subscribed = false;  // clicks reach OnClick only while set
    // Applied as the starting state without animation and without a call to OnClick.
    int Selection = 0;

    SegmentedControlsSetupV2() = default;
    SegmentedControlsSetupV2(std::vector<SegmentedControlsSetupItemV2> segments, std::function<void(int)> onClick,
                             int selection, bool subscribed);
    SegmentedControlsSetupV2(const std::vector<std::string>& titles, std::function<void(int)> onClick, int selection,
                             bool subscribed);
};
using SegmentedControlsSetupItemV2 = SegmentedControlsSetupV2::SegmentedControlsSetupItemV2;

// Holds both the theme keys and the colours resolved from them, so the same structure serves as
// input to the strip and as the result passed on to the items.
struct SegmentedControlsColorSetup {
    // While set, each Init overwrites the five colours below from the theme; clear it to supply
    // them directly.
    bool NeedUpdateColors = true;
    // Chooses between the built-in theme keys and the key strings below, which are ignored while
    // this is set.
    bool UseDefaultKeys = true;
    // Transparent until resolved or supplied, so a forgotten colour shows as a missing element.
    engine::Color SeparatorColor = engine::Color::Clear();
    engine::Color TextSelectedColor = engine::Color::Clear();
    engine::Color TextDeselectedColor = engine::Color::Clear();
    engine::Color BadgeColor = engine::Color::Clear();
    engine::Color BadgeTextColor = engine::Color::Clear();
    std::string SeparatorKey;
    std::string TextSelectedKey;
    std::string TextDeselectedKey;
    std::string BadgeKey;
    std::string BadgeTextKey;
};

// Everything one item needs, filled in anew for each item on every build.
struct SegmentedControlsV2ItemSetup {
    bool IsOn = false;
    std::function<void()> OnClick;
    std::string Text;
    std::optional<std::string> BadgeValue;
    // Time for the cross-fade and for the labels' return to full size.
    float SelectionDuration = 0.3f;
    // Time for the shrinking on a press, shorter so that the feedback feels immediate.
    float SelectionDurationIn = 0.1f;
    // Scale of the labels while pressed: with 0.9 a text of size 12 is drawn as if it were 10.8. A
    // value of 1 means no shrinking.
    float MinScale = 0.9f;
    SegmentedControlsColorSetup Colors;
    // The type is written with its full path because the member has the same name and would
    // otherwise hide it. When null, pressing doesn't shrink the labels.
    std::shared_ptr<::uielements::UiElementsController> UiElementsController;
};

class SegmentedControlsV2Badge : public engine::Component {
public:
    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Image> _background;

    void SetColors(engine::Color text, engine::Color background);
    // None hides the badge; any text shows it.
    void SetText(const std::optional<std::string>& text);
};

// One segment, with a separate label for each state, so that a change of selection can cross-fade
// between two colours or styles. Both labels get the same text and size.
class SegmentedControlsV2Item : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Label> _selectedText;
    engine::Ref<engine::Label> _deselectedText;
    engine::Ref<engine::Button> _button;
    ElementTemplate<SegmentedControlsV2Badge> _badgeTemplate;
    // Optional; without it a new badge is placed directly under the item.
    engine::Ref<engine::RectTransform> _badgeParent;

    void Init(SegmentedControlsV2ItemSetup setup);
    void SetSelection(bool isSelected, bool animated);
    void SetBadge(const std::optional<std::string>& value, bool animated);
    void Hide();
    // Sizes the titles to the segment's height.
    void FitText();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    // An override may return an empty sequence. For the way up, the selection change then runs its
    // fades alone.
    virtual engine::Sequence TextAnimationDown();
    virtual engine::Sequence TextAnimationUp();

    bool SelectionIsOn() const noexcept { return _selectionIsOn; }
    // Null until the item has had its first badge value; after that the badge stays and is only
    // hidden.
    SegmentedControlsV2Badge* Badge() const { return _badge.Get(); }
    engine::RectTransform* Rect() const { return engine::RectTransform::Of(transform()); }

protected:
    void OnDestroy() override;

private:
    void ApplySelection(bool isSelected);
    engine::Sequence ScaleLabels(float target, float duration);
    void ColorBadge();
    bool ClickRunning() const;

    SegmentedControlsV2ItemSetup _settings;
    engine::Ref<SegmentedControlsV2Badge> _badge;
    std::shared_ptr<UiElementsController> _uiElementsController;
    bool _selectionIsOn = false;
    float _selectionAlpha = 1;
    float _deselectionAlpha = 1;
    // The cross-fade between the labels, empty when none is running.
    engine::Sequence _sequence;
    // The press feedback or the way back from it; only one of them is held at a time.
    engine::Sequence _sequenceClick;
    bool _clickIsRoot = true;  // false while the press feedback plays inside a selection sequence
    base::ScopedConnection click_;
};

// The items in use and those kept for the next build.
class SegmentedControlsV2Items {
public:
    SegmentedControlsV2Items(ElementTemplate<SegmentedControlsV2Item> itemTemplate, engine::RectTransform* parent,
                             float animationDuration, float animationDurationIn);

    void Build(const std::vector<SegmentedControlsSetupItemV2>& segments, int current, std::function<void(int)> onClick,
               const SegmentedControlsColorSetup& colors, bool needRebuild);
    // Changes only the items' look and the stored index; the click callback is not called.
    void Select(int index, bool animated);
    void SetBadge(int index, const std::optional<std::string>& value, bool animated);
    void Layout();

    int Current() const noexcept { return _current; }
    const std::vector<SegmentedControlsV2Item*>& Active() const noexcept { return _active; }
    const std::vector<SegmentedControlsV2Item*>& Cached() const noexcept { return _cached; }

private:
    void Configure(const std::vector<SegmentedControlsSetupItemV2>& segments);

    ElementTemplate<SegmentedControlsV2Item> _template;
    engine::Ref<engine::RectTransform> _parent;
    float _animationDuration;
    float _animationDurationIn;
    // In segment order, so a position here is the segment's index.
    std::vector<SegmentedControlsV2Item*> _active;
    // Hidden items waiting for reuse, the longest waiting in front. They keep their last setup
    // until Configure gives them a new one.
    std::vector<SegmentedControlsV2Item*> _cached;
    int _current = -1;
    // Kept in one place for all items, whose handlers look it up by way of this controller.
    std::function<void(int)> _onClickCallback;
    SegmentedControlsColorSetup _colors;
};

// The marker under the selected segment.
class SegmentedControlsV2Selection {
public:
    SegmentedControlsV2Selection(engine::RectTransform* selection, engine::RectTransform* parent,
                                 float animationDuration);
    ~SegmentedControlsV2Selection();

    void SetCurrent(int current, int count);
    void Layout();
    void Move(int index, bool animated);
    void Place(bool animated);
    void Kill();

    int Current() const noexcept { return _current; }
    // Width of one segment as of the last Layout, or 0 before the first one that had segments.
    float Width() const noexcept { return _width; }

private:
    engine::Ref<engine::RectTransform> _selection;
    // Used only for its width, which is divided by the segment count.
    engine::Ref<engine::RectTransform> _parent;
    float _animationDuration;
    int _current = -1;
    int _count = 0;
    float _width = 0;
    engine::Tween _tween;
};

// The thin lines between segments, hidden next to the selected one; only with three or more.
class SegmentedControlsV2Separators {
public:
    SegmentedControlsV2Separators(ElementTemplate<engine::Image> separatorTemplate, engine::RectTransform* parent,
                                  float animationDuration);

    void Build(int itemsCount, int currentItem, engine::Color activeColor, bool needRebuild);
    void Select(int index, bool animated);
    void Layout();
    void KillAll();

    // False with fewer than three segments. Select then does nothing, so Current() can lag behind
    // the strip's selection until the next Build with enough segments.
    bool IsActive() const noexcept { return _isActive; }
    int Current() const noexcept { return _current; }
    const std::vector<engine::Image*>& Active() const noexcept { return _active; }
    const std::vector<engine::Image*>& Cached() const noexcept { return _cached; }

private:
    void ColorAll();
    void SetSeparatorAlpha(int index, float alpha, bool animated);

    ElementTemplate<engine::Image> _template;
    engine::Ref<engine::RectTransform> _parent;
    float _animationDuration;
    std::vector<engine::Image*> _active;
    std::vector<engine::Image*> _cached;
    bool _isActive = false;
    // Colour of a visible line; its alpha is also the target when a hidden line fades back in.
    engine::Color _activeColor = engine::Color::Clear();
    int _current = -1;
    // Running fades by separator index. A new fade ends the one in its slot first, so quick
    // changes of selection don't leave two fades on one line.
    std::vector<engine::Tween> _tweens;
};

// The second generation: positions from the container width, text badges, themed colours, press
// feedback, reuse of objects between builds and a rebuild when a tablet turns.
class SegmentedControlsV2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> _root;
    ElementTemplate<engine::Image> _separatorTemplate;
    engine::Ref<engine::RectTransform> _separatorParent;
    ElementTemplate<SegmentedControlsV2Item> _itemTemplate;
    // Parent of the segments, and the source of the width for both segments and marker.
    engine::Ref<engine::RectTransform> _itemParent;
    engine::Ref<engine::RectTransform> _selection;
    float _changeSelectionDurationIn = 0.1f;
    float _changeSelectionDuration = 0.3f;
    // Has to be filled in before Init, which is where it is read.
    SegmentedControlsColorSetup _colorSetup;

    void Init(SegmentedControlsSetupV2 settings);
    void Subscribe();
    void Unsubscribe();
    void SelectControl(int index, bool animated);
    void SetPanelState(bool isOn);
    void SetControlBadge(int index, const std::optional<std::string>& value, bool animated);
    // To be called when the container's size has changed with the orientation; before Init it only
    // notes the orientation.
    void OnRotate();
    void OnClick(int index);

    int SelectedIndex() const noexcept { return _selectedIndex; }
    const SegmentedControlsSetupV2& Settings() const noexcept { return _settings; }
    // This and the two getters below return null until the first Init. The strip keeps ownership,
    // so the pointers must not be deleted.
    SegmentedControlsV2Items* Items() const noexcept { return _itemsController.get(); }
    SegmentedControlsV2Separators* SeparatorsController() const noexcept { return _separatorsController.get(); }
    SegmentedControlsV2Selection* SelectionController() const noexcept { return _selectionController.get(); }

protected:
    void OnDestroy() override;

private:
    void ApplyColors();

    std::unique_ptr<SegmentedControlsV2Separators> _separatorsController;
    std::unique_ptr<SegmentedControlsV2Items> _itemsController;
    std::unique_ptr<SegmentedControlsV2Selection> _selectionController;
    SegmentedControlsSetupV2 _settings;
    // -1 until the first Init, then the segment last shown as selected.
    int _selectedIndex = -1;
    // The orientation the current layout was made for. It is updated only on tablets and keeps its
    // starting value elsewhere.
    bool _isLandscape = false;
};

}  // namespace uielements
