/*
 * Builds and runs a strip of tab buttons: it instantiates one button per requested type from phone
 * or tablet templates, lights the active one, lays them out and reports clicks by type. SetButtons
 * creates the tabs, Subscribe connects the buttons that exist at that moment, and Show starts
 * their labels and lays out the strip, so that is the order to call them in. A click goes from the
 * button to OnButtonClick, which moves the active state and then calls the owner's callback. Show,
 * a change of dimensions and a change of language all end in UpdateLayout, where tabs are sized
 * and positioned.
 */
#include "modules/uielements/UI/TabBar/TabBar.hpp"

#include <algorithm>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

// ---- button -----------------------------------------------------------------------------------

void TabBarButton::SetState(bool state) {
    _state = state;
    engine::Color color;
    const auto key = state ? _enabledColorKey : _disabledColorKey;
    // A key the theme cannot resolve gives Color::Clear(), so the graphics do not keep the colour
    // of the previous state.
    if (!themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) color = engine::Color::Clear();
    for (const auto& graphic : _graphics)
        if (graphic) graphic->SetColor(color);
}

engine::RectTransform* TabBarButton::RectTransform() {
    if (!_rectTransform) _rectTransform = engine::RectTransform::Of(transform());
    return _rectTransform.Get();
}

// Looks up the localized text component if it is not set yet, then starts it on each call. The
// tablet layout relies on this running before it measures the label.
void TabBarButton::StartTextField() {
    if (!_textField && Text) _textField = Text->GetComponent<localization::LocalizedLabelTextField>();
    if (_textField) _textField->Start();
}

void TabBarButton::Initialize() { StartTextField(); }

void TabBarButton::OnSubscribe(std::function<void(TabBarButtonType)> onClick) {
    if (!_button) return;
    click_ = _button->onClick.Connect([this, onClick = std::move(onClick)] {
        if (onClick) onClick(Type);
    });
}

void TabBarButton::OnUnsubscribe() { click_.Disconnect(); }

void TabBarButton::SetWidth(float width) {
    if (auto* rect = RectTransform()) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

// Pins the tab to the parent's left edge and stretches it over the full height. The left anchor
// and left pivot make the x given to SetXPosition a distance from that edge, so UpdateLayout calls
// this first.
void TabBarButton::SetCommonLayoutParameters() {
    engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetOffsetMin({rect->offsetMin().x, 0});
    rect->SetOffsetMax({rect->offsetMax().x, 0});
}

void TabBarButton::SetXPosition(float x) {
    if (auto* rect = RectTransform()) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

// Centres icon and label as one group. A 200 wide button with a 24 wide icon, a gap of 8 and a 100
// wide label has a content of 132 and so an inset of 34: the icon starts at 34, the label runs
// from 66 to 166.
void TabBarButton::UpdateLayoutForTablet() {
    StartTextField();
    engine::RectTransform* rect = RectTransform();
    if (!rect || !Text) return;
    const float buttonWidth = rect->rect().width;
    const float available = buttonWidth - 2 * _minPadding;
    float labelWidth = Text->preferredWidth();
    const float iconWidth = _icon ? _icon->rectTransform()->rect().width : 0;
    const float content = labelWidth + iconWidth + _spaceBetweenIconAndText;
    // Only the label gives way when space is short: a 120 wide button with padding 8 has 104
    // available, so an icon of 24 and a gap of 8 leave it 72.
    if (available < content) labelWidth = available - iconWidth - _spaceBetweenIconAndText;
    // The inset keeps the unnarrowed content, so a long label starts the icon nearer the edge.
    const float inset = (buttonWidth - content) / 2;
    if (_icon)
        _icon->rectTransform()->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, inset, iconWidth);
    Text->rectTransform()->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left,
                                                         inset + iconWidth + _spaceBetweenIconAndText, labelWidth);
}

// ---- bar --------------------------------------------------------------------------------------

void TabBarController::Awake() {
    if (!_buttons) _buttons.emplace();
}

// The flag is set first so that a dimension change during teardown finds UpdateLayout doing
// nothing. The language handler captures this, so it is removed here if Unsubscribe has not done
// so.
void TabBarController::OnDestroy() {
    _destroying = true;
    if (_languageSubscribed) {
        if (auto* localization = localization::LocalizationControllerBase::Instance())
            localization->OnLanguageChange.Remove(_languageToken);
        _languageSubscribed = false;
    }
}

