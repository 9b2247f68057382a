/*
 * Declares the tab button, the template record and the controller that runs the strip. The
 * controller picks a template by tab type, keeps references to the created buttons and drives them
 * through their virtual methods, while a button handles its own colours, geometry and click
 * connection. The active tab is recorded twice, as a state in the button and as a reference in the
 * controller, so both have to change together.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"

namespace uielements {

// The type is the key that links templates, buttons and click reports; its number is what the
// missing template error prints.
enum class TabBarButtonType : std::int32_t {
    Empty = 0,
    Main = 1,
    DailyChallenge = 2,
    Statistic = 3,
    CustomButton1 = 4,
    CustomButton2 = 5,
    CustomButton3 = 6,
    Meta = 7,
    Me = 8,
    CustomButton4 = 9,
    CustomButton5 = 10,
    CustomButton6 = 11,
    CustomButton7 = 12,
    CustomButton8 = 13,
    CustomButton9 = 14,
    CustomButton10 = 15,
};

// One tab: an icon and a localized label, tinted by whether it is the active tab.
class TabBarButton : public engine::UIBehaviour {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    engine::Ref<localization::LocalizedLabelTextField> _textField;
    // Kept free on both sides of the content, so it counts twice; like the gap below, it is used
    // only by the tablet layout.
    float _minPadding = 8;
    float _spaceBetweenIconAndText = 8;
    TabBarButtonType Type = TabBarButtonType::Empty;
    engine::Ref<engine::Label> Text;
    UiElementsThemeColorKey _enabledColorKey = UiElementsThemeColorKey::tab_bar_enable;
    UiElementsThemeColorKey _disabledColorKey = UiElementsThemeColorKey::tab_bar_disable;

    virtual bool State() const { return _state; }
    virtual void SetState(bool state);
    virtual engine::RectTransform* RectTransform();
    virtual void Initialize();
    virtual void OnSubscribe(std::function<void(TabBarButtonType)> onClick);
    virtual void OnUnsubscribe();
    virtual void SetWidth(float width);
    virtual void UpdateLayoutForTablet();
    virtual void SetCommonLayoutParameters();
    virtual void SetXPosition(float x);

private:
    void StartTextField();

    engine::Ref<engine::RectTransform> _rectTransform;
    bool _state = false;
    base::ScopedConnection click_;
};

// A template of a tab for one type.
struct TabBarButtonTemplate {
    TabBarButtonType Type = TabBarButtonType::Empty;
    std::string Template;  // the registered builder's name
};

// The strip of tab buttons of the main screens: equal widths on phones, centred buttons of
// bounded width on tablets; clicks reported by tab type.
class TabBarController : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _contentParent;
    engine::Ref<engine::RectTransform> _buttonsParent;
    // The device kind chooses between this list and the tablet one; a type has to be in the chosen
    // list before a tab can be created for it.
    std::vector<TabBarButtonTemplate> _buttonsTemplatesPhone;
    std::vector<TabBarButtonTemplate> _buttonsTemplatesTablet;
    float _heightPhones = 56;
    float _heightTablets = 50;
    // An upper bound: 4 tabs keep this width from a strip of 800 upwards and share the strip
    // equally below that.
    float _tabletMaxButtonWidth = 200;

    virtual void SetButtons(const std::vector<TabBarButtonType>& buttons, TabBarButtonType activeButton);
    virtual void Subscribe(std::function<void(TabBarButtonType)> onClick, std::function<void()> onPlaySound);
    virtual void Unsubscribe();
    virtual void Show();
    virtual void Hide();
    virtual void OnButtonClick(TabBarButtonType type);
    float GetPreferredHeight() const;

    // The created buttons in bar order (empty before the list exists).
    std::vector<TabBarButton*> Buttons() const;
    // Null when no tab is active, for example after SetButtons was given an active type that the
    // bar does not hold.
    TabBarButton* ActualButton() const { return _actualButton.Get(); }
    bool IsSubscribed() const noexcept { return _isSubscribed; }
    void UpdateLayout();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;

private:
    void CreateButtons(const std::vector<TabBarButtonType>& buttons, TabBarButtonType activeButton);
    void SwitchActive(TabBarButton* button);

    // Unset until Awake or SetButtons, whichever runs first. Entries can be empty references, so
    // loops over it check each one.
    std::optional<std::vector<engine::Ref<TabBarButton>>> _buttons;
    engine::Ref<TabBarButton> _actualButton;
    std::function<void(TabBarButtonType)> _onClick;
    std::function<void()> _onPlaySound;
    bool _isSubscribed = false;
    bool _destroying = false;
    // Separate from _isSubscribed because the localization controller can be absent when Subscribe
    // runs; _languageToken is meaningful only while this is true.
    bool _languageSubscribed = false;
    base::EventToken _languageToken;
};

}  // namespace uielements
