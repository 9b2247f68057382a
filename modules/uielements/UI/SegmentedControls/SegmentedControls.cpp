/*
 * Builds a row of text segments with counters, thin separators between them and a marker that
 * slides to the selected one. `Init` has to come first: it clears the old row, creates the items
 * and separators from templates and sizes the marker. A tap is only reported to the owner with the
 * segment's index; the selection changes when `SelectControl` is called. That call then updates
 * the old and new items, the separators around them and the marker, either at once or with fades
 * of the same duration and ease.
 */
#include "modules/uielements/UI/SegmentedControls/SegmentedControls.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace uielements {

namespace {

void ShowLabel(engine::Label* label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
}

}  // namespace

// ---- item -------------------------------------------------------------------------------------

void SegmentedControlsItem::Init(SegmentedControlsItemSetup setup) {
    _settings = std::move(setup);
    // The authored alphas are read before `SetSelection` below fades a label to 0, since later
    // fades use them as their targets.
    if (_selectedText) _selectionAlpha = _selectedText->color().a;
    if (_deselectedText) _deselectionAlpha = _deselectedText->color().a;
    if (_selectedText) _selectedText->SetText(_settings.Text);
    if (_deselectedText) _deselectedText->SetText(_settings.Text);
    SetCounter(_settings.CounterValue, false);
    // Every item starts deselected, whatever the template shows.
    _selectionIsOn = true;
    // Works only because the flag was just set to true: `SetSelection` returns early when the
    // state does not change, and the labels would stay as the template shows them.
    SetSelection(false, false);
    // Replaces this item's own listener only.
    if (_button)
        click_ = _button->onClick.Connect([this] {
            if (_settings.OnClick) _settings.OnClick();
        });
}

void SegmentedControlsItem::ApplySelection(bool isSelected) {
    SetAlpha(_selectedText.Get(), isSelected ? _selectionAlpha : 0);
    ShowLabel(_selectedText.Get(), isSelected);
    SetAlpha(_deselectedText.Get(), isSelected ? 0 : _deselectionAlpha);
    ShowLabel(_deselectedText.Get(), !isSelected);
}

// Crossfades the two labels, which hold the same text in different styles. A fade still running is
// completed before the next begins, so quick changes do not start from a half-faded state.
void SegmentedControlsItem::SetSelection(bool isSelected, bool animated) {
    if (_selectionIsOn == isSelected) return;
    _selectionIsOn = isSelected;
    if (!animated) {
        if (_sequence) _sequence.Kill(true);
        _sequence = {};
        ApplySelection(isSelected);
        return;
    }
    if (_sequence) _sequence.Kill(true);
    _sequence = {};
    engine::Label* incoming = isSelected ? _selectedText.Get() : _deselectedText.Get();
    engine::Label* outgoing = isSelected ? _deselectedText.Get() : _selectedText.Get();
    const float incomingAlpha = isSelected ? _selectionAlpha : _deselectionAlpha;
    _sequence = engine::Tweens::Sequence();
    _sequence.SetLink(gameObject());
    bool placed = false;
    if (incoming) {
        engine::Ref<engine::Label> ref(incoming);
        _sequence.Append(engine::DOFade(incoming, incomingAlpha, _settings.SelectionDuration).OnStart([ref] {
            // The reference is tested because the callback runs later, when the label may be gone.
            if (ref) ref->gameObject()->SetActive(true);
        }));
        // The label must be active for its fade to be seen; its alpha was left at 0 when it was
        // last hidden.
        incoming->gameObject()->SetActive(true);
        placed = true;
    }
    if (outgoing) {
        engine::Ref<engine::Label> ref(outgoing);
        auto fade = engine::DOFade(outgoing, 0.0f, _settings.SelectionDuration).OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
        // Joining makes both fades run together. Without an incoming label there is nothing to
        // join, so the outgoing fade becomes the first step.
        if (placed) _sequence.Join(fade);
        else _sequence.Append(fade);
    }
    _sequence.SetEase(_settings.SelectionEase).OnComplete([this] { _sequence = {}; });
}

