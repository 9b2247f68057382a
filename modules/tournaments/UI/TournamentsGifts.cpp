/*
 * Loads the avatar and medal pictures for a row's gift box and its popover, passes on the tap that
 * closes a popover, and builds the flight that carries a won avatar to its row. Pictures arrive
 * through callbacks, so each answer checks through an engine::Ref whether its component is still
 * there and still wants it; a sprite that a living component no longer wants is unloaded instead
 * of shown. A row needs Initialize before SetAvatarId, because loading does nothing without the
 * avatar controller. As a flight lands, it starts the row gift's own appear animation.
 */
#include "modules/tournaments/UI/TournamentsGifts.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace tournaments {

namespace {

void SetGiftActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

const engine::AnimationCurve& FlyGiftScaleChangeCurve() {
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.25f, 1.5f, 0.65f, 1.5f);
    return curve;
}

// Corners 0 and 2 are opposite ones, so their midpoint is the centre wherever the pivot lies: (0,
// 0) and (4, 2) give (2, 1).
engine::Vector3 WorldCentre(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, (corners[0].z + corners[2].z) / 2};
}

}  // namespace

// With no controller both functions stay empty, and the medal part tests for that before calling
// them. The lambdas keep the raw pointer, so the controller must outlive every copy of the images.
GiftMedalImages GiftMedalImages::From(TournamentsAwardsController* awards) {
    GiftMedalImages images;
    if (!awards) return images;
    images.load = [awards](std::uint32_t medalId, std::function<void(SpritePtr)> onLoaded) {
        awards->LoadMedalSprite(
            medalId, awards::AwardResourceType::Thumbnail,
            [onLoaded = std::move(onLoaded)](const awards::SpritePtr& sprite) { onLoaded(sprite); });
    };
    images.unload = [awards](const SpritePtr& sprite) { awards->UnloadMedalSprite(sprite); };
    return images;
}

// ---- popover avatar -----------------------------------------------------------------------------

void LeaderboardPlayerEntryGiftPopoverAvatar::SetLoader(bool on) {
    SetGiftActive(_loader, on);
    SetGiftActive(_imageParent, !on);
}

// A repeated call for the avatar on show keeps its sprite. A repeated call while the first load is
// still pending asks again, and the second answer is then unloaded because sprite_ is already set.
void LeaderboardPlayerEntryGiftPopoverAvatar::Load(std::uint32_t avatarId) {
    if (sprite_ && avatarId == avatarId_) {
        SetLoader(false);
        return;
    }
    // Clear unloads under avatarId_, so it has to run before the new id is written; otherwise the
    // old sprite would be given back under the wrong avatar.
    Clear();
    avatarId_ = avatarId;
    SetLoader(true);
    if (!avatars_) return;
    engine::Ref<LeaderboardPlayerEntryGiftPopoverAvatar> self(this);
    avatars_->LoadAvatar(
        avatarId,
        [self, avatarId](SpritePtr sprite) {
            auto* part = self.Get();
            if (!part || !sprite) return;
            if (part->avatarId_ != avatarId || part->sprite_) {
                // Asked for another avatar meanwhile: this one is not shown.
                if (part->avatars_) part->avatars_->UnloadAvatarSprite(avatarId, part->subscriber_, sprite);
                return;
            }
            part->sprite_ = sprite;
            if (auto* image = part->_image.Get()) image->SetSprite(sprite);
            part->SetLoader(false);
        },
        subscriber_, nullptr);
}

void LeaderboardPlayerEntryGiftPopoverAvatar::Clear() {
    if (auto* image = _image.Get()) image->SetSprite(nullptr);
    if (sprite_ && avatars_) avatars_->UnloadAvatarSprite(avatarId_, subscriber_, sprite_);
    sprite_.reset();
}

void LeaderboardPlayerEntryGiftPopoverAvatar::OnDestroy() {
    Clear();
    // The token goes last: subscriber_ is built from it, and Clear still unloads under that
    // subscriber.
    token_->MarkDestroyed();
}

// ---- popover medal ------------------------------------------------------------------------------

void LeaderboardPlayerEntryGiftPopoverMedal::SetLoader(bool on) {
    SetGiftActive(_loader, on);
    SetGiftActive(_imageParent, !on);
}

