/*
 * Draws the leaderboard podium with its three prize places, its layout and its change animation,
 * and the gift popover that shows an avatar and perhaps a medal. The podium's Init stores the
 * avatar controller; sizing, filling and showing later ask it whether avatars are on.
 * SetLeaderboard puts the first rows into gold, silver and bronze, and CreatePrizesAnimation does
 * the same in the middle of a fade. Delayed callbacks hold engine::Ref handles and check them,
 * because the view may be gone when they run. The popover keeps one sequence, which showing and
 * hiding replace in turn.
 */
#include "modules/tournaments/UI/TournamentsPrizes.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace tournaments {

namespace {

// Prefab parts are optional: an unset reference is passed over.
void SetPrizeActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Scale from which a refilled place grows back to 1, followed by times in seconds. kFade serves
// the fade-out, the fade-in and the scaling alike, so changing it shifts the whole animation.
constexpr float kRankPrizesUnFadeStartScale = 0.5f;
constexpr float kRankPrizesUnFadeDelay = 0.1f;
constexpr float kRankPrizesPreFlareDelay = 0.3f;
constexpr float kRankChangePrizesFlareDuration = 0.6f;
constexpr float kFade = 0.3f;

}  // namespace

// ---- stated images ------------------------------------------------------------------------------

void LazyImageSetterControllerStated::Show(bool isEnabled) {
    for (Entry& entry : entries) {
        auto& sprite = isEnabled ? entry.enabledSprite : entry.disabledSprite;
        const auto& load = isEnabled ? entry.enabled : entry.disabled;
        if (!sprite && load) sprite = load();
        if (auto* image = entry.image.Get()) image->SetSprite(sprite);
    }
}

void LazyImageSetterControllerStated::Hide() {
    // The image lets go of the sprite before the entry does, and both states are released, so the
    // next Show loads anew.
    for (Entry& entry : entries) {
        if (auto* image = entry.image.Get()) image->SetSprite(nullptr);
        entry.enabledSprite.reset();
        entry.disabledSprite.reset();
    }
}

// ---- podium place -------------------------------------------------------------------------------

void LeaderboardPrizesElement::Init(bool useSpecialIcon, std::shared_ptr<engine::Sprite> defaultAvatar) {
    SetPrizeActive(_specialIcon, useSpecialIcon);
    defaultAvatar_ = std::move(defaultAvatar);
    // The place starts out as an empty one; the default avatar is kept because Fill and Clear
    // return to it.
    if (auto* image = _avatarImage.Get()) image->SetSprite(defaultAvatar_);
    SetColors(true);
}

void LeaderboardPrizesElement::ConfigureView(bool areAvatarsEnabled, bool isFirstPlace, float unit) {
    if (auto* root = _root.Get())
        root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        Height(areAvatarsEnabled, isFirstPlace) * unit);
}

// `empty` means that the default avatar is showing and not a user's own. Image and background
// change together, so the two never show different states.
void LeaderboardPrizesElement::SetColors(bool empty) {
    avatarEmpty_ = empty;
    if (auto* image = _avatarImage.Get())
        image->SetColor(TournamentsColor(empty ? "tn_player_empty_avatar" : "tn_player_avatar", image->color()));
    if (auto* back = _avatarBackground.Get())
        back->SetColor(TournamentsColor(
            empty ? "tn_player_empty_avatar_inner_background" : "tn_player_avatar_inner_background", back->color()));
}

// Fills in two steps: the texts, border and default avatar at once, the user's avatar when its
// load calls back. `name` is only what the label shows, while `userName` and the id find the
// avatar, because the player's own label may hold other text.
void LeaderboardPrizesElement::Fill(const std::string& name, std::int32_t score, bool isPlayer, bool showGift,
                                    TournamentsAvatarController* avatars, const std::string& userName,
                                    std::uint32_t avatarId) {
    hasRow_ = true;
    isPlayer_ = isPlayer;
    if (_root) _root.Get()->gameObject()->SetActive(true);
    if (auto* label = _nameLabel.Get()) label->SetText(name);
    if (auto* label = _scoreLabel.Get()) label->SetText(std::to_string(score));
    SetPrizeActive(_playerBorder, isPlayer);
    const bool hasAvatars = avatars && avatars->HasAvatars();
    // A gift is shown only while avatars are on, even if the caller asks for one.
    SetPrizeActive(_giftBox, hasAvatars && showGift);
    if (auto* image = _avatarImage.Get()) {
        image->gameObject()->SetActive(hasAvatars);
        image->SetSprite(defaultAvatar_);
    }
    // Resets to the default look first, so a reused place does not show the previous user's avatar
    // while the new one loads.
    SetColors(true);
    if (!hasAvatars) return;
    engine::Ref<LeaderboardPrizesElement> self(this);
    avatars->LoadAvatar(userName, isPlayer, avatarId, subscriber_, [self](std::shared_ptr<engine::Sprite> sprite) {
        auto* element = self.Get();
        // The load may finish after the element has been destroyed; the result is then dropped.
        if (!element) return;
        if (auto* image = element->_avatarImage.Get()) image->SetSprite(std::move(sprite));
        element->SetColors(false);
    });
}