// A count of 0 hides the counter object, while any other number, even a negative one, shows it.
// Both values of the second argument give the same result.
void SegmentedControlsItem::SetCounter(int count, bool /*animated*/) {
    _counterValue = count;
    _counterIsOn = count != 0;
    std::string text = std::to_string(count);
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (localization && localization->IsArabic())
        text = localization::ArabicFixer::Fix(text, false, localization->UseHindu());
    if (_counterText) _counterText->SetText(count != 0 ? text : std::string("0"));
    if (_counterObject) _counterObject->SetActive(_counterIsOn);
}

void SegmentedControlsItem::OnDestroy() {
    // Killed without completing, so the fade does not jump to its end on labels that are being
    // torn down.
    if (_sequence) _sequence.Kill(false);
    _sequence = {};
}

// ---- control ----------------------------------------------------------------------------------

void SegmentedControls::Init(SegmentedControlsSetup settings) {
    _settings = std::move(settings);
    // Removed immediately, so that the old items no longer take up room when the layout is rebuilt
    // further down.
    for (SegmentedControlsItem* item : _controls) engine::DestroyImmediate(item->gameObject());
    for (engine::Image* separator : _separators) engine::DestroyImmediate(separator->gameObject());
    _controls.clear();
    _separators.clear();
    // With no selection, the next `SelectControl(0)` is not dropped as a repeat and does not try
    // to deselect an item of the old row.
    _selectedIndex = -1;

    const int n = static_cast<int>(_settings.Segments.size());
    for (int i = 0; i < n; ++i) {
        SegmentedControlsItem* item =
            _itemTemplate.Instantiate(_parentItems ? _parentItems->gameObject() : gameObject());
        if (!item) continue;
        SegmentedControlsItemSetup setup;
        // The index is captured by value, so each item reports its own segment; the owner's
        // handler is looked up at the time of the click.
        setup.OnClick = [this, i] {
            if (_settings.OnClick) _settings.OnClick(i);
        };
        setup.Text = _settings.Segments[i].first;
        setup.CounterValue = _settings.Segments[i].second;
        setup.SelectionEase = _selectionEase;
        setup.SelectionDuration = _changeSelectionDuration;
        item->Init(std::move(setup));
        _controls.push_back(item);
    }

    // One separator fewer than segments: separator i stands between segments i and i + 1. Three
    // segments get two, while one or none gets none.
    for (int i = 0; i + 1 < n; ++i) {
        engine::Image* separator =
            _separatorTemplate.Instantiate(_parentSeparators ? _parentSeparators->gameObject() : gameObject());
        if (!separator) continue;
        // Kept as the colour to restore, because hiding a separator changes its alpha.
        _separatorOriginalColor = separator->color();
        _separators.push_back(separator);
    }

    // The width read below, and the item positions that `SelectControl` reads later, are only
    // current after this rebuild.
    if (_parentItems) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_parentItems.Get());
    // No segments: the marker keeps its size rather than dividing by zero.
    if (_selectionRT && _parentItems && n > 0) {
        const float left = _layoutGroup ? _layoutGroup->padding().left : 0;
        const float right = _layoutGroup ? _layoutGroup->padding().right : 0;
        // An equal share of the inner width: 300 wide with a padding of 6 on both sides and three
        // segments gives 288 / 3 = 96.
        const float width = (_parentItems->rect().width - left - right) / static_cast<float>(n);
        _selectionRT->SetSizeDelta({width, _selectionRT->sizeDelta().y});
    }
}

