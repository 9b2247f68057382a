/*
 * Builds and drives a strip of equally wide segments with a sliding marker, separators and
 * optional badges. Init resolves the colours, creates three controllers once and feeds them the
 * same segment count and selection. A click runs from the button through the item's callback and
 * the items controller to the strip's OnClick, which passes it to the owner but does not move the
 * selection; SelectControl does that. Each controller keeps its own current index, and
 * SelectControl brings them all to the same one. Init has to come first, because the controllers
 * do not exist before it.
 */
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"

#include <string_view>

#include "base/Exceptions.hpp"
#include "base/Utf.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/Models/CommonThemeKeys.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/Controller/Constants.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

namespace {

// A null component is skipped, so a prefab may leave out either label.
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The given alpha replaces the colour's own alpha and is not multiplied with it, so callers pass
// the final value.
void SetColorAlpha(engine::Graphic* graphic, engine::Color color, float alpha) {
    if (graphic) graphic->SetColor(color.WithAlpha(alpha));
}

// A key the theme doesn't know gives a fully transparent colour, so the element is drawn
// invisible.
engine::Color Lookup(const std::string& key) {
    engine::Color color;
    if (!themes::ThemeManager::GetColorStatic(key, color)) color = engine::Color::Clear();
    return color;
}

// A missing parent counts as width 0, which puts every position computed from it at 0.
float ParentWidth(const engine::Ref<engine::RectTransform>& parent) { return parent ? parent->rect().width : 0; }

// The strip keeps its order from the left in every language: a window mirrored for a right-to-left
// language mirrors the segments, marker and separators with it.

// Arabic already in its display forms (a caller that shaped its titles itself).
bool IsShaped(std::string_view text) {
    // The two ranges are the Unicode blocks Arabic Presentation Forms-A and Forms-B. One character
    // from either is enough to treat the whole title as shaped.
    for (char32_t c : base::Utf8ToUtf32(text))
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    return false;
}

// Titles pass through unchanged unless the language is Arabic and the text is still in its plain
// letters. The IsShaped test keeps a title that was shaped by the caller from going through the
// fixer a second time.
std::string DisplayTitle(const std::string& title) {
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (!localization || !localization->IsArabic() || IsShaped(title)) return title;
    return localization::ArabicFixer::Fix(title, false, localization->UseHindu());
}

// The titles' size to the segment's height, as the templates have it (12 on 28).
constexpr float kTextToHeight = 12.0f / 28.0f;

}  // namespace

SegmentedControlsSetupV2::SegmentedControlsSetupV2(std::vector<SegmentedControlsSetupItemV2> segments,
                                                   std::function<void(int)> onClick, int selection, bool subscribed)
    : Segments(std::move(segments)), OnClick(std::move(onClick)), Subscribed(subscribed), Selection(selection) {}

SegmentedControlsSetupV2::SegmentedControlsSetupV2(const std::vector<std::string>& titles,
                                                   std::function<void(int)> onClick, int selection, bool subscribed)
    : OnClick(std::move(onClick)), Subscribed(subscribed), Selection(selection) {
    // Titles alone carry no badge, so every segment built this way starts without one.
    for (const std::string& title : titles) Segments.push_back({title, std::nullopt});
}

// ---- badge ------------------------------------------------------------------------------------

void SegmentedControlsV2Badge::SetColors(engine::Color text, engine::Color background) {
    if (_text) _text->SetColor(text);
    if (_background) _background->SetColor(background);
}

// Having a value is what counts, not its length: an empty string still shows the badge. When the
// badge is hidden, the label keeps its old text, which is replaced the next time a value arrives.
void SegmentedControlsV2Badge::SetText(const std::optional<std::string>& text) {
    gameObject()->SetActive(text.has_value());
    if (text && _text) _text->SetText(*text);
}

// ---- item -------------------------------------------------------------------------------------

