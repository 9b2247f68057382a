/*
 * Starts the daily-challenge module on a scene object that survives scene loads and connects it to
 * the app. The app and the module each declare their own interfaces, so small bridge classes wrap
 * the app's adapters: calls from the module go down to the app, and the app's events are raised
 * again for the module. Initialize builds the bridges, fills the module's start data and hands it
 * over. The other methods forward to the module and do nothing, or return an empty value, while
 * there is none.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleController.hpp"

#include "engine/core/GameObject.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/network/QNetwork.hpp"

namespace game {

namespace {

// The app's adapters in the module's shapes: calls are forwarded, the app's level events are
// raised again on the module's side.
class AppStateBridge final : public dailychallenge::IDailyChallengeAppStateSender {
public:
    // The adapter is dereferenced here, so it must not be null; Initialize builds the bridge only
    // for one that is set. The handlers capture this bridge by raw pointer, so the bridge has to
    // stay at one address for as long as they are connected, which holding it by shared pointer
    // ensures.
    explicit AppStateBridge(std::shared_ptr<game::IDailyChallengeAppStateSender> app) : app_(std::move(app)) {
        connections_.push_back(app_->LevelStarted.Connect([this](core::DateTime date, float progress, DcLevelSource s) {
            LevelStarted.Raise(date, progress, static_cast<dailychallenge::PlayClickSource>(s));
        }));
        connections_.push_back(app_->LevelProgressChanged.Connect(
            [this](core::DateTime date, float progress) { LevelProgressChanged.Raise(date, progress); }));
        connections_.push_back(app_->LevelComplete.Connect(
            [this](core::DateTime date, float progress) { LevelComplete.Raise(date, progress); }));
        connections_.push_back(app_->LevelFailed.Connect(
            [this](core::DateTime date, float progress) { LevelFailed.Raise(date, progress); }));
    }
    std::int32_t SessionNumber() override { return app_->SessionNumber(); }
    std::optional<std::string> UserLevel() override { return app_->UserLevel(); }
    std::string LevelId() override { return app_->LevelId(); }
    void RequestLevelStart(core::DateTime date, float progress, dailychallenge::PlayClickSource source,
                           bool isLocal) override {
        // The source crosses by its number in both directions, here and in the LevelStarted
        // handler, so a value must mean the same on both sides. Renumbering one side would still
        // compile but would mislabel where a play came from.
        app_->RequestLevelStart(date, progress, static_cast<DcLevelSource>(source), isLocal);
    }
    void RequestLevelStartError(core::DateTime date, uielements::ZellPopupData popup,
                                std::shared_ptr<core::IFallbackData> data) override {
        app_->RequestLevelStartError(date, std::move(popup), std::move(data));
    }
    void OnMonthProgressChanged(core::DateTime monthDate, int completedDays) override {
        app_->OnMonthProgressChanged(monthDate, completedDays);
    }
    void OnCompletedMonth(core::DateTime monthDate) override { app_->OnCompletedMonth(monthDate); }

private:
    std::shared_ptr<game::IDailyChallengeAppStateSender> app_;
    // Declared after app_ and therefore destroyed before it: the connections end while the object
    // that owns the events is still held.
    std::vector<base::ScopedConnection> connections_;
};

// Pure forwarding with no state besides the adapter. The windows manager is asked for again on
// each call and not stored, so the module gets whatever the app returns at that moment.
class AdapterUiBridge final : public dailychallenge::IDailyChallengeAdapterUi {
public:
    explicit AdapterUiBridge(std::shared_ptr<game::IDailyChallengeAdapterUi> app) : app_(std::move(app)) {}
    ui::IWindowsManager* GetWindowsManager() override { return app_->GetWindowsManager(); }
    void OnBackEscape() override { app_->OnBackEscape(); }
    void OnTabBarClick(uielements::TabBarButtonType type) override { app_->OnTabBarClick(type); }
    std::vector<uielements::TabBarButtonType> GetTabBarButtons() override { return app_->GetTabBarButtons(); }
    void ShowLoadingScreen(std::function<void()> onClosed) override { app_->ShowLoadingScreen(std::move(onClosed)); }
    void CloseLoadingScreen() override { app_->CloseLoadingScreen(); }

private:
    std::shared_ptr<game::IDailyChallengeAdapterUi> app_;
};

class NotificationBridge final : public dailychallenge::IDailyChallengeNotificationAdapter {
public:
    // Needs a non-null adapter for the same reason as AppStateBridge. The request signal travels
    // from the app to the module, while the notifications themselves travel the other way through
    // AddNotifications.
    explicit NotificationBridge(std::shared_ptr<game::IDailyChallengeNotificationAdapter> app) : app_(std::move(app)) {
        connection_ = app_->NotificationsRequest.Connect([this] { NotificationsRequest.Raise(); });
    }
    void AddNotifications(const std::optional<std::vector<dailychallenge::NotificationData>>& datas) override {
        // No list and an empty list stay distinct: nullopt is passed on as nullopt, and an empty
        // vector as an empty vector.
        if (!datas) {
            app_->AddNotifications(std::nullopt);
            return;
        }
        std::vector<game::NotificationData> list;
        list.reserve(datas->size());
        // The scheduler's ids are signed; the bits of the name hash are kept.
        for (const auto& d : *datas) list.push_back({static_cast<std::int32_t>(d.Id), d.Title, d.Body, d.TimeToShow});
        app_->AddNotifications(list);
    }

private:
    std::shared_ptr<game::IDailyChallengeNotificationAdapter> app_;
    base::ScopedConnection connection_;
};

// Unloading has to reach the same provider that delivered the sprite, because the use counts live
// there. Both getters and UnloadSprite therefore forward to one app_, and the bridge keeps no
// count of its own.
class PreviewBridge final : public dailychallenge::IDailyChallengeLevelPreviewProvider {
public:
    explicit PreviewBridge(std::shared_ptr<game::IDailyChallengeLevelPreviewProvider> app) : app_(std::move(app)) {}
    void GetCalendarDayLevelPreview(core::DateTime date, SpriteCallback onComplete) override {
        app_->GetCalendarDayLevelPreview(date, std::move(onComplete));
    }
    void GetWinScreenLevelPreview(core::DateTime date, SpriteCallback onComplete) override {
        app_->GetWinScreenLevelPreview(date, std::move(onComplete));
    }
    void UnloadSprite(core::DateTime date, engine::Image* image) override { app_->UnloadSprite(date, image); }

private:
    std::shared_ptr<game::IDailyChallengeLevelPreviewProvider> app_;
};

}  // namespace

// Holds a second shared reference to each bridge given to the module, so the bridges live at least
// as long as this controller. An entry stays null when its adapter was not supplied.
struct DailyChallengeModuleController::Bridges {
    std::shared_ptr<AppStateBridge> appState;
    std::shared_ptr<AdapterUiBridge> adapterUi;
    std::shared_ptr<NotificationBridge> notifications;
    std::shared_ptr<PreviewBridge> previews;
};

DailyChallengeModuleController::DailyChallengeModuleController() : bridges_(std::make_unique<Bridges>()) {}
// Defined here because destroying the unique_ptr needs the full Bridges type, which the header
// only declares.
DailyChallengeModuleController::~DailyChallengeModuleController() = default;

dailychallenge::DailyChallengeController* DailyChallengeModuleController::Module() const { return module_.Get(); }

void DailyChallengeModuleController::SetLocalizationController(
    std::shared_ptr<localization::LocalizationControllerBase> texts) {
    // Before Initialize there is no module and the call is dropped; the first texts arrive through
    // the start data instead.
    if (auto* module = module_.Get()) module->SetLocalizationController(std::move(texts));
}

void DailyChallengeModuleController::Initialize(DailyChallengeInitializationData data) {
    engine::GameObject* object = engine::GameObject::Create("DailyChallengeController");
    engine::DontDestroyOnLoad(object);
    // Stored before the module is started: the initialized callback runs inside
    // module_->Initialize, and code called from it can already reach the module through Module,
    // OpenCalendar or GetResourceString.
    module_ = object->AddComponent<dailychallenge::DailyChallengeController>();

    dailychallenge::DailyChallengeInitializationData init;
    init.InitializedCallback = std::move(data.initialized);
    init.TabBarTemplate = data.tabBarTemplate;
    // The chained assignment stores one bridge in both bridges_ and the start data. Without an
    // adapter no bridge is made and the module's field keeps its default, as with the three other
    // bridged adapters.
    if (data.appStateSender)
        init.AppStateSender = bridges_->appState = std::make_shared<AppStateBridge>(data.appStateSender);
    if (data.uiAdapter) init.AdapterUi = bridges_->adapterUi = std::make_shared<AdapterUiBridge>(data.uiAdapter);
    init.LocalizationController = data.localizationController;
    init.FontsController = data.fontsController;
    if (data.notificationAdapter)
        init.NotificationAdapter = bridges_->notifications =
            std::make_shared<NotificationBridge>(data.notificationAdapter);
    if (data.levelPreviewProvider)
        init.LevelPreviewProvider = bridges_->previews = std::make_shared<PreviewBridge>(data.levelPreviewProvider);
    init.JsonProvider = data.jsonProvider;
    init.ZellAppController = data.appController;
    init.ZellAbController = data.abController;
    init.Settings = data.challengeSettings;
    init.SoundSettings = data.soundSettings;
    // The cups are claimed with the awards module's own manager behind the shell's.
    if (data.awardsManager) {
        // When the manager has no inner module manager to give, the manager itself is passed.
        if (auto module = data.awardsManager->Module()) init.AwardsManager = std::move(module);
        else init.AwardsManager = data.awardsManager;
    }
    // The module needs the concrete QNetwork; a null network or one of another type becomes null
    // here without an error.
    init.Network = std::dynamic_pointer_cast<network::QNetwork>(data.network);
    init.EnabledAutorotation = data.enabledAutorotation;
    init.LocalContent = std::move(data.localContent);
    module_->Initialize(std::move(init));
}

void DailyChallengeModuleController::OpenCalendar(ShowCalendarPlacement placement,
                                                  std::optional<std::array<engine::Vector3, 4>> corners,
                                                  std::optional<core::DateTime> openMonth, bool resetSelectedMonth,
                                                  bool autoClickPlay) {
    // The placement is cast by number, so both enums have to keep equal values. A missing module
    // makes the request vanish; it is not queued for later.
    if (auto* module = module_.Get())
        module->OpenCalendar(static_cast<dailychallenge::ShowCalendarPlacement>(placement), corners, openMonth,
                             resetSelectedMonth, autoClickPlay);
}

std::string DailyChallengeModuleController::GetResourceString(core::DateTime date, const std::string& assetName) {
    auto* module = module_.Get();
    // Empty text also stands for no module. DailyChallengeLevelsProvider treats empty text as a
    // list that was not found, so a lookup made too early ends there as a no_file report.
    return module ? module->GetResourceString(date, assetName) : std::string();
}

}  // namespace game
