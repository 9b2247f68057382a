#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/UI/TournamentsGifts.hpp"

namespace tournaments {

// One ranked place of a board: its medal kind, badge and number colour, and the medal's award.
struct RankData {
    TrophyType Type = TrophyType::None;
    std::shared_ptr<engine::Sprite> RankSprite;
    engine::Color Color = engine::Color::White();
    std::uint32_t MedalId = 0;
};

// The badge and number colour of one medal kind, set on the leaderboards screen.
struct RankInfo {
    TrophyType type = TrophyType::None;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
};

class LeaderboardPlayerEntryView;
class PlayerEntryFontsProvider;
class TournamentsAvatarController;
struct TournamentsAvatarInfo;

// The row colours of the screen or of the win-screen widget ("_widget" keys).
class LeaderboardPlayerEntryTheme {
public:
    explicit LeaderboardPlayerEntryTheme(bool isWidget = false) { UpdateColors(isWidget); }
    void UpdateColors(bool isWidget);
    void ApplyThemed(LeaderboardPlayerEntryView& entry) const;

    engine::Color _entryTitleColor = engine::Color::Black();
    engine::Color _entryTitleHighlightedColor = engine::Color::Black();
    engine::Color _entrySelectorColor = engine::Color::White();
    engine::Color _entryDividerColor = engine::Color::Black();
};

// What the rows of one board share.
struct PlayerEntryConfig {
    static constexpr int HighlightedEntriesCount = 3;
    std::vector<RankData> RanksData;
    std::shared_ptr<LeaderboardPlayerEntryTheme> Theme;
    // The label fonts; without one the rows keep the fonts they were built with.
    std::shared_ptr<const PlayerEntryFontsProvider> Fonts;
    // The board's gifts: the avatar controller that says which place wins what, the medal
    // images of the popovers, and how the open board closes its other popovers.
    TournamentsAvatarController* AvatarController = nullptr;
    LeaderboardType BoardType = LeaderboardType::None;
    GiftMedalImages Medals;
    std::function<void()> HidePopovers;
    // True while the gifts wait for the flight that brings them (they start unseen).
    std::function<bool()> GiftsAwaitFlight;
    bool OverrideSorting = false;
    int SortingOrder = 0;

    // The score with the language's group separators and no decimals, into `out`. Rows keep
    // their buffers, so refilling a recycled row allocates nothing.
    void FormatScore(std::int32_t score, std::string& out) const;
    // The player's "you" text, or the name cut with "..." to the label's width, into `out`. The
    // name is shown as it stands: the label must have rich text off, since names come from other
    // players.
    void FormatName(engine::Label& label, const LeaderboardUserData& userInfo, std::string& out) const;
    engine::TextAlignment GetNameTextAnchor() const;
};

// `text` cut to `width` with `postfix`, never inside a UTF-8 sequence, into `out` (which also
// holds the candidates measured); `measure` gives a text's preferred width.
void TruncateToWidth(std::string_view text, float width, std::string_view postfix,
                     const std::function<float(std::string_view)>& measure, std::string& out);

// The place part of a row: the badge and number shown, and a twin that cross-fades to a new place.
class LeaderboardPlayerEntryViewRank : public engine::Component {
public:
    engine::Ref<engine::Image> _rankImage;
    engine::Ref<engine::Label> _rankText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _rankImageAnimated;
    engine::Ref<engine::Label> _rankTextAnimated;
    engine::Ref<engine::CanvasGroup> _canvasGroupAnimated;

    void SetState(bool isRanked, int index, const std::vector<RankData>& ranksData);
    void SetStateAnimated(bool isRanked, int index, const std::vector<RankData>& ranksData);
    engine::Sequence CreateRankAlphaChangeAnimation(bool fromZeroFade);
    engine::Label* RankText() const { return _rankText.Get(); }
    engine::Label* RankTextAnimated() const { return _rankTextAnimated.Get(); }
};

// One participant of a board: place (badge for ranked places), name or the "you" text, score,
// highlighter behind the player's row and the divider.
class LeaderboardPlayerEntryView : public engine::Component {
public:
    engine::Ref<engine::Label> username;
    engine::Ref<engine::Label> score;
    engine::Ref<engine::GameObject> highligher;
    engine::Ref<engine::GameObject> divider;
    engine::Ref<engine::Image> _highlighterImage;
    engine::Ref<engine::Image> _dividerImage;
    engine::Ref<LeaderboardPlayerEntryViewRank> _rank;
    // The gift's builder; empty: the row never shows one.
    std::string giftTemplate;
    float giftPaddingToLeft = 4;
    float giftPaddingToRight = 8;
    engine::Ref<LeaderboardPlayerEntryGift> _gift;

    void SetConfig(const PlayerEntryConfig* config) { _config = config; }
    void ConfigureEntryView(int index, const LeaderboardUserData& userInfo, bool hasDivider);
    void UpdateView();
    void SetRank(int index, bool isPlayer);
    void SetScore(std::int32_t scoreCurrent, std::int32_t scoreMax);
    void EnableItem(bool isEnabled);
    engine::Sequence CreateMedalStateChangeAnimation(int newRank, bool fromZeroFade);
    bool IsIndexRanked(int index) const;
    bool TryGetRankMedalId(std::uint32_t& id) const;
    void OnHide();
    void OnScrollChanged();
    void HidePopover();
    // The gift appearing or going as the row moves to `newRank`; empty without avatars.
    engine::Sequence CreateGiftStateChangeAnimation(LeaderboardType leaderboardType, int newRank, bool fromZeroFade);
    void AppendGiftAppearAnimation(engine::Sequence& sequence);
    void AppendGiftScaleAnimation(engine::Sequence& sequence);
    bool HasGiftAvatarSprite() const;
    std::shared_ptr<engine::Sprite> GetGiftAvatarSprite() const;
    LeaderboardPlayerEntryGift* Gift() const { return _gift.Get(); }

    engine::RectTransform* Rt() const;
    int Position = -1;
    bool IsRanked() const noexcept { return isRanked_; }
    bool IsHighlighted() const noexcept { return isHighlighted_; }
    // Whether this place wins the board's avatar (never without an avatar store).
    bool HasGiftToReceive() const noexcept { return hasGiftToReceive_; }
    bool HasDivider() const noexcept { return _hasDivider; }
    const std::optional<LeaderboardUserData>& UserInfo() const noexcept { return _userInfo; }
    const PlayerEntryConfig* Config() const noexcept { return _config; }

private:
    void ApplyFonts(bool isPlayer);
    void ApplyGift();
    bool EnsureGift();
    void InitializeGift(const TournamentsAvatarInfo& info);
    void UpdateLayout();

    const PlayerEntryConfig* _config = nullptr;
    std::optional<LeaderboardUserData> _userInfo;
    int _index = -1;
    bool _hasDivider = false;
    bool _isManualScore = false;
    std::int32_t _score = 0;
    std::int32_t _scoreMax = 0;
    bool isRanked_ = false;
    bool isHighlighted_ = false;
    bool hasGiftToReceive_ = false;
    bool nameOffsetKnown_ = false;
    engine::Vector2 nameOffsetMax_{};
    std::string scoreText_;
    std::string nameText_;
};

}  // namespace tournaments