void SegmentedControlsV2Item::Init(SegmentedControlsV2ItemSetup setup) {
    // Moved first, because everything below, including the click handler, reads _settings; the
    // setup parameter must not be used after this line.
    _settings = std::move(setup);
    _uiElementsController = _settings.UiElementsController;
    // The theme colours' own alphas become the fade targets. A deselected colour with alpha 0.6
    // therefore fades back to 0.6 and not to full opacity.
    _selectionAlpha = _settings.Colors.TextSelectedColor.a;
    _deselectionAlpha = _settings.Colors.TextDeselectedColor.a;
    // The language's font first, so the texts are measured and drawn in it.
    for (engine::Label* label : {_selectedText.Get(), _deselectedText.Get()})
        if (label)
            if (auto* font = label->GetComponent<localization::LocalizedLabelFont>()) font->Start();
    const std::string title = DisplayTitle(_settings.Text);
    // The window mirrors itself for a right-to-left language after its content is built and on
    // every language change; the labels' font components mirror them back at the same moments,
    // so the titles read the right way round whichever comes first.
    for (engine::Label* label : {_selectedText.Get(), _deselectedText.Get()})
        if (label) label->SetText(title);
    FitText();

    // Set directly and not through SetSelection, which returns early when the state is unchanged
    // and would then leave a reused item with its old colours.
    _selectionIsOn = _settings.IsOn;
    ApplySelection(_selectionIsOn);

    // A badge from an earlier Init is recoloured and reused, and a setup without a value hides it.
    // Without such a badge, one is created only when there is something to show.
    if (_badge) {
        ColorBadge();
        _badge->SetText(_settings.BadgeValue);
    } else if (_settings.BadgeValue) {
        SetBadge(_settings.BadgeValue, false);
    }

    // Replaces this item's own listener only.
    if (_button)
        click_ = _button->onClick.Connect([this] {
            // Looked up at the moment of the click, so the handler uses the callback now in
            // _settings.
            if (_settings.OnClick) _settings.OnClick();
        });
}

// Derives the font size from the segment's height: a height of 28 gives 12, with 8 as the smallest
// size, and a height of 56 gives 24 and 16. Items::Layout calls this again after it has set the
// rect, since Init may run at a different size.
void SegmentedControlsV2Item::FitText() {
    engine::RectTransform* rect = Rect();
    const float height = rect ? rect->rect().height : 0;
    // A rect without height, such as one not laid out yet, keeps the sizes it has; otherwise the
    // text would be set to size 0.
    if (height <= 0) return;
    const float size = height * kTextToHeight;
    for (engine::Label* label : {_selectedText.Get(), _deselectedText.Get()}) {
        if (!label) continue;
        // Long titles shrink to their segment's width, down to two thirds of the size.
        label->SetFontSize(size);
        // The maximum equals the wanted size, so auto sizing can only shrink a title and never
        // enlarge a short one.
        label->SetFontSizeMax(size);
        label->SetFontSizeMin(size * 2 / 3);
        label->SetEnableAutoSizing(true);
    }
}

// Puts both labels into their final state at once. The hidden label also gets alpha 0, so that a
// later animated change fades it in from transparent and doesn't show it at full strength on its
// first frame.
void SegmentedControlsV2Item::ApplySelection(bool isSelected) {
    Show(_selectedText.Get(), isSelected);
    SetColorAlpha(_selectedText.Get(), _settings.Colors.TextSelectedColor, isSelected ? _selectionAlpha : 0);
    Show(_deselectedText.Get(), !isSelected);
    SetColorAlpha(_deselectedText.Get(), _settings.Colors.TextDeselectedColor, isSelected ? 0 : _deselectionAlpha);
}

void SegmentedControlsV2Item::ColorBadge() {
    if (_badge) _badge->SetColors(_settings.Colors.BadgeTextColor, _settings.Colors.BadgeColor);
}

// Creates the badge on first use, under _badgeParent or, if there is none, under the item itself.
// The value is not stored in _settings, so the next Init shows whatever its own setup holds.
void SegmentedControlsV2Item::SetBadge(const std::optional<std::string>& value, bool /*animated*/) {
    // Clearing a badge that was never created needs no object.
    if (!value && !_badge) return;
    if (!_badge) {
        _badge = _badgeTemplate.Instantiate(_badgeParent ? _badgeParent->gameObject() : gameObject());
        if (!_badge) return;
        // Needed for a new badge, because Init colours only a badge that already exists.
        ColorBadge();
    }
    _badge->SetText(value);
}

