/*
 * Fills and animates one leaderboard row: place, name, score, highlight, divider and an optional
 * avatar gift. ConfigureEntryView stores the user and runs UpdateView, which sets the rank state
 * first, then the texts, gift and layout, and applies the theme after them because it reads the
 * rank flags. Place changes cross-fade between the normal rank group and an animated twin. The
 * gift is created on first need, then switched on and off, and the name gives up width to it.
 * Shared settings come from the config, and most steps tolerate its absence.
 */
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"

#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/UI/PlayerEntryFontsProvider.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace tournaments {

namespace {
constexpr float kRankFadeSeconds = 0.4f;
// Made once at start-up: the key is too long for a short string, and the player's row is filled
// again each time it scrolls into view.
const std::string kYouPointerKey = "tournaments_leaderboards_you_pointer";

// In UTF-8 a continuation byte has the form 10xxxxxx, so every other byte begins a character. For
// "é" (C3 A9), C3 masks to C0 and counts, while A9 masks to 80 and does not.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += StartsCharacter(c);
    return n;
}

// The byte offset of the `index`-th character (the end past the last one).
std::size_t CharacterStart(std::string_view text, std::size_t index) {
    // The && keeps index from dropping on continuation bytes. In "aéb", index 2 passes a at byte 0
    // and é at byte 1, skips byte 2 and returns 3, so a cut never splits a character.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && index-- == 0) return i;
    return text.size();
}
}  // namespace

// The same suffix goes onto all four names: the title is looked up as "tn_player_widget" for the
// widget and as "tn_player" otherwise.
void LeaderboardPlayerEntryTheme::UpdateColors(bool isWidget) {
    const std::string suffix = isWidget ? "_widget" : "";
    _entryTitleColor = TournamentsColor("tn_player" + suffix, _entryTitleColor);
    _entryTitleHighlightedColor = TournamentsColor("tn_player_highlighted" + suffix, _entryTitleHighlightedColor);
    _entrySelectorColor = TournamentsColor("tn_player_selector" + suffix, _entrySelectorColor);
    _entryDividerColor = TournamentsColor("tn_player_divider" + suffix, _entryDividerColor);
}

// Reads the row's highlighted and ranked flags, so SetRank must have run for the current place
// first.
void LeaderboardPlayerEntryTheme::ApplyThemed(LeaderboardPlayerEntryView& entry) const {
    const engine::Color title = entry.IsHighlighted() ? _entryTitleHighlightedColor : _entryTitleColor;
    if (auto* l = entry.username.Get()) l->SetColor(title);
    if (auto* l = entry.score.Get()) l->SetColor(title);
    if (auto* i = entry._highlighterImage.Get()) i->SetColor(_entrySelectorColor);
    if (auto* i = entry._dividerImage.Get()) i->SetColor(_entryDividerColor);
    // A ranked place keeps the colour SetPlace took from its RankData; only unranked numbers
    // follow the title colour, on both the normal and the animated text.
    if (!entry.IsRanked())
        if (auto* rank = entry._rank.Get()) {
            if (auto* l = rank->RankText()) l->SetColor(title);
            if (auto* l = rank->RankTextAnimated()) l->SetColor(title);
        }
}

void PlayerEntryConfig::FormatScore(std::int32_t value, std::string& out) const {
    auto* texts = TournamentsUiKit::Localization();
    if (texts && texts->NumberFormatter()) {
        texts->NumberFormatter()->FormatNumber(static_cast<std::int64_t>(value), "N0", out);
        return;
    }
    // The longest 32-bit value, -2147483648, needs 11 characters. to_chars writes no terminator,
    // hence the assignment by pointer range.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.assign(digits, written.ptr);
}

