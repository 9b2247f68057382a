/*
 * Shows one month's cup and retries when its load fails. LoadCupSprite stores the month, then
 * StartLoading clears the old state, puts up the placeholder and calls Request, whose answer ends
 * in OnSprite or OnFailed. A failure can lead to another request through a catalogue update, a
 * content update or a returning connection, which Update polls for. SetLoadingCupState is where
 * placeholder and cup change places, while the loader and the offline icon inside the placeholder
 * follow the connection, not the load.
 */
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"

#include <cstdio>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeCupsProvider.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"

namespace dailychallenge {

namespace {

bool Reachable() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

// The day is ignored: the 3rd and the 28th of one month mean the same cup.
bool SameMonth(const core::DateTime& a, const core::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
}

}  // namespace

void DailyChallengeCupImage::Awake() {
    cups_ = DailyChallengeContext::GetInstance<DailyChallengeCupsProvider>();
    resources_ = DailyChallengeContext::GetInstance<DailyChallengeResourceManager>();
    // Seeded here so that the first Update does not take the starting state for a change of
    // connection.
    _actualReachbility = Reachable();
}

void DailyChallengeCupImage::OnEnable() {
    // The handler acts just when a cup is still lacking and a month was asked for; a default
    // DateTime stands for no month yet. The Connected check keeps a repeated enable from
    // connecting twice.
    if (cups_ && !catalogConnection_.Connected())
        catalogConnection_ = cups_->CatalogUpdated.Connect([this](bool success) {
            if (!_destroyed && success && !sprite_ && _dateTime != core::DateTime()) Request();
        });
}

void DailyChallengeCupImage::OnDisable() {
    catalogConnection_.Disconnect();
    StopAnimations();
}

void DailyChallengeCupImage::OnDestroy() {
    // Raised first, so that nothing called during the teardown can send a request or bring the
    // placeholder back. Resetting life_ then makes answers still under way find an expired
    // pointer.
    _destroyed = true;
    DailyChallengeUtils::SafeKill(_placeholderToCupFade, false);
    catalogConnection_.Disconnect();
    Purge();
    life_.reset();
}

void DailyChallengeCupImage::LoadCupSprite(const core::DateTime& month) {
    // A month whose load failed has no sprite, so asking for it again does start a new load.
    if (sprite_ && SameMonth(month, _dateTime)) return;
    _dateTime = month;
    StartLoading();
}

void DailyChallengeCupImage::StartLoading() {
    if (_loading) {
        // A load for an older month is on its way: its answer reloads the current one.
        return;
    }
    // Purge also lowers _loading, so the flag has to be raised after it.
    Purge();
    _loading = true;
    // The placeholder goes up before the request; the other way round it would cover a cup
    // delivered within the call.
    SetLoadingCupState(true);
    Request();
}

void DailyChallengeCupImage::Request() {
    if (_destroyed || !cups_) return;
    _loading = true;
    // Both callbacks test this pointer before they touch the component, since a raw `this` cannot
    // tell whether its object still exists.
    std::weak_ptr<bool> life = life_;
    std::weak_ptr<DailyChallengeCupsProvider> cups = cups_;
    cups_->LoadCupSprite(
        _dateTime,
        [this, life, cups](const std::shared_ptr<engine::Sprite>& sprite, core::DateTime month) {
            if (life.expired()) {
                // Nobody is left to show this sprite, so it goes straight back to the provider, if
                // that is still alive.
                if (auto provider = cups.lock()) provider->UnloadSprite(sprite);
                return;
            }
            OnSprite(sprite, month);
        },
        [this, life](bool known) {
            if (!life.expired()) OnFailed(known);
        },
        _resourceType);
}

void DailyChallengeCupImage::OnSprite(const std::shared_ptr<engine::Sprite>& sprite, const core::DateTime& month) {
    // Must be lowered before StartLoading below, which returns at once while a load is marked as
    // running.
    _loading = false;
    if (!SameMonth(month, _dateTime)) {
        if (cups_) cups_->UnloadSprite(sprite);
        StartLoading();
        return;
    }
    sprite_ = sprite;
    waitingForInternet_ = false;
    if (sprite && sprite->texture()) {
        char name[32];
        // March 2024 gives "dc_sprite_2024_03".
        std::snprintf(name, sizeof name, "dc_sprite_%04d_%02d", month.Year(), month.Month());
        sprite->texture()->SetName(name);
    }
    if (auto* image = _image.Get()) image->SetSprite(sprite);
    SetLoadingCupState(false);
}

void DailyChallengeCupImage::OnFailed(bool known) {
    _loading = false;
    // When this refresh succeeds, the handler connected in OnEnable requests the month again,
    // provided there is still no sprite.
    if (cups_) cups_->UpdateAwardsCatalog();
    if (known) {
        if (!Reachable() && !waitingForInternet_) {
            waitingForInternet_ = true;
            // Zero makes the next Update look at the connection at once; later looks are a full
            // interval apart.
            internetTimer_ = 0;
        }
        return;
    }
    // The flag keeps repeated failures from connecting again. The handler calls Request and not
    // StartLoading, whose Purge would cut this very connection.
    if (!_isWaitingForContentUpdatedToLoadCup && resources_) {
        _isWaitingForContentUpdatedToLoadCup = true;
        contentConnection_ = resources_->OnContentUpdated.Connect([this] { Request(); });
    }
}

void DailyChallengeCupImage::ClearCupSprite() {
    if (!sprite_) return;
    if (auto* image = _image.Get()) {
        // The image lets go of the sprite before the provider unloads it. SetLoadingCupState
        // switches the object on again for the next load.
        image->SetSprite(nullptr);
        image->gameObject()->SetActive(false);
    }
    if (cups_) cups_->UnloadSprite(sprite_);
    sprite_.reset();
}

// Drops the sprite and the waits for connection and content but keeps _dateTime, so that
// StartLoading can call it and then request the stored month.
void DailyChallengeCupImage::Purge() {
    ClearCupSprite();
    waitingForInternet_ = false;
    contentConnection_.Disconnect();
    _isWaitingForContentUpdatedToLoadCup = false;
    _loading = false;
    DailyChallengeUtils::SafeKill(_placeholderToCupFade, false);
}

void DailyChallengeCupImage::SetCupObjectActive(bool active) {
    if (auto* image = _image.Get()) image->gameObject()->SetActive(active);
}

void DailyChallengeCupImage::SetColor(engine::Color color) {
    if (auto* image = _image.Get()) image->SetColor(color);
}

void DailyChallengeCupImage::SetLoadingCupState(bool loading) {
    if (_destroyed) return;
    // Killed without being completed: its closing callback hides the placeholder, which a new load
    // is about to show.
    DailyChallengeUtils::SafeKill(_placeholderToCupFade, false);
    engine::Image* image = _image.Get();
    if (image && !image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
    engine::CanvasGroup* placeholder = _cupPlaceholder.Get();
    if (loading) {
        if (placeholder) {
            placeholder->gameObject()->SetActive(true);
            placeholder->SetAlpha(1);
        }
        // The component is disabled and not its object, which was made active just above.
        if (image) image->SetEnabled(false);
        UpdateInternetReachbilityUi(true);
    } else {
        // A cup that comes quickly shows without fades.
        const float duration = _previousState && _stateChangeTimer < FadeSeconds ? 0.0f : FadeSeconds;
        StopAnimations();
        if (image) image->SetEnabled(true);
        _placeholderToCupFade = engine::Tweens::Sequence().SetLink(gameObject());
        if (_skipFadeAnimations || duration == 0) {
            // With fades skipped the placeholder stays opaque until the callback below switches
            // its object off.
            if (placeholder) placeholder->SetAlpha(_skipFadeAnimations ? 1.0f : 0.0f);
            SetAlpha(image, 1);
        } else {
            if (placeholder) _placeholderToCupFade.Append(engine::DOFade(placeholder, 0, duration));
            if (image) _placeholderToCupFade.Append(engine::DOFade(image, 1, duration).From(0.0f));
        }
        // The callback holds a Ref and looks the object up when it runs, as the placeholder may be
        // gone by then.
        engine::Ref<engine::CanvasGroup> hide = placeholder;
        _placeholderToCupFade.AppendCallback([hide] {
            if (auto* p = hide.Get()) p->gameObject()->SetActive(false);
        });
    }
    _previousState = loading;
    _stateChangeTimer = 0;
    CupImageStateChanged.Raise(!loading, false);
}

void DailyChallengeCupImage::StopAnimations() {
    DailyChallengeUtils::SafeKill(_placeholderToCupFade, true);
    DailyChallengeUtils::SafeKill(_changeStateSequence, true);
    // The slide's end means five slides without a cup: stopping it early (the cup came, the
    // connection changed) must not ask for the error toast.
    DailyChallengeUtils::SafeKill(_loaderMovingTween, false);
}

void DailyChallengeCupImage::UpdateInternetReachbilityUi(bool animated) {
    StopAnimations();
    engine::CanvasGroup* placeholder = _cupPlaceholder.Get();
    // A hidden placeholder means no load is on display, so there is no loader or icon to switch.
    if (!placeholder || !placeholder->gameObject()->activeSelf()) return;
    if (!Reachable()) {
        SetOfflineCupPlaceholderState(animated);
        return;
    }
    const float d = animated ? FadeSeconds : 0.0f;
    engine::Ref<engine::Image> loader = _cupPlaceholderLoader.Get();
    engine::Ref<engine::Image> offline = _offlineIcon.Get();
    _changeStateSequence = engine::Tweens::Sequence().SetLink(gameObject());
    if (auto* icon = offline.Get()) _changeStateSequence.Append(engine::DOFade(icon, 0, d));
    if (auto* l = loader.Get()) {
        l->gameObject()->SetActive(true);
        _changeStateSequence.Append(engine::DOFade(l, 1, d));
    }
    _changeStateSequence.AppendCallback([offline] {
        if (auto* icon = offline.Get()) icon->gameObject()->SetActive(false);
    });
    engine::RectTransform* slide = loader ? loader->rectTransform() : nullptr;
    if (slide) {
        // The slide starts from x = 0, because one that was stopped early leaves the loader
        // wherever it was.
        slide->SetAnchoredPosition({0, slide->anchoredPosition().y});
        engine::Ref<engine::RectTransform> moved = slide;
        // Five slides of 1.2 s give the cup 6 s before the error toast and the offline look. The
        // load itself goes on, and a later answer still replaces the placeholder.
        _loaderMovingTween = engine::DOAnchorPosX(slide, _loaderDistance, LoaderSlideSeconds)
                                 .SetLoops(LoaderSlides, engine::LoopType::Restart)
                                 .SetLink(gameObject())
                                 .OnComplete([this, moved] {
                                     if (auto* r = moved.Get()) r->SetAnchoredPosition({0, r->anchoredPosition().y});
                                     ToastRequest.Raise(DailyChallengeToastType::error);
                                     SetOfflineCupPlaceholderState(true);
                                 });
    }
}

void DailyChallengeCupImage::SetOfflineCupPlaceholderState(bool animated) {
    const float d = animated ? FadeSeconds : 0.0f;
    engine::Ref<engine::Image> loader = _cupPlaceholderLoader.Get();
    if (auto* icon = _offlineIcon.Get()) icon->gameObject()->SetActive(true);
    // Loader and icon fade together through Join; after a further 0.3 s the toast is asked for,
    // which is 0.6 s in all when animated and 0.3 s when not.
    _changeStateSequence = engine::Tweens::Sequence().SetLink(gameObject()).SetEase(engine::Ease::Linear);
    if (auto* l = loader.Get()) _changeStateSequence.Join(engine::DOFade(l, 0, d));
    if (auto* icon = _offlineIcon.Get()) _changeStateSequence.Join(engine::DOFade(icon, 1, d));
    _changeStateSequence.AppendInterval(FadeSeconds);
    _changeStateSequence.AppendCallback([this, loader] {
        ToastRequest.Raise(DailyChallengeToastType::offline);
        if (auto* l = loader.Get()) l->gameObject()->SetActive(false);
    });
}

void DailyChallengeCupImage::Update() {
    const float dt = engine::Time::deltaTime();
    _stateChangeTimer += dt;
    const bool reachable = Reachable();
    if (reachable != _actualReachbility) {
        // Stored before the display is updated, so one change of connection is handled once.
        _actualReachbility = reachable;
        UpdateInternetReachbilityUi(true);
    }
    if (waitingForInternet_) {
        // The connection is looked at now and then once a second until it is back.
        internetTimer_ -= dt;
        if (internetTimer_ <= 0) {
            internetTimer_ = _WaitInternetDeltaSeconds;
            if (reachable) {
                waitingForInternet_ = false;
                // StartLoading and not Request, as the placeholder has to return to its loading
                // look.
                StartLoading();
            }
        }
    }
}

}  // namespace dailychallenge