// Used when an item goes into the cache. Reactivating the object doesn't bring the labels back;
// the ApplySelection call in the next Init turns on the right one.
void SegmentedControlsV2Item::Hide() {
    gameObject()->SetActive(false);
    Show(_selectedText.Get(), false);
    Show(_deselectedText.Get(), false);
}

// Cross-fades the two labels, or swaps them at once without animation. Asking for the state
// already set does nothing, so a fade on its way there is left to finish.
void SegmentedControlsV2Item::SetSelection(bool isSelected, bool animated) {
    if (_selectionIsOn == isSelected) return;
    _selectionIsOn = isSelected;
    // The earlier sequence is ended first, so that two sequences never fade the same labels in
    // opposite directions.
    if (_sequence) _sequence.Kill(false);
    _sequence = {};
    if (!animated) {
        ApplySelection(isSelected);
        return;
    }
    const auto& curve = Constants::DefaultCurve();
    const float duration = _settings.SelectionDuration;
    engine::Label* incoming = isSelected ? _selectedText.Get() : _deselectedText.Get();
    engine::Label* outgoing = isSelected ? _deselectedText.Get() : _selectedText.Get();
    const float incomingAlpha = isSelected ? _selectionAlpha : _deselectionAlpha;

    _sequence = engine::Tweens::Sequence();
    // The outer sequence stays linear because each tween inside carries its own curve; easing here
    // as well would bend the timing twice.
    _sequence.SetEase(engine::Ease::Linear).SetLink(gameObject());
    bool placed = false;
    // The first tween is appended and the later ones joined to it, so all of them start together,
    // whichever labels are present.
    auto place = [&](const engine::TweenBase& tween) {
        if (placed) _sequence.Join(tween);
        else _sequence.Append(tween);
        placed = true;
    };
    if (incoming) {
        // The callback holds a Ref and tests it before use, since it runs later, when the label
        // may be gone.
        engine::Ref<engine::Label> ref(incoming);
        // Turned on right away as well as in OnStart, so the label is already active before the
        // fade's first step.
        incoming->gameObject()->SetActive(true);
        place(engine::DOFade(incoming, incomingAlpha, duration).SetEase(curve).OnStart([ref] {
            if (ref) ref->gameObject()->SetActive(true);
        }));
    }
    if (outgoing) {
        engine::Ref<engine::Label> ref(outgoing);
        // The old label stays active until its fade is done; turning it off earlier would cut the
        // cross-fade short.
        place(engine::DOFade(outgoing, 0.0f, duration).SetEase(curve).OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        }));
    }
    // Becoming selected also brings the labels back from the size they had while pressed, in step
    // with the fade.
    if (isSelected) {
        if (engine::Sequence up = TextAnimationUp()) {
            // From here the scale sequence is part of _sequence. The flag keeps TextAnimationUp
            // and OnDestroy from killing it on its own.
            _clickIsRoot = false;
            place(up);
        }
    }
    _sequence.OnComplete([this] { _sequence = {}; });
}

// Scales both labels together, so that the size matches whichever of them a cross-fade is showing.
engine::Sequence SegmentedControlsV2Item::ScaleLabels(float target, float duration) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetEase(engine::Ease::Linear).SetLink(gameObject());
    bool placed = false;
    for (engine::Label* label : {_selectedText.Get(), _deselectedText.Get()}) {
        if (!label) continue;
        engine::Transform* rect = label->transform();
        // A label mirrored for a right-to-left window has a negative x scale. Keeping the sign
        // turns -1 into -0.9 for a target of 0.9; a plain 0.9 would flip the text.
        const float sign = rect->localScale().x < 0 ? -1.0f : 1.0f;
        auto tween = engine::DOScale(rect, engine::Vector3{sign * target, target, 1}, duration)
                         .SetEase(Constants::DefaultCurve());
        if (placed) sequence.Join(tween);
        else sequence.Append(tween);
        placed = true;
    }
    // With no labels, an interval of the same length keeps the sequence from being empty, so it
    // still takes the full duration.
    if (!placed) sequence.AppendInterval(duration);
    return sequence;
}

