/*
 * Sizes the avatar promotion popup to its texts and runs it from opening to closing. Open stores
 * the settings and starts the avatar load; ShowLogic later reads those settings for the sorting,
 * the countdown and the texts, and runs the layout last. The loaded sprite is held under
 * subscriber_ until ReleaseAvatar gives it back, on the next Open or on destruction.
 */
#include "modules/tournaments/UI/TournamentsAvatarsPromotionPopup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

// ---- layout -------------------------------------------------------------------------------------

float TournamentsAvatarsPromotionPopupLayoutConfigurator::ContentWidth(float rootWidth) const {
    // A root of 375 leaves 343, so the preferred 327 is used; 340 leaves 308, which is used as it
    // is; 300 leaves 268, so the minimum 288 wins and eats into the side padding.
    const float available = rootWidth - 2 * paddingLeftRight;
    return preferredWidth <= available ? preferredWidth : std::max(available, minWidth);
}

float TournamentsAvatarsPromotionPopupLayoutConfigurator::Height(int descriptionLines, int titleLines) const {
    float height = baseHeight;
    // baseHeight already holds one line of each text, so zero lines and one line give the same
    // height. Three description lines and two title lines give 448 + 40 + 20 = 508.
    if (descriptionLines >= 2) height += oneLineHeight * static_cast<float>(descriptionLines - 1);
    if (titleLines > 1) height += oneLineHeight * static_cast<float>(titleLines - 1);
    return height;
}

void TournamentsAvatarsPromotionPopupLayoutConfigurator::UpdateLayout() {
    auto* root = _root.Get();
    auto* content = _content.Get();
    // The unit is a divisor below, so a zero or negative one ends the layout here.
    if (!root || !content || _unit <= 0) return;
    const float width = ContentWidth(root->rect().width / _unit);
    // The width is set before the lines are counted, because a label that follows the content's
    // width wraps differently once it changes. The forced mesh update makes lineCount match the
    // current text.
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width * _unit);
    auto lines = [](const engine::Ref<engine::Label>& ref) {
        auto* label = ref.Get();
        if (!label || label->text().empty()) return 0;
        label->ForceMeshUpdate();
        return label->textInfo().lineCount;
    };
    const int descriptionLines = lines(_description);
    const int titleLines = lines(_title);
    if (auto* timer = _timer.Get())
        if (auto* rect = engine::RectTransform::Of(timer->transform()))
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, timer->preferredWidth());
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       Height(descriptionLines, titleLines) * _unit);
    if (auto* main = _mainContent.Get()) {
        // The resting position is read once, before the first shift. Reading it on each call would
        // add a new shift to the last one.
        if (!mainContentKnown_) {
            mainContentY_ = main->anchoredPosition().y;
            mainContentKnown_ = true;
        }
        // The picture and title move up by what the description adds below them.
        const float extra = descriptionLines >= 2 ? oneLineHeight * static_cast<float>(descriptionLines - 1) : 0;
        // Three description lines give an extra of 40, so at unit 1 the block sits 20 above its
        // resting position.
        main->SetAnchoredPosition({main->anchoredPosition().x, mainContentY_ + extra * _unit / 2});
    }
}

// ---- popup --------------------------------------------------------------------------------------

std::string TournamentsAvatarsPromotionPopup::DescriptionText(
    const TournamentsAvatarsPromotionPopupSettings& settings) {
    // A custom key wins over the give type, and its text is used without filling in a place
    // number.
    if (!settings.CustomDescriptionKey.empty()) return TournamentsUiKit::Text(settings.CustomDescriptionKey);
    switch (settings.AvatarInfo.GiveType) {
        case TournamentsAvatarGiveType::PrizePlace:
            return localization::FillMask(TournamentsUiKit::Text("tournaments_promo_description_prize"),
                                          std::to_string(settings.AvatarInfo.MaxPlace));
        case TournamentsAvatarGiveType::FirstPlace:
            return TournamentsUiKit::Text("tournaments_promo_description_first");
        default: return {};
    }
}

void TournamentsAvatarsPromotionPopup::SetLoader(bool on) {
    if (auto* loader = _loader.Get()) loader->SetActive(on);
    if (auto* avatar = _avatarContainer.Get()) avatar->SetActive(!on);
}

// Must run while settings_ still holds the controller that loaded the sprite. The image lets go of
// the sprite before it is unloaded, and the final reset makes a second call harmless to the
// controller's bookkeeping.
void TournamentsAvatarsPromotionPopup::ReleaseAvatar() {
    if (auto* image = _avatarImage.Get()) image->SetSprite(nullptr);
    if (sprite_ && settings_ && settings_->AvatarController)
        settings_->AvatarController->UnloadAvatarSprite(spriteId_, subscriber_, sprite_);
    sprite_.reset();
}

