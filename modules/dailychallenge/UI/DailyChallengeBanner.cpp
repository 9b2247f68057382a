/*
 * Drives the daily challenge card: it takes its services once, follows session, date, click and
 * language events, and redraws the card from today's progress. The base class holds the logic and
 * the derived one the view, so a date or language change ends in the derived UpdateView.
 * OnInitialize has to run before Subscribe, as the connections are made from the services it
 * fetched; Show initializes by itself if that has not happened. A tap leads to the level when the
 * day is open and its level can start at once, and to the calendar otherwise.
 */
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace dailychallenge {

namespace {

core::DateTime FirstDayOfTodaysMonth() {
    const core::DateTime today = DailyChallengeTimeManager::Today();
    return core::DateTime::FromFields(today.Year(), today.Month(), 1);
}

bool IsCompleted(float progress) { return std::abs(1.0f - progress) < Constants::Epsilon; }

}  // namespace

// ---- behaviour ----------------------------------------------------------------------------------

void DailyChallengeAbstractBanner::OnInitialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    controller_ = DailyChallengeContext::GetInstance<DailyChallengeController>();
    dataController_ = DailyChallengeContext::GetInstance<DailyChallengeDataController>();
    appStateSender_ = DailyChallengeContext::GetInstance<IDailyChallengeAppStateSender>();
    localization_ = DailyChallengeContext::GetInstance<localization::ILocalizationController>();
    sound_ = DailyChallengeContext::GetInstance<DailyChallengeSoundController>();
    resourceManager_ = DailyChallengeContext::GetInstance<DailyChallengeResourceManager>();
    cacheManager_ = DailyChallengeContext::GetInstance<DailyChallengeCacheManager>();
    settings_ = DailyChallengeContext::GetInstance<const DailyChallengeSettings>();
    appController_ = DailyChallengeContext::GetInstance<wrappers::IZellAppController>();
}

void DailyChallengeAbstractBanner::Subscribe() {
    if (appController_)
        session_ = appController_->SessionStateChanged.Connect(
            [this](wrappers::ZellSessionState state) { HandleSessionChanged(state); });
    if (controller_) date_ = controller_->OnDateChanged.Connect([this] { OnDateChanged(); });
    if (auto* button = _button.Get()) click_ = button->onClick.Connect([this] { BannerClick(); });
}

void DailyChallengeAbstractBanner::Unsubscribe() {
    if (!controller_) return;
    session_.Disconnect();
    date_.Disconnect();
    click_.Disconnect();
}

// The shown flag is set first so that the Hide taken without a controller can clear it again. The
// language connection is made at the first successful show and outlives Hide; OnDestroy drops it.
void DailyChallengeAbstractBanner::Show() {
    showed_ = true;
    if (!isInitialized_) OnInitialize();
    if (!controller_) {
        Hide();
        return;
    }
    monthDate_ = FirstDayOfTodaysMonth();
    CheckBannerState();
    UpdateView();
    if (!subscribeOnLanguageChange_ && localization_) {
        subscribeOnLanguageChange_ = true;
        language_ = localization_->OnLanguageChange.Connect([this] { OnLanguageChanged(); });
    }
}

void DailyChallengeAbstractBanner::Hide() { showed_ = false; }

void DailyChallengeAbstractBanner::OnLanguageChanged() { UpdateView(); }

bool DailyChallengeAbstractBanner::UseCustomQvr() const { return settings_ && settings_->UseCustomQvr; }

// Looks the pack up by monthDate_, which Show and OnDateChanged set, so it has to run after one of
// them.
bool DailyChallengeAbstractBanner::IsCurrentPackCached() const {
    if (!dataController_ || !cacheManager_) return false;
    return cacheManager_->IsFileAndDataExists(dataController_->GetFileByDateWithRepeatableReplacement(monthDate_));
}

float DailyChallengeAbstractBanner::TodayProgress() const {
    return controller_ ? controller_->GetProgressForDay(DailyChallengeTimeManager::Today()) : 0.0f;
}

// Reports once per pair of session number and cache state, and the pair is static, so a second
// banner in the same state stays silent. In session 5 without the pack it reports loading; once
// the pack is cached the pair differs and it reports ready.
void DailyChallengeAbstractBanner::CheckBannerState() {
    const bool cached = IsCurrentPackCached();
    const std::int32_t session = appStateSender_ ? appStateSender_->SessionNumber() : 0;
    if (session == CheckedBannerSessionId && cached == IsPackageExistOnShow) return;
    const LoadingState state = UseCustomQvr() ? LoadingState::local
                               : cached       ? LoadingState::ready
                                              : LoadingState::loading;
    DailyChallengeAnalytics::DailyChallengeBanner(state);
    CheckedBannerSessionId = session;
    IsPackageExistOnShow = cached;
}

