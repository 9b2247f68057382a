/*
 * Answers requests for a postcard event's interface: its title, colors, event screen and the
 * tutorial, finish and reward popups. Each popup method reads the event's resource package and
 * bundle, loads its asset through a PostcardPackageArchive, then fills a settings object and hands
 * it to ui_; a failed step before that gives false and opens nothing. The event screen goes
 * through the event's opener instead, which receives the possible actions as functions. Many
 * callbacks hold this, so the object must outlive the windows that keep them.
 */
#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"

#include <algorithm>
#include <array>

#include "engine/core/JsonInteger.hpp"
#include "modules/events_core/Ui/Common/CommonEventUiHelpers.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"

namespace events_postcard {

namespace {


// A missing key or a value that is not a string gives an empty string, so a badly typed field does
// not throw.
std::string Text(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ui::WindowTemplate PageTemplate(const std::string& builder) {
    return ui::WindowTemplate::Of<events_core::CommonRewardSliderPage>(builder);
}

}  // namespace

// The first entry of a type wins. An empty result means no page, and RewardPages drops such a
// reward.
std::string PostcardEventRewardsSliderPagesAsset::GetRewardPage(events_core::EventsRewardType type) const {
    for (const auto& [rewardType, page] : Rewards)
        if (rewardType == static_cast<std::uint32_t>(type)) return page;
    return {};
}

// Null means the asset's data is not an object. Smaller gaps are tolerated: a missing award
// template becomes empty, a Rewards value that is not an array gives no entries, and an entry
// without a usable type is skipped while the rest are kept.
std::shared_ptr<PostcardEventRewardsSliderPagesAsset> PostcardEventRewardsSliderPagesAsset::FromAsset(
    const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto result = std::make_shared<PostcardEventRewardsSliderPagesAsset>();
    result->AwardSolo = Text(asset.data, "AwardSolo");
    result->AwardAdditional = Text(asset.data, "AwardAdditional");
    const auto rewards = asset.data.find("Rewards");
    if (rewards != asset.data.end() && rewards->is_array())
        for (const auto& entry : *rewards) {
            if (!entry.is_object()) continue;
            const auto type = entry.find("Type");
            if (type == entry.end()) continue;
            // A type past 32 bits names no reward: cut to 32 bits it would name another.
            const auto number = engine::JsonInteger<std::uint32_t>(*type, "Type");
            if (!number) continue;
            result->Rewards.emplace_back(*number, Text(entry, "Page"));
        }
    return result;
}

// The way to open the screen is held in a function member that TryOpenEventScreen calls. It reads
// ui_ at the call, not here, so ui_ may be set after construction; without a ui or a windows
// manager it answers false.
SubControllerUi::SubControllerUi(PostcardController& controller) : controller_(controller) {
    OpenScreenWindow = [this](const PostcardEventScreenSettings& settings) {
        const auto wm = ui_ ? ui_->GetWindowsManager() : nullptr;
        return wm && wm->Open<PostcardEventScreenVc, PostcardEventScreenSettings>(settings, false) != nullptr;
    };
}

std::shared_ptr<PostcardEvent> SubControllerUi::Find(std::uint32_t eventId) const {
    return controller_.Processor().GetEvent(eventId);
}

std::shared_ptr<PostcardEventBundleData> SubControllerUi::Bundle(PostcardEvent& ev) const {
    return std::dynamic_pointer_cast<PostcardEventBundleData>(ev.Bundle());
}

// No value when the event has no packages. The popups then refuse to open, while the color errors
// report package id 0.
std::optional<events_core::MasterConfigEventPackage> SubControllerUi::Resources(PostcardEvent& ev) const {
    auto* packages = PostcardEventLookup::Packages(ev);
    if (!packages) return std::nullopt;
    return packages->Package(events_core::EventPackageType::Resources);
}

void SubControllerUi::Click() const { controller_.SubControllers().Sounds()->SoundClick(); }

// No title until the full interface may be shown. Unlike the two data readers below, this does not
// test for a terminated event.
std::optional<std::string> SubControllerUi::GetEventTitle(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || !ev->IsCanShowFullUi()) return std::nullopt;
    return controller_.SubControllers().Localization()->GetTitle(eventId);
}

// If the colors cannot be read, the names gathered in missing go to analytics and the caller gets
// null, not half-filled data.
std::shared_ptr<events_core::EventWinScreenData> SubControllerUi::GetWinScreenData(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || ev->IsTerminated() || !ev->IsCanShowFullUi()) return nullptr;
    auto data = std::make_shared<events_core::EventWinScreenData>();
    std::string missing;
    const auto themes = controller_.SubControllers().Themes();
    if (!events_core::ReadWinScreenColors(*themes, eventId, "um_ev_postcard", *data, missing)) {
        const auto resources = Resources(*ev);
        PostcardAnalytics::WinScreenDataError(ev->MetaData(), resources ? resources->PackageId : 0,
                                              "win screen. has no values for: " + missing);
        return nullptr;
    }
    data->ThemesAccess = std::make_shared<events_core::CommonEventFastThemesAccessSub>(themes, eventId, 0, true, true);
    return data;
}

