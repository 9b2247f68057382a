/*
 * Builds the daily challenge services in dependency order, publishes them in the static locator
 * and connects the host's events to them. Level progress from the host goes to the data
 * controller, whose month events travel back to the host through the app state sender. Polling for
 * a new day raises the date event that the calendar and the resource manager were given at start.
 * Queries that need the services return a fallback value until Initialize has finished. The
 * calendar window is opened by a separate UI controller, which asks the main one for the host's
 * adapter and the pack state.
 */
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"

#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/Screen.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeAwardsManager.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeCupsProvider.hpp"
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeSyncController.hpp"
#include "modules/dailychallenge/Notifications/DailyChallengeNotificationController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace dailychallenge {

using core::DateTime;
using DT = DateTimeExtensions;
using TM = DailyChallengeTimeManager;

// Returns null before initialization and when the host has no adapter or windows manager. In the
// second case the month selection and the placement have already been changed, so a null result
// does not mean that nothing happened.
base::Object* DailyChallengeUiController::OpenCalendar(ShowCalendarPlacement placement,
                                                       std::optional<std::array<engine::Vector3, 4>> corners,
                                                       std::optional<DateTime> openMonth, bool resetSelectedMonth,
                                                       bool autoClickPlay) {
    if (!initialized_) return nullptr;
    if (resetSelectedMonth) calendar_->ResetCalendarSelectedMonth();
    // Runs after the reset, so an explicitly requested month wins over it. A default DateTime
    // counts as no request and leaves the selection as it is.
    if (openMonth && *openMonth != DateTime()) calendar_->SetCalendarSelectedMonth(*openMonth);
    actualPlacement_ = placement;
    DailyChallengeCalendarWindowSettings settings;
    // Both callbacks look the adapter up when they fire instead of capturing it, so a missing
    // adapter turns the click into a no-op. They capture this, so the UI controller has to outlive
    // the window that holds them.
    settings.OnTabBarClick = [this](uielements::TabBarButtonType type) {
        if (auto* adapter = controller_->AdapterUi()) adapter->OnTabBarClick(type);
    };
    settings.OnBackEscape = [this] {
        if (auto* adapter = controller_->AdapterUi()) adapter->OnBackEscape();
    };
    if (corners) {
        // The win screen hands the star's viewport corners: bottom-left and top-right.
        const auto& c = *corners;
        // Opposite corners 0 and 2 are enough to describe the rectangle, and z is dropped. Corners
        // (0.4, 0.5) and (0.6, 0.7) become the pair {(0.4, 0.5), (0.6, 0.7)}.
        settings.StarCorners =
            std::array<engine::Vector2, 2>{engine::Vector2{c[0].x, c[0].y}, engine::Vector2{c[2].x, c[2].y}};
    }
    settings.AutoClickPlay = autoClickPlay;
    IDailyChallengeAdapterUi* adapter = controller_->AdapterUi();
    ui::IWindowsManager* manager = adapter ? adapter->GetWindowsManager() : nullptr;
    if (!manager) return nullptr;
    ui::IWindowController* window =
        manager->Open<DailyChallengeCalendarWindow, DailyChallengeCalendarWindowSettings>(std::move(settings), false);
    // Reported after the Open call, so an opening that stopped at a missing windows manager is not
    // counted as shown.
    DailyChallengeAnalytics::DailyChallengeCalendarShow(placement, controller_->GetPackLoadingState());
    return window;
}

DailyChallengeController::DailyChallengeController() = default;
// Checking dataController_ as well covers an Initialize that threw halfway, after some services
// were bound. A second controller refused at the very first Bind has neither set, so destroying it
// leaves the running controller's bindings alone.
DailyChallengeController::~DailyChallengeController() {
    // The services this root bound go with it, so a later start in the same process (a restarted
    // app, the next test) binds its own.
    if (isInitialized_ || dataController_) DailyChallengeContext::ResetForTests();
}

