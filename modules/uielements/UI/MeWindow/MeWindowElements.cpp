/*
 * Drives the window's tiles and the content behind them: visibility, heights, theme colours,
 * presses and the rounded look of grouped tiles. A tile gets its model through Initialize, is
 * switched by ShowLogic and HideLogic, and is refreshed in two stages, UpdateLayout and then
 * PostUpdateLayout. IsShown is the shared state: the tiles write it, and the groups controller
 * reads it through each model's SpawnedControl to choose corners and separator lines. Content is
 * shown or hidden through its animation component when it has one, and at once otherwise.
 */
#include "modules/uielements/UI/MeWindow/MeWindowElements.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

// ---- model -------------------------------------------------------------------------------------

void MeWindowElementModel::InitAnimations() {
    // Call this once SpawnedContent is set. The interfaces are cast to Component because that is
    // what the model's references hold. Content without an animation component yields null, and
    // the show and hide methods then take their immediate path.
    AbstractWindowContent* content = SpawnedContent.Get();
    if (!content) return;
    ShowAnimation = dynamic_cast<engine::Component*>(content->GetComponent<ui::IShowAnimation>());
    HideAnimation = dynamic_cast<engine::Component*>(content->GetComponent<ui::IHideAnimation>());
}

// Without content this returns early and onFinish does not run; HideContentWithAnimation does run
// it in that case.
void MeWindowElementModel::ShowContentWithAnimation(ui::Action onFinish) {
    AbstractWindowContent* content = SpawnedContent.Get();
    if (!content) return;
    // The animation may call back after the content is gone, so the callback tests this reference
    // instead of keeping the raw pointer.
    engine::Ref<AbstractWindowContent> weak = content;
    if (auto* animation = dynamic_cast<ui::IShowAnimation*>(ShowAnimation.Get())) {
        animation->PlayShow(
            [weak] {
                if (weak) weak->ShowLogic();
            },
            [onFinish = std::move(onFinish)] {
                if (onFinish) onFinish();
            });
        // onFinish has been moved into the callback by now, and the animation decides when
        // ShowLogic runs. Falling through would show the content at once and find onFinish already
        // given away.
        return;
    }
    content->ShowLogic();
    if (onFinish) onFinish();
}

// Nothing to hide counts as already hidden, so onFinish still runs and a caller that chains its
// next step to it goes on.
void MeWindowElementModel::HideContentWithAnimation(ui::Action onFinish) {
    AbstractWindowContent* content = SpawnedContent.Get();
    if (!content) {
        if (onFinish) onFinish();
        return;
    }
    engine::Ref<AbstractWindowContent> weak = content;
    if (auto* animation = dynamic_cast<ui::IHideAnimation*>(HideAnimation.Get())) {
        animation->PlayHide(
            [weak] {
                if (weak) weak->HideLogic();
            },
            [onFinish = std::move(onFinish)] {
                if (onFinish) onFinish();
            });
        return;
    }
    content->HideLogic();
    if (onFinish) onFinish();
}

// ---- tile base ---------------------------------------------------------------------------------

void MeWindowControl::Initialize(MeWindowElementModelPtr model) {
    // Model has to be stored first, because the OnInitialize overrides read their texts, sprites
    // and height from Model->Settings.
    Model = std::move(model);
    OnInitialize();
}

// Object state and IsShown change together here and in HideLogic. Activating the object directly
// would leave the group checks with a stale answer.
void MeWindowControl::ShowLogic() {
    gameObject()->SetActive(true);
    IsShown = true;
}

void MeWindowControl::HideLogic() {
    gameObject()->SetActive(false);
    IsShown = false;
}

void MeWindowControl::UpdateLayout() {
    // An element without an availability function keeps whatever visibility it has.
    if (!Model || !Model->Settings || !Model->Settings->GetControlAvailabilityFunc) return;
    const bool available = Model->Settings->GetControlAvailabilityFunc(*Model);
    // Acts on a change only. ShowLogic of the button tiles also repaints them with the deselected
    // colours, so calling it on every layout pass would wipe the look of a selected tile.
    if (available && !IsShown) ShowLogic();
    else if (!available && IsShown) HideLogic();
}