// Works as GetWinScreenData does, with one test more: the bundle must ask for a custom action
// sheet. That test comes before the colors are read, so an event that does not ask for one reports
// no missing values.
std::shared_ptr<events_core::EventActionSheetData> SubControllerUi::GetActionSheetData(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || ev->IsTerminated() || !ev->IsCanShowFullUi()) return nullptr;
    const auto bundle = Bundle(*ev);
    if (!bundle || !bundle->UseCustomActionSheet) return nullptr;
    auto data = std::make_shared<events_core::EventActionSheetData>();
    std::string missing;
    if (!events_core::ReadActionSheetColors(*controller_.SubControllers().Themes(), eventId, "um_ev_postcard", *data,
                                            missing)) {
        const auto resources = Resources(*ev);
        PostcardAnalytics::ActionSheetDataError(ev->MetaData(), resources ? resources->PackageId : 0,
                                                "action sheet. has no values for: " + missing);
        return nullptr;
    }
    return data;
}

// Offers the popup to the events in list order and stops at the first that takes it. The callback
// is passed by copy, not moved, since a later event needs it when an earlier one declines.
bool SubControllerUi::TryShowPopup(std::function<void()> onPopupClosed) {
    const auto events = controller_.Processor().Events();
    for (const auto& ev : events)
        if (ev && ev->TryShowFinishPopupFromStartScreen(onPopupClosed)) return true;
    return false;
}

bool SubControllerUi::OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) {
    const auto ev = Find(eventId);
    return ev && TryOpenEventScreen(*ev, false, placement);
}