// The order of the steps matters: later services keep references to earlier ones, the locator is
// filled before the services' own Initialize calls, and events are connected last, when their
// handlers have everything they use.
void DailyChallengeController::Initialize(DailyChallengeInitializationData initializationData) {
    // 1. The locator refuses a second start here, before anything else changes.
    DailyChallengeContext::Bind<core::IJsonProvider>(initializationData.JsonProvider);
    // The JSON provider was bound from initializationData before this move empties it. If that
    // Bind threw, data_ still holds its earlier contents.
    data_ = std::move(initializationData);
    // Guarantees non-null settings from here on. Later code, such as the sound controller's
    // construction and RestartLevelFromLoseScreen, dereferences them without a check.
    if (!data_.Settings) data_.Settings = std::make_shared<DailyChallengeSettings>();
    // 2-14.
    dataController_ = std::make_shared<DailyChallengeDataController>(data_.Settings);
    dataController_->Initialize();
    calendar_ = std::make_shared<DailyChallengeCalendarDataController>();
    ui_ = std::make_shared<DailyChallengeUiController>(*this, *calendar_);
    cacheManager_ = std::make_shared<DailyChallengeCacheManager>(*dataController_);
    // The cache manager is built on the data controller, and the data controller needs the cache
    // manager to tell whether a file exists, so the second link is added afterwards. The raw
    // pointer keeps the data controller from owning the cache manager, which therefore must exist
    // whenever this predicate runs.
    dataController_->SetFileExists([cache = cacheManager_.get()](const DailyChallengeBackendFileModel& file) {
        return cache->IsFileExists(file);
    });
    resourcesProvider_ = std::make_shared<DailyChallengeResourcesProvider>(*dataController_, *cacheManager_);
    backendApi_ = std::make_shared<DailyChallengeBackendApi>(data_.Settings, data_.ZellAppController,
                                                             data_.ZellAbController, data_.Network);
    resourceManager_ = std::make_shared<DailyChallengeResourceManager>(data_.Settings, *backendApi_, *dataController_,
                                                                       *cacheManager_, data_.LocalContent);
    // The app hands the awards module's manager; a test may hand its own stand-in.
    auto awardsModule = std::dynamic_pointer_cast<IDailyChallengeAwardsModule>(data_.AwardsManager);
    // An object that implements the module interface itself is used directly; otherwise it is
    // tried as an AwardsManager and adapted. The cast gives null for a missing or unrelated
    // object, and the result may be null too, hence the check before the retry event is connected.
    if (!awardsModule)
        awardsModule = IDailyChallengeAwardsModule::ForAwardsManager(
            std::dynamic_pointer_cast<awards::AwardsManager>(data_.AwardsManager));
    awardsBridge_ =
        std::make_shared<DailyChallengeAwardsManager>(awardsModule, *dataController_, resourceManager_.get());
    cupsProvider_ =
        std::make_shared<DailyChallengeCupsProvider>(*dataController_, resourceManager_.get(), awardsModule);
    sound_ = std::make_shared<DailyChallengeSoundController>(data_.SoundSettings, data_.Settings->ClickSoundId);
    notifications_ = std::make_shared<DailyChallengeNotificationController>(
        data_.NotificationAdapter, [localization = data_.LocalizationController](const std::string& key) {
            // Without a localization controller the notification texts come out empty.
            return localization ? localization->GetValueByKey(key) : std::string();
        });
    // Set here so that the first Update on the same day sees no change and does not raise
    // OnDateChanged.
    _today = TM::Today();
    sync_ = std::make_shared<DailyChallengeSyncController>(dataController_.get(), data_.Settings);

    // 15.
    DailyChallengeContext::Bind(cupsProvider_);
    DailyChallengeContext::Bind(notifications_);
    DailyChallengeContext::Bind(dataController_);
    DailyChallengeContext::Bind(calendar_);
    DailyChallengeContext::Bind(resourceManager_);
    DailyChallengeContext::Bind(cacheManager_);
    DailyChallengeContext::Bind(sound_);
    // typeid ignores const, so this entry has the same key as the non-const settings type. Binding
    // both forms would throw.
    DailyChallengeContext::Bind<const DailyChallengeSettings>(data_.Settings);
    // The host's objects are bound even when null. A lookup then returns null just as for an
    // unbound type, but the slot is taken and a later Bind of that type throws until Unbind is
    // called.
    DailyChallengeContext::Bind<IDailyChallengeAppStateSender>(data_.AppStateSender);
    DailyChallengeContext::Bind<wrappers::IZellAppController>(data_.ZellAppController);
    DailyChallengeContext::Bind<IDailyChallengeNotificationAdapter>(data_.NotificationAdapter);
    DailyChallengeContext::Bind<localization::ILocalizationController>(data_.LocalizationController);
    // The component belongs to its scene object; the locator only points at it.
    DailyChallengeContext::Bind(std::shared_ptr<DailyChallengeController>(std::shared_ptr<void>(), this));
    // The key is base::Object, so the fonts controller has to be fetched as that type. The locator
    // stores void pointers and casts them back statically, which is valid only for the exact type
    // used at binding.
    DailyChallengeContext::Bind<base::Object>(data_.FontsController);
    if (data_.LevelPreviewProvider)
        DailyChallengeContext::Bind<IDailyChallengeLevelPreviewProvider>(data_.LevelPreviewProvider);

    // 16.
    calendar_->Initialize(*dataController_, &OnDateChanged);
    // Receives the same OnDateChanged event as the calendar; Update raises it when the day
    // changes.
    resourceManager_->Initialize(OnDateChanged, data_.ZellAppController.get());
    awardsBridge_->Initialize();
    sound_->Initialize();
    ui_->MarkInitialized();

    // 17.
    connections_.push_back(dataController_->CompletedMonth.Connect([this](DateTime date) {
        if (data_.AppStateSender) data_.AppStateSender->OnCompletedMonth(date);
    }));
    connections_.push_back(
        dataController_->ProgressChanged.Connect([this](const DailyChallengeMonthDataModel& month, DateTime date) {
            if (!data_.AppStateSender) return;
            // A month flagged as completed reports its full length, for example 31 for a 31-day
            // month, whatever the single days say. Otherwise, or when the day list is absent, the
            // done days are counted.
            const int n = month.IsCompletedMonth && month.Days ? static_cast<int>(month.Days->size())
                                                               : DailyChallengeDataController::DoneDays(month);
            data_.AppStateSender->OnMonthProgressChanged(date, n);
        }));
    // The resources provider is built without the resource manager, so this connection is what
    // carries an invalidated file from one to the other.
    connections_.push_back(resourcesProvider_->FileInvalidated.Connect(
        [this](const DailyChallengeBackendFileModel& file) { resourceManager_->OnFileInvalidated(file); }));
    if (auto* sender = data_.AppStateSender.get()) {
        connections_.push_back(sender->LevelStarted.Connect(
            [this](DateTime date, float progress, PlayClickSource source) { OnLevelStarted(date, progress, source); }));
        // A failed level passes nothing on to the data controller.
        connections_.push_back(sender->LevelFailed.Connect([](DateTime, float) {}));
        connections_.push_back(sender->LevelProgressChanged.Connect(
            [this](DateTime date, float progress) { OnLevelProgressChanged(date, progress); }));
        // Completion takes the same path as ordinary progress. Only the value carried by the event
        // is passed on, so the host must send the final progress with it.
        connections_.push_back(sender->LevelComplete.Connect(
            [this](DateTime date, float progress) { OnLevelProgressChanged(date, progress); }));
    }
    if (auto* adapter = data_.NotificationAdapter.get())
        connections_.push_back(
            adapter->NotificationsRequest.Connect([this] { notifications_->OnNotificationRequest(); }));
    connections_.push_back(resourceManager_->OnContentUpdated.Connect([this] { OnContentUpdated.Raise(); }));
    if (awardsModule)
        connections_.push_back(
            awardsModule->OnShowChallengesAwardsRetry().Connect([this] { OnShowChallengesAwardsRetry(); }));

    // 18.
    isInitialized_ = true;
    // Called after the flag is set, so the callback can already use the methods guarded by
    // isInitialized_, such as OpenCalendar.
    if (data_.InitializedCallback) data_.InitializedCallback();
}