// request_, not the medal id, decides whether an answer is current. Starting from 0, Clear makes
// it 1 and the load takes 2; a second Load moves on to 4, so an answer carrying 2 is unloaded.
void LeaderboardPlayerEntryGiftPopoverMedal::Load(std::uint32_t medalId) {
    if (sprite_ && medalId == medalId_) {
        SetLoader(false);
        return;
    }
    Clear();
    medalId_ = medalId;
    SetLoader(true);
    // Medal 0 is never requested and leaves the loader on. Clear has already raised request_, so
    // an answer still under way for the previous medal is turned away as well.
    if (medalId == 0 || !images_.load) return;
    const std::uint64_t request = ++request_;
    engine::Ref<LeaderboardPlayerEntryGiftPopoverMedal> self(this);
    // Copied into the callback so that the sprite can be handed back even when the component is
    // gone by then.
    auto unload = images_.unload;
    images_.load(medalId, [self, request, unload](SpritePtr sprite) {
        auto* part = self.Get();
        if (!sprite) return;
        if (!part || part->request_ != request || part->sprite_) {
            if (unload) unload(sprite);
            return;
        }
        part->sprite_ = std::move(sprite);
        if (auto* image = part->_image.Get()) image->SetSprite(part->sprite_);
        part->SetLoader(false);
    });
}

void LeaderboardPlayerEntryGiftPopoverMedal::Clear() {
    // Makes any pending answer stale, even one for the same medal id.
    ++request_;
    if (auto* image = _image.Get()) image->SetSprite(nullptr);
    if (sprite_ && images_.unload) images_.unload(sprite_);
    sprite_.reset();
}

void LeaderboardPlayerEntryGiftPopoverMedal::OnDestroy() { Clear(); }

// ---- popover close ------------------------------------------------------------------------------

