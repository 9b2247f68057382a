/*
 * Carries a map event's texts, sounds, banners, screens and popups from its package assets to the
 * localization, playback and window services that present them. Opening the main screen runs
 * through a per-event opener: it is looked up or made, the event becomes current, and the opener
 * gets delegates for the screen, the loading screen, the alert and the start screen. Popups take
 * another path: the resources archive is opened for the call, page templates are read, localized
 * words are filled in, and the settings go to the UI service. Absent pieces are ordinary here, so
 * methods answer with false, null or nothing instead of throwing. The opener map and the flag for
 * a win-screen opening are state kept between calls, and termination must drop an event's opener.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleUiControllers.hpp"

#include <array>
#include <tuple>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Utils/LocalizationUtils.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Ui/Banner/EventBannerBase.hpp"
#include "modules/events_core/Ui/Common/CommonEventUiHelpers.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_map/MapSimpleController.hpp"
#include "modules/soundengine/PlaybackController.hpp"

namespace events_map {

namespace {

// Goes with the event id wherever texts, banners or scene settings are registered or removed, so
// adding and removing have to use this same value.
constexpr std::uint32_t kType = MapSimpleController::EventTypeIdConst;

}  // namespace

// ---- texts ----

void SubControllerLocalization::Add(std::uint32_t eventId, const MapSimpleAsset& files, std::optional<std::string> part,
                                    int priority) {
    // The reader is called directly here, not through the archive's Load, so the type check that
    // Load would make is repeated.
    if (!_coreLocalization || !files || files->type != MapSimpleLocalizationFilesAsset::AssetType) return;
    auto read = MapSimpleLocalizationFilesAsset::FromAsset(*files);
    if (!read) return;
    // The parsed files are handed over to the provider; nothing here keeps them, and removal later
    // goes by type and event id alone.
    auto provider =
        _coreLocalization->CreateAdditionalProvider(kType, eventId, std::move(read), std::move(part), priority, true);
    (void)_coreLocalization->TryAddLocalizationEvent(provider);
}

// Registers under the part "banner" with priority 0, while the full set registers with no part and
// priority 1, so one event's two registrations differ in both.
void SubControllerLocalization::AddEventLocalizationBanner(std::uint32_t eventId, const MapSimpleAsset& files) {
    Add(eventId, files, std::string("banner"), 0);
}

void SubControllerLocalization::AddEventLocalizationFull(std::uint32_t eventId, const MapSimpleAsset& files) {
    Add(eventId, files, std::nullopt, 1);
}

// No part is named, unlike in the banner registration, so callers need not remember which of the
// two sets was added.
void SubControllerLocalization::RemoveEventLocalization(std::uint32_t eventId) {
    if (_coreLocalization) (void)_coreLocalization->TryRemoveLocalizationEvent(kType, eventId, std::nullopt);
}

std::optional<std::string> SubControllerLocalization::GetTranslation(std::uint32_t eventId, const std::string& key,
                                                                     bool withFix, bool useGeneralAsCallback) const {
    if (!_coreLocalization) return std::nullopt;
    return _coreLocalization->GetTranslation(key, kType, eventId, withFix, useGeneralAsCallback);
}

std::optional<std::string> SubControllerLocalization::GetTitle(std::uint32_t eventId) const {
    return Shaped("um_map_simple_title", eventId);
}

// The values are positional: title, next button, done button, then the Arabic flag. Swapping two
// of the texts would still compile and put the wrong word on a button.
SubControllerLocalization::PopupTexts SubControllerLocalization::GetTutorialPopupTranslations(
    std::uint32_t eventId) const {
    return {Shaped("um_map_simple_tutorial_title", eventId), Shaped("um_map_simple_tutorial_button_next", eventId),
            Shaped("um_map_simple_tutorial_button_ok", eventId), IsArabic()};
}

SubControllerLocalization::PopupTexts SubControllerLocalization::GetRewardPopupTranslations(
    std::uint32_t eventId) const {
    return {Shaped("um_map_simple_rewards_title", eventId), Shaped("um_map_simple_rewards_button_next", eventId),
            Shaped("um_map_simple_rewards_button_ok", eventId), IsArabic()};
}

// The empty second slot is the timer text. OpenFinishPopup reads that slot only for a loss, so a
// win has nothing to supply.
SubControllerLocalization::FinishTexts SubControllerLocalization::GetWinTranslations(std::uint32_t eventId) const {
    return {Shaped("um_map_simple_finish_win_title", eventId), std::nullopt,
            Shaped("um_map_simple_finish_win_text", eventId), Shaped("um_map_simple_finish_win_button_ok", eventId)};
}

SubControllerLocalization::FinishTexts SubControllerLocalization::GetLoseTranslations(std::uint32_t eventId) const {
    return {Shaped("um_map_simple_finish_lose_title", eventId), Shaped("um_map_simple_finish_lose_timer", eventId),
            Shaped("um_map_simple_finish_lose_text", eventId), Shaped("um_map_simple_finish_lose_button_ok", eventId)};
}

// The mask and the two suffixes are looked up separately and each falls back to an empty string,
// so a missing text still reaches the formatter as a valid argument.
std::string SubControllerLocalization::GetAmountLocalized(std::uint32_t eventId, std::uint64_t rewardAmount,
                                                          bool withPlus) const {
    const auto mask = GetTranslation(eventId, "um_map_simple_counter_mask", false, false);
    const auto symbolK = Shaped("um_map_simple_counter_k", eventId);
    const auto symbolM = Shaped("um_map_simple_counter_m", eventId);
    return events_core::LocalizationUtils::GetCounterFormatted(rewardAmount, mask.value_or(""), symbolK.value_or(""),
                                                               symbolM.value_or(""), withPlus);
}

std::pair<std::string, std::string> SubControllerLocalization::GetNotification(const std::string& titleKey,
                                                                               const std::string& textKey,
                                                                               std::uint32_t eventId) {
    // A text the event does not have reads as its key, as the notification scheduler expects.
    return {GetTranslation(eventId, titleKey, false, false).value_or(titleKey),
            GetTranslation(eventId, textKey, false, false).value_or(textKey)};
}

// ---- sounds ----

void MapCommonSubControllerSounds::AddSettings(std::uint32_t eventId, const MapSimpleAsset& sounds) {
    // Unlike the localization files, no asset type is compared here; a null from the reader is
    // what rejects the asset.
    if (!sounds) return;
    auto read = MapSimpleSoundSettingsAsset::FromAsset(*sounds);
    if (!read) return;
    // The base class is named because a plain AddSettings call would find this class's own method,
    // which takes the raw asset and not the parsed settings.
    CommonEventSoundsControllerSimple::AddSettings(eventId, read);
}

// Turns the placement into its sound id and passes it to the string overload. A value without a
// case leaves the switch and plays nothing, so a new placement needs its own case.
void MapCommonSubControllerSounds::PlaySound(std::uint32_t eventId, MapCommonSoundPlacement placement) const {
    switch (placement) {
        case MapCommonSoundPlacement::lo_win: PlaySound(eventId, std::string("lo_win")); return;
    }
}

void MapCommonSubControllerSounds::PlaySound(std::uint32_t eventId, const std::string& soundId) const {
    // The event's marker is appended to pick that event's variant: with a marker of "_7", "lo_win"
    // becomes "lo_win_7". Listeners of SoundPlayed get this full id, before playback is asked for.
    const std::string id = soundId + GetMarker(eventId);
    SoundPlayed.Raise(id);
    soundengine::PlaybackController::PlaySound(id, 0, 1);
}

// ---- banner ----

ui::WindowTemplate SubControllerBanner::View(const std::shared_ptr<events_core::PackageTemplate>& view) {
    // An event without a banner template yields an empty window template, so GetVisibleBanners
    // still lists it and RequestShow still raises its request.
    if (!view) return {};
    return ui::WindowTemplate{view->Builder, ui::WindowTypes::Register<events_core::EventBannerBase>()};
}

std::vector<std::shared_ptr<events_core::BannerRequestMeta>> SubControllerBanner::GetVisibleBanners() {
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> visible;
    const auto events = _controller.Processor().Events();
    for (const auto& ev : events) {
        // The null test must come first because the other two dereference the event. An event that
        // may show its banner is still left out once its BannerDisappearShown flag is set.
        if (!ev || !ev->IsCanShowBanner() || ev->MetaData().HasFlag(MapSimpleEventFlags::BannerDisappearShown))
            continue;
        visible.push_back(std::make_shared<events_core::BannerRequestMeta>(kType, ev->EventId(), View(ev->Banner()),
                                                                           ev->StartDate()));
    }
    return visible;
}

void SubControllerBanner::RequestShow(std::uint32_t eventId, std::uint32_t startDate,
                                      const std::shared_ptr<events_core::PackageTemplate>& view) {
    // With no listener the method leaves before View builds a template that nobody would receive.
    if (BannerRequestShow.Empty()) return;
    BannerRequestShow.Raise(kType, eventId, startDate, View(view));
}

void SubControllerBanner::RequestHide(std::uint32_t eventId) { BannerRequestHide.Raise(kType, eventId); }

// ---- screen opener ----

MapSimpleEventScreenOpener::MapSimpleEventScreenOpener(std::shared_ptr<MapSimpleEvent> ev,
                                                       MapSimpleEventPackagesController& packages)
    : CommonEventScreenOpenerBase(kType, std::move(ev)), _packagesController(packages) {}

// The checks run in a fixed order and the first that fails supplies the reason. An event with both
// FinishPopupShown and BannerShownAfterFinish set therefore reports "After finish popup shown".
bool MapSimpleEventScreenOpener::IsCanTryOpenEventScreen(std::string& error) {
    // Cleared up front so that a true result leaves an empty reason, even when the caller reuses a
    // string from an earlier attempt.
    error.clear();
    // A null event is reported like a terminated one, and this has to precede the metadata read
    // below, which dereferences it.
    if (!Ev || Ev->IsTerminated()) {
        error = "After event was terminated";
        return false;
    }
    const MapSimpleEventMetaData& meta = Ev->MetaData();
    if (!meta.HasFlag(MapSimpleEventFlags::ConditionsPassed)) {
        error = "Before start conditions passed";
        return false;
    }
    if (meta.HasFlag(MapSimpleEventFlags::FinishPopupShown)) {
        error = "After finish popup shown";
        return false;
    }
    if (meta.HasFlag(MapSimpleEventFlags::BannerShownAfterFinish)) {
        error = "After visit main screen on finish event";
        return false;
    }
    return true;
}

bool MapSimpleEventScreenOpener::IsHasValidationError() { return _packagesController.ValidatorsHaveInvalid(); }
bool MapSimpleEventScreenOpener::IsHasCrossValidationError() {
    return _packagesController.CrossValidatorsHaveInvalid();
}

// The fields are filled by position: offline error, space error, other error, then whether all
// requests have finished. Keep this order in step with DownloadInfo.
MapSimpleEventScreenOpener::DownloadInfo MapSimpleEventScreenOpener::GetDownloadInfo() {
    return {_packagesController.DownloadHasOfflineError(), _packagesController.DownloadHasSpaceError(),
            _packagesController.DownloadHasOtherError(), _packagesController.IsAllDownloadRequestFinished()};
}

void MapSimpleEventScreenOpener::ResetFailsAndRestartDownload() { _packagesController.RestartDownload(); }

// The three connections are stored in members because UnsubscribeFromFails needs them to
// disconnect the callbacks again.
void MapSimpleEventScreenOpener::SubscribeToFails(DownloadFail downloadFail, Fail validationFail,
                                                  Fail combinationFail) {
    downloadFail_ = _packagesController.DownloadFailReceived.Connect(std::move(downloadFail));
    validationFail_ = _packagesController.ValidationFailReceived.Connect(std::move(validationFail));
    combinationFail_ = _packagesController.CrossValidationFailReceived.Connect(std::move(combinationFail));
}

void MapSimpleEventScreenOpener::UnsubscribeFromFails() {
    downloadFail_.Disconnect();
    validationFail_.Disconnect();
    combinationFail_.Disconnect();
}

// ---- screens and popups ----

SubControllerUi::SubControllerUi(MapSimpleController& controller, bool useOpenFade)
    : _controller(controller), _withFade(useOpenFade) {}

std::shared_ptr<MapSimpleEvent> SubControllerUi::Find(std::uint32_t eventId) const {
    return _controller.Processor().GetEvent(eventId);
}

// Returns a copy, so callers can keep the package without holding a pointer into the event's
// config. It reads the configured packages, whereas GetScreenSettings reads the current ones from
// the metadata.
std::optional<events_core::MasterConfigEventPackage> SubControllerUi::Resources(const MapSimpleEvent& ev) const {
    const auto* package = events_core::MasterConfigEventPackageExt::GetPackage(
        ev.Config().Packages, events_core::EventPackageType::Resources);
    if (!package) return std::nullopt;
    return *package;
}

// The controller exposes its sounds through a more general type, so the click is played only when
// the cast succeeds; with another implementation it is silent.
void SubControllerUi::Click() const {
    if (auto* sounds = dynamic_cast<MapCommonSubControllerSounds*>(&_controller.Sounds())) sounds->SoundClick();
}

// Keeps one opener per event id. The result is owned by the map and stays valid until the event
// terminates or another event object with the same id replaces it, so callers must not store it.
MapSimpleEventScreenOpener* SubControllerUi::Opener(MapSimpleEvent& ev) {
    auto found = openers_.find(ev.EventId());
    // A matching id is not enough: the opener must hold this very event object. If the event was
    // recreated under the same id, the old opener is passed over and replaced below.
    if (found != openers_.end() && found->second->Ev.get() == &ev) return found->second.get();
    // The opener needs shared ownership but only a reference came in, so the shared pointer is
    // fetched from the processor. If the processor holds a different object under that id, or
    // none, no opener is made.
    auto held = Find(ev.EventId());
    if (held.get() != &ev) return nullptr;
    auto opener = std::make_unique<MapSimpleEventScreenOpener>(held, ev.PackagesController());
    // Taken before the move into the map; the opener itself stays at the same address when its
    // owner changes.
    auto* result = opener.get();
    openers_[ev.EventId()] = std::move(opener);
    return result;
}

void SubControllerUi::OnEventTerminated(std::uint32_t eventId) {
    const auto found = openers_.find(eventId);
    if (found == openers_.end()) return;
    // Moved out first: leaving the loading screen may call back in here.
    auto opener = std::move(found->second);
    // With the entry erased, a call back in finds no opener for this id, while the local keeps the
    // object alive until OnTerminated returns.
    openers_.erase(found);
    opener->OnTerminated();
}

std::optional<std::string> SubControllerUi::GetEventTitle(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || !ev->IsCanShowFullUi()) return std::nullopt;
    auto* texts = dynamic_cast<SubControllerLocalization*>(&_controller.Localization());
    return texts ? texts->GetTitle(eventId) : std::nullopt;
}

// Null means there is no win screen to show for this event: it is unknown, terminated, not ready
// for its full UI, or its theme lacks a needed color.
std::shared_ptr<events_core::EventWinScreenData> SubControllerUi::GetWinScreenData(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || ev->IsTerminated() || !ev->IsCanShowFullUi()) return nullptr;
    auto data = std::make_shared<events_core::EventWinScreenData>();
    std::string missing;
    // The reader fills the data and names what it could not find. On failure the partly filled
    // data is dropped and the names go to analytics, with package id 0 if the event has no
    // resources package.
    if (!events_core::ReadWinScreenColors(_controller.Themes(), eventId, "um_ev_map_simple", *data, missing)) {
        const auto resources = Resources(*ev);
        MapSimpleAnalytics::WinScreenDataError(ev->MetaData(), resources ? resources->PackageId : 0,
                                               "win screen. has no values for: " + missing);
        return nullptr;
    }
    data->ThemesAccess = std::make_shared<events_core::CommonEventFastThemesAccessSub>(_controller.ThemesShared(),
                                                                                       eventId, 0, true, true);
    return data;
}

std::shared_ptr<events_core::EventActionSheetData> SubControllerUi::GetActionSheetData(std::uint32_t eventId) {
    const auto ev = Find(eventId);
    if (!ev || ev->IsTerminated() || !ev->IsCanShowFullUi()) return nullptr;
    // An event that does not ask for its own action sheet is a normal case, so it returns null
    // without an analytics report, unlike the missing colors below.
    if (!ev->Bundle() || !ev->Bundle()->UseCustomActionSheet) return nullptr;
    auto data = std::make_shared<events_core::EventActionSheetData>();
    std::string missing;
    if (!events_core::ReadActionSheetColors(_controller.Themes(), eventId, "um_ev_map_simple", *data, missing)) {
        const auto resources = Resources(*ev);
        MapSimpleAnalytics::ActionSheetDataError(ev->MetaData(), resources ? resources->PackageId : 0,
                                                 "action sheet. has no values for: " + missing);
        return nullptr;
    }
    return data;
}

bool SubControllerUi::TryShowPopup(std::function<void()> onPopupClosed) {
    const auto events = _controller.Processor().Events();
    // Stops at the first event that shows its popup, so one call opens at most one. The callback
    // is not moved, since a refusal by one event leaves it needed for the next.
    for (const auto& ev : events)
        if (ev && ev->TryShowFinishPopupFromStartScreen(onPopupClosed)) return true;
    return false;
}

bool SubControllerUi::OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) {
    const auto ev = Find(eventId);
    // This path passes false for the win-screen flag, so the NeedTryOpenEventScreen check in
    // TryOpenEventScreen is skipped. A missing placement becomes an empty string.
    return ev && TryOpenEventScreen(*ev, false, placement.value_or(""));
}

void SubControllerUi::AddSceneSettings(std::uint32_t eventId, const MapSimpleAsset& sceneSettings) {
    if (!_ui || !sceneSettings) return;
    auto read = MapSimpleUiSceneSettingsAsset::FromAsset(*sceneSettings);
    if (read) _ui->AddSceneSettingsEvent(kType, eventId, std::move(read));
}

void SubControllerUi::RemoveSceneSettings(std::uint32_t eventId) {
    // Uses the same type and event id as AddSceneSettings, which is how the two calls are matched.
    if (_ui) _ui->RemoveSceneSettingsEvent(kType, eventId);
}

void SubControllerUi::SetCurrent(MapSimpleEvent& ev) {
    if (_ui) _ui->SetCurrent(kType, ev.EventId());
}

void SubControllerUi::OpenStartScreen() {
    if (_ui) _ui->OpenStartScreen();
}

void SubControllerUi::ReturnToWinScreen() {
    if (_ui) _ui->ReturnToWinScreen();
}

void SubControllerUi::RequestShowPopup() {
    if (_ui) _ui->RequestShowPopup();
}

void SubControllerUi::CloseEventScreen() {
    const auto manager = _ui ? _ui->GetWindowsManager() : nullptr;
    // The screen is identified by its window type, so no handle from the earlier opening is
    // needed.
    if (manager) (void)manager->Close(ui::WindowTypes::Register<MapSimpleEventScreenVc>(), true);
}

// Wires the opener to this class and lets it choose between the screen, the loading screen, an
// alert and the start screen. The lambdas capture this, so the controller has to outlive their
// use.
bool SubControllerUi::TryOpenEventScreen(MapSimpleEvent& ev, bool fromWinScreen, const std::string& placement) {
    auto* opener = Opener(ev);
    if (!opener) return false;
    std::string reason;
    // Only an opening from the win screen must first be found necessary. Returning here leaves
    // both the current event and the stored flag untouched.
    if (fromWinScreen && !opener->NeedTryOpenEventScreen(reason)) return false;
    SetCurrent(ev);
    // Must be set before TryOpen: the screen delegate receives only the event and placement, so
    // OpenEventScreenInternal reads this member to tell the screen where it was opened from.
    _isOpenFromWinScreen = fromWinScreen;
    const auto analytics = ev.AnalyticsEventMetaPtr();
    auto openScreen = [this](const std::shared_ptr<MapSimpleEvent>& target, const std::optional<std::string>& at) {
        return OpenEventScreenInternal(target, at);
    };
    auto openLoading = events_core::LoadingScreenDelegate<MapSimpleEvent>(
        _ui, [this] { Click(); }, analytics);
    auto showAlert = events_core::AlertPopupDelegate<MapSimpleEvent>(
        _ui, [this] { Click(); }, analytics);
    auto openStart = [this] { OpenStartScreen(); };
    return opener->TryOpen(openScreen, openLoading, showAlert, openStart, placement);
}

std::shared_ptr<MapSimpleEventScreenSettingsAsset> SubControllerUi::GetScreenSettings(MapSimpleEvent& ev) const {
    const auto& current = ev.MetaData().PackagesData.Current;
    const auto* package =
        events_core::MasterConfigEventPackageExt::GetPackage(current, events_core::EventPackageType::Resources);
    if (!package || !ev.Bundle()) return nullptr;
    // The archive lives only for this call. The settings are returned as their own shared object,
    // so they remain usable after it is let go.
    const MapSimplePackageArchive archive(*package, ev.EventId());
    return archive.Load<MapSimpleEventScreenSettingsAsset>(ev.Bundle()->ScreenSettingsPath);
}

bool SubControllerUi::OpenEventScreenInternal(const std::shared_ptr<MapSimpleEvent>& ev,
                                              const std::optional<std::string>& placement) {
    if (!ev) return false;
    auto asset = GetScreenSettings(*ev);
    const auto manager = _ui ? _ui->GetWindowsManager() : nullptr;
    // Both the settings and the windows manager are required before the screen is built, so a
    // package without readable screen settings opens nothing.
    if (!asset || !manager) return false;
    // The manager's result is reduced to whether a window came back, which is the answer the
    // opener's screen delegate passes on.
    return manager->Open<MapSimpleEventScreenVc, MapSimpleEventScreenSettings>(
               {ev, std::move(asset), placement, _withFade, _isOpenFromWinScreen}, false) != nullptr;
}

bool SubControllerUi::OpenTutorialPopup(MapSimpleEvent& ev, int index, std::function<void()> onTutorialClosed,
                                        bool animated) {
    const auto resources = Resources(ev);
    auto* texts = dynamic_cast<SubControllerLocalization*>(&_controller.Localization());
    // These checks come before the archive is opened, so a popup that could not be shown anyway
    // costs no package read.
    if (!_ui || !resources || !ev.Bundle() || !texts) return false;
    const MapSimplePackageArchive archive(*resources, ev.EventId());
    const auto pages = archive.Load<MapSimpleTutorialPagesAsset>(ev.Bundle()->TutorialsPath);
    // An asset that parses but lists no pages counts as a failure, so an empty slider is never
    // requested.
    if (!pages || pages->TutorialPages.empty()) return false;
    const auto words = texts->GetTutorialPopupTranslations(ev.EventId());
    events_core::CommonTutorialPopupSettings settings;
    settings.ScreenId = "map_simple_tutorial";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedButtonNext = words.Next.value_or("");
    settings.LocalizedButtonDone = words.Done.value_or("");
    for (const auto& page : pages->TutorialPages)
        settings.PagesTemplates.push_back(ui::WindowTemplate::Of<events_core::CommonTutorialSliderPage>(page));
    // The open and page callbacks keep a plain pointer obtained from the event, so the event must
    // stay alive for as long as the popup can call them.
    auto* onboarding = &ev.Onboarding();
    settings.OnOpen = [onboarding] { onboarding->OpenTutorial(); };
    settings.OnPageChanged = [onboarding](int page) {
        // The slide index becomes unsigned, so a negative one is ignored; without the check, -1
        // would be reported as slide 4294967295.
        if (page >= 0) onboarding->ChangeTutorialSlide(static_cast<std::uint32_t>(page));
    };
    settings.OnClosed = std::move(onTutorialClosed);
    settings.SoundClick = [this] { Click(); };
    const std::uint32_t eventId = ev.EventId();
    // Lets the pages look up their own keys. The event id is captured by value because the lambda
    // outlives this call, and an unknown key gives an empty string together with the text
    // direction flag.
    settings.Translator = [texts, eventId](const std::string& key) {
        return std::make_pair(texts->GetTranslation(eventId, key, true, false).value_or(""), texts->IsArabic());
    };
    settings.StartIndex = index;
    settings.AnalyticsEventMeta = ev.AnalyticsEventMetaPtr();
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = _ui->GetOverrideSettings();
    return _ui->OpenCommonTutorial(std::move(settings), animated);
}

bool SubControllerUi::OpenFinishPopup(MapSimpleEvent& ev, bool isWin, const std::string& placement,
                                      std::function<void()> onOpen, std::function<void()> onClosed, bool animated) {
    if (!ev.IsCanShowFullUi()) return false;
    const auto resources = Resources(ev);
    auto* texts = dynamic_cast<SubControllerLocalization*>(&_controller.Localization());
    if (!_ui || !resources || !ev.Bundle() || !texts) return false;
    const MapSimplePackageArchive archive(*resources, ev.EventId());
    // Win and lose have separate content templates, and the same isWin choice must also select the
    // texts, the screen id and the timer below.
    const auto content =
        archive.LoadTemplate(isWin ? ev.Bundle()->FinishContentWinPath : ev.Bundle()->FinishContentLosePath);
    if (!content) return false;
    const auto words = isWin ? texts->GetWinTranslations(ev.EventId()) : texts->GetLoseTranslations(ev.EventId());
    events_core::CommonFinishPopupSettings settings;
    settings.ScreenId = isWin ? "map_simple_finish_win" : "map_simple_finish_lose";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedText = words.Text.value_or("");
    settings.LocalizedButton = words.Button.value_or("");
    // Only the lose popup shows the elapsed timer; the win texts carry none, so the timer string
    // is set only in the lose case.
    settings.AddTimerElapsed = !isWin;
    if (!isWin) settings.LocalizedTimer = words.Timer.value_or("");
    settings.PopupContentTemplate = ui::WindowTemplate::Of<events_core::CommonFinishPopupContent>(content->Builder);
    settings.OnOpen = std::move(onOpen);
    settings.OnClosed = std::move(onClosed);
    settings.OnButtonPressed = [this] { Click(); };
    settings.AnalyticsEventMeta = ev.AnalyticsEventMetaPtr();
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = _ui->GetOverrideSettings();
    settings.OpenPlacement = placement;
    return _ui->OpenCommonFinish(std::move(settings), animated);
}

// Builds the slider's pages in order, the award page first, each with the object it displays. With
// award 5 and two type 1 rewards of 100 and 50 sharing page "A", the result is the additional
// award page with 5, then "A" with the text for 100; the 50 is dropped.
std::vector<SubControllerUi::Page> SubControllerUi::RewardPages(
    const MapSimpleEvent& ev, const MapEventRewardsSliderPagesAsset& asset, std::optional<std::uint32_t> awardId,
    const std::vector<events_core::EventsReward>& rewards) const {
    std::vector<Page> pages;
    auto add = [&pages](const std::string& page, std::any object) {
        // An asset may leave a page template empty, and such a page is skipped instead of becoming
        // a blank slide.
        if (page.empty()) return;
        for (const auto& [existing, _] : pages)
            if (existing == page) return;  // the first keeps the page
        pages.emplace_back(page, std::move(object));
    };
    bool awardDone = false;
    // Decides the award page once; later calls do nothing. The caller's flag picks the layout:
    // additional when reward pages follow, solo when the award stands alone.
    auto addAward = [&](bool additional) {
        if (awardDone) return;
        awardDone = true;
        if (!awardId) return;
        add(additional ? asset.AwardPageAdditional() : asset.AwardPageSolo(), *awardId);
    };
    auto* texts = dynamic_cast<SubControllerLocalization*>(&_controller.Localization());
    for (const auto& reward : rewards) {
        const auto page = asset.GetRewardPage(static_cast<std::uint32_t>(reward.RewardType));
        // A reward whose type has no page is passed over before the award is touched, so it does
        // not count as something shown beside the award.
        if (!page) continue;
        // Called before the reward is added so that the award page comes first; from the second
        // matching reward on it has no effect.
        addAward(true);
        add(*page,
            texts ? texts->GetAmountLocalized(ev.EventId(), reward.Amount, true) : std::to_string(reward.Amount));
    }
    // Takes effect only if no reward had a page. With award 5 and no matching rewards, the list is
    // the solo page alone; without an award id it stays empty and OpenRewardPopup refuses.
    addAward(false);
    return pages;
}

bool SubControllerUi::OpenRewardPopup(MapSimpleEvent& ev, const std::string& placement,
                                      std::optional<std::uint32_t> awardId,
                                      const std::vector<events_core::EventsReward>& rewards,
                                      std::function<void()> onOpen, std::function<void()> onClosed, bool animated,
                                      std::uint32_t startIndex) {
    if (!ev.IsCanShowFullUi()) return false;
    const auto resources = Resources(ev);
    auto* texts = dynamic_cast<SubControllerLocalization*>(&_controller.Localization());
    if (!_ui || !resources || !ev.Bundle() || !texts) return false;
    const MapSimplePackageArchive archive(*resources, ev.EventId());
    const auto asset = archive.Load<MapEventRewardsSliderPagesAsset>(ev.Bundle()->RewardsPath);
    if (!asset) return false;
    const auto pages = RewardPages(ev, *asset, awardId, rewards);
    // Reached when there is neither an award page nor a reward page to show; the popup is refused
    // before any sound is played.
    if (pages.empty()) return false;
    const auto words = texts->GetRewardPopupTranslations(ev.EventId());
    events_core::CommonRewardPopupSettings settings;
    settings.ScreenId = "map_simple_reward";
    settings.LocalizedTitle = words.Title.value_or("");
    settings.LocalizedButtonNext = words.Next.value_or("");
    settings.LocalizedButtonDone = words.Done.value_or("");
    // The two lists run in parallel: entry i of the objects belongs to template i. An object is
    // either the award id as a number or the formatted amount as a string, so both pushes must
    // stay together.
    for (const auto& [page, object] : pages) {
        settings.PagesTemplates.push_back(ui::WindowTemplate::Of<events_core::CommonRewardSliderPage>(page));
        settings.SpecificPagesObjects.push_back(object);
    }
    settings.OnOpen = std::move(onOpen);
    settings.OnClosed = std::move(onClosed);
    settings.SoundClick = [this] { Click(); };
    const std::uint32_t eventId = ev.EventId();
    settings.Translator = [texts, eventId](const std::string& key) {
        return std::make_pair(texts->GetTranslation(eventId, key, true, false).value_or(""), texts->IsArabic());
    };
    settings.StartIndex = static_cast<int>(startIndex);
    settings.AnalyticsEventMeta = ev.AnalyticsEventMetaPtr();
    settings.Segment = ev.MetaData().Segment;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = _ui->GetOverrideSettings();
    settings.OpenPlacement = placement;
    if (auto* sounds = dynamic_cast<MapCommonSubControllerSounds*>(&_controller.Sounds()))
        sounds->PlaySound(eventId, MapCommonSoundPlacement::lo_win);
    // Whether the window really opened: a refused popup is not reported as shown.
    return _ui->OpenCommonReward(std::move(settings), animated);
}

void SubControllerUi::CloseFinishPopup() {
    if (_ui) (void)_ui->CloseCommonFinish(true);
}

// What is called the welcome popup here is the common tutorial window, the same one that
// OpenTutorialPopup opens.
void SubControllerUi::CloseWelcomePopup() {
    if (_ui) (void)_ui->CloseCommonTutorial(true);
}

}  // namespace events_map