void TruncateToWidth(std::string_view text, float width, std::string_view postfix,
                     const std::function<float(std::string_view)>& measure, std::string& out) {
    // A width of 0 or less counts as unknown and leaves the text whole.
    if (width <= 0 || measure(text) <= width) {
        out.assign(text);
        return;
    }
    // Each candidate is built in `out` to reuse its storage, so `text` must not point into `out`:
    // the assignment would overwrite the source.
    const auto candidate = [&](std::size_t characters) -> const std::string& {
        out.assign(text.substr(0, CharacterStart(text, characters)));
        out.append(postfix);
        return out;
    };
    // The longest prefix (in whole characters) that fits with the postfix.
    std::size_t lo = 0, hi = CharacterCount(text);
    // Binary search, which relies on longer prefixes never measuring narrower. With one unit per
    // character and width 7, "Alexander" tries 5 characters (8, too wide), then 2, 3 and 4 (5, 6
    // and 7, all fit) and ends as "Alex...". Zero characters is never measured, so the bare
    // postfix is the result when nothing else fits.
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 3 and hi 4, rounding down would pick 3 again
        // and, if it fits, loop forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure(candidate(mid)) <= width) lo = mid;
        else hi = mid - 1;
    }
    // The last candidate measured may have been one that was too wide, so the winner is built
    // again.
    candidate(lo);
}

// Returns the text in `out`. Measuring leaves the last candidate tried in the label, so the caller
// must set the label's text afterwards. The player's own row takes the localized pointer text and
// is never measured or cut.
void PlayerEntryConfig::FormatName(engine::Label& label, const LeaderboardUserData& userInfo, std::string& out) const {
    if (userInfo.IsPlayer()) {
        out = TournamentsUiKit::Text(kYouPointerKey);
        return;
    }
    const engine::RectTransform* rect = label.rectTransform();
    const float width = rect ? rect->rect().width : 0;
    // Measured in the label itself; a name that fits (the usual case) is measured once.
    TruncateToWidth(
        userInfo.Name(), width, "...",
        [&label](std::string_view candidate) {
            label.SetText(candidate);
            return label.preferredWidth();
        },
        out);
}

engine::TextAlignment PlayerEntryConfig::GetNameTextAnchor() const {
    return TournamentsUiKit::IsArabic() ? engine::TextAlignment::Right : engine::TextAlignment::Left;
}

// ---- place -----------------------------------------------------------------------------------

namespace {
// The index counts from zero and is shown plus one, so index 2 reads "3". Places beyond the rank
// data lose the image but keep the number; their text colour is left alone here for the theme to
// set.
void SetPlace(engine::Image* image, engine::Label* text, bool isRanked, int index,
              const std::vector<RankData>& ranksData) {
    const bool ranked = isRanked && index >= 0 && static_cast<std::size_t>(index) < ranksData.size();
    if (image) {
        image->SetEnabled(ranked);
        if (ranked) image->SetSprite(ranksData[static_cast<std::size_t>(index)].RankSprite);
    }
    if (text) {
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, index + 1);
        text->SetText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
        if (ranked) text->SetColor(ranksData[static_cast<std::size_t>(index)].Color);
        text->SetFontStyle(ranked ? engine::kFontBold : engine::kFontNormal);
    }
}
}  // namespace

// Resetting both alphas undoes a finished or interrupted cross-fade, which would otherwise leave
// the twin showing an old place on a refilled row.
void LeaderboardPlayerEntryViewRank::SetState(bool isRanked, int index, const std::vector<RankData>& ranksData) {
    SetPlace(_rankImage.Get(), _rankText.Get(), isRanked, index, ranksData);
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(1);
    if (auto* g = _canvasGroupAnimated.Get()) g->SetAlpha(0);
}

// Fills only the twin and leaves the alphas alone, so the new place appears when the cross-fade
// raises the twin.
void LeaderboardPlayerEntryViewRank::SetStateAnimated(bool isRanked, int index,
                                                      const std::vector<RankData>& ranksData) {
    SetPlace(_rankImageAnimated.Get(), _rankTextAnimated.Get(), isRanked, index, ranksData);
}

// The fades are joined, so both run over the same time. With fromZeroFade the old place vanishes
// at once and only the twin fades in. Afterwards the twin stays visible until SetState swaps the
// groups back.
engine::Sequence LeaderboardPlayerEntryViewRank::CreateRankAlphaChangeAnimation(bool fromZeroFade) {
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 0.1f);
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The tweens capture these references by value and check them at each step, because the row
    // can be destroyed while the animation is running.
    engine::Ref<engine::CanvasGroup> shown = _canvasGroup, twin = _canvasGroupAnimated;
    if (fromZeroFade) {
        if (auto* g = shown.Get()) g->SetAlpha(0);
    } else if (shown) {
        // Starting from the present alpha avoids a jump when an earlier fade was cut short.
        const float from = shown->alpha();
        sequence.Join(engine::Tweens::VirtualFloat(from, 0, kRankFadeSeconds, [shown](float a) {
                          if (auto* g = shown.Get()) g->SetAlpha(a);
                      }).SetEase(curve));
    }
    if (twin) {
        const float from = twin->alpha();
        sequence.Join(engine::Tweens::VirtualFloat(from, 1, kRankFadeSeconds, [twin](float a) {
                          if (auto* g = twin.Get()) g->SetAlpha(a);
                      }).SetEase(curve));
    }
    return sequence;
}