void MeWindowControl::SetHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void MeWindowControl::ConfigureHeight() {
    if (Model && Model->Settings) SetHeight(Rect(), Model->Settings->Height);
}

void MeWindowControl::SetColor(engine::Graphic* graphic, UiElementsThemeColorKey key) {
    if (!graphic) return;
    themes::Color color;
    if (themes::ThemeManager::GetColorStatic(key, color)) graphic->SetColor(color);
}

void MeWindowControl::ConfigureLocalizedText(localization::LocalizedLabelTextField* field, const std::string& key) {
    if (!field) return;
    // An empty key switches off the field's whole object. The big button relies on this: it reads
    // the subtitle's active flag to leave the subtitle out of its height.
    field->gameObject()->SetActive(!key.empty());
    if (key.empty()) return;
    field->Start();
    field->SetKeyProperty(key);
}

// The text is measured at the label's current width, so the width must be settled before the
// height is asked for. A missing label counts as 0.
float MeWindowControl::PreferredHeight(engine::Label* label) {
    if (!label) return 0;
    return label->GetPreferredValues(label->rectTransform()->rect().width, 0).y;
}

// ---- button tiles ------------------------------------------------------------------------------

void MeWindowControlButton::Subscribe() {
    if (!_button) return;
    // The handler captures this, so its connection is kept in click_, where Unsubscribe can end
    // it.
    click_ = _button->onClick.Connect([this] { OnButtonClick(); });
}

void MeWindowControlButton::Unsubscribe() { click_.Disconnect(); }

void MeWindowControlButton::Select() {
    // The flag is stored besides the colours so that OnThemeChanged knows which pair to paint
    // again.
    Selected = true;
    SetSelectedColors();
}

void MeWindowControlButton::Deselect() {
    Selected = false;
    SetDeselectedColors();
}

void MeWindowControlButton::OnThemeChanged() {
    if (Selected) SetSelectedColors();
    else SetDeselectedColors();
}

// Background and title depend on the selection, so the control paints them. The tile builders give
// these two no Themed colour of their own, while the big button's subtitle has one and is left
// alone here.
void MeWindowControlButton::SetSelectedColors() {
    SetColor(_backgroundImage.Get(), UiElementsThemeColorKey::me_window_tablet_selected_color);
    SetColor(_titleTextLabel.Get(), UiElementsThemeColorKey::me_window_title_text_selected);
}

void MeWindowControlButton::SetDeselectedColors() {
    SetColor(_backgroundImage.Get(), UiElementsThemeColorKey::me_window_button_background);
    SetColor(_titleTextLabel.Get(), UiElementsThemeColorKey::me_window_title_text);
}

void MeWindowControlButton::OnButtonClick() {
    // The model may go while the host reacts (a re-open that drops the element).
    MeWindowElementModelPtr model = Model;
    if (!model) return;
    // The host's action comes first and the window's own second. Both use the local pointer, since
    // Model may have been replaced in between. An element without a host action still reaches
    // PressActionInner.
    if (model->Settings && model->Settings->PressActionDefault) model->Settings->PressActionDefault(*model);
    if (model->PressActionInner) model->PressActionInner(*model);
}

// ---- default button ----------------------------------------------------------------------------

void MeWindowControlDefaultButton::OnInitialize() {
    // The settings' height is only a start for this tile: ShowLogic and UpdateLayout replace it
    // with one worked out from the title.
    ConfigureHeight();
    ConfigureText();
    ConfigureIcon();
    ConfigureIconBackColor();
    ConfigureChevron();
}

void MeWindowControlDefaultButton::ShowLogic() {
    // The base has to run first because it sets IsShown, which the group checks count. Otherwise a
    // lone tile of a group would find 0 visible elements instead of 1, be neither first nor last,
    // and be drawn as a middle piece.
    MeWindowControl::ShowLogic();
    SetDeselectedColors();
    ConfigureGroupBackground();
    ConfigureButtonHeightFromTextSize();
}