void LeaderboardPrizesElement::Clear() {
    hasRow_ = false;
    isPlayer_ = false;
    if (auto* label = _nameLabel.Get()) label->SetText("");
    if (auto* label = _scoreLabel.Get()) label->SetText("");
    SetPrizeActive(_playerBorder, false);
    SetPrizeActive(_giftBox, false);
    if (auto* image = _avatarImage.Get()) image->SetSprite(defaultAvatar_);
    SetColors(true);
    // Hides the whole place; Fill turns the root on again, so a cleared place can be reused.
    if (_root) _root.Get()->gameObject()->SetActive(false);
}

void LeaderboardPrizesElement::OnHide() {
    // Drops only the image's sprite. The default avatar stays stored, and a later Fill or Clear
    // puts it back.
    if (auto* image = _avatarImage.Get()) image->SetSprite(nullptr);
}

void LeaderboardPrizesElement::OnDestroy() { token_->MarkDestroyed(); }

// ---- podium layout ------------------------------------------------------------------------------

void LeaderboardsPrizesLayoutConfigurator::ConfigureView(bool areAvatarsEnabled, bool isTablet, bool isLandscape) {
    auto* container = _container.Get();
    auto* root = _root.Get();
    if (!container || !root) return;
    const float width = root->rect().width;
    const float y = PositionY(isTablet, isLandscape, areAvatarsEnabled) * _unit;
    // Decides between filling the width and a fixed size. With, say, a preferred size of 300,
    // margins of 10 and a unit of 1, a root 310 wide is below 320, so the container stretches
    // between the margins to 290. From 320 on it is centred at 300.
    if (width < (preferredSize + 2 * AvatarsPrizesMargins) * _unit) {
        container->SetAnchorMin({0, 0});
        container->SetAnchorMax({1, 0});
        container->SetOffsetMin({AvatarsPrizesMargins * _unit, container->offsetMin().y});
        container->SetOffsetMax({-AvatarsPrizesMargins * _unit, container->offsetMax().y});
    } else {
        container->SetAnchorMin({0.5f, 0});
        container->SetAnchorMax({0.5f, 0});
        container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, preferredSize * _unit);
    }
    // Sets the height for both branches after the horizontal layout; x stays as the branch left
    // it.
    container->SetAnchoredPosition({container->anchoredPosition().x, y});
}

// ---- podium -------------------------------------------------------------------------------------

LeaderboardPrizesElement* TournamentsLeaderboardsPrizesContainer::Element(int place) const {
    switch (place) {
        case 0: return _gold.Get();
        case 1: return _silver.Get();
        case 2: return _bronze.Get();
        default: return nullptr;
    }
}

bool TournamentsLeaderboardsPrizesContainer::HasAvatars() const { return avatars_ && avatars_->HasAvatars(); }

void TournamentsLeaderboardsPrizesContainer::Init(TournamentsAvatarController* avatars, bool useSpecialIcon) {
    // Kept as a plain pointer without ownership, so the controller has to outlive the podium's use
    // of it. Null is allowed and means a podium without avatars.
    avatars_ = avatars;
    const auto defaultAvatar = avatars ? avatars->GetDefaultAvatarSprite() : nullptr;
    for (int i = 0; i < Count; ++i)
        if (auto* element = Element(i)) element->Init(useSpecialIcon, defaultAvatar);
}

void TournamentsLeaderboardsPrizesContainer::ConfigureView(bool isTablet, bool isLandscape) {
    const bool avatars = HasAvatars();
    float unit = 1;
    if (auto* layout = _layout.Get()) {
        layout->ConfigureView(avatars, isTablet, isLandscape);
        // The places must scale with the same unit as the container; without a layout part the
        // unit is 1.
        unit = layout->_unit;
    }
    for (int i = 0; i < Count; ++i)
        if (auto* element = Element(i)) element->ConfigureView(avatars, i == 0, unit);
}

