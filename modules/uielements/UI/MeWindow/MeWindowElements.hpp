/*
 * Declares how one element of the window's column is split into settings from the host, a model
 * with its run-time state, and a tile that draws it. A tile shares ownership of its model, while
 * the model points back through engine::Ref and so does not own the tile. The groups controller
 * also shares ownership of the models in its lists, but each model holds only a raw pointer to the
 * controller, which therefore has to outlive its use by them. A tile needs Initialize before its
 * other methods have settings to work with.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"
#include "modules/uielements/UI/Content/AbstractWindowContent.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace uielements {

// Declared ahead because the settings name the tile and the model in their template and callback
// types before either is defined.
class MeWindowControl;
class MeWindowElementModel;
class MeWindowGroupsController;

// The content's left and right padding when an element overrides the window's.
struct MeWindowElementContentPaddingSettings {
    bool OverridePadding = false;
    float PhoneValue = 0;
    float TabletPortraitValue = 0;
    float TabletLandscapeValue = 0;
};

// One element of the Me window as the host describes it. Settings are compared by identity.
class MeWindowElementSettingsBase {
public:
    virtual ~MeWindowElementSettingsBase() = default;

    ElementTemplate<MeWindowControl> ControlTemplate;
    // The height given to the tile at initialization. A spacer or line keeps it, while the button
    // tiles replace it with one measured from their texts.
    float Height = 0;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color SpriteBackColor = engine::Color::White();
    std::string LocalizationKeyTitle;
    // An empty key hides the subtitle, and the big tile then leaves it and its gap out of the
    // height.
    std::string LocalizationKeySubtitile;
    // Values below 1 mean the element belongs to no group and is drawn as a card of its own.
    std::int32_t GroupId = 0;
    // Lower values stand higher in the group. Among equal values the one added last comes first.
    std::int32_t GroupOrder = 0;
    // Runs on a press before the model's PressActionInner; it may be left empty.
    std::function<void(MeWindowElementModel&)> PressActionDefault;
    std::function<void(MeWindowElementModel&)> PressActionContentBack;
    // Asked on every layout pass, and twice per pass by the big tile, so it should be cheap and
    // have no side effects. If empty, layout leaves the visibility alone.
    std::function<bool(MeWindowElementModel&)> GetControlAvailabilityFunc;
    // If empty, the element never asks for content and its tile works as a plain button.
    std::function<ElementTemplate<AbstractWindowContent>(MeWindowElementModel&)> GetContentTemplateFunc;
    std::string LocalizationKeyContentTitle;
    bool ShowContentHeaderSeparator = true;
    std::optional<MeWindowElementContentPaddingSettings> CustomContentPadding;
    std::any ContentSettings;
};
using MeWindowElementSettingsPtr = std::shared_ptr<MeWindowElementSettingsBase>;

struct MeWindowElementsSettings {
    MeWindowElementSettingsPtr DefaultElement;
    std::vector<MeWindowElementSettingsPtr> ElementsList;
};

// Kept for hosts that describe groups on their own; the window groups by the settings' fields.
struct MeWindowElementGroup {
    std::int32_t GroupId = 0;
    std::int32_t OrderInGroup = 0;
};

// What the window keeps per element: its tile, its content once made, and the content's animations.
class MeWindowElementModel {
public:
    using PressAction = std::function<void(MeWindowElementModel&)>;

    MeWindowElementModel(MeWindowElementSettingsPtr settings, MeWindowGroupsController* groupsController,
                         PressAction pressActionInner)
        : Settings(std::move(settings)),
          PressActionInner(std::move(pressActionInner)),
          GroupsController(groupsController) {}

    MeWindowElementSettingsPtr Settings;
    PressAction PressActionInner;
    // While this is empty the groups controller treats the element as hidden.
    engine::Ref<MeWindowControl> SpawnedControl;
    engine::Ref<AbstractWindowContent> SpawnedContent;
    // Not owned and may be null; a default tile is then drawn as a card with all corners rounded.
    MeWindowGroupsController* GroupsController = nullptr;
    // Components on the content's object; read through the interfaces below.
    engine::Ref<engine::Component> ShowAnimation;
    // Stays empty when the content has no hide animation, and hiding then happens at once.
    engine::Ref<engine::Component> HideAnimation;

    // Content is made on demand and not again while the reference still leads to it. Once that
    // content is gone, the answer turns true again.
    bool ShouldSpawnContent() const { return !SpawnedContent && Settings && Settings->GetContentTemplateFunc; }
    void InitAnimations();
    void ShowContentWithAnimation(ui::Action onFinish);
    void HideContentWithAnimation(ui::Action onFinish);
};
using MeWindowElementModelPtr = std::shared_ptr<MeWindowElementModel>;

// The tile base: one element's control in the window's column.
class MeWindowControl : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    // Shared ownership, so the model lives at least as long as the tile holds it.
    MeWindowElementModelPtr Model;
    // Starts false whatever the object's active state, so a new tile does not count in its group
    // until ShowLogic has run.
    bool IsShown = false;

    engine::RectTransform* Rect() const { return _rectTransform.Get(); }
    void Initialize(MeWindowElementModelPtr model);

    virtual void OnInitialize() = 0;
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    // Overrides should call the base version before anything that looks at the group, since it
    // sets IsShown.
    virtual void ShowLogic();
    virtual void HideLogic();
    virtual void Select() {}
    virtual void Deselect() {}
    virtual void UpdateLayout();
    // Second layout stage, for work that depends on the visibility the other tiles settled in
    // UpdateLayout.
    virtual void PostUpdateLayout() {}
    virtual void OnThemeChanged() {}
    virtual void ConfigureHeight();

    // The theme colour of the key, alpha included; an unknown key keeps the graphic's colour.
    static void SetColor(engine::Graphic* graphic, UiElementsThemeColorKey key);

protected:
    static void SetHeight(engine::RectTransform* rect, float height);
    // The localized field shows `key`, or hides when it is empty.
    static void ConfigureLocalizedText(localization::LocalizedLabelTextField* field, const std::string& key);
    static float PreferredHeight(engine::Label* label);
};

// A tile that can be pressed and selected. The groups controller also goes by this type: in a
// group, any control not derived from it is taken for a separator line and is shown or hidden by
// the controller.
class MeWindowControlButton : public MeWindowControl {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Label> _titleTextLabel;
    bool Selected = false;

    void Subscribe() override;
    void Unsubscribe() override;
    void Select() override;
    void Deselect() override;
    void OnThemeChanged() override;
    virtual void SetSelectedColors();
    virtual void SetDeselectedColors();
    virtual void OnButtonClick();

private:
    // The connected handler captures this, so the connection must not outlive the tile.
    base::ScopedConnection click_;
};

// Icon on a coloured square, title, chevron on phones, rounded as its group needs.
class MeWindowControlDefaultButton : public MeWindowControlButton {
public:
    engine::Ref<localization::LocalizedLabelTextField> _titleText;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _iconBack;
    // Serves both ends of a group; the last tile draws it mirrored.
    std::shared_ptr<engine::Sprite> _firstElementSprite;
    std::shared_ptr<engine::Sprite> _middleElementSprite;
    std::shared_ptr<engine::Sprite> _oneElementSprite;
    engine::Ref<engine::GameObject> _chevron;
    // Added once for top and bottom together, so 22 leaves 11 on each side of a centred title.
    float _paddingVertical = 22;
    float _minButtonHeight = 44;

    void OnInitialize() override;
    void ShowLogic() override;
    void UpdateLayout() override;
    void PostUpdateLayout() override;
    virtual void ConfigureText();
    virtual void ConfigureIcon();
    virtual void ConfigureIconBackColor();
    virtual void ConfigureGroupBackground();
    virtual void ConfigureChevron();
    virtual void ConfigureButtonHeightFromTextSize();
    void SetRoundedAsFirst();
    void SetRoundedAsMiddle();
    void SetRoundedAsLast();
    void SetRoundedAsOne();
};

// Icon, title and an optional subtitle.
class MeWindowControlBigButton : public MeWindowControlButton {
public:
    engine::Ref<engine::RectTransform> _textContainer;
    engine::Ref<localization::LocalizedLabelTextField> _titleText;
    engine::Ref<localization::LocalizedLabelTextField> _subtitleText;
    engine::Ref<engine::Label> _subtitleTextLabel;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _chevron;
    float _paddingVertical = 32;
    float _spaceBetweenTexts = 8;
    float _minButtonHeight = 82;
    // Smaller than on phones because tablets hide the chevron that the text would otherwise have
    // to clear.
    float _textContainerRightTablet = 16;
    float _textContainerRightPhone = 52;
    engine::Ref<engine::Label> _badgeText;
    engine::Ref<engine::GameObject> _badge;

    void OnInitialize() override;
    void ShowLogic() override;
    void UpdateLayout() override;
    // Repeats the whole first stage, so both the availability and the text heights are worked out
    // a second time.
    void PostUpdateLayout() override { UpdateLayout(); }
    virtual void ConfigureTitleText();
    virtual void ConfigureSubtitleText();
    virtual void ConfigureButtonHeightFromTextSize();
    virtual void ConfigureIcon();
    virtual void ConfigureChevron();
    void ConfigureTextWidth();
};

// A spacer of the element's height; inside a group it is a separator line.
class MeWindowControlEmptySpace : public MeWindowControl {
public:
    // The settings' height replaces the template's own, 16 for a space and 1 for a line.
    void OnInitialize() override { ConfigureHeight(); }
};

// Consecutive tiles of one group drawn as one card.
class MeWindowGroupsController {
public:
    void Add(const MeWindowElementModelPtr& model);
    void Remove(const MeWindowElementModelPtr& model);
    // The list is null whenever the result is false. A true result says that the group's list
    // exists, not that this model is in it.
    bool HasGroup(const MeWindowElementModel& model, const std::vector<MeWindowElementModelPtr>*& list) const;
    bool IsOneVisibleElementInGroup(const MeWindowElementModel& model) const;
    bool IsFirstVisibleElement(const MeWindowElementModel& model) const;
    bool IsLastVisibleElement(const MeWindowElementModel& model) const;
    static bool IsLastVisibleElement(const std::vector<MeWindowElementModelPtr>& elements, std::size_t index);
    void UpdateGroupLineVisibility(const MeWindowElementModel& model);

private:
    static bool Shown(const MeWindowElementModel& model);
    // Lists by GroupId, each sorted by GroupOrder. They keep their models alive until Remove is
    // called.
    std::map<std::int32_t, std::vector<MeWindowElementModelPtr>> _groups;
};

}  // namespace uielements