void DailyChallengeAbstractBanner::HandleSessionChanged(wrappers::ZellSessionState state) {
    if (state != wrappers::ZellSessionState::started || !controller_) return;
    // Forgetting the session makes the next check report even if the pack's state is unchanged. A
    // shown card checks at once, a hidden one at its next Show.
    CheckedBannerSessionId = -1;
    if (showed_) CheckBannerState();
}

void DailyChallengeAbstractBanner::OnDateChanged() {
    monthDate_ = FirstDayOfTodaysMonth();
    UpdateView();
}

void DailyChallengeAbstractBanner::BannerClick() {
    if (!controller_) return;
    if (IsCompleted(TodayProgress())) {
        OnBannerClickInvoke(true);
        if (sound_) sound_->PlayClick();
        controller_->OpenCalendar(ShowCalendarPlacement::banner, std::nullopt, std::nullopt, true, false);
        return;
    }
    if (UseCustomQvr() || IsCurrentPackCached()) {
        OnBannerClickInvoke(false);
        if (sound_) sound_->PlayClick();
        RequestLevelStart();
        return;
    }
    // Without the pack the calendar fetches it and plays once it is there.
    OnBannerClickInvoke(true);
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
        DailyChallengeAnalytics::DailyChallengeNoContent(PopupReason::no_internet);
    controller_->OpenCalendar(ShowCalendarPlacement::banner, std::nullopt, std::nullopt, true, true);
}

// The requested date is stored in the controller before the request goes out, so whatever the
// request triggers finds it there.
void DailyChallengeAbstractBanner::RequestLevelStart() {
    const core::DateTime today = DailyChallengeTimeManager::Today();
    if (controller_) controller_->LastRequestedLevelDate = today;
    if (appStateSender_)
        appStateSender_->RequestLevelStart(today, TodayProgress(), PlayClickSource::banner, UseCustomQvr());
}

void DailyChallengeAbstractBanner::OnDestroy() {
    language_.Disconnect();
    date_.Disconnect();
    session_.Disconnect();
    click_.Disconnect();
    subscribeOnLanguageChange_ = false;
}

// ---- view ---------------------------------------------------------------------------------------

void DailyChallengeBannerController::OnInitialize() {
    // Tested before the base call, which sets the flag: asked afterwards it would be true each
    // time and the colours would not be read.
    if (IsInitialized()) return;
    DailyChallengeAbstractBanner::OnInitialize();
    buttonTextDefault_ = DailyColor(ButtonTextDefaultKey, engine::Color::Black());
    buttonTextCompleted_ = DailyColor(ButtonTextCompletedKey, engine::Color::Black());
}

engine::RectTransform* DailyChallengeBannerController::ButtonRect() {
    auto* image = _buttonImage.Get();
    return image ? image->rectTransform() : nullptr;
}

void DailyChallengeBannerController::Show() {
    // The content goes on before the base runs, because the base may call Hide when there is no
    // controller, and that must have the last word.
    if (auto* content = _contentParent.Get()) content->gameObject()->SetActive(true);
    DailyChallengeAbstractBanner::Show();
}

void DailyChallengeBannerController::Hide() {
    DailyChallengeAbstractBanner::Hide();
    if (auto* content = _contentParent.Get()) content->gameObject()->SetActive(false);
}

