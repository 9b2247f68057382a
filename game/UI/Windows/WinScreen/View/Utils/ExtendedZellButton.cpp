/*
 * Extends ZellButton with direct control of its title, colours, position and size. Methods that
 * need the button's own components call Init first, so they work even before Awake has run. The
 * label and background are not looked up by Init, and most setters quietly do nothing when theirs
 * is absent. The methods that fit the width to the text build on GetTextBounds and ApplyWidth, and
 * they throw without a label.
 */
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

// Caches the components on the first call only. The flag is set even if a lookup found nothing, so
// a component added later is missed unless a method looks again, as ApplyWidth does for the layout
// element.
void ExtendedZellButton::Init() {
    if (_isInitialized) return;
    _gameObject = gameObject();
    _button = GetComponent<engine::Button>();
    _rectTransform = engine::RectTransform::Of(transform());
    _layoutElement = GetComponent<engine::LayoutElement>();
    _isInitialized = true;
}

void ExtendedZellButton::Awake() {
    // Fills the cached references before the base class wakes; it costs nothing if an earlier call
    // has already done so.
    Init();
    ZellButton::Awake();
}

void ExtendedZellButton::Subscribe(const ButtonAction& onClick) {
    Init();
    ZellButton::Subscribe(onClick);
}

bool ExtendedZellButton::Interactable() {
    Init();
    return IsInteractable();
}

void ExtendedZellButton::SetInteractable(bool value) {
    Init();
    SetIsInteractable(value);
}

engine::Vector2 ExtendedZellButton::AnchoredPosition() {
    Init();
    // Without a rectangle the position reads as a default vector rather than failing.
    return _rectTransform ? _rectTransform->anchoredPosition() : engine::Vector2{};
}

void ExtendedZellButton::SetAnchoredPosition(engine::Vector2 position) {
    Init();
    if (_rectTransform) _rectTransform->SetAnchoredPosition(position);
}

void ExtendedZellButton::SetActive(bool active) {
    Init();
    if (_gameObject) _gameObject->SetActive(active);
}

void ExtendedZellButton::SetSiblingIndex(int index) {
    Init();
    // A negative index is raised to 0, because the cast to an unsigned type would turn it into a
    // huge one.
    if (_gameObject) _gameObject->SetSiblingIndex(static_cast<std::size_t>(index < 0 ? 0 : index));
}

void ExtendedZellButton::SetTitle(const std::string& lable) {
    if (_labelText) _labelText->SetText(lable);
}

void ExtendedZellButton::SetTextColor(engine::Color color) {
    if (_labelText) _labelText->SetColor(color);
}

void ExtendedZellButton::SetBgColor(engine::Color color) {
    if (_background) _background->SetColor(color);
}

void ExtendedZellButton::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (_background) _background->SetSprite(std::move(sprite));
}

// Centre and half-size of the text: the centre is the middle of the label's rectangle, the extents
// are half its preferred size. A label area with x -50 and width 100 holding text 80 by 20 gives
// centre x 0 and extents 40 and 10.
Bounds ExtendedZellButton::GetTextBounds() {
    engine::Label* label = _labelText.Get();
    if (!label) return {};
    const engine::Vector2 size = label->GetPreferredValues();
    const engine::RectTransform* rect = label->rectTransform();
    const engine::Rect area = rect ? rect->rect() : engine::Rect{};
    return {{area.x + area.width / 2, area.y + area.height / 2, 0}, {size.x / 2, size.y / 2, 0}};
}

void ExtendedZellButton::SetSize(engine::Vector2 size) {
    Init();
    if (_rectTransform) _rectTransform->SetSizeDelta(size);
}

void ExtendedZellButton::SetWidth(float value) {
    Init();
    // The size delta equals the width only while the anchors coincide horizontally; with stretched
    // anchors it is added to the anchored span. ApplyWidth takes the anchors into account.
    if (_rectTransform) _rectTransform->SetSizeDelta({value, _rectTransform->sizeDelta().y});
}

void ExtendedZellButton::SetHeight(float value) {
    Init();
    if (_rectTransform) _rectTransform->SetSizeDelta({_rectTransform->sizeDelta().x, value});
}

void ExtendedZellButton::ApplyWidth(float width) {
    Init();
    // Looked up again while missing: a layout element may be added after the first use.
    if (!_layoutElement) _layoutElement = GetComponent<engine::LayoutElement>();
    if (engine::LayoutElement* layout = _layoutElement.Get()) {
        // Minimum and preferred width are set together so that a layout group does not shrink the
        // button below the requested width.
        layout->SetMinWidth(width);
        layout->SetPreferredWidth(width);
    } else if (_rectTransform) {
        _rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

void ExtendedZellButton::SetWidthByText(float borderTextPadding) {
    if (!_labelText) throw base::InvalidOperationException("the button has no label to measure");
    // The extents are half-sizes, hence the doubling: text 80 wide with a padding of 24 gives 104.
    // The padding is the total for both sides.
    ApplyWidth(GetTextBounds().extents.x * 2 + borderTextPadding);
}

// Fits the button to its text up to a limit. With text 80 wide, a padding of 24 and a limit of 90,
// the needed 104 is too much, so the button gets 90, the label 90 - 24 = 66, and auto sizing fits
// the text into it.
void ExtendedZellButton::SetWidthByTextConstrain(float borderTextPadding, float maxWidth) {
    engine::Label* label = _labelText.Get();
    if (!label) throw base::InvalidOperationException("the button has no label to measure");
    const float needed = GetTextBounds().extents.x * 2 + borderTextPadding;
    const bool constrained = maxWidth < needed;
    // Set in both cases, so a shorter title on a reused button turns auto sizing off again.
    label->SetEnableAutoSizing(constrained);
    ApplyWidth(constrained ? maxWidth : needed);
    // After the button's own width: a label that stretches with the button then keeps the
    // width it is given.
    if (constrained)
        if (engine::RectTransform* labelRect = label->rectTransform())
            labelRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, maxWidth - borderTextPadding);
}

// Switches the background's and the label's objects instead of calling SetActive on the button.
// Showing also makes the button interactable, whatever it was before, so a disabled state has to
// be set again afterwards.
void ExtendedZellButton::SetVisible(bool isVisible) {
    engine::Button* button = Button();
    // Without a button component nothing changes, not even the background or the label.
    if (!button) return;
    button->SetInteractable(isVisible);
    if (_background) _background->gameObject()->SetActive(isVisible);
    if (_labelText) _labelText->gameObject()->SetActive(isVisible);
}

}  // namespace game