// A handle can outlast its sequence, so both a set handle and an active sequence are required.
bool SegmentedControlsV2Item::ClickRunning() const { return _sequenceClick && _sequenceClick.IsActive(); }

// Starts the press feedback, or returns an empty sequence while an earlier one still runs. With
// the scale setting off, or no controller, the target stays 1: the sequence runs and is tracked as
// usual, but nothing shrinks.
engine::Sequence SegmentedControlsV2Item::TextAnimationDown() {
    if (ClickRunning()) return {};
    float target = 1;
    if (_uiElementsController && _uiElementsController->Settings() &&
        _uiElementsController->Settings()->EnableSegmentedControlsScaleAnimation)
        target = _settings.MinScale;
    _sequenceClick = ScaleLabels(target, _settings.SelectionDurationIn);
    _clickIsRoot = true;
    // The handler compares against its own copy, so a sequence that finishes clears the member
    // only if no newer one has taken its place.
    engine::Sequence own = _sequenceClick;
    _sequenceClick.OnComplete([this, own] {
        if (_sequenceClick == own) _sequenceClick = {};
    });
    return _sequenceClick;
}

// Returns the labels to full size. It takes the longer selection duration, so that joined to a
// selection it ends together with the fades.
engine::Sequence SegmentedControlsV2Item::TextAnimationUp() {
    // A press still shrinking the labels gives way to the way back.
    if (ClickRunning() && _clickIsRoot) _sequenceClick.Kill(false);
    _sequenceClick = ScaleLabels(1, _settings.SelectionDuration);
    _clickIsRoot = true;
    engine::Sequence own = _sequenceClick;
    _sequenceClick.OnComplete([this, own] {
        if (_sequenceClick == own) _sequenceClick = {};
    });
    return _sequenceClick;
}

// The selected segment gives no press feedback, and a press during a running scale is ignored.
void SegmentedControlsV2Item::OnPointerDown(engine::PointerEventData&) {
    if (!_selectionIsOn && !ClickRunning()) TextAnimationDown();
}

void SegmentedControlsV2Item::OnPointerExit(engine::PointerEventData&) {
    const bool sequenceRunning = _sequence && _sequence.IsActive();
    if (!sequenceRunning && !ClickRunning()) TextAnimationUp();
}

// The completion handlers capture this item, so its sequences are ended before it goes. A click
// sequence that is nested in _sequence ends with it and is not killed separately.
void SegmentedControlsV2Item::OnDestroy() {
    if (_sequence) _sequence.Kill(false);
    if (ClickRunning() && _clickIsRoot) _sequenceClick.Kill(false);
    _sequence = {};
    _sequenceClick = {};
}

// ---- items ------------------------------------------------------------------------------------

SegmentedControlsV2Items::SegmentedControlsV2Items(ElementTemplate<SegmentedControlsV2Item> itemTemplate,
                                                   engine::RectTransform* parent, float animationDuration,
                                                   float animationDurationIn)
    : _template(std::move(itemTemplate)),
      _parent(parent),
      _animationDuration(animationDuration),
      _animationDurationIn(animationDurationIn) {}