void TournamentsLeaderboardsPrizesContainer::SetLeaderboard(const LeaderboardData& board) {
    const auto& rows = board.data;
    for (int i = 0; i < Count; ++i) {
        auto* element = Element(i);
        if (!element) continue;
        // Row order is place order, so row 0 is gold. A board of two rows fills gold and silver
        // and clears bronze, which would otherwise keep its old content.
        if (static_cast<std::size_t>(i) >= rows.size()) {
            element->Clear();
            continue;
        }
        const auto& row = rows[static_cast<std::size_t>(i)];
        const std::string name =
            row.IsPlayer() ? TournamentsUiKit::Text("tournaments_leaderboards_you_pointer") : row.Name();
        TournamentsAvatarInfo offered;
        // Only the yes or no is used, to show or hide the gift box; the avatar written to
        // `offered` is not needed here.
        const bool gift = avatars_ && avatars_->TryGetAvatarToReceiveForUser(board.type, i, offered);
        element->Fill(name, row.Score(), row.IsPlayer(), gift, avatars_, row.Name(), row.AvatarId());
    }
}

// Builds the sequence and hands it to the caller: fade out together, swap the rows while nothing
// can be seen, then bring the places back one by one. With needFlareAnimation a flare then crosses
// the player's place.
engine::Sequence TournamentsLeaderboardsPrizesContainer::CreatePrizesAnimation(const LeaderboardData& board,
                                                                               bool needFlareAnimation) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    const auto& curve = LeaderboardAnimationTimes::DefaultAnimationCurve();
    bool first = true;
    for (int i = 0; i < Count; ++i) {
        auto* element = Element(i);
        if (!element || !element->_canvasGroup) continue;
        auto fade = engine::DOFade(element->_canvasGroup.Get(), 0.0f, kFade);
        fade.SetEase(curve);
        // The first existing place is appended and the others join it, so all fade at once. A flag
        // is needed instead of i == 0, since gold itself may be unset.
        if (first) sequence.Append(fade);
        else sequence.Join(fade);
        first = false;
    }
    engine::Ref<TournamentsLeaderboardsPrizesContainer> self(this);
    // The callback runs later, when the caller's board may have changed or gone, so it carries its
    // own copy.
    const LeaderboardData copy = board;
    sequence.AppendCallback([self, copy] {
        auto* podium = self.Get();
        if (!podium) return;
        // Shrinks the places while they are faded out, ready for the scaling up to 1 below.
        for (int i = 0; i < Count; ++i)
            if (auto* element = podium->Element(i); element && element->_root)
                element->_root.Get()->SetLocalScale({kRankPrizesUnFadeStartScale, kRankPrizesUnFadeStartScale, 1});
        podium->SetLeaderboard(copy);
    });
    sequence.AppendInterval(kRankPrizesUnFadeDelay);
    // Taken before the inserts, which lengthen the sequence. With the fade-out of 0.3 s and the
    // pause of 0.1 s the start is 0.4 s.
    const float start = sequence.Duration();
    // Indexed by place, so bronze returns first and gold last: they start at 0.4, 0.54 and 0.68 s,
    // and gold is done at 0.98 s.
    const float delays[Count] = {0.28f, 0.14f, 0.0f};
    for (int i = Count - 1; i >= 0; --i) {
        auto* element = Element(i);
        if (!element || !element->_canvasGroup || !element->_root) continue;
        auto fade = engine::DOFade(element->_canvasGroup.Get(), 1.0f, kFade);
        fade.SetEase(curve);
        auto scale = engine::DOScale(element->_root.Get(), 1.0f, kFade);
        scale.SetEase(curve);
        sequence.Insert(start + delays[i], fade);
        sequence.Insert(start + delays[i], scale);
    }
    sequence.AppendInterval(kRankPrizesPreFlareDelay);
    if (needFlareAnimation) {
        const auto& rows = board.data;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].IsPlayer()) continue;
            // A player below third place has no element, so the search ends without a flare.
            auto* element = i < Count ? Element(static_cast<int>(i)) : nullptr;
            auto* flare = element ? element->_flare.Get() : nullptr;
            if (!flare || !element->_root) break;
            // The flare starts at x 0 and has to clear the place completely: a flare 50 wide over
            // a place 200 wide travels to 300.
            const float end = 2 * flare->rect().width + element->_root.Get()->rect().width;
            engine::Ref<engine::RectTransform> flareRef(flare);
            sequence.AppendCallback([flareRef] {
                // Switched on only when its turn comes, and put back to 0, since an earlier run
                // left it at the far end.
                if (auto* f = flareRef.Get()) {
                    f->gameObject()->SetActive(true);
                    f->SetAnchoredPosition({0, f->anchoredPosition().y});
                }
            });
            auto move = engine::DOAnchorPosX(flare, end, kRankChangePrizesFlareDuration);
            move.SetEase(curve);
            sequence.Append(move);
            sequence.AppendCallback([flareRef] {
                if (auto* f = flareRef.Get()) f->gameObject()->SetActive(false);
            });
            break;
        }
    }
    return sequence;
}