void MeWindowControlDefaultButton::UpdateLayout() {
    // Availability is settled first, since the group's separator lines are chosen from the tiles'
    // IsShown.
    MeWindowControl::UpdateLayout();
    if (Model && Model->GroupsController) Model->GroupsController->UpdateGroupLineVisibility(*Model);
    ConfigureButtonHeightFromTextSize();
}

// The corners depend on the neighbours' visibility, which their own UpdateLayout may still change,
// so they are chosen again in this later stage.
void MeWindowControlDefaultButton::PostUpdateLayout() { ConfigureGroupBackground(); }

void MeWindowControlDefaultButton::ConfigureText() {
    if (Model && Model->Settings) ConfigureLocalizedText(_titleText.Get(), Model->Settings->LocalizationKeyTitle);
}

void MeWindowControlDefaultButton::ConfigureIcon() {
    if (_icon && Model && Model->Settings) _icon->SetSprite(Model->Settings->Sprite);
}

void MeWindowControlDefaultButton::ConfigureIconBackColor() {
    if (_iconBack && Model && Model->Settings) _iconBack->SetColor(Model->Settings->SpriteBackColor);
}

void MeWindowControlDefaultButton::ConfigureChevron() {
    if (_chevron) _chevron->SetActive(!core::ScreenUtils::IsTablet());
}

void MeWindowControlDefaultButton::ConfigureButtonHeightFromTextSize() {
    const float p = PreferredHeight(_titleTextLabel.Get());
    if (_titleTextLabel) SetHeight(_titleTextLabel->rectTransform(), p);
    // With the default padding of 22 and minimum of 44, a title 20 high asks for 42 and gets 44,
    // while one 40 high gets 62.
    SetHeight(Rect(), std::max(_minButtonHeight, p + _paddingVertical));
}

void MeWindowControlDefaultButton::ConfigureGroupBackground() {
    const MeWindowGroupsController* groups = Model ? Model->GroupsController : nullptr;
    const std::vector<MeWindowElementModelPtr>* list = nullptr;
    // A tile with no model, controller or group is a card of its own. This test must precede the
    // next one, because a sole visible element is also the first and would be given a square
    // bottom. Shown separator lines count as elements too.
    if (!groups || !groups->HasGroup(*Model, list) || groups->IsOneVisibleElementInGroup(*Model)) SetRoundedAsOne();
    else if (groups->IsFirstVisibleElement(*Model)) SetRoundedAsFirst();
    else if (groups->IsLastVisibleElement(*Model)) SetRoundedAsLast();
    else SetRoundedAsMiddle();
}

namespace {
void SetVerticalScale(engine::Image* image, float y) {
    const engine::Vector3 scale = image->transform()->localScale();
    image->transform()->SetLocalScale({scale.x, y, scale.z});
}
}  // namespace

// One and middle set the vertical scale back to 1 as well, so a tile that was last (mirrored)
// is never drawn upside down.
void MeWindowControlDefaultButton::SetRoundedAsOne() {
    if (!_backgroundImage) return;
    _backgroundImage->SetSprite(_oneElementSprite);
    _backgroundImage->SetType(engine::Image::Type::Sliced);
    SetVerticalScale(_backgroundImage.Get(), 1);
}

void MeWindowControlDefaultButton::SetRoundedAsFirst() {
    if (!_backgroundImage) return;
    _backgroundImage->SetSprite(_firstElementSprite);
    _backgroundImage->SetType(engine::Image::Type::Sliced);
    SetVerticalScale(_backgroundImage.Get(), 1);
}

void MeWindowControlDefaultButton::SetRoundedAsLast() {
    if (!_backgroundImage) return;
    // The first element's rounded top, mirrored, is the rounded bottom.
    _backgroundImage->SetSprite(_firstElementSprite);
    _backgroundImage->SetType(engine::Image::Type::Sliced);
    SetVerticalScale(_backgroundImage.Get(), -1);
}

void MeWindowControlDefaultButton::SetRoundedAsMiddle() {
    if (!_backgroundImage) return;
    _backgroundImage->SetSprite(_middleElementSprite);
    SetVerticalScale(_backgroundImage.Get(), 1);
}

// ---- big button --------------------------------------------------------------------------------