// Checks run in order: the event must have a postcard opener, an open from the win screen must
// also be wanted by that opener, and a finished event that timed out must have an award or reward
// still unwatched. An event finished for another reason passes the last check.
bool SubControllerUi::TryOpenEventScreen(PostcardEvent& ev, bool fromWinScreen,
                                         const std::optional<std::string>& placement) {
    auto* opener = dynamic_cast<PostcardEventScreenOpener*>(ev.ScreenOpener());
    if (!opener) return false;
    std::string reason;
    if (fromWinScreen && !opener->NeedTryOpenEventScreen(reason)) return false;
    const PostcardEventMetaData& meta = ev.MetaData();
    if (meta.GeneralStateEnum() == PostcardGeneralState::Finished &&
        meta.FinishReasonEnum() == PostcardFinishReason::Timeout) {
        // A timed-out event opens only to show what is still unwatched.
        auto* progress = PostcardEventLookup::Progress(ev);
        if (!progress || !(progress->IsUnwatchedAward || progress->IsUnwatchedReward)) return false;
    }
    // Set after the early returns, so an open refused above leaves the current event and the win
    // screen flag as they were.
    if (ui_) ui_->SetCurrent(kPostcardEventType, ev.EventId());
    IsOpenFromWinScreen = fromWinScreen;
    const auto analytics = std::make_shared<events_core::AnalyticsEventMeta>(ev.AnalyticsEventMeta());
    // The opener decides if and when this runs, so the package and bundle are read at the call.
    // The win screen flag also comes from the member then, not from the fromWinScreen argument.
    auto openScreen = [this](const std::shared_ptr<PostcardEvent>& target, const std::optional<std::string>& at) {
        if (!target) return false;
        const auto resources = Resources(*target);
        const auto bundle = Bundle(*target);
        if (!resources || !bundle) return false;
        const PostcardPackageArchive archive(*resources, target->EventId());
        auto settings = archive.LoadTemplate(bundle->EventScreenSettingsPath);
        if (!settings) return false;
        PostcardEventScreenSettings open{target.get(), at, IsOpenFromWinScreen, std::move(settings),
                                         controller_.InitializationData().Settings.UseOpenFade()};
        return OpenScreenWindow && OpenScreenWindow(open);
    };
    auto openLoading = events_core::LoadingScreenDelegate<PostcardEvent>(
        ui_, [this] { Click(); }, analytics);
    auto showAlert = events_core::AlertPopupDelegate<PostcardEvent>(
        ui_, [this] { Click(); }, analytics);
    auto openStart = [this] {
        if (ui_) ui_->OpenStartScreen();
    };
    return opener->TryOpen(openScreen, openLoading, showAlert, openStart, placement);
}

bool SubControllerUi::OpenTutorialPopup(PostcardEvent& ev, int index, std::function<void()> onTutorialClosed,
                                        bool animated) {
    const auto resources = Resources(ev);
    const auto bundle = Bundle(ev);
    if (!ui_ || !resources || !bundle) return false;
    const PostcardPackageArchive archive(*resources, ev.EventId());
    const auto pages = archive.Settings(bundle->TutorialsPath);
    // The contains test comes before operator[], which for a missing key would add a null member
    // or, on a const object, be undefined. An empty list opens no popup.
    if (!pages || !pages->data.is_object() || !pages->data.contains("TutorialPages") ||
        !pages->data["TutorialPages"].is_array() || pages->data["TutorialPages"].empty())
        return false;
    auto& texts = *controller_.SubControllers().Localization();
    const auto words = texts.GetTutorialPopupTranslations(ev.EventId());
    events_core::CommonTutorialPopupSettings settings;
    settings.ScreenId = "g_event_tutorial";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedButtonNext = words.Next.value_or("");
    settings.LocalizedButtonDone = words.Done.value_or("");
    for (const auto& page : pages->data["TutorialPages"])
        if (page.is_string())
            settings.PagesTemplates.push_back(
                ui::WindowTemplate::Of<events_core::CommonTutorialSliderPage>(page.get<std::string>()));
    auto* progress = PostcardEventLookup::Progress(ev);
    // The callbacks below keep this plain pointer, so the onboarding object must live as long as
    // the popup can call them. Without progress the tutorial still opens, but its steps are not
    // passed on.
    auto* onboarding = progress ? progress->Onboarding() : nullptr;
    settings.OnOpen = [onboarding] {
        if (onboarding) onboarding->OpenTutorial();
    };
    settings.OnPageChanged = [onboarding](int page) {
        // Tested before the cast, since -1 would turn into 4294967295.
        if (onboarding && page >= 0) onboarding->ChangeTutorialSlide(static_cast<std::uint32_t>(page));
    };
    settings.OnClosed = std::move(onTutorialClosed);
    settings.SoundClick = [this] { Click(); };
    const std::uint32_t eventId = ev.EventId();
    // A key without a translation gives empty text; the flag beside it tells the page whether the
    // language is Arabic.
    settings.Translator = [this, eventId](const std::string& key) {
        auto& localization = *controller_.SubControllers().Localization();
        return std::make_pair(localization.GetTranslationWithSwap(key, eventId, true, false).value_or(""),
                              localization.IsArabic());
    };
    settings.StartIndex = index;
    settings.AnalyticsEventMeta = std::make_shared<events_core::AnalyticsEventMeta>(ev.AnalyticsEventMeta());
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = ui_->GetOverrideSettings();
    return ui_->OpenCommonTutorial(std::move(settings), animated);
}