void TournamentsLeaderboardsPrizesContainer::OnShow() {
    // The choice between enabled and disabled images is made on each show, so it follows whether
    // avatars are on at that time.
    _statedImages.Show(HasAvatars());
    for (int i = 0; i < Count; ++i)
        if (auto* element = Element(i)) element->OnShow();
}

void TournamentsLeaderboardsPrizesContainer::OnHide() {
    _statedImages.Hide();
    for (int i = 0; i < Count; ++i)
        if (auto* element = Element(i)) element->OnHide();
}

// ---- screen split -------------------------------------------------------------------------------

void LeaderboardsLayoutConfiguratorAvatars::ConfigureView(bool hasSegmentedControls, bool areAvatarsEnabled,
                                                          bool isTablet, bool isLandscape) {
    // Splits the screen at this height. The lower part stretches over the parent, is shortened by
    // `top` and pushed down by the same amount: in a parent 1000 high with a top of 300 it is 700
    // high and starts 300 below the upper edge.
    const float top = TopHeight(isTablet, isLandscape, hasSegmentedControls, areAvatarsEnabled) * _unit;
    if (auto* bottom = _bottom.Get()) {
        bottom->SetAnchorMin({0, 0});
        bottom->SetAnchorMax({1, 1});
        bottom->SetPivot({0.5f, 1});
        bottom->SetSizeDelta({0, -top});
        bottom->SetAnchoredPosition({0, -top});
    }
    if (auto* upper = _top.Get()) {
        upper->SetAnchorMin({0, 1});
        upper->SetAnchorMax({1, 1});
        upper->SetPivot({0.5f, 1});
        upper->SetSizeDelta({0, top});
        upper->SetAnchoredPosition({0, 0});
    }
    // The base class is called on only when controls are wanted, none exist yet, and both the
    // template and its parent are set.
    if (hasSegmentedControls && !SegmentedControls() && _segmentedControlsV2Template && _segmentedControlsParent)
        LeaderboardsLayoutConfigurator::ConfigureView(true, areAvatarsEnabled, isTablet, isLandscape);
    // Lowers the upper edge of the boards: 4 units on a phone, 8 on a tablet in landscape and 24
    // in portrait. At a scale of 2 the portrait offset is -48.
    const float offset = !isTablet ? -4.0f : (isLandscape ? -8.0f : -24.0f);
    if (auto* boards = _leaderboards.Get()) boards->SetOffsetMax({boards->offsetMax().x, offset * _unit});
    ConfigureButton(isTablet);
}

// ---- popover ------------------------------------------------------------------------------------

void LeaderboardPlayerEntryGiftPopover::Layout() {
    // Sizes the popover around its content, so hasMedal_ must be set first. With an avatar 40
    // wide, a medal 30 wide, paddingAvatar 8 and paddingMedal 12, the width is 40 + 8 + 30 + 2 *
    // 12 = 102. Without the medal it is 40 + 2 * 8 = 56.
    auto* rect = _rect.Get();
    auto* avatar = _avatar.Get();
    if (!rect || !avatar) return;
    float content = avatar->rect().width;
    if (hasMedal_)
        if (auto* medal = _medal.Get()) content += paddingAvatar + medal->rect().width;
    const float side = hasMedal_ ? paddingMedal : paddingAvatar;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, content + 2 * side);
    // The parts sit at the side padding from either edge, the avatar left and the medal right.
    avatar->SetAnchoredPosition({side, avatar->anchoredPosition().y});
    if (auto* medal = _medal.Get()) medal->SetAnchoredPosition({-side, medal->anchoredPosition().y});
    if (auto* medal = _medal.Get()) medal->gameObject()->SetActive(hasMedal_);
    if (auto* arrow = _arrow.Get())
        arrow->SetAnchoredPosition(
            {hasMedal_ ? arrowPositionXWithMedal : arrowPositionXWithoutMedal, arrow->anchoredPosition().y});
    rect->SetAnchoredPosition({X(), rect->anchoredPosition().y});
}