void TournamentsAvatarsPromotionPopup::Open(TournamentsAvatarsPromotionPopupSettings value) {
    // Comes before the new settings are stored, since the old sprite has to go back to the old
    // settings' controller.
    ReleaseAvatar();
    settings_ = std::move(value);
    SetLoader(true);
    const std::uint32_t id = settings_->AvatarInfo.Id;
    if (TournamentsAvatarController* avatars = settings_->AvatarController) {
        engine::Ref<TournamentsAvatarsPromotionPopup> self(this);
        // A failed load leaves the loader turning.
        avatars->LoadAvatar(
            id,
            [self, id, avatars](std::shared_ptr<engine::Sprite> sprite) {
                auto* popup = self.Get();
                if (!sprite) return;
                // A result can arrive after the popup was opened again for another avatar, or when
                // a sprite is already held. Such a sprite is handed back at once, so the popup
                // holds one at most.
                if (!popup || !popup->settings_ || popup->settings_->AvatarInfo.Id != id || popup->sprite_) {
                    if (popup) avatars->UnloadAvatarSprite(id, popup->subscriber_, sprite);
                    return;
                }
                popup->sprite_ = sprite;
                // Kept beside the sprite so that ReleaseAvatar unloads it under the id it was
                // loaded with.
                popup->spriteId_ = id;
                if (auto* image = popup->_avatarImage.Get()) image->SetSprite(sprite);
                popup->SetLoader(false);
            },
            subscriber_, nullptr);
    }
    if (settings_->CurrentTournament)
        TournamentsUiKit::Screen(settings_->CurrentTournament.get(), TournamentsAnalytics::PopupType::tr_avatar_prom,
                                 settings_->Placement);
}

void TournamentsAvatarsPromotionPopup::ShowLogic(ui::Action onComplete) {
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas && settings_) {
        canvas->SetOverrideSorting(settings_->OverrideSorting);
        // The order is touched only when overriding is on; otherwise the canvas keeps its own.
        if (settings_->OverrideSorting) canvas->SetSortingOrder(settings_->SortingOrder);
    }
    // Showing again replaces the countdown, so two routines never write to the same label.
    if (timer_.IsRunning()) StopRoutine(timer_);
    if (settings_ && settings_->CurrentTournament && settings_->LocalizationController && _timer)
        timer_ = StartRoutine(settings_->LocalizationController->TimerRoutine(
            settings_->CurrentTournament->FinishDate(), _timer, settings_->TimeStampController));
    // The texts must be in place before the layout runs, because the height comes from their line
    // counts.
    ConfigureTexts();
    if (auto* layout = _layout.Get()) layout->UpdateLayout();
}

void TournamentsAvatarsPromotionPopup::ConfigureTexts() {
    if (auto* title = _title.Get()) title->SetText(TournamentsUiKit::Text("tournaments_promo_title"));
    if (auto* description = _description.Get())
        description->SetText(settings_ ? DescriptionText(*settings_) : std::string());
    if (auto* button = _okButton.Get())
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::Label>())
            label->SetText(TournamentsUiKit::Text("tournaments_ok"));
}

void TournamentsAvatarsPromotionPopup::OnSubscribe() {
    // Both handlers capture this, so OnUnsubscribe has to remove the pair.
    if (auto* button = _okButton.Get()) click_ = button->onClick.Connect([this] { OnClose(); });
    if (Manager()) Manager()->SetOnEscape([this] { OnClose(); });
}

void TournamentsAvatarsPromotionPopup::OnUnsubscribe() {
    click_.Disconnect();
    if (Manager()) Manager()->SetOnEscape(nullptr);
}

void TournamentsAvatarsPromotionPopup::OnClose() {
    TournamentsUiKit::Click();
    // Copied to a local before going back, so that the last step reads no member of a popup that
    // Back may have taken down.
    std::function<void()> onClose = settings_ ? settings_->OnCloseClicked : nullptr;
    if (Manager()) Manager()->Back(nullptr);
    if (onClose) onClose();
}

void TournamentsAvatarsPromotionPopup::HideLogic(ui::Action onComplete) {
    if (timer_.IsRunning()) StopRoutine(timer_);
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
}

engine::RectTransform* TournamentsAvatarsPromotionPopup::AvatarRect() const {
    auto* image = _avatarImage.Get();
    return image ? engine::RectTransform::Of(image->transform()) : nullptr;
}

std::shared_ptr<engine::Sprite> TournamentsAvatarsPromotionPopup::AvatarSprite() const { return sprite_; }

void TournamentsAvatarsPromotionPopup::OnDestroy() {
    // The unload call passes subscriber_, which is built on the token, so the sprite goes back
    // before the token is marked destroyed.
    ReleaseAvatar();
    token_->MarkDestroyed();
    ui::AbstractWindowViewController::OnDestroy();
}

}  // namespace tournaments