// Brings the number of items to the number of segments, then configures every one of them. Going
// from 5 segments to 3 moves the items at positions 3 and 4 into the cache; going to 4 afterwards
// takes back the one from position 3, because the cache is used from its front. Items are created
// only once the cache is empty.
void SegmentedControlsV2Items::Build(const std::vector<SegmentedControlsSetupItemV2>& segments, int current,
                                     std::function<void(int)> onClick, const SegmentedControlsColorSetup& colors,
                                     bool needRebuild) {
    // These three are stored before Configure runs, since it reads them for each item.
    _current = current;
    _onClickCallback = std::move(onClick);
    _colors = colors;
    const std::size_t required = segments.size();
    if (required != _active.size()) {
        while (_active.size() > required) {
            SegmentedControlsV2Item* item = _active[required];
            item->Hide();
            _cached.push_back(item);
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(required));
        }
        while (_active.size() < required && !_cached.empty()) {
            SegmentedControlsV2Item* item = _cached.front();
            item->gameObject()->SetActive(true);
            _active.push_back(item);
            _cached.erase(_cached.begin());
        }
        while (_active.size() < required) {
            SegmentedControlsV2Item* item = _template.Instantiate(_parent ? _parent->gameObject() : nullptr);
            // If the template yields nothing, the strip goes on with fewer items. The sizes then
            // still differ at the next Build, which tries again.
            if (!item) break;
            _active.push_back(item);
        }
        Layout();
    } else if (needRebuild) {
        // With an unchanged count, positions only need work when the container's width may have
        // changed.
        Layout();
    }
    Configure(segments);
}

// Divides the container evenly: 300 wide with three segments gives a width of 100 and positions 0,
// 100 and 200.
void SegmentedControlsV2Items::Layout() {
    const std::size_t n = _active.size();
    if (n == 0) return;  // nothing to place, and no width to divide
    const float width = ParentWidth(_parent) / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        engine::RectTransform* rect = _active[i]->Rect();
        if (!rect) continue;
        rect->SetAnchoredPosition({width * static_cast<float>(i), 0});
        rect->SetSizeDelta({width, 0});
        _active[i]->FitText();
    }
}

// Hands every item a fresh setup. MinScale is not set here and so keeps its default. The loop
// stops at the shorter of the two lists, in case fewer items than segments could be created.
void SegmentedControlsV2Items::Configure(const std::vector<SegmentedControlsSetupItemV2>& segments) {
    auto service = core::ProjectContext::GetInstance<UiElementsController>();
    for (std::size_t i = 0; i < _active.size() && i < segments.size(); ++i) {
        SegmentedControlsV2ItemSetup setup;
        const int index = static_cast<int>(i);
        setup.IsOn = index == _current;
        // The index is copied into the handler, while the owner's callback is looked up at click
        // time. The handler also captures this controller, which must stay in place for as long as
        // its items can be clicked.
        setup.OnClick = [this, index] {
            if (_onClickCallback) _onClickCallback(index);
        };
        setup.Text = segments[i].Title;
        setup.BadgeValue = segments[i].Badge;
        setup.SelectionDuration = _animationDuration;
        setup.SelectionDurationIn = _animationDurationIn;
        setup.Colors = _colors;
        setup.UiElementsController = service;
        _active[i]->Init(std::move(setup));
    }
}

// The old and new index are checked separately. Coming from -1 only selects, and going to an index
// outside the items only deselects.
void SegmentedControlsV2Items::Select(int index, bool animated) {
    if (index == _current) return;
    const int n = static_cast<int>(_active.size());
    if (_current >= 0 && _current < n) _active[_current]->SetSelection(false, animated);
    if (index >= 0 && index < n) _active[index]->SetSelection(true, animated);
    _current = index;
}

void SegmentedControlsV2Items::SetBadge(int index, const std::optional<std::string>& value, bool animated) {
    if (index < 0 || index >= static_cast<int>(_active.size())) return;
    _active[index]->SetBadge(value, animated);
}

// ---- marker -----------------------------------------------------------------------------------

SegmentedControlsV2Selection::SegmentedControlsV2Selection(engine::RectTransform* selection,
                                                           engine::RectTransform* parent, float animationDuration)
    : _selection(selection), _parent(parent), _animationDuration(animationDuration) {}

SegmentedControlsV2Selection::~SegmentedControlsV2Selection() = default;

// Only stores the values. Layout and then Place have to follow, in that order, because Place
// multiplies the width that Layout computes.
void SegmentedControlsV2Selection::SetCurrent(int current, int count) {
    _current = current;
    _count = count;
}

void SegmentedControlsV2Selection::Layout() {
    if (_count <= 0) return;  // no segments: the marker keeps its size
    _width = ParentWidth(_parent) / static_cast<float>(_count);
    if (_selection) _selection->SetSizeDelta({_width, 0});
}

