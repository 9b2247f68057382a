/*
 * Loads one stage's award picture through a shared sprite provider and switches a single image
 * between spinner, placeholder and award. TryShowAward shows the spinner and asks for the sprite;
 * the answer leads to ShowAward or ShowPlaceholder, possibly after the view has been destroyed.
 * The state flags tell each step what it has to undo first. A sprite received from the provider is
 * handed back through ReleaseSprite when the award is hidden or arrives too late.
 */
#include "modules/events_postcard/ui/PostcardAwardView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Progress/PostcardEventAwardsController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace events_postcard {

namespace {

// The colour starts as white, so white is the result if the theme writes nothing.
engine::Color ThemeColor(const std::string& key) {
    // The colour the theme writes is taken even when it reports the key missing.
    engine::Color color = engine::Color::White();
    (void)themes::ThemeManager::GetColorStatic(key, color);
    return color;
}

}  // namespace

// The stage is an index into the balance's awards, whose AwardValue is then translated to an id.
// With two awards, stages 0 and 1 resolve and stage 2 gives 0, as do missing progress, awards or
// balance.
std::uint32_t PostcardAwardView::AwardIdOf(PostcardEvent& ev, std::uint32_t stage) {
    auto* progress = PostcardEventLookup::Progress(ev);
    if (!progress || !progress->Awards()) return 0;
    const auto& balance = progress->Balance();
    if (!balance || !balance->Awards || stage >= balance->Awards->size()) return 0;
    return progress->Awards()->GetAwardId((*balance->Awards)[stage].AwardValue);
}

void PostcardAwardView::TryShowAward(PostcardEvent& ev) {
    const std::uint32_t awardId = AwardIdOf(ev, _stageId);
    // The spinner comes before the request because the provider may answer within the call;
    // started afterwards, it would cover the picture just shown.
    ShowSpinner();
    sprites_ = events_core::EventsAwardSprites::Instance();
    if (!sprites_) return ShowPlaceholder();
    // The callbacks hold neither the view nor its token strongly, so a pending request does not
    // prolong the view's life.
    std::weak_ptr<bool> alive = alive_;
    engine::Ref<PostcardAwardView> self(this);
    // Weak: the provider keeps this callback until it answers, and one that never answers would
    // otherwise keep itself alive through it.
    std::weak_ptr<events_core::IEventsAwardSprites> provider = sprites_;
    sprites_->ProvideSprite(
        awardId,
        [alive, self, provider](const std::shared_ptr<engine::Sprite>& sprite) {
            auto* view = alive.lock() ? self.Get() : nullptr;
            // A thumbnail for a view that is gone is handed straight back, so its use ends.
            if (!view || view->_isDestroyed) {
                if (const auto sprites = provider.lock(); sprite && sprites) sprites->ReleaseSprite(sprite);
                return;
            }
            view->ShowAward(sprite);
        },
        [alive, self] {
            if (auto* view = alive.lock() ? self.Get() : nullptr) view->ShowPlaceholder();
        });
}

void PostcardAwardView::SetImage(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size, engine::Color color) {
    auto* image = _awardImage.Get();
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    engine::RectTransform::Of(image->transform())->SetSizeDelta(size);
}

void PostcardAwardView::ShowSpinner() {
    _isShowSkeleton = true;
    if (auto* bg = _loadFailedBg.Get()) bg->SetActive(true);
    SetImage(_spinnerSprite, _spinnerSize, GetSpinnerColor());
    if (auto* spinner = _spinner.Get()) spinner->SetEnabled(true);
}

void PostcardAwardView::HideSpinner() {
    _isShowSkeleton = false;
    if (auto* spinner = _spinner.Get()) spinner->SetEnabled(false);
    if (auto* bg = _loadFailedBg.Get()) bg->SetActive(false);
}

void PostcardAwardView::ShowPlaceholder() {
    if (_isDestroyed) return;
    _isShowPlaceholder = true;
    // HideSpinner also switches off the background that the placeholder shares with it, so the
    // background is turned on again at the end, not before.
    if (_isShowSkeleton) HideSpinner();
    SetImage(_noWifiSprite, _noWifiSize, GetNoWifiColor());
    if (auto* bg = _loadFailedBg.Get()) bg->SetActive(true);
}

void PostcardAwardView::HidePlaceholder() {
    _isShowPlaceholder = false;
    if (auto* bg = _loadFailedBg.Get()) bg->SetActive(false);
}

void PostcardAwardView::ShowAward(const std::shared_ptr<engine::Sprite>& sprite) {
    // Without this return a sprite arriving after destruction would be put on the image with
    // nothing left to release it later.
    if (_isDestroyed) {
        if (sprite && sprites_) sprites_->ReleaseSprite(sprite);
        return;
    }
    // A second answer replaces the first, whose use ends here.
    if (_isShowAward) HideAward();
    _isShowAward = true;
    if (_isShowSkeleton) HideSpinner();
    if (_isShowPlaceholder) HidePlaceholder();
    SetImage(sprite, _awardSize, engine::Color::White());
}

// The image is the view's only record of which award sprite it holds, so the sprite is released
// before the image is cleared. Callers check _isShowAward first; in another state the image
// carries the spinner or placeholder picture, which does not belong to the provider.
void PostcardAwardView::HideAward() {
    _isShowAward = false;
    auto* image = _awardImage.Get();
    if (!image) return;
    if (const auto& sprite = image->sprite(); sprite && sprites_) sprites_->ReleaseSprite(sprite);
    image->SetSprite(nullptr);
}

engine::Color PostcardAwardView::GetSpinnerColor() const { return ThemeColor(_colorKeySpinner); }

engine::Color PostcardAwardView::GetNoWifiColor() const { return ThemeColor(_colorKeyNoWifi); }

void PostcardAwardView::OnDestroy() {
    if (_isShowAward) HideAward();
    _isDestroyed = true;
    // This drops the owning reference to the token, so answers still to come find it expired.
    alive_.reset();
}

}  // namespace events_postcard