void MeWindowControlBigButton::OnInitialize() {
    ConfigureHeight();
    ConfigureTitleText();
    ConfigureIcon();
    ConfigureChevron();
    ConfigureSubtitleText();
    // The width is set here, before ShowLogic and UpdateLayout measure the texts, because the
    // container's width decides where they wrap.
    ConfigureTextWidth();
}

void MeWindowControlBigButton::ShowLogic() {
    MeWindowControl::ShowLogic();
    SetDeselectedColors();
    ConfigureButtonHeightFromTextSize();
}

void MeWindowControlBigButton::UpdateLayout() {
    MeWindowControl::UpdateLayout();
    ConfigureButtonHeightFromTextSize();
}

void MeWindowControlBigButton::ConfigureTitleText() {
    if (Model && Model->Settings) ConfigureLocalizedText(_titleText.Get(), Model->Settings->LocalizationKeyTitle);
}

void MeWindowControlBigButton::ConfigureSubtitleText() {
    if (Model && Model->Settings)
        ConfigureLocalizedText(_subtitleText.Get(), Model->Settings->LocalizationKeySubtitile);
}

void MeWindowControlBigButton::ConfigureTextWidth() {
    engine::RectTransform* container = _textContainer.Get();
    if (!container) return;
    const float right = core::ScreenUtils::IsTablet() ? _textContainerRightTablet : _textContainerRightPhone;
    // The right inset is a negative offset: 52 on a phone becomes -52, leaving room for the
    // chevron, which tablets hide. The vertical offset is passed back unchanged.
    container->SetOffsetMax({-right, container->offsetMax().y});
}

void MeWindowControlBigButton::ConfigureIcon() {
    if (_icon && Model && Model->Settings) _icon->SetSprite(Model->Settings->Sprite);
}

void MeWindowControlBigButton::ConfigureChevron() {
    if (_chevron) _chevron->SetActive(!core::ScreenUtils::IsTablet());
}

void MeWindowControlBigButton::ConfigureButtonHeightFromTextSize() {
    if (_titleText) _titleText->Start();
    if (_subtitleText) _subtitleText->Start();
    const float a = PreferredHeight(_titleTextLabel.Get());
    const float b = PreferredHeight(_subtitleTextLabel.Get());
    // activeSelf reads the subtitle's own flag, not that of its parents, so a tile that is hidden
    // itself is still measured with its subtitle.
    const bool subtitleShown = _subtitleTextLabel && _subtitleTextLabel->gameObject()->activeSelf();
    // A hidden subtitle adds neither its height nor the gap. With the default sizes, a title of 22
    // and a subtitle of 18 give 22 + 18 + 8 = 48 and a tile of max(82, 80) = 82; a title of 44
    // gives 70 and a tile of 102.
    const float c = subtitleShown ? a + b + _spaceBetweenTexts : a;
    SetHeight(_textContainer.Get(), c);
    if (_titleTextLabel) SetHeight(_titleTextLabel->rectTransform(), a);
    if (_subtitleTextLabel) SetHeight(_subtitleTextLabel->rectTransform(), b);
    SetHeight(Rect(), std::max(_minButtonHeight, c + _paddingVertical));
}

// ---- groups ------------------------------------------------------------------------------------

bool MeWindowGroupsController::Shown(const MeWindowElementModel& model) {
    // An element whose tile is not spawned, or is already gone, counts as hidden.
    const MeWindowControl* control = model.SpawnedControl.Get();
    return control && control->IsShown;
}

bool MeWindowGroupsController::HasGroup(const MeWindowElementModel& model,
                                        const std::vector<MeWindowElementModelPtr>*& list) const {
    list = nullptr;
    // Ids below 1 mean "no group", the same limit that Add applies.
    if (!model.Settings || model.Settings->GroupId < 1) return false;
    auto found = _groups.find(model.Settings->GroupId);
    if (found == _groups.end()) return false;
    // The pointer leads into _groups itself. Add and Remove change that vector, so don't hold
    // iterators or element references across them.
    list = &found->second;
    return true;
}