// Returns a snapshot without the empty references, so callers need no null check per entry; it can
// be shorter than _buttons.
std::vector<TabBarButton*> TabBarController::Buttons() const {
    std::vector<TabBarButton*> buttons;
    if (_buttons)
        for (const auto& button : *_buttons)
            if (button) buttons.push_back(button.Get());
    return buttons;
}

float TabBarController::GetPreferredHeight() const {
    return core::ScreenUtils::IsTablet() ? _heightTablets : _heightPhones;
}

void TabBarController::SwitchActive(TabBarButton* button) {
    if (_actualButton) _actualButton->SetState(false);
    _actualButton = button;
    if (button) button->SetState(true);
}

// Rebuilds the bar only when the number of tabs differs. A rebuild neither connects clicks nor
// lays out the new tabs, and Subscribe ignores a bar that is already subscribed, so put
// Unsubscribe before a rebuild and Subscribe after it.
void TabBarController::SetButtons(const std::vector<TabBarButtonType>& buttons, TabBarButtonType activeButton) {
    if (!_buttons) _buttons.emplace();
    if (buttons.size() != _buttons->size()) {
        // A type without a template fails before the bar loses the buttons it has.
        const auto& templates = core::ScreenUtils::IsTablet() ? _buttonsTemplatesTablet : _buttonsTemplatesPhone;
        for (TabBarButtonType type : buttons)
            if (std::none_of(templates.begin(), templates.end(),
                             [type](const TabBarButtonTemplate& entry) { return entry.Type == type; }))
                throw base::ArgumentException(
                    "the tab bar has no template for tab type " + std::to_string(static_cast<int>(type)), "buttons");
        for (const auto& button : *_buttons)
            if (button) engine::DestroyImmediate(button->gameObject());
        _buttons->clear();
        _actualButton = nullptr;
        CreateButtons(buttons, activeButton);
        return;
    }
    // Same count: the buttons stay (their types are not compared), only the active one changes.
    if (_actualButton) _actualButton->SetState(false);
    // Stays empty if no button has the requested type; if several have it, all are lit and the
    // last one is kept.
    _actualButton = nullptr;
    for (const auto& button : *_buttons) {
        if (!button) continue;
        const bool active = button->Type == activeButton;
        button->SetState(active);
        if (active) _actualButton = button;
    }
}

// SetButtons has already checked the types against the same template list. A template without a
// TabBarButton shows up only here, after the old tabs are gone; tabs created before it stay in the
// bar.
void TabBarController::CreateButtons(const std::vector<TabBarButtonType>& buttons, TabBarButtonType activeButton) {
    const auto& templates = core::ScreenUtils::IsTablet() ? _buttonsTemplatesTablet : _buttonsTemplatesPhone;
    std::size_t sibling = 1;
    for (TabBarButtonType type : buttons) {
        auto found = std::find_if(templates.begin(), templates.end(),
                                  [type](const TabBarButtonTemplate& entry) { return entry.Type == type; });
        if (found == templates.end())
            throw base::ArgumentException(
                "the tab bar has no template for tab type " + std::to_string(static_cast<int>(type)), "buttons");
        engine::GameObject* object = engine::Resources::Instantiate(
            found->Template, _buttonsParent ? _buttonsParent->gameObject() : gameObject());
        auto* button = object->GetComponent<TabBarButton>();
        if (!button) {
            engine::DestroyImmediate(object);
            throw base::InvalidOperationException("the tab template " + found->Template + " has no tab button");
        }
        // The type comes from the instantiated component, not from the template entry, so the two
        // must agree for the right tab to light up.
        const bool active = button->Type == activeButton;
        button->SetState(active);
        if (active) _actualButton = button;
        object->SetSiblingIndex(sibling++);
        _buttons->push_back(button);
    }
}