void SegmentedControlsV2Selection::Kill() {
    if (_tween) _tween.Kill(false);
    _tween = {};
}

// Moves the marker to its segment: width 100 and index 2 give x 200. Any running slide is ended
// first, so that it can't pull the marker back to an older target.
void SegmentedControlsV2Selection::Place(bool animated) {
    Kill();
    if (!_selection || _count <= 0) return;
    const float x = _width * static_cast<float>(_current);
    if (!animated) {
        _selection->SetAnchoredPosition({x, 0});
        return;
    }
    _tween = engine::DOAnchorPosX(_selection.Get(), x, _animationDuration)
                 .SetEase(Constants::DefaultCurve())
                 .SetLink(_selection->gameObject())
                 .OnComplete([this] { _tween = {}; });
}

// Moving to the current index does nothing, so a slide already heading there goes on undisturbed.
void SegmentedControlsV2Selection::Move(int index, bool animated) {
    if (index == _current) return;
    _current = index;
    Place(animated);
}

// ---- separators -------------------------------------------------------------------------------

SegmentedControlsV2Separators::SegmentedControlsV2Separators(ElementTemplate<engine::Image> separatorTemplate,
                                                             engine::RectTransform* parent, float animationDuration)
    : _template(std::move(separatorTemplate)), _parent(parent), _animationDuration(animationDuration) {}

// Also drops the slots, so Build has to size _tweens again before a separator's alpha may be
// changed.
void SegmentedControlsV2Separators::KillAll() {
    for (engine::Tween& tween : _tweens)
        if (tween) tween.Kill(false);
    _tweens.clear();
}

void SegmentedControlsV2Separators::Build(int itemsCount, int currentItem, engine::Color activeColor,
                                          bool needRebuild) {
    KillAll();
    // One line between each pair of neighbours: four segments have three separators.
    const int s = itemsCount - 1;
    // Removes at the fixed position `keep` until that many are left, so the first ones stay in
    // order. Only the image is disabled; its object stays active.
    auto retire = [this](std::size_t keep) {
        while (_active.size() > keep) {
            engine::Image* separator = _active[keep];
            separator->SetEnabled(false);
            _cached.push_back(separator);
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(keep));
        }
    };
    if (s > 1) {
        _activeColor = activeColor;
        _current = currentItem;
        _isActive = true;
        // One slot per separator, under the same index as in _active.
        _tweens.assign(static_cast<std::size_t>(s), engine::Tween());
        // Taken before separators are retired or reused, because afterwards the sizes already
        // match and the need for a new layout would be lost.
        const bool changed = static_cast<int>(_active.size()) != s;
        retire(static_cast<std::size_t>(s));
        while (static_cast<int>(_active.size()) < s && !_cached.empty()) {
            engine::Image* separator = _cached.front();
            separator->SetEnabled(true);
            _active.push_back(separator);
            _cached.erase(_cached.begin());
        }
        while (static_cast<int>(_active.size()) < s) {
            engine::Image* separator = _template.Instantiate(_parent ? _parent->gameObject() : nullptr);
            if (!separator) break;
            _active.push_back(separator);
        }
        if (changed || needRebuild) Layout();
        // Runs on every build, since the colour or the selection can change while the count stays
        // the same.
        ColorAll();
    } else {
        retire(0);
        _isActive = false;
    }
}

// Two separators on a width of 300 give a step of 100 and positions 100 and 200, exactly on the
// segment borders. The divisor is at least 1, so an empty list is harmless.
void SegmentedControlsV2Separators::Layout() {
    const int s = static_cast<int>(_active.size());
    const float step = ParentWidth(_parent) / static_cast<float>(s + 1);
    for (int k = 0; k < s; ++k)
        if (auto* rect = engine::RectTransform::Of(_active[k]->transform()))
            rect->SetAnchoredPosition({step * static_cast<float>(k + 1), 0});
}

void SegmentedControlsV2Separators::ColorAll() {
    for (int k = 0; k < static_cast<int>(_active.size()); ++k) {
        // Separator k lies between segments k and k + 1. With segment 1 selected, separators 0 and
        // 1 are hidden and 2 is shown.
        const bool nextToSelected = _current == k || _current == k + 1;
        _active[k]->SetColor(_activeColor.WithAlpha(nextToSelected ? 0 : _activeColor.a));
    }
}