void LeaderboardPlayerEntryGiftPopover::Init(bool overrideSorting, int sortingOrder,
                                             TournamentsAvatarController* avatars, GiftMedalImages medals) {
    if (auto* canvas = _canvas.Get()) {
        canvas->SetOverrideSorting(overrideSorting);
        // The order is written only together with the override; otherwise the canvas keeps the one
        // it has.
        if (overrideSorting) canvas->SetSortingOrder(sortingOrder);
    }
    if (auto* part = _avatarPart.Get()) part->Init(avatars);
    if (auto* part = _medalPart.Get()) part->Init(std::move(medals));
}

void LeaderboardPlayerEntryGiftPopover::SetCloseAction(std::function<void()> action) {
    if (auto* close = _closeButton.Get()) close->onClick = std::move(action);
}

void LeaderboardPlayerEntryGiftPopover::ClearAvatar() {
    if (auto* part = _avatarPart.Get()) part->Clear();
}

// A medal id of 0 means no medal. The flag is set first because both the loading and Layout depend
// on it. Calling this on a popover that is already open loads the new content and starts the
// display time again.
void LeaderboardPlayerEntryGiftPopover::Show(std::uint32_t medalId, std::uint32_t avatarId) {
    hasMedal_ = medalId != 0;
    gameObject()->SetActive(true);
    engine::Ref<LeaderboardPlayerEntryGiftPopover> closing(this);
    SetCloseAction([closing] {
        if (auto* popover = closing.Get()) popover->Hide(true);
    });
    if (auto* part = _medalPart.Get(); part && hasMedal_) part->Load(medalId);
    if (auto* part = _avatarPart.Get()) part->Load(avatarId);
    Layout();
    // Stops a hide that is still running; its last step would switch off the popover that has just
    // been shown.
    if (sequence_.IsActive()) sequence_.Kill();
    auto* rect = _rect.Get();
    auto* group = _canvasGroup.Get();
    // Without these parts the popover is simply visible: there is no animation and no timed
    // hiding, but the close action is already in place.
    if (!rect || !group) return;
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f);
    sequence_ = engine::Tweens::Sequence();
    auto fade = engine::DOFade(group, 1.0f, ShowDuration);
    fade.SetEase(engine::Ease::OutBack);
    auto move = engine::DOAnchorPos(rect, {X(), popupPositionY}, ShowDuration);
    move.SetEase(curve);
    // Fade and move run together, then the popover stays for the set time and hides itself through
    // the callback below.
    sequence_.Append(fade).Join(move).AppendInterval(AvatarsLeaderboardPopoverShowDuration);
    engine::Ref<LeaderboardPlayerEntryGiftPopover> self(this);
    sequence_.AppendCallback([self] {
        if (auto* popover = self.Get()) popover->Hide(true);
    });
    sequence_.SetLink(gameObject());
}

void LeaderboardPlayerEntryGiftPopover::Hide(bool animated) {
    SetCloseAction(nullptr);
    if (sequence_.IsActive()) sequence_.Kill();
    auto* rect = _rect.Get();
    auto* group = _canvasGroup.Get();
    // Switches off at once when no animation is wanted or the parts to animate are missing.
    if (!animated || !rect || !group) {
        gameObject()->SetActive(false);
        return;
    }
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f);
    sequence_ = engine::Tweens::Sequence();
    auto fade = engine::DOFade(group, 0.0f, ShowDuration);
    fade.SetEase(engine::Ease::OutCubic);
    auto move =
        engine::DOAnchorPos(rect, {X(), popupPositionY - AvatarsLeaderboardPopoverAnimationDistance}, ShowDuration);
    move.SetEase(curve);
    engine::Ref<LeaderboardPlayerEntryGiftPopover> self(this);
    // The object is switched off only after the fade, since doing it earlier would cut the
    // animation short.
    sequence_.Append(fade).Join(move).AppendCallback([self] {
        if (auto* popover = self.Get()) popover->gameObject()->SetActive(false);
    });
    sequence_.SetLink(gameObject());
}

void LeaderboardPlayerEntryGiftPopover::OnDestroy() {
    if (sequence_.IsActive()) sequence_.Kill();
}

}  // namespace tournaments