void TabBarController::Subscribe(std::function<void(TabBarButtonType)> onClick, std::function<void()> onPlaySound) {
    if (_isSubscribed) return;
    _isSubscribed = true;
    if (!_buttons) return;
    _onClick = std::move(onClick);
    _onPlaySound = std::move(onPlaySound);
    for (const auto& button : *_buttons)
        if (button) button->OnSubscribe([this](TabBarButtonType type) { OnButtonClick(type); });
    if (auto* localization = localization::LocalizationControllerBase::Instance()) {
        _languageToken = localization->OnLanguageChange.Add([this] { UpdateLayout(); });
        _languageSubscribed = true;
    }
}

void TabBarController::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    _onClick = nullptr;
    _onPlaySound = nullptr;
    if (!_buttons) return;
    for (const auto& button : *_buttons)
        if (button) button->OnUnsubscribe();
    if (_languageSubscribed) {
        if (auto* localization = localization::LocalizationControllerBase::Instance())
            localization->OnLanguageChange.Remove(_languageToken);
        _languageSubscribed = false;
    }
}

// The order matters: the strip gets its height and becomes active, the labels are started, and
// only then does UpdateLayout measure them.
void TabBarController::Show() {
    if (_contentParent) {
        _contentParent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, GetPreferredHeight());
        _contentParent->gameObject()->SetActive(true);
    }
    for (TabBarButton* button : Buttons()) button->Initialize();
    UpdateLayout();
}

void TabBarController::Hide() {
    if (_contentParent) _contentParent->gameObject()->SetActive(false);
}

// The owner's callback comes last, so ActualButton() already returns the clicked tab when the
// owner asks. A type without a button leaves no tab active but is still reported; among duplicates
// the first in bar order is lit.
void TabBarController::OnButtonClick(TabBarButtonType type) {
    // A click on the active tab makes no sound but is still reported.
    if ((!_actualButton || _actualButton->Type != type) && _onPlaySound) _onPlaySound();
    TabBarButton* found = nullptr;
    for (TabBarButton* button : Buttons())
        if (button->Type == type) {
            found = button;
            break;
        }
    if (_actualButton) _actualButton->SetState(false);
    _actualButton = nullptr;
    if (found) SwitchActive(found);
    if (_onClick) _onClick(type);
}

void TabBarController::OnRectTransformDimensionsChange() { UpdateLayout(); }

void TabBarController::UpdateLayout() {
    const std::vector<TabBarButton*> buttons = Buttons();
    if (_destroying || buttons.empty() || !_buttonsParent) return;
    const float width = _buttonsParent->rect().width;
    if (width < 0.01f) return;  // not laid out yet; also keeps the divisions below sound
    const float n = static_cast<float>(buttons.size());
    if (!core::ScreenUtils::IsTablet()) {
        const float each = width / n;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->SetWidth(each);
            buttons[i]->SetCommonLayoutParameters();
            buttons[i]->SetXPosition(each * static_cast<float>(i));
        }
        // One font size for all labels: the smallest the automatic sizing picks.
        float smallest = std::numeric_limits<float>::max();
        // Automatic sizing is switched back on because the previous pass turned it off, and the
        // mesh is updated at once so that currentFontSize reflects the new width. Sizes of 14, 11
        // and 13 make 11 the common one.
        for (TabBarButton* button : buttons) {
            if (!button->Text) continue;
            button->Text->SetEnableAutoSizing(true);
            button->Text->ForceMeshUpdate();
            smallest = std::min(smallest, button->Text->currentFontSize());
        }
        for (TabBarButton* button : buttons) {
            if (!button->Text) continue;
            button->Text->SetEnableAutoSizing(false);
            button->Text->SetFontSize(smallest);
        }
        return;
    }
    float each = _tabletMaxButtonWidth;
    // Centres the row: 3 tabs of 200 in a 1000 wide strip start at x 200. A 500 wide strip cannot
    // hold the 600 they need, so each shrinks to about 166.7 and the row starts at 0.
    float x = (width - _tabletMaxButtonWidth * n) / 2;
    if (width < _tabletMaxButtonWidth * n) {
        each = width / n;
        x = 0;
    }
    for (TabBarButton* button : buttons) {
        button->SetWidth(each);
        button->SetCommonLayoutParameters();
        button->SetXPosition(x);
        button->UpdateLayoutForTablet();
        x += each;
    }
}

}  // namespace uielements