void SegmentedControls::SelectControl(int index, bool animated) {
    // This comes before the range check, so -1 is ignored while nothing is selected and throws
    // once something is.
    if (index == _selectedIndex) return;
    if (index < 0 || index >= static_cast<int>(_controls.size()))
        throw base::ArgumentOutOfRangeException("index", "the segment index is outside the segments");
    if (_selectedIndex >= 0 && _selectedIndex < static_cast<int>(_controls.size()))
        _controls[_selectedIndex]->SetSelection(false, animated);
    // Needs the old index, so it runs before `_selectedIndex` is overwritten.
    UpdateSeparators(_selectedIndex, index, animated);
    _selectedIndex = index;
    SegmentedControlsItem* item = _controls[index];
    item->SetSelection(true, animated);
    if (!_selectionRT) return;
    // The item's local x is given to the marker as it is, so the two line up only if their parents
    // share the same horizontal origin.
    const float x = item->transform()->localPosition().x;
    // Stops an earlier slide, which would otherwise go on pulling the marker towards its old
    // target.
    engine::Tweens::Kill(engine::TweenId(_selectionRT.Get()));
    if (animated) {
        engine::DOLocalMoveX(_selectionRT.Get(), x, _changeSelectionDuration).SetEase(_selectionEase);
    } else {
        engine::Vector3 position = _selectionRT->localPosition();
        position.x = x;
        _selectionRT->SetLocalPosition(position);
    }
}

// Segment k has separator k - 1 on its left and k on its right. Going from 1 to 2 among four
// segments restores separator 0, leaves 1 hidden because both segments touch it, and hides 2. The
// first and last segments have just one neighbour, and an old index of -1 restores nothing.
// Separators that are switched off are skipped.
void SegmentedControls::UpdateSeparators(int oldIndex, int newIndex, bool animated) {
    const int s = static_cast<int>(_separators.size());
    engine::Image* newRight = newIndex <= s - 1 && newIndex >= 0 ? _separators[newIndex] : nullptr;
    engine::Image* newLeft = newIndex >= 1 && newIndex - 1 < s ? _separators[newIndex - 1] : nullptr;
    auto active = [](engine::Image* image) { return image && image->gameObject()->activeSelf(); };
    if (oldIndex > 0 && oldIndex - 1 < s) {
        engine::Image* separator = _separators[oldIndex - 1];
        if (separator != newLeft && separator != newRight && active(separator)) RestoreSeparator(separator, animated);
    }
    if (oldIndex >= 0 && oldIndex <= s - 1) {
        engine::Image* separator = _separators[oldIndex];
        if (separator != newRight && separator != newLeft && active(separator)) RestoreSeparator(separator, animated);
    }
    if (active(newLeft)) HideSeparator(newLeft, animated);
    if (active(newRight)) HideSeparator(newRight, animated);
}

void SegmentedControls::RestoreSeparator(engine::Image* separator, bool animated) {
    if (animated)
        engine::DOFade(separator, _separatorOriginalColor.a, _changeSelectionDuration).SetEase(_selectionEase);
    else separator->SetColor(_separatorOriginalColor);
}

// Only the alpha changes and the object stays active, so the active flag remains free for
// `SetControlsItemState`.
void SegmentedControls::HideSeparator(engine::Image* separator, bool animated) {
    if (animated) engine::DOFade(separator, 0.0f, _changeSelectionDuration).SetEase(_selectionEase);
    else separator->SetColor(_separatorOriginalColor.WithAlpha(0));
}

void SegmentedControls::SetControlsPanelState(bool isOn) {
    if (_root) _root->SetActive(isOn);
}

void SegmentedControls::SetControlsItemState(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(_controls.size())) return;
    _controls[index]->gameObject()->SetActive(isOn);
    // A segment takes the separator on its left with it, and the first one, having none, takes the
    // one on its right: segment 2 switches separator 1. A single segment has no separator, which
    // the bounds check covers.
    const int separator = index == 0 ? 0 : index - 1;
    if (separator < static_cast<int>(_separators.size())) _separators[separator]->gameObject()->SetActive(isOn);
}

void SegmentedControls::SetControlsItemCount(int index, int count, bool animated) {
    // An index outside the row is ignored here, whereas `SelectControl` throws.
    if (index < 0 || index >= static_cast<int>(_controls.size())) return;
    _controls[index]->SetCounter(count, animated);
}

}  // namespace uielements