void SegmentedControlsV2Separators::SetSeparatorAlpha(int index, float alpha, bool animated) {
    if (index < 0 || index >= static_cast<int>(_active.size())) return;
    engine::Image* separator = _active[index];
    // The reference is valid only within this call. The completion handler takes the index
    // instead, because a later Build replaces the slots.
    engine::Tween& slot = _tweens[static_cast<std::size_t>(index)];
    if (slot) slot.Kill(false);
    slot = {};
    if (!animated) {
        separator->SetColor(separator->color().WithAlpha(alpha));
        return;
    }
    slot = engine::DOFade(separator, alpha, _animationDuration)
               .SetEase(Constants::DefaultCurve())
               .SetLink(separator->gameObject())
               .OnComplete([this, index] {
                   // The size is checked because KillAll or a smaller Build may have removed this
                   // slot.
                   if (index < static_cast<int>(_tweens.size())) _tweens[static_cast<std::size_t>(index)] = {};
               });
}

// Shows the lines around the old segment and hides those around the new one, leaving alone a line
// that both share. With four segments and a move from 1 to 2, separator 0 appears, 1 stays hidden
// without a flicker and 2 disappears. The comparisons of old with index + 1 and of index with old
// + 1 detect such neighbours on either side.
void SegmentedControlsV2Separators::Select(int index, bool animated) {
    if (!_isActive || index == _current) return;
    const int s = static_cast<int>(_active.size());
    const int old = _current;
    if (old > 0 && old != index + 1) SetSeparatorAlpha(old - 1, _activeColor.a, animated);
    if (index != old + 1 && old >= 0 && old < s) SetSeparatorAlpha(old, _activeColor.a, animated);
    if (index > 0 && index != old + 1) SetSeparatorAlpha(index - 1, 0, animated);
    if (index < s && old != index + 1) SetSeparatorAlpha(index, 0, animated);
    _current = index;
}

// ---- control ----------------------------------------------------------------------------------

void SegmentedControlsV2::ApplyColors() {
    SegmentedControlsColorSetup& c = _colorSetup;
    // With the flag off, the colours the owner put into the setup are used as they are.
    if (!c.NeedUpdateColors) return;
    if (c.UseDefaultKeys) {
        c.SeparatorColor = Lookup(std::string(ToString(UiElementsThemeColorKey::segmented_controls_separator)));
        c.TextSelectedColor = Lookup(std::string(themes::ToString(themes::CommonThemeColor::CalloutText)));
        c.TextDeselectedColor =
            Lookup(std::string(ToString(UiElementsThemeColorKey::segmented_controls_deselect_text)));
        c.BadgeColor = Lookup(std::string(ToString(UiElementsThemeColorKey::segmented_controls_counter_bg)));
        c.BadgeTextColor = Lookup(std::string(ToString(UiElementsThemeColorKey::segmented_controls_counter_text)));
    } else {
        c.SeparatorColor = Lookup(c.SeparatorKey);
        c.TextSelectedColor = Lookup(c.TextSelectedKey);
        c.TextDeselectedColor = Lookup(c.TextDeselectedKey);
        c.BadgeColor = Lookup(c.BadgeKey);
        c.BadgeTextColor = Lookup(c.BadgeTextKey);
    }
}