// Meant to be called repeatedly; it does nothing while the date stays the same. Going from 31
// March to 1 April raises the event once, and a clock set back to another day raises it too. The
// new date is stored before raising, so a handler that calls Update again does not trigger a
// second round.
void DailyChallengeController::Update() {
    const DateTime today = TM::Today();
    if (DT::SameDate(_today, today)) return;
    _today = today;
    OnDateChanged.Raise();
}

// Only reports analytics; the day's stored progress is not touched.
void DailyChallengeController::OnLevelStarted(const DateTime& date, float progress, PlayClickSource source) {
    const DateTime t = TM::Today();
    DailyChallengeAnalytics::CalendarPlay play;
    play.day = DT::SameDate(date, t) ? SelectedDay::current : SelectedDay::past;
    // Past days give negative values: with today on 10 March, a level of 7 March yields -3.
    // Cutting both values to their date part keeps the time of day from changing the number of
    // whole days.
    play.dayDiff = -static_cast<int>((DT::DatePart(t).Ticks() - DT::DatePart(date).Ticks()) / DateTime::TicksPerDay);
    play.monthDiff = -TM::MonthDifference(t, date);
    play.month = date;
    const bool done = DailyChallengeDataController::IsDone(progress);
    // The fraction test comes first, so 0.4 is in progress whatever IsDone says. Outside that
    // range IsDone separates completed from new, and 0 or below is new unless IsDone accepts it.
    play.state = progress > 0 && progress < 1 ? SelectedDayState::inprogress
                 : done                       ? SelectedDayState::completed
                                              : SelectedDayState::new_;
    // Depends on IsDone alone, so resuming a day that is not done yet is sent as a start, not as a
    // restart.
    play.type = done ? PlayClickType::restart : PlayClickType::start;
    play.source = source;
    const float days = static_cast<float>(DT::DaysInMonth(date.Year(), date.Month()));
    // Share of the month's days that are completed: 12 of 30 gives 0.4.
    play.progress = static_cast<float>(dataController_->GetCompletedDaysForMonth(date)) / days;
    // Share of the month that has been unlocked so far. On the 15th of a 30-day month it is 0.5;
    // for a level of another month it is 1.
    play.available = date.Year() == t.Year() && date.Month() == t.Month() ? static_cast<float>(t.Day()) / days : 1.0f;
    if (data_.AppStateSender) {
        play.userLevel = data_.AppStateSender->UserLevel();
        play.levelId = data_.AppStateSender->LevelId();
    }
    DailyChallengeAnalytics::DailyChallengeCalendarPlay(play);
}