void LeaderboardPlayerEntryGiftPopoverCloseButton::OnPointerDown(engine::PointerEventData& data) {
    // A copy is called, so the handler may replace or clear onClick while it runs. The raycast
    // below comes after it and therefore meets the scene as the close has left it.
    if (auto action = onClick) action();
    auto* events = engine::EventSystem::current();
    if (!events) return;
    results_.clear();
    events->RaycastAll(data.position, results_);
    // Handles, not pointers: a pressed control may destroy what lies under it.
    std::vector<engine::Ref<engine::GameObject>> pressed;
    for (const engine::RaycastResult& hit : results_) {
        // The catcher itself lies inside the gift it belongs to: climbing from it would reopen it.
        if (!hit.gameObject || hit.gameObject == gameObject()) continue;
        engine::GameObject* target =
            engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
        if (!target || target == gameObject() || !target->GetComponent<engine::Selectable>()) continue;
        if (target->GetComponent<TournamentsLeaderboardsModalWindowCloseButtonTag>()) continue;
        // The label and the background of one button both lead to that button; without this test a
        // single tap would press it twice.
        if (std::any_of(pressed.begin(), pressed.end(), [target](const auto& p) { return p.Get() == target; }))
            continue;
        pressed.emplace_back(target);
    }
    results_.clear();
    for (const auto& ref : pressed) {
        // Each target gets its own copy, so what one handler changes in the event does not reach
        // the next.
        engine::PointerEventData click = data;
        click.pointerPress = ref;
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
            ref.Get(), [&click](engine::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
    }
}

// ---- row gift -----------------------------------------------------------------------------------

void LeaderboardPlayerEntryGift::Initialize(bool overrideSorting, int sortingOrder,
                                            TournamentsAvatarController* avatars, GiftMedalImages medals,
                                            std::function<void()> hidePopovers) {
    avatars_ = avatars;
    hidePopovers_ = std::move(hidePopovers);
    if (auto* popover = _popover.Get()) popover->Init(overrideSorting, sortingOrder, avatars, std::move(medals));
    SetLoader(true);
}

void LeaderboardPlayerEntryGift::SetLoader(bool on) {
    SetGiftActive(_loader, on);
    SetGiftActive(_avatarImageContainer, !on);
}

void LeaderboardPlayerEntryGift::SetState(bool state) {
    gameObject()->SetActive(state);
    if (auto* popover = _popover.Get()) popover->Hide(false);
    click_.Disconnect();
    if (auto* button = _button.Get()) {
        // All listeners go before the new one is added, so calling SetState(true) twice still
        // opens the popover once per tap.
        button->onClick.RemoveAllListeners();
        if (state) click_ = button->onClick.Connect([this] { ShowPopover(); });
    }
}

bool LeaderboardPlayerEntryGift::IsActive() const { return gameObject()->activeSelf(); }

void LeaderboardPlayerEntryGift::SetAvatarId(std::uint32_t id) {
    // The retry belongs to the old avatar and stops first; then the old sprite is unloaded while
    // avatarId_ still names it. Asking for the same id again also starts over, unlike in the
    // popover.
    if (retry_.IsRunning()) StopRoutine(retry_);
    if (sprite_ && avatars_) avatars_->UnloadAvatarSprite(avatarId_, subscriber_, sprite_);
    sprite_.reset();
    if (auto* image = _avatarImage.Get()) image->SetSprite(nullptr);
    avatarId_ = id;
    hasAvatarSprite_ = false;
    SetLoader(true);
    Load(true);
}

void LeaderboardPlayerEntryGift::Load(bool withFailure) {
    if (!avatars_) return;
    engine::Ref<LeaderboardPlayerEntryGift> self(this);
    const std::uint32_t id = avatarId_;
    std::function<void()> onFailure;
    // Only the first request carries a failure handler. RetryRoutine asks again by itself, and a
    // handler on its requests would restart the routine from within.
    if (withFailure)
        onFailure = [self, id] {
            auto* gift = self.Get();
            // A routine can only run on an object that is switched on; a hidden row retries when
            // its avatar is asked for again.
            if (!gift || gift->avatarId_ != id || gift->hasAvatarSprite_) return;
            if (gift->retry_.IsRunning()) gift->StopRoutine(gift->retry_);
            if (gift->gameObject()->activeInHierarchy()) gift->retry_ = gift->StartRoutine(gift->RetryRoutine());
        };
    avatars_->LoadAvatar(
        id,
        [self, id](SpritePtr sprite) {
            auto* gift = self.Get();
            if (!gift || !sprite) return;
            // Several requests for one avatar can be open when retries overtake slow answers. The
            // first sprite is kept and the others are unloaded.
            if (gift->avatarId_ != id || gift->hasAvatarSprite_) {
                if (gift->avatars_) gift->avatars_->UnloadAvatarSprite(id, gift->subscriber_, sprite);
                return;
            }
            gift->sprite_ = sprite;
            gift->hasAvatarSprite_ = true;
            if (auto* image = gift->_avatarImage.Get()) image->SetSprite(sprite);
            gift->SetLoader(false);
        },
        subscriber_, std::move(onFailure));
}

engine::Routine LeaderboardPlayerEntryGift::RetryRoutine() {
    // The wait comes first because a load has just failed: after a failure at 0 s the new tries
    // fall at 5, 10 and 15 s.
    co_await engine::WaitSeconds(AvatarsLeaderboardGiftLoaderRetryDelay);
    while (!hasAvatarSprite_) {
        Load(false);
        if (hasAvatarSprite_) break;
        co_await engine::WaitSeconds(AvatarsLeaderboardGiftLoaderRetryDelay);
    }
}

void LeaderboardPlayerEntryGift::SetAlpha(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

LeaderboardPlayerEntryGift::SpritePtr LeaderboardPlayerEntryGift::GetAvatarSprite() const {
    return _avatarImage ? _avatarImage->sprite() : nullptr;
}

void LeaderboardPlayerEntryGift::AppendGiftStateAnimation(bool newState, bool fromZeroFade, engine::Sequence& sequence,
                                                          std::function<void()> afterSetActive) {
    auto* group = _canvasGroup.Get();
    engine::Transform* t = transform();
    // These start values are written at once, not when the sequence gets here, so the gift is
    // already invisible while earlier steps play.
    if (fromZeroFade) {
        if (group) group->SetAlpha(0);
        t->SetLocalScale({RankChangeGiftBoxScaleFade, RankChangeGiftBoxScaleFade, 1});
    }
    engine::Ref<LeaderboardPlayerEntryGift> self(this);
    // afterSetActive is moved into exactly one callback: before the fade when appearing, after the
    // deactivation when hiding. The object is switched on first, or the fade would run on a hidden
    // one.
    if (newState) {
        sequence.AppendCallback([self] {
            if (auto* gift = self.Get()) gift->gameObject()->SetActive(true);
        });
        sequence.AppendCallback([after = std::move(afterSetActive)] {
            if (after) after();
        });
    }
    const auto& curve = LeaderboardAnimationTimes::DefaultAnimationCurve();
    const float scale = newState ? RankChangeGiftBoxScaleUnFade : RankChangeGiftBoxScaleFade;
    if (group) {
        sequence.Append(engine::DOFade(group, newState ? 1.0f : 0.0f, StateDuration).SetEase(curve));
        // Join runs the scale beside the fade, so the change takes 0.3 s in all, not 0.6 s.
        // Without a canvas group there is nothing to join and the scale is appended alone.
        sequence.Join(engine::DOScale(t, engine::Vector3{scale, scale, 1}, StateDuration).SetEase(curve));
    } else {
        sequence.Append(engine::DOScale(t, engine::Vector3{scale, scale, 1}, StateDuration).SetEase(curve));
    }
    if (!newState)
        sequence.AppendCallback([self, after = std::move(afterSetActive)] {
            if (auto* gift = self.Get()) {
                gift->gameObject()->SetActive(false);
                // The hide ended at 0.8; going back to 1 lets a later switch-on without animation
                // show the full size.
                gift->transform()->SetLocalScale({1, 1, 1});
            }
            if (after) after();
        });
}

void LeaderboardPlayerEntryGift::AppendGiftScaleAnimation(engine::Sequence& sequence) {
    engine::Transform* t = transform();
    t->SetLocalScale({FlyGiftAnimationScaleStart, FlyGiftAnimationScaleStart, 1});
    sequence.Append(engine::DOScale(t, engine::Vector3{1, 1, 1}, StateDuration).SetEase(FlyGiftScaleChangeCurve()));
}

void LeaderboardPlayerEntryGift::ShowPopover() {
    // Closing comes first: the callback covers this row too, and in the other order it would close
    // the popover just opened.
    if (hidePopovers_) hidePopovers_();
    if (auto* popover = _popover.Get()) popover->Show(medalId_, avatarId_);
}

void LeaderboardPlayerEntryGift::HidePopover() {
    auto* popover = _popover.Get();
    if (popover && popover->gameObject()->activeSelf()) popover->Hide(true);
}

void LeaderboardPlayerEntryGift::OnHide() {
    if (!GetAvatarSprite()) SetLoader(true);
    if (auto* popover = _popover.Get()) popover->ClearAvatar();
}

void LeaderboardPlayerEntryGift::OnDestroy() {
    if (sprite_ && avatars_) avatars_->UnloadAvatarSprite(avatarId_, subscriber_, sprite_);
    sprite_.reset();
    token_->MarkDestroyed();
}

// ---- fly-gift -----------------------------------------------------------------------------------

void TournamentsFlyGiftAnimationItem::SetSortingOrder(int sortingOrder) {
    if (auto* canvas = _canvas.Get()) {
        canvas->SetOverrideSorting(sortingOrder >= 0);
        if (sortingOrder >= 0) canvas->SetSortingOrder(sortingOrder);
    }
}

void TournamentsFlyGiftAnimationItem::SetShadowState(bool state) { SetGiftActive(_shadow, state); }

void TournamentsFlyGiftAnimationItem::SetSprite(std::shared_ptr<engine::Sprite> giftSprite) {
    if (auto* image = _giftImage.Get()) image->SetSprite(std::move(giftSprite));
}

// The items are created during this call, not when the sequence plays. With no entries or no known
// template the sequence comes back empty.
engine::Sequence TournamentsFlyGiftAnimation::CreateFlyAnimation(const std::vector<FlyGiftTarget>& entries,
                                                                 int sortingOrder) {
    engine::Sequence s = engine::Tweens::Sequence();
    if (entries.empty() || !engine::Resources::HasTemplate(_itemTemplate)) return s;
    s.AppendInterval(FlyGiftAnimationPreDelay);
    const auto& curve = LeaderboardAnimationTimes::DefaultAnimationCurve();
    const int n = static_cast<int>(entries.size());
    const int last = n - 1;
    const float start = FlyGiftAnimationPreDelay;
    std::vector<engine::Ref<TournamentsFlyGiftAnimationItem>> made;
    for (int i = last; i >= 0; --i) {
        auto* gift = entries[static_cast<std::size_t>(i)].gift.Get();
        engine::GameObject* object = engine::Resources::Instantiate(_itemTemplate, gameObject());
        if (!object) continue;
        object->SetActive(true);
        auto* item = object->GetComponent<TournamentsFlyGiftAnimationItem>();
        auto* rect = item ? item->Rt() : nullptr;
        if (!item || !rect) {
            engine::Destroy(object);
            continue;
        }
        made.emplace_back(item);
        // Lower rows lie in front: with order 20 and three rows they get 22, 21 and 20 from the
        // bottom up.
        item->SetSortingOrder(sortingOrder < 0 ? -1 : sortingOrder + i);
        item->SetShadowState(i == last);
        if (gift) item->SetSprite(gift->GetAvatarSprite());
        // Every item grows at once; the flights then start one after another, top row last.
        s.Insert(start, engine::DOSizeDelta(rect, {FlyGiftAnimationTargetSize, FlyGiftAnimationTargetSize},
                                            FlyGiftAnimationSizeDuration)
                            .SetEase(curve));
        const int f = last - i;
        // Three rows: the bottom one starts at 0.3 s and flies 0.5 s, the middle one 0.4 and 0.4,
        // the top one 0.5 and 0.3. Start and length add up to 0.8 s for each.
        const float flightStart = start + static_cast<float>(f) * FlyGiftAnimationDurationDiff;
        const float d = FlyGiftAnimationMinDuration + static_cast<float>(last - f) * FlyGiftAnimationDurationDiff;
        engine::Vector3 target = rect->position();
        if (gift && gift->RectTransform()) target = WorldCentre(*gift->RectTransform());
        engine::Transform* t = item->transform();
        const float m = FlyGiftAnimationTargetScaleMultiplier;
        s.Insert(flightStart, engine::DOMoveX(t, target.x, d).SetEase(curve));
        s.Insert(flightStart, engine::DOMoveY(t, target.y, d).SetEase(curve));
        s.Insert(flightStart, engine::DOScale(t, engine::Vector3{m, m, m}, d).SetEase(curve));
        // The fade fills the last 0.1 s of the flight, 0.7 to 0.8 s for three rows, and the row's
        // gift begins to appear at that same moment.
        if (auto* group = item->CanvasGroup())
            s.Insert(flightStart + d - FlyGiftAnimationFadeDuration,
                     engine::DOFade(group, 0.0f, FlyGiftAnimationFadeDuration).SetEase(curve));
        if (gift) {
            engine::Ref<LeaderboardPlayerEntryGift> giftRef(gift);
            s.InsertCallback(flightStart + d - FlyGiftAnimationFadeDuration, [giftRef] {
                auto* g = giftRef.Get();
                if (!g) return;
                // These two run as sequences of their own while the flight goes on, and are linked
                // to the row's object because that may go before they end.
                engine::Sequence appear = engine::Tweens::Sequence();
                g->AppendGiftStateAnimation(true, true, appear, nullptr);
                engine::Sequence grow = engine::Tweens::Sequence();
                g->AppendGiftScaleAnimation(grow);
                appear.SetLink(g->gameObject());
                grow.SetLink(g->gameObject());
            });
        }
    }
    items_ = made;
    engine::Ref<TournamentsFlyGiftAnimation> self(this);
    // The items of this flight are captured, not read from items_, which a later call replaces.
    // Taking the sprite off before the destroy lets go of the avatar shared with the row.
    s.AppendCallback([self, made] {
        for (const auto& ref : made)
            if (auto* item = ref.Get()) {
                item->SetSprite(nullptr);
                engine::Destroy(item->gameObject());
            }
        if (auto* animation = self.Get()) animation->items_.clear();
    });
    return s;
}

}  // namespace tournaments