// Can be called again at any time to show new content. The controllers survive, and with them the
// cached objects.
void SegmentedControlsV2::Init(SegmentedControlsSetupV2 settings) {
    _settings = std::move(settings);
    bool forced = false;
    // The positions were computed for the width of the other orientation. With an unchanged
    // segment count the builds would keep them, so a turn since the last Init or OnRotate forces a
    // new layout.
    if (core::ScreenUtils::IsTablet() && core::ScreenUtils::IsLandscape() != _isLandscape) {
        _isLandscape = !_isLandscape;
        forced = true;
    }
    // Comes before the builds, because they receive the resolved colours.
    ApplyColors();
    // Each controller copies its durations when it is created, so changing the duration fields
    // after the first Init has no effect on it.
    if (!_separatorsController)
        _separatorsController = std::make_unique<SegmentedControlsV2Separators>(
            _separatorTemplate, _separatorParent.Get(), _changeSelectionDuration);
    if (!_itemsController)
        _itemsController = std::make_unique<SegmentedControlsV2Items>(
            _itemTemplate, _itemParent.Get(), _changeSelectionDuration, _changeSelectionDurationIn);
    // The marker takes its width from the items' parent, so that it divides the same width as the
    // segments do.
    if (!_selectionController)
        _selectionController = std::make_unique<SegmentedControlsV2Selection>(_selection.Get(), _itemParent.Get(),
                                                                              _changeSelectionDuration);
    const int n = static_cast<int>(_settings.Segments.size());
    _separatorsController->Build(n, _settings.Selection, _colorSetup.SeparatorColor, forced);
    _itemsController->Build(
        _settings.Segments, _settings.Selection, [this](int index) { OnClick(index); }, _colorSetup, forced);
    _selectionController->SetCurrent(_settings.Selection, n);
    _selectionController->Layout();
    _selectionController->Place(false);
    // The strip now shows this selection, so the one shown before can be chosen again.
    _selectedIndex = _settings.Selection;
}

// Controls only whether clicks reach the owner; the press feedback on the items runs either way.
// The next Init replaces the flag with the one in its setup.
void SegmentedControlsV2::Subscribe() { _settings.Subscribed = true; }
void SegmentedControlsV2::Unsubscribe() { _settings.Subscribed = false; }

// Moves the selection in all parts of the strip without calling the owner's callback. An index
// already selected returns before the range check.
void SegmentedControlsV2::SelectControl(int index, bool animated) {
    if (index == _selectedIndex) return;
    // Thrown before anything changes, so a failed call leaves the strip as it was. The controller
    // test covers calls made before Init, which creates all three together.
    if (index < 0 || index >= static_cast<int>(_settings.Segments.size()) || !_itemsController)
        throw base::ArgumentOutOfRangeException("index", "the segment index is outside the segments");
    // With fewer than three segments there are no separators to update.
    if (_separatorsController->IsActive() && index != _separatorsController->Current())
        _separatorsController->Select(index, animated);
    if (index != _itemsController->Current()) _itemsController->Select(index, animated);
    if (index != _selectionController->Current()) _selectionController->Move(index, animated);
    _selectedIndex = index;
}

void SegmentedControlsV2::SetPanelState(bool isOn) {
    if (_root) _root->SetActive(isOn);
}

// Unlike SelectControl, a wrong index or a call before Init is ignored without an exception.
void SegmentedControlsV2::SetControlBadge(int index, const std::optional<std::string>& value, bool animated) {
    if (!_itemsController || index < 0 || index >= static_cast<int>(_settings.Segments.size())) return;
    _itemsController->SetBadge(index, value, animated);
}

// Recomputes positions and widths for the new container size; texts, colours and selection stay.
// Noting the orientation here keeps the next Init from forcing the same layout again.
void SegmentedControlsV2::OnRotate() {
    if (core::ScreenUtils::IsTablet()) _isLandscape = core::ScreenUtils::IsLandscape();
    if (_separatorsController && _separatorsController->IsActive()) _separatorsController->Layout();
    if (_itemsController) _itemsController->Layout();
    if (_selectionController) {
        _selectionController->Layout();
        // Placed without animation, because a slide still running would end at a position computed
        // from the old width.
        _selectionController->Place(false);
    }
}

void SegmentedControlsV2::OnClick(int index) {
    if (_settings.Subscribed && _settings.OnClick) _settings.OnClick(index);
}

// These tweens call back into the controllers, which are destroyed together with this component,
// so they are ended first. The items end their own sequences in their OnDestroy.
void SegmentedControlsV2::OnDestroy() {
    if (_separatorsController && _separatorsController->IsActive()) _separatorsController->KillAll();
    if (_selectionController) _selectionController->Kill();
}

}  // namespace uielements