void DailyChallengeController::OnLevelProgressChanged(const DateTime& date, float progress) {
    dataController_->UpdateProgressForDay(date, progress);
}

// Like the getters below, it checks the flag first because dataController_ does not exist before
// Initialize; the caller then gets zero or an empty container.
float DailyChallengeController::GetProgressForDay(const DateTime& date) {
    return isInitialized_ ? dataController_->GetProgressForDay(date) : 0.0f;
}

int DailyChallengeController::GetCompletedDaysForMonth(const DateTime& date) {
    return isInitialized_ ? dataController_->GetCompletedDaysForMonth(date) : 0;
}

std::vector<DateTime> DailyChallengeController::GetCompletedMonthsDates() {
    return isInitialized_ ? dataController_->GetCompletedMonthsDates() : std::vector<DateTime>{};
}

std::map<std::int64_t, int> DailyChallengeController::GetAllAvailableMonthsDates() {
    return isInitialized_ ? dataController_->GetAllMonthProgress() : std::map<std::int64_t, int>{};
}

bool DailyChallengeController::IsAvailableDaysInCurrentMonth() {
    if (!isInitialized_) return false;
    const DateTime today = TM::Today();
    const auto& days = *dataController_->GetProgressForMonth(today).Days;
    // Index 0 is the 1st, so on the 5th the entries 0 to 4 are checked and future days are
    // ignored. The size test covers a list shorter than today's day number; an empty list gives
    // false.
    for (std::size_t i = 0; i < static_cast<std::size_t>(today.Day()) && i < days.size(); ++i)
        if (!DailyChallengeDataController::IsDone(days[i])) return true;
    return false;
}

int DailyChallengeController::GetAvailableDays() { return isInitialized_ ? dataController_->GetAvailableDays() : 0; }

LoadingState DailyChallengeController::GetPackLoadingState() {
    // Comes before the initialization check, so locally supplied packs are reported as local even
    // when the services do not exist yet.
    if (data_.Settings && data_.Settings->UseCustomQvr) return LoadingState::local;
    if (!isInitialized_) return LoadingState::error;
    const int index = calendar_->OpeningMonthIndex();
    const auto* month = calendar_->GetMonthByIndex(index);
    if (!month) return LoadingState::error;
    // Follows the month the calendar would open on to its pack file. A month or file that cannot
    // be found is an error.
    const DailyChallengeBackendFileModel* file = dataController_->GetFileByDate(month->MonthDate);
    if (!file) return LoadingState::error;
    // Loading means that the file is known but not in the cache; whether a transfer is running is
    // not checked here.
    return cacheManager_->HasFile(*file) ? LoadingState::ready : LoadingState::loading;
}