// The isWin flag picks the content template, the words and the screen id together; a loss also
// gets the elapsed timer and its text. The event must allow the full interface, which
// OpenTutorialPopup does not ask.
bool SubControllerUi::OpenFinishPopup(PostcardEvent& ev, bool isWin, const std::string& placement,
                                      std::function<void()> onOpen, std::function<void()> onClosed, bool animated) {
    const auto resources = Resources(ev);
    const auto bundle = Bundle(ev);
    if (!ui_ || !ev.IsCanShowFullUi() || !resources || !bundle) return false;
    const PostcardPackageArchive archive(*resources, ev.EventId());
    const auto content = archive.LoadTemplate(isWin ? bundle->FinishContentWinPath : bundle->FinishContentLosePath);
    if (!content) return false;
    auto& texts = *controller_.SubControllers().Localization();
    const auto words = isWin ? texts.GetWinTranslations(ev.EventId()) : texts.GetLoseTranslations(ev.EventId());
    events_core::CommonFinishPopupSettings settings;
    settings.ScreenId = isWin ? "g_event_win" : "g_event_time_over";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedText = words.Text.value_or("");
    settings.LocalizedButton = words.Button.value_or("");
    settings.AddTimerElapsed = !isWin;
    if (!isWin) settings.LocalizedTimer = words.Timer.value_or("");
    settings.PopupContentTemplate = ui::WindowTemplate::Of<events_core::CommonFinishPopupContent>(content->Builder);
    settings.OnOpen = std::move(onOpen);
    settings.OnClosed = std::move(onClosed);
    settings.OnButtonPressed = [this] { Click(); };
    settings.AnalyticsEventMeta = std::make_shared<events_core::AnalyticsEventMeta>(ev.AnalyticsEventMeta());
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = ui_->GetOverrideSettings();
    settings.OpenPlacement = placement;
    return ui_->OpenCommonFinish(std::move(settings), animated);
}

// Builds pairs of page template and value, the award page first, then one page per reward template
// in order of first use. With award 7 and rewards of 50 and 30 of one type, the result is the
// AwardAdditional page with 7 and that type's page with the text for 80. With award 7 and no
// rewards it is the AwardSolo page alone.
std::vector<SubControllerUi::Page> SubControllerUi::RewardPages(PostcardEvent& ev,
                                                                const PostcardEventRewardsSliderPagesAsset& asset,
                                                                std::optional<std::uint32_t> awardId,
                                                                const std::vector<events_core::EventsReward>& rewards) {
    std::vector<Page> pages;
    bool decided = false;
    // Runs once per call and marks the choice as made even when it adds nothing, so the solo page
    // cannot follow a skipped additional one. No award id, an id of 0 or an empty template adds no
    // award page.
    auto decide = [&](const std::string& awardTemplate) {
        decided = true;
        if (awardId && !awardTemplate.empty() && *awardId != 0) pages.emplace_back(awardTemplate, *awardId);
    };
    // Two rewards of one type make one page with their sum; a page of another type's template
    // stays with the type that took it first.
    std::vector<std::pair<std::string, std::pair<events_core::EventsRewardType, std::uint64_t>>> rewardPages;
    for (const auto& reward : rewards) {
        const std::string page = asset.GetRewardPage(reward.RewardType);
        if (page.empty()) continue;
        // Placed after the empty page test: a reward without a page does not count, so an award
        // beside only such rewards still gets the solo page.
        if (!decided) decide(asset.AwardAdditional);
        auto it = std::find_if(rewardPages.begin(), rewardPages.end(), [&](const auto& p) { return p.first == page; });
        // If types A and B share a template and the rewards are A 50, B 20, A 30, the page shows
        // 80 for A and B's 20 is left out.
        if (it == rewardPages.end()) rewardPages.push_back({page, {reward.RewardType, reward.Amount}});
        else if (it->second.first == reward.RewardType) it->second.second += reward.Amount;
    }
    if (!decided) decide(asset.AwardSolo);
    auto& texts = *controller_.SubControllers().Localization();
    for (const auto& [page, value] : rewardPages)
        pages.emplace_back(page, texts.GetAmountLocalized(ev.EventId(), value.second, true));
    return pages;
}