// ---- row -------------------------------------------------------------------------------------

engine::RectTransform* LeaderboardPlayerEntryView::Rt() const { return engine::RectTransform::Of(transform()); }

bool LeaderboardPlayerEntryView::IsIndexRanked(int index) const {
    return _config && index >= 0 && static_cast<std::size_t>(index) < _config->RanksData.size();
}

bool LeaderboardPlayerEntryView::TryGetRankMedalId(std::uint32_t& id) const {
    // On false `id` is left untouched. The index is tested again because the stored flag dates
    // from the last SetRank, while the rank data belongs to the config.
    if (!isRanked_ || !IsIndexRanked(_index)) return false;
    id = _config->RanksData[static_cast<std::size_t>(_index)].MedalId;
    return true;
}

void LeaderboardPlayerEntryView::ConfigureEntryView(int index, const LeaderboardUserData& userInfo, bool hasDivider) {
    _index = index;
    _userInfo = userInfo;
    _hasDivider = hasDivider;
    UpdateView();
}

void LeaderboardPlayerEntryView::UpdateView() {
    // A row that has not been given a user yet is left as it is.
    if (!_userInfo) return;
    // Comes first because it applies the fonts, and FormatName measures the name in the label's
    // current font.
    SetRank(_index, _userInfo->IsPlayer());
    const PlayerEntryConfig fallback;
    const PlayerEntryConfig& config = _config ? *_config : fallback;
    if (auto* l = score.Get()) {
        config.FormatScore(_userInfo->Score(), scoreText_);
        l->SetText(scoreText_);
    }
    // The name's alignment follows the language through its label's mirroring component.
    if (auto* l = username.Get()) {
        config.FormatName(*l, *_userInfo, nameText_);
        l->SetText(nameText_);
    }
    ApplyGift();
    UpdateLayout();
    if (auto* h = highligher.Get()) h->SetActive(_userInfo->IsPlayer());
    if (auto* d = divider.Get()) d->SetActive(_hasDivider);
    if (config.Theme) config.Theme->ApplyThemed(*this);
    // A score given through SetScore wins over the user's own, which was just written above, so it
    // is put back on each refresh.
    if (_isManualScore) SetScore(_score, _scoreMax);
}

void LeaderboardPlayerEntryView::SetRank(int index, bool isPlayer) {
    _index = index;
    isRanked_ = IsIndexRanked(index);
    // The player's row is highlighted at any place, others only in the leading places. This is
    // separate from being ranked, which depends on how many entries the rank data has.
    isHighlighted_ = index < PlayerEntryConfig::HighlightedEntriesCount || isPlayer;
    // Only the yes or no matters here; ApplyGift asks again when it needs the avatar itself.
    TournamentsAvatarInfo offered;
    hasGiftToReceive_ = _config && _config->AvatarController &&
                        _config->AvatarController->TryGetAvatarToReceiveForUser(_config->BoardType, index, offered);
    static const std::vector<RankData> none;
    if (auto* rank = _rank.Get()) rank->SetState(isRanked_, index, _config ? _config->RanksData : none);
    ApplyFonts(isPlayer);
}

void LeaderboardPlayerEntryView::ApplyFonts(bool isPlayer) {
    // The place text follows the ranked flag, the name and score the highlighted one. A leading
    // row beyond the rank data therefore gets the highlighted choice for its name but not for its
    // number.
    const PlayerEntryFontsProvider& fonts =
        _config && _config->Fonts ? *_config->Fonts : *PlayerEntryFontsProvider::Default();
    if (auto* rank = _rank.Get())
        if (auto* l = rank->RankText()) fonts.Apply(*l, isPlayer || isRanked_);
    if (auto* l = score.Get()) fonts.Apply(*l, isHighlighted_);
    if (auto* l = username.Get()) fonts.Apply(*l, isHighlighted_);
}

// ---- gift ------------------------------------------------------------------------------------