// Repeats the request for LastRequestedLevelDate with the progress stored for that day, so that
// date has to be set before the lose screen calls this.
void DailyChallengeController::RestartLevelFromLoseScreen() {
    if (!isInitialized_ || !data_.AppStateSender) return;
    data_.AppStateSender->RequestLevelStart(LastRequestedLevelDate, GetProgressForDay(LastRequestedLevelDate),
                                            PlayClickSource::lose_screen, data_.Settings->UseCustomQvr);
}

// Acts only if the host enabled autorotation; otherwise the orientation stays under the host's
// control.
void DailyChallengeController::DisableAutorotation() {
    if (!isInitialized_ || !data_.EnabledAutorotation) return;
    // Fixing the screen to the device's present orientation replaces the AutoRotation setting
    // until EnableAutorotation restores it.
    engine::Screen::SetOrientation(engine::Screen::deviceOrientation());
}

void DailyChallengeController::EnableAutorotation() {
    if (!isInitialized_ || !data_.EnabledAutorotation) return;
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

void DailyChallengeController::ForceUpdateContentForMonth(const DateTime& date) {
    if (isInitialized_) resourceManager_->ForceUpdateContentForMonth(date);
}

base::Object* DailyChallengeController::OpenCalendar(ShowCalendarPlacement placement,
                                                     std::optional<std::array<engine::Vector3, 4>> corners,
                                                     std::optional<DateTime> openMonth, bool resetSelectedMonth,
                                                     bool autoClickPlay) {
    // ui_ is null until Initialize has created it, so this check also protects the call below.
    if (!isInitialized_) return nullptr;
    return ui_->OpenCalendar(placement, corners, openMonth, resetSelectedMonth, autoClickPlay);
}

// An empty string can mean no initialization, a resource that was not found or an empty resource;
// callers cannot tell these apart.
std::string DailyChallengeController::GetResourceString(const DateTime& date, const std::string& name) {
    if (!isInitialized_) return {};
    return resourcesProvider_->GetResourceString(date, name).value_or(std::string());
}

void DailyChallengeController::OnShowChallengesAwardsRetry() {
    if (!isInitialized_) return;
    const auto& content = dataController_->BackendData().Response.Content;
    // Downloads only when there is no content at all. An absent list and an empty one are treated
    // alike, and a retry with months already present starts no new request.
    if (!content || content->empty()) resourceManager_->DownloadContent();
}

// Null is ignored, so the current controller cannot be removed this way.
void DailyChallengeController::SetLocalizationController(std::shared_ptr<localization::ILocalizationController> texts) {
    if (!texts) return;
    data_.LocalizationController = texts;
    if (!isInitialized_ && !dataController_) return;
    // Needed because Bind throws for a type that is already bound. Code that fetched the earlier
    // controller keeps its own shared pointer; lookups made after the new Bind get the new one.
    DailyChallengeContext::Unbind<localization::ILocalizationController>();
    DailyChallengeContext::Bind<localization::ILocalizationController>(std::move(texts));
}

// Uses its own data provider and none of the controller's services, so it does not depend on
// Initialize.
void DailyChallengeController::ClearCacheManagerData() {
    namespace fs = std::filesystem;
    DailyChallengeDataProvider provider;
    // Read before the record files are deleted, because it holds the ids by which the pack files
    // are found below.
    const auto record = provider.GetCacheManagerData(std::nullopt);
    // A file that does not exist counts as already removed. The error_code overloads report
    // failures without throwing, so one file that cannot be deleted is sent to analytics and the
    // others are still tried.
    auto remove = [](const fs::path& path, bool withPath) {
        std::error_code error;
        if (!fs::exists(path, error)) return;
        if (!fs::remove(path, error) || error)
            DailyChallengeAnalytics::DailyChallengeError(
                ErrorCode::DeleteFile, (withPath ? path.string() : std::string()) + "::IOException", ErrorType::os);
    };
    // For the two record files the error text leaves out the path and is just "::IOException";
    // pack files put their full path in front.
    remove(provider.GetPath(Constants::ResourcesManagerDataFile), false);
    remove(provider.GetPath(Constants::CacheManagerDataFile), false);
    if (record && record->CachedFiles) {
        const fs::path packs = core::ApplicationUtils::OpsResources() / std::string(Constants::PackageId);
        // Packs are stored under their numeric id without an extension, so id 42 is the file "42"
        // in the package folder. Only files listed in the record are removed; the folder itself
        // stays.
        for (const auto& [fileId, file] : *record->CachedFiles) remove(packs / std::to_string(fileId), true);
    }
}

}  // namespace dailychallenge