bool SubControllerUi::OpenRewardPopup(PostcardEvent& ev, const std::string& placement,
                                      std::optional<std::uint32_t> awardId,
                                      const std::vector<events_core::EventsReward>& rewards,
                                      std::function<void()> onOpen, std::function<void()> onClosed, bool animated,
                                      std::uint32_t startIndex) {
    const auto resources = Resources(ev);
    const auto bundle = Bundle(ev);
    if (!ui_ || !ev.IsCanShowFullUi() || !resources || !bundle) return false;
    const PostcardPackageArchive archive(*resources, ev.EventId());
    const auto asset = archive.Load<PostcardEventRewardsSliderPagesAsset>(bundle->RewardsPath);
    if (!asset) return false;
    const auto pages = RewardPages(ev, *asset, awardId, rewards);
    // An asset that yields no pages counts as a refusal: the answer is false, with no sound and no
    // popup.
    if (pages.empty()) return false;
    auto& texts = *controller_.SubControllers().Localization();
    const auto words = texts.GetRewardPopupTranslations(ev.EventId());
    events_core::CommonRewardPopupSettings settings;
    settings.ScreenId = "g_event_reward";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedButtonNext = words.Next.value_or("");
    settings.LocalizedButtonDone = words.Done.value_or("");
    // The two lists run in parallel: the object at an index belongs to the page at the same index,
    // so both must grow together.
    for (const auto& [page, object] : pages) {
        settings.PagesTemplates.push_back(PageTemplate(page));
        settings.SpecificPagesObjects.push_back(object);
    }
    settings.OnOpen = std::move(onOpen);
    settings.OnClosed = std::move(onClosed);
    settings.SoundClick = [this] { Click(); };
    const std::uint32_t eventId = ev.EventId();
    settings.Translator = [this, eventId](const std::string& key) {
        auto& localization = *controller_.SubControllers().Localization();
        return std::make_pair(localization.GetTranslationWithSwap(key, eventId, true, false).value_or(""),
                              localization.IsArabic());
    };
    settings.StartIndex = static_cast<int>(startIndex);
    settings.AnalyticsEventMeta = std::make_shared<events_core::AnalyticsEventMeta>(ev.AnalyticsEventMeta());
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = ui_->GetOverrideSettings();
    settings.OpenPlacement = placement;
    // Played past all the early returns but before the popup is asked for, so it is requested even
    // if the framework then answers false.
    controller_.SubControllers().Sounds()->PlaySound(eventId, PostcardCommonSoundPlacement::event_postcard_win);
    // What the framework answers: a caller told false goes on as after a close.
    return ui_->OpenCommonReward(std::move(settings), animated);
}

void SubControllerUi::RequestShowPopup() {
    if (ui_) ui_->RequestShowPopup();
}

// The event passed in is not looked at: the call closes the common finish popup through ui_, and
// the answer is dropped.
void SubControllerUi::CloseFinishPopup(PostcardEvent&) {
    if (ui_) (void)ui_->CloseCommonFinish(true);
}

void SubControllerUi::CloseEventScreen(PostcardEvent&) {
    // The start screen shows in the screen's place.
    if (ui_) ui_->OpenStartScreen();
}

}  // namespace events_postcard