bool LeaderboardPlayerEntryView::EnsureGift() {
    // Creates the gift at most once and reuses it. False means the row has to do without: the
    // template is unnamed or unknown, or its object lacks the gift component.
    if (_gift) return true;
    if (giftTemplate.empty() || !engine::Resources::HasTemplate(giftTemplate)) return false;
    engine::GameObject* object = engine::Resources::Instantiate(giftTemplate, gameObject());
    auto* gift = object ? object->GetComponent<LeaderboardPlayerEntryGift>() : nullptr;
    if (!gift) {
        // Without this the useless object would stay under the row, and another would join it on
        // the next attempt.
        if (object) engine::Destroy(object);
        return false;
    }
    // Anchored to the middle of the right edge with a centred pivot, which UpdateLayout counts on
    // when it subtracts half the width.
    if (auto* rect = gift->RectTransform()) {
        rect->SetAnchorMin({1, 0.5f});
        rect->SetAnchorMax({1, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
    }
    _gift = gift;
    return true;
}

void LeaderboardPlayerEntryView::InitializeGift(const TournamentsAvatarInfo& info) {
    auto* gift = _gift.Get();
    if (!gift || !_config) return;
    gift->Initialize(_config->OverrideSorting, _config->SortingOrder, _config->AvatarController, _config->Medals,
                     _config->HidePopovers);
    gift->SetState(true);
    gift->SetAvatarId(info.Id);
    // The gift flight brings it in when the promotion is about to show.
    gift->SetAlpha(_config->GiftsAwaitFlight && _config->GiftsAwaitFlight() ? 0.0f : 1.0f);
    std::uint32_t medal = 0;
    // A place without a medal passes 0. The lookup uses the row's stored place, so SetRank has to
    // come before this.
    if (!TryGetRankMedalId(medal)) medal = 0;
    gift->SetMedalId(medal);
}

void LeaderboardPlayerEntryView::ApplyGift() {
    TournamentsAvatarInfo info;
    const bool wins = _config && _config->AvatarController && _userInfo &&
                      _config->AvatarController->TryGetAvatarToReceiveForUser(_config->BoardType, _index, info);
    if (wins && EnsureGift()) {
        InitializeGift(info);
        return;
    }
    // A gift that is no longer won is switched off, not destroyed, so a row refilled while
    // scrolling can show it again.
    if (auto* gift = _gift.Get()) gift->SetState(false);
}

void LeaderboardPlayerEntryView::UpdateLayout() {
    auto* name = username.Get();
    auto* nameRect = name ? engine::RectTransform::Of(name->transform()) : nullptr;
    if (!nameRect) return;
    // The original right offset is remembered once and every layout starts from it; subtracting
    // from the current offset would shrink the name further on each call.
    if (!nameOffsetKnown_) {
        nameOffsetMax_ = nameRect->offsetMax();
        nameOffsetKnown_ = true;
    }
    float taken = 0;
    auto* gift = _gift.Get();
    if (gift && gift->IsActive())
        if (auto* giftRect = gift->RectTransform()) {
            // With a name offset of -100, a width of 40, right padding 4 and left padding 8, the
            // gift's centre lands at -124 and its left edge at -144. The name gives up 52 and ends
            // at -152, 8 short of the gift.
            const float width = giftRect->rect().width;
            // The gift sits just left of the name's end, where the score column begins.
            giftRect->SetAnchoredPosition(
                {nameOffsetMax_.x - giftPaddingToRight - width / 2, giftRect->anchoredPosition().y});
            taken = width + giftPaddingToLeft + giftPaddingToRight;
        }
    // Also runs without an active gift: `taken` is then 0 and the name gets its full width back.
    nameRect->SetOffsetMax({nameOffsetMax_.x - taken, nameOffsetMax_.y});
}

// Animates the gift towards what the given board and place would win. The sequence comes back
// empty when the row cannot have a gift or its state stays the same, unless fromZeroFade asks for
// a replay.
engine::Sequence LeaderboardPlayerEntryView::CreateGiftStateChangeAnimation(LeaderboardType leaderboardType,
                                                                            int newRank, bool fromZeroFade) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    if (giftTemplate.empty() || !_config || !_config->AvatarController || !_config->AvatarController->HasAvatars())
        return sequence;
    TournamentsAvatarInfo info;
    const bool newState = _config->AvatarController->TryGetAvatarToReceiveForUser(leaderboardType, newRank, info);
    if (newState && !_gift) {
        if (!EnsureGift()) return sequence;
        InitializeGift(info);
        UpdateLayout();
        // A gift made just now starts inactive; otherwise the check below would see the wanted
        // state already reached and skip its appearance.
        _gift->gameObject()->SetActive(false);
    }
    auto* gift = _gift.Get();
    if (!gift || (newState == gift->IsActive() && !fromZeroFade)) return sequence;
    // The callback may run after the row is gone, so it holds a checked reference instead of
    // `this`.
    engine::Ref<LeaderboardPlayerEntryView> self(this);
    gift->AppendGiftStateAnimation(newState, fromZeroFade, sequence, [self] {
        if (auto* row = self.Get()) {
            // The layout goes first because FormatName cuts the name to the label's width, which
            // changes as the gift comes or goes.
            row->UpdateLayout();
            if (auto* l = row->username.Get(); l && row->_userInfo && row->_config) {
                row->_config->FormatName(*l, *row->_userInfo, row->nameText_);
                l->SetText(row->nameText_);
            }
        }
    });
    return sequence;
}

void LeaderboardPlayerEntryView::AppendGiftAppearAnimation(engine::Sequence& sequence) {
    // Plays the appearance from zero for an existing gift. No callback is passed, so neither the
    // layout nor the name is redone.
    if (auto* gift = _gift.Get()) gift->AppendGiftStateAnimation(true, true, sequence, nullptr);
}

void LeaderboardPlayerEntryView::AppendGiftScaleAnimation(engine::Sequence& sequence) {
    if (auto* gift = _gift.Get()) gift->AppendGiftScaleAnimation(sequence);
}

bool LeaderboardPlayerEntryView::HasGiftAvatarSprite() const {
    auto* gift = _gift.Get();
    return gift && gift->HasAvatarSprite();
}

std::shared_ptr<engine::Sprite> LeaderboardPlayerEntryView::GetGiftAvatarSprite() const {
    auto* gift = _gift.Get();
    // Null when the row has no gift.
    return gift ? gift->GetAvatarSprite() : nullptr;
}

void LeaderboardPlayerEntryView::OnScrollChanged() {
    if (auto* gift = _gift.Get()) gift->OnScrollChanged();
}

void LeaderboardPlayerEntryView::HidePopover() {
    if (auto* gift = _gift.Get()) gift->HidePopover();
}

void LeaderboardPlayerEntryView::OnHide() {
    if (auto* gift = _gift.Get()) gift->OnHide();
}

void LeaderboardPlayerEntryView::SetScore(std::int32_t scoreCurrent, std::int32_t scoreMax) {
    _score = scoreCurrent;
    _scoreMax = scoreMax;
    // Remembered even without a score label, so UpdateView can apply the values on later
    // refreshes. Only the current score is shown; the maximum is just stored.
    _isManualScore = true;
    if (auto* l = score.Get()) {
        const PlayerEntryConfig fallback;
        (_config ? *_config : fallback).FormatScore(scoreCurrent, scoreText_);
        l->SetText(scoreText_);
    }
}

void LeaderboardPlayerEntryView::EnableItem(bool isEnabled) { gameObject()->SetActive(isEnabled); }

// Prepares the twin for the new place and returns the cross-fade to it. The row's own index and
// flags stay unchanged, so the new place becomes permanent only through SetRank.
engine::Sequence LeaderboardPlayerEntryView::CreateMedalStateChangeAnimation(int newRank, bool fromZeroFade) {
    auto* rank = _rank.Get();
    if (!rank) return engine::Tweens::Sequence();
    static const std::vector<RankData> none;
    const bool ranked = IsIndexRanked(newRank);
    rank->SetStateAnimated(ranked, newRank, _config ? _config->RanksData : none);
    if (auto* l = rank->RankTextAnimated()) {
        l->SetFontStyle(ranked ? engine::kFontBold : engine::kFontNormal);
        // SetPlace colours only ranked numbers, so an unranked twin needs the title colour here or
        // it would keep that of an earlier place.
        if (!ranked && _config && _config->Theme)
            l->SetColor(isHighlighted_ ? _config->Theme->_entryTitleHighlightedColor
                                       : _config->Theme->_entryTitleColor);
    }
    return rank->CreateRankAlphaChangeAnimation(fromZeroFade);
}

}  // namespace tournaments