// Redraws the whole card from today's progress and may be called at any time. The button is sized
// last, because its width depends on the text and font set before.
void DailyChallengeBannerController::UpdateView() {
    if (!IsInitialized() || !controller_) {
        Hide();
        return;
    }
    const core::DateTime today = DailyChallengeTimeManager::Today();
    const float progress = TodayProgress();
    const bool completed = IsCompleted(progress);
    // The theme may have changed since the start.
    buttonTextDefault_ = DailyColor(ButtonTextDefaultKey, buttonTextDefault_);
    // The present colour is handed in as the fallback, so a theme without this key leaves the text
    // as it was.
    buttonTextCompleted_ = DailyColor(ButtonTextCompletedKey, buttonTextCompleted_);

    if (auto* star = _imageStar.Get())
        star->SetColor(
            DailyColor(completed ? DailyThemeColorKey::banner_star_unlocked : DailyThemeColorKey::banner_star_locked));
    // Zero is compared exactly: the least bit of progress turns the button from play to continue.
    const std::string_view key = progress == 0 ? Constants::BannerPlay
                                 : completed   ? Constants::BannerCompleted
                                               : Constants::BannerContinue;
    auto* text = _buttonText.Get();
    if (text) text->SetColor(completed ? buttonTextCompleted_ : buttonTextDefault_);
    // The bar's parent also carries the round start and head, which would show as a dot at zero
    // progress.
    if (auto* graphics = _progressBarGraphics.Get()) graphics->gameObject()->SetActive(progress > 0);
    if (!completed) {
        if (auto* root = _progressImageRoot.Get()) root->gameObject()->SetActive(true);
        // A progress of 0.98 is drawn as 0.95, with the head turned by -342 degrees to sit at the
        // fill's end.
        const float fill = std::clamp(progress, 0.0f, BannerProgressBarMaxProgressValue);
        if (auto* ring = _progressImage.Get()) ring->SetFillAmount(fill);
        if (auto* dynamic = _progressCircleDynamic.Get()) {
            dynamic->SetLocalRotationZ(0);
            dynamic->SetLocalRotationZ(-360.0f * fill);
        }
        if (auto* image = _buttonImage.Get()) image->SetEnabled(true);
        if (auto* background = _completedDayBackground.Get()) background->gameObject()->SetActive(false);
    } else {
        if (auto* root = _progressImageRoot.Get()) root->gameObject()->SetActive(false);
        // The image component is disabled rather than its object, since the text and the completed
        // background are children of that object.
        if (auto* image = _buttonImage.Get()) image->SetEnabled(false);
        if (auto* background = _completedDayBackground.Get()) background->gameObject()->SetActive(true);
    }

    const bool arabic = localization_ && localization_->IsArabic();
    // localization_ is dereferenced here without a test because arabic is true only when it
    // exists.
    auto shaped = [&](std::string value) {
        return arabic ? localization::ArabicFixer::Fix(value, false, localization_->UseHindu()) : value;
    };
    auto raw = [&](const std::string& name) { return localization_ ? localization_->GetValueByKey(name) : name; };
    if (text) text->SetText(shaped(raw(std::string(key))));
    if (auto* date = _dateText.Get()) {
        char name[24];
        // May gives "month_05_day" first and "month_5_day" if that key has no text. The answer
        // counts as missing when it is empty or is the key itself, which is also what raw returns
        // without a localization.
        std::snprintf(name, sizeof name, "month_%02d_day", today.Month());
        std::string mask = raw(name);
        // The shipped texts name their months without a leading zero.
        if (mask.empty() || mask == name) {
            std::snprintf(name, sizeof name, "month_%d_day", today.Month());
            mask = raw(name);
        }
        // The day is filled in before shaping, so its digits are shaped together with the words.
        date->SetText(shaped(localization::FillMask(mask, std::to_string(today.Day()))));
    }

    DailyChallengeUtils::ApplyFontStyle(text, PlayButtonFontStyle, _fontScale);

    // The button hugs its text within the room the card leaves it.
    auto* image = _buttonImage.Get();
    if (!text || !image) return;
    // With 380 of content the room is 364, and an offset of 28 gives an inset of 56. A text 150
    // wide makes a button of 206; one 340 wide needs 396, so the button stops at 364, the text
    // gets 308 and is shrunk to fit. A text 100 wide still gets the minimal button size.
    const float room = _contentSizeSettings.Value() - 2 * ContentOffset;
    const float inset = 2 * _buttonTextAndContentOffset;
    // Auto sizing is off while measuring, so the width is that of the full font size and not of an
    // earlier shrunk text.
    text->SetEnableAutoSizing(false);
    const float natural = text->preferredWidth();
    const bool squeezed = room < natural + inset;
    const float width = squeezed ? room - inset : natural;
    auto* textRect = text->rectTransform();
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(0.0f, width));
    textRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _buttonTextHeight);
    image->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                      std::min(room, std::max(natural + inset, _minimalButtonSize)));
    // Shrinking is turned on again just for a text that got less than its natural width.
    text->SetEnableAutoSizing(width < natural);
}

}  // namespace dailychallenge
