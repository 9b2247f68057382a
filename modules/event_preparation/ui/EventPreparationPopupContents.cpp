/*
 * Loads the award picture for a popup and sets the colours of a tutorial page before it is
 * measured. Enabling the award content shows the loading look and asks for the sprite a frame
 * later; the answer, good or bad, ends in OnSpriteReceived, which picks the look. A received
 * sprite is a counted use that has to be given back. The callbacks hold a weak token, so an answer
 * that comes after the content is destroyed does not touch it.
 */
#include "modules/event_preparation/ui/EventPreparationPopupContents.hpp"

#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"

namespace event_preparation {

void EventPreparationAwardsPopupContent::Awake() {
    _awardsController = events_core::EventsAwardSprites::Instance();
    // Without a controller the award id stays 0.
    if (const auto controller = EventPreparationController::Instance()) _awardId = controller->Ui()->FirstAwardId;
}

void EventPreparationAwardsPopupContent::OnEnable() {
    if (auto* loading = _loading.Get()) loading->SetActive(true);
    if (auto* offline = _noInternet.Get()) offline->SetActive(false);
    if (auto* image = _image.Get()) image->gameObject()->SetActive(false);
    if (_isLoading || held_) return;
    _isLoading = true;
    // One frame later, as the popup has laid itself out by then.
    std::weak_ptr<bool> alive = alive_;
    core::EngineComponentExt::DelayFrames(
        this,
        [this, alive] {
            if (alive.expired()) return;
            // From here an answer is due, so OnDisable leaves the loading flag for
            // OnSpriteReceived to clear.
            requestSent_ = true;
            // No provider is handled like a failed request and shows the no-connection look.
            if (!_awardsController) {
                OnSpriteReceived(false, nullptr);
                return;
            }
            _awardsController->ProvideSprite(
                _awardId,
                [this, alive](const std::shared_ptr<engine::Sprite>& sprite) {
                    // The sprite still counts as a use although its asker is gone. The provider is
                    // looked up afresh because the members can no longer be read.
                    if (alive.expired()) {
                        if (const auto sprites = events_core::EventsAwardSprites::Instance())
                            sprites->ReleaseSprite(sprite);
                        return;
                    }
                    OnSpriteReceived(true, sprite);
                },
                [this, alive] {
                    if (!alive.expired()) OnSpriteReceived(false, nullptr);
                });
        },
        1);
}

void EventPreparationAwardsPopupContent::OnDisable() {
    _isDisabled = true;
    // A frame wait stopped with the object asks nothing; the next showing asks again.
    if (!requestSent_) _isLoading = false;
}

void EventPreparationAwardsPopupContent::OnDestroy() {
    *alive_ = false;
    // Dropping this owner makes the weak copies in the waiting callbacks expire.
    alive_.reset();
    Release();
}

void EventPreparationAwardsPopupContent::Release() {
    // Clearing the held sprite afterwards means a second call gives nothing back twice.
    if (held_ && _awardsController) _awardsController->ReleaseSprite(held_);
    held_.reset();
}

void EventPreparationAwardsPopupContent::OnSpriteReceived(bool success, const std::shared_ptr<engine::Sprite>& sprite) {
    _isLoading = false;
    if (_isDisabled) {
        // Too late for the screen: the use is given back at once.
        if (success && sprite && _awardsController) _awardsController->ReleaseSprite(sprite);
        return;
    }
    if (auto* loading = _loading.Get()) loading->SetActive(false);
    // A success without a sprite takes the no-connection branch too.
    if (success && sprite) {
        held_ = sprite;
        if (auto* offline = _noInternet.Get()) offline->SetActive(false);
        if (auto* image = _image.Get()) {
            image->SetSprite(sprite);
            image->gameObject()->SetActive(true);
        }
    } else {
        if (auto* offline = _noInternet.Get()) offline->SetActive(true);
    }
}

// The colours are set up before the base class shows the page and returns its height.
float EventPreparationTutorialSliderPage::ShowAndGetHeight() {
    if (auto* list = _commonEventsThemedColorList.Get()) {
        list->Initialize(101, EventId);
        list->SetEnabled(true);
    }
    return events_core::CommonTutorialSliderPage::ShowAndGetHeight();
}

}  // namespace event_preparation
