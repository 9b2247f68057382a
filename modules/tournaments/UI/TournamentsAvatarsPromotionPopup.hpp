#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/Avatars/ITournamentsAvatarSubscriber.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"

namespace tournaments {

class TournamentsAvatarController;
class TournamentsLocalizationController;
class TimeStampController;

struct TournamentsAvatarsPromotionPopupSettings {
    bool OverrideSorting = false;
    int SortingOrder = 0;
    TournamentsAvatarInfo AvatarInfo;
    std::string CustomDescriptionKey;
    TournamentsAvatarController* AvatarController = nullptr;
    std::shared_ptr<tournaments::TournamentsLocalizationController> LocalizationController;
    std::shared_ptr<TournamentEvent> CurrentTournament;
    std::shared_ptr<tournaments::TimeStampController> TimeStampController;
    // The board type's name: "total_score" or "max_score".
    std::string Placement;
    std::function<void()> OnCloseClicked;
};

// The promotion popup's size: as wide as fits (327, never below 288) and as high as its texts.
class TournamentsAvatarsPromotionPopupLayoutConfigurator : public engine::Component {
public:
    float preferredWidth = 327;
    float minWidth = 288;
    float paddingLeftRight = 16;
    float baseHeight = 448;
    float oneLineHeight = 20;
    // Canvas units per layout unit.
    float _unit = 1;

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::RectTransform> _mainContent;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _timer;

    // The content width for a root `rootWidth` wide, in layout units.
    float ContentWidth(float rootWidth) const;
    // The popup's height for texts of these line counts, in layout units.
    float Height(int descriptionLines, int titleLines) const;
    void UpdateLayout();

private:
    float mainContentY_ = 0;
    bool mainContentKnown_ = false;
};

// "tournaments_avatars_promotion_pop_up": which avatar a board offers, with the tournament's
// countdown. The ok button and the back key close it and run the settings' close action.
class TournamentsAvatarsPromotionPopup : public ui::AbstractWindowViewController,
                                         public virtual ui::IOpen<TournamentsAvatarsPromotionPopupSettings> {
public:
    static constexpr std::string_view ScreenIdName = "tournaments_avatars_promotion_pop_up";
    std::string ScreenId() const override { return std::string(ScreenIdName); }

    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _timer;
    engine::Ref<engine::GameObject> _loader;
    engine::Ref<engine::GameObject> _avatarContainer;
    engine::Ref<engine::Image> _avatarImage;
    engine::Ref<TournamentsAvatarsPromotionPopupLayoutConfigurator> _layout;

    void Open(TournamentsAvatarsPromotionPopupSettings value) override;
    // The description as the settings make it: the custom key, the prize-place text with its
    // number of places, the first-place text, or nothing.
    static std::string DescriptionText(const TournamentsAvatarsPromotionPopupSettings& settings);
    void OnClose();
    const std::optional<TournamentsAvatarsPromotionPopupSettings>& Settings() const noexcept { return settings_; }
    bool WasDestroyed() const noexcept { return token_->WasDestroyed(); }
    // The avatar's world centre, where the gift flight starts.
    engine::RectTransform* AvatarRect() const;
    std::shared_ptr<engine::Sprite> AvatarSprite() const;

protected:
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnDestroy() override;

private:
    void ConfigureTexts();
    void SetLoader(bool on);
    void ReleaseAvatar();

    std::optional<TournamentsAvatarsPromotionPopupSettings> settings_;
    std::shared_ptr<TournamentsAvatarSubscriberToken> token_ = std::make_shared<TournamentsAvatarSubscriberToken>();
    AvatarSubscriber subscriber_ = token_;
    std::shared_ptr<engine::Sprite> sprite_;
    std::uint32_t spriteId_ = 0;
    engine::RoutineHandle timer_;
    base::ScopedConnection click_;
};

}  // namespace tournaments