void MeWindowGroupsController::Add(const MeWindowElementModelPtr& model) {
    if (!model || !model->Settings || model->Settings->GroupId <= 0) return;
    auto& list = _groups[model->Settings->GroupId];
    const std::int32_t order = model->Settings->GroupOrder;
    // Keeps the list in ascending GroupOrder: adding 2 to 1, 3 gives 1, 2, 3. An equal order goes
    // ahead of the one already there. Models without Settings are turned away above, which is why
    // other->Settings is read unchecked.
    auto at = std::find_if(list.begin(), list.end(), [order](const MeWindowElementModelPtr& other) {
        return other->Settings->GroupOrder >= order;
    });
    list.insert(at, model);
}

void MeWindowGroupsController::Remove(const MeWindowElementModelPtr& model) {
    if (!model || !model->Settings) return;
    // The list is found by the present GroupId, so the id must not change between Add and Remove.
    // A list that becomes empty stays in the map.
    auto found = _groups.find(model->Settings->GroupId);
    if (found == _groups.end()) return;
    std::erase(found->second, model);
}

bool MeWindowGroupsController::IsOneVisibleElementInGroup(const MeWindowElementModel& model) const {
    const std::vector<MeWindowElementModelPtr>* list = nullptr;
    if (!HasGroup(model, list)) return true;
    return std::count_if(list->begin(), list->end(), [](const MeWindowElementModelPtr& m) { return Shown(*m); }) == 1;
}

bool MeWindowGroupsController::IsFirstVisibleElement(const MeWindowElementModel& model) const {
    const std::vector<MeWindowElementModelPtr>* list = nullptr;
    if (!HasGroup(model, list)) return false;
    // The first shown element alone decides: with A hidden and B and C shown, the answer is true
    // for B only.
    for (const auto& m : *list)
        if (Shown(*m)) return m.get() == &model;
    return false;
}

bool MeWindowGroupsController::IsLastVisibleElement(const MeWindowElementModel& model) const {
    const std::vector<MeWindowElementModelPtr>* list = nullptr;
    if (!HasGroup(model, list)) return false;
    // The same search from the back, so hidden elements at the end are passed over.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (Shown(**it)) return it->get() == &model;
    return false;
}

bool MeWindowGroupsController::IsLastVisibleElement(const std::vector<MeWindowElementModelPtr>& elements,
                                                    std::size_t index) {
    // Looks only behind the index and says nothing about whether the element at the index is shown
    // itself.
    for (std::size_t i = index + 1; i < elements.size(); ++i)
        if (Shown(*elements[i])) return false;
    return true;
}

void MeWindowGroupsController::UpdateGroupLineVisibility(const MeWindowElementModel& model) {
    const std::vector<MeWindowElementModelPtr>* found = nullptr;
    if (!HasGroup(model, found)) return;
    // Only a button tile's layout triggers the walk; a separator line does not arrange itself.
    if (!dynamic_cast<const MeWindowControlButton*>(model.SpawnedControl.Get())) return;
    // A copy: showing or hiding a line never changes the list, but the host may.
    const std::vector<MeWindowElementModelPtr> list = *found;
    // Tells whether the nearest shown element before the current one is a button, which a line
    // needs above it.
    bool previousWasButton = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        MeWindowControl* control = list[i]->SpawnedControl.Get();
        if (!control) continue;
        if (!dynamic_cast<MeWindowControlButton*>(control)) {
            // A line shows only between a shown button and something shown further down. Take A,
            // line1, B, line2, C with B hidden: line1 follows A and shows, line2 follows line1 and
            // hides, so A and C are parted by one line.
            if (previousWasButton && !IsLastVisibleElement(list, i)) {
                control->ShowLogic();
                control->Subscribe();
            } else {
                // This runs on every pass, even for a line that is hidden already, so overrides of
                // Unsubscribe and HideLogic must put up with repeated calls.
                control->Unsubscribe();
                control->HideLogic();
            }
        }
        // Hidden elements leave the flag as it was, so a line after a hidden button is still
        // judged by the last shown element above it.
        if (control->IsShown) previousWasButton = dynamic_cast<MeWindowControlButton*>(control) != nullptr;
    }
}

}  // namespace uielements
