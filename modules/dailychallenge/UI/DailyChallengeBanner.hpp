#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/UI/DailyChallengeLayoutValues.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace localization {
class ILocalizationController;
}
namespace wrappers {
class IZellAppController;
enum class ZellSessionState : std::int32_t;
}  // namespace wrappers

namespace dailychallenge {

class DailyChallengeController;
class DailyChallengeDataController;
class DailyChallengeSoundController;
class DailyChallengeResourceManager;
class DailyChallengeCacheManager;
class IDailyChallengeAppStateSender;
struct DailyChallengeSettings;

// The daily challenge's card in the main menu's carousel: today's date, today's progress as a
// ring, and a button that plays or continues today's level or says the day is done. The shell
// initializes, subscribes, shows and hides it.
class DailyChallengeAbstractBanner : public engine::Component {
public:
    // The carousel never learns about a tap that opened the calendar; the flag says which it was.
    base::Event<bool> OnBannerClick;

    // "dc_banner" goes out once per app session and package state, across every banner.
    static inline std::int32_t CheckedBannerSessionId = -1;
    static inline bool IsPackageExistOnShow = false;

    bool IsInitialized() const noexcept { return isInitialized_; }
    bool Showed() const noexcept { return showed_; }
    const core::DateTime& MonthDate() const noexcept { return monthDate_; }
    engine::Button* Button() const { return _button.Get(); }

    virtual engine::RectTransform* ContentParent() = 0;
    virtual engine::RectTransform* ButtonRect() = 0;
    virtual void UpdateView() = 0;
    // Once only: takes the module's services.
    virtual void OnInitialize();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void Show();
    virtual void Hide();
    void OnBannerClickInvoke(bool openCalendar) { OnBannerClick.Raise(openCalendar); }

    engine::Ref<engine::Button> _button;

protected:
    void OnDestroy() override;

    virtual void OnLanguageChanged();
    virtual void CheckBannerState();
    virtual void OnDateChanged();
    virtual void HandleSessionChanged(wrappers::ZellSessionState state);
    virtual void BannerClick();
    virtual void RequestLevelStart();

    bool IsCurrentPackCached() const;
    bool UseCustomQvr() const;
    float TodayProgress() const;

    std::shared_ptr<DailyChallengeController> controller_;
    std::shared_ptr<DailyChallengeDataController> dataController_;
    std::shared_ptr<IDailyChallengeAppStateSender> appStateSender_;
    std::shared_ptr<localization::ILocalizationController> localization_;
    std::shared_ptr<DailyChallengeSoundController> sound_;
    std::shared_ptr<DailyChallengeResourceManager> resourceManager_;
    std::shared_ptr<DailyChallengeCacheManager> cacheManager_;
    std::shared_ptr<const DailyChallengeSettings> settings_;
    std::shared_ptr<wrappers::IZellAppController> appController_;

private:
    bool isInitialized_ = false;
    bool showed_ = false;
    bool subscribeOnLanguageChange_ = false;
    core::DateTime monthDate_;
    base::ScopedConnection session_;
    base::ScopedConnection date_;
    base::ScopedConnection click_;
    base::ScopedConnection language_;
};

// The card's view: the ring, the star, the date and the button, sized to its text.
class DailyChallengeBannerController : public DailyChallengeAbstractBanner {
public:
    static constexpr DailyThemeColorKey ButtonTextDefaultKey = DailyThemeColorKey::text_banner_default;
    static constexpr DailyThemeColorKey ButtonTextCompletedKey = DailyThemeColorKey::dc_banner_button_text_completed;
    static constexpr float ContentOffset = 8;
    // The ring never closes before the day is done.
    static constexpr float BannerProgressBarMaxProgressValue = 0.95f;

    engine::RectTransform* ContentParent() override { return _contentParent.Get(); }
    engine::RectTransform* ButtonRect() override;
    void UpdateView() override;
    void OnInitialize() override;
    void Show() override;
    void Hide() override;

    engine::Ref<engine::RectTransform> _contentParent;
    // The width the card's content may take, per device and orientation.
    SerializedFloat _contentSizeSettings;
    engine::Ref<engine::Label> _dateText;
    engine::Ref<engine::Label> _buttonText;
    engine::Ref<engine::Image> _buttonImage;
    engine::Ref<engine::RectTransform> _completedDayBackground;
    engine::Ref<engine::Image> _imageStar;
    engine::Ref<engine::RectTransform> _progressImageRoot;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::RectTransform> _progressCircleDynamic;
    engine::Ref<engine::RectTransform> _progressBarGraphics;
    float _minimalButtonSize = 0;
    float _buttonTextHeight = 0;
    float _buttonTextAndContentOffset = 0;
    localization::ProjectFontStyle PlayButtonFontStyle = localization::ProjectFontStyle::BodyBold;
    // The template's units per size unit of the font controller's fonts.
    float _fontScale = 1;

private:
    engine::Color buttonTextDefault_ = engine::Color::Black();
    engine::Color buttonTextCompleted_ = engine::Color::Black();
};

}  // namespace dailychallenge
