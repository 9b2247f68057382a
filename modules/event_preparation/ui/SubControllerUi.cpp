/*
 * Opens the event screen, its popups and alerts, and gathers theme colours for the win screen and
 * action sheet. An entry point finds the event, makes its package settings available, fills a
 * settings struct and hands it to the shared UI framework or to the registered window opener.
 * Theme and sound settings added for the screen or for a requested finish popup are removed again
 * on close or when opening fails, so adding and removing must stay paired. The unload and finish
 * callbacks keep the event id and look the event up again.
 */
#include "modules/event_preparation/ui/SubControllerUi.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

#include "engine/core/Resources.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesGroupsSettings.hpp"
#include "modules/event_preparation/ui/EventPreparationScreenHelper.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"

namespace event_preparation {

namespace {

using PackageType = events_core::EventPackageType;
using Reason = events_core::PackageCallbackReason;
using Why = EventPreparationAnalytics::Reason;

// A function-local static is shared by all instances and built on first use, so it does not depend
// on initialization order between source files. Until an opener is registered it is empty, and
// OpenEventScreen then reports false unless screenOpener_ handles the call.
SubControllerUi::ScreenWindowOpener& WindowOpener() {
    static SubControllerUi::ScreenWindowOpener opener;
    return opener;
}

SubControllerUi::ScreenWindowCheck& WindowCheck() {
    static SubControllerUi::ScreenWindowCheck check;
    return check;
}

void ReleaseUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

// Null lists, null entries and entries without an id are skipped, so the result can be empty.
// Duplicate ids are kept.
FieldItemIds IdsOf(const EventPreparationFieldSettings& field) {
    FieldItemIds ids;
    if (!field._items) return ids;
    if (field._items->_items)
        for (const auto& item : *field._items->_items)
            if (item && item->_id) ids.items.push_back(*item->_id);
    if (field._items->_lighting)
        for (const auto& light : *field._items->_lighting)
            if (light && light->_id) ids.lighting.push_back(*light->_id);
    return ids;
}

// Reads each colour of the table in order; every missing key is named, each followed by a comma.
template <std::size_t N>
bool ReadColors(events_core::CommonEventThemesController& themes, std::uint32_t eventId,
                const std::array<std::pair<engine::Color*, const char*>, N>& table, std::string& error) {
    // A missing key leaves its target colour unchanged and the loop goes on, so one pass reports
    // all gaps: with keys a and b missing, the text grows by "a,b,".
    for (const auto& [target, key] : table) {
        themes::Color color;
        if (themes.GetColor(eventId, static_cast<std::uint32_t>(PackageType::Resources), key, color, false, false))
            *target = color;
        else error += std::string(key) + ",";
    }
    // The result covers the whole text, including anything in it on entry, so callers pass an
    // empty string.
    return error.empty();
}

}  // namespace

void SubControllerUi::SetScreenWindowOpener(ScreenWindowOpener opener) { WindowOpener() = std::move(opener); }
void SubControllerUi::SetScreenWindowCheck(ScreenWindowCheck check) { WindowCheck() = std::move(check); }

const std::shared_ptr<events_core::SubControllerUi>& SubControllerUi::Framework() const {
    return Controller.CoreInitializationData().Ui;
}

// Null means either that there is no processor yet or that it does not know the id; callers treat
// both the same way. The pointer is borrowed and must not be deleted.
PreparationEvent* SubControllerUi::Find(std::uint32_t eventId) const {
    return Controller.Processor() ? Controller.Processor()->GetEvent(eventId) : nullptr;
}

std::string SubControllerUi::Translate(PreparationEvent& ev, const std::string& key, bool withFix) const {
    const auto& texts = Controller.CoreInitializationData().Localization;
    // Two kinds of failure look different: without a localization provider the key itself comes
    // back, while a provider that lacks the key gives an empty string.
    if (!texts) return key;
    return texts->GetTranslation(key, kPreparationEventType, ev.EventId(), withFix, true).value_or("");
}

std::optional<std::string> SubControllerUi::GetEventTitle(std::uint32_t eventId) {
    auto* ev = Find(eventId);
    if (!ev) return std::nullopt;
    // The texts have to be added before the lookup below. The outcome is not checked, so a failure
    // shows up only as a key without a translation. An empty optional is reserved for an unknown
    // event.
    ev->Packages().TryAddLocalizationSettings(PackageType::Resources);
    return Translate(*ev, "um_holiday_title");
}

std::shared_ptr<events_core::EventWinScreenData> SubControllerUi::GetWinScreenData(std::uint32_t eventId) {
    auto* ev = Find(eventId);
    if (!ev) return nullptr;
    auto data = std::make_shared<events_core::EventWinScreenData>();
    std::string error;
    // The theme settings have to be added before any colour is read. A failed load and a missing
    // themes controller end in the same error text.
    if (!ev->Packages().TryAddThemesSettings(PackageType::Resources) || !Controller.Themes()) {
        error = "themes_provider_null";
    } else {
        const std::array<std::pair<engine::Color*, const char*>, 7> table{{
            {&data->GradientTop, "um_event_preparation_win_screen_gradient_top"},
            {&data->GradientCenter, "um_event_preparation_win_screen_gradient_center"},
            {&data->GradientBottom, "um_event_preparation_win_screen_gradient_bottom"},
            {&data->OverlayTop, "um_event_preparation_win_screen_overlay_top"},
            {&data->OverlayBottom, "um_event_preparation_win_screen_overlay_bottom"},
            {&data->ButtonFill, "um_event_preparation_win_screen_button"},
            {&data->Shadow, "um_event_preparation_win_screen_shadow"},
        }};
        // The returned flag can be ignored because the error text, tested below, carries the same
        // answer.
        ReadColors(*Controller.Themes(), eventId, table, error);
    }
    // All or nothing: if one of the seven colours is missing, the caller gets null and the missing
    // keys go to analytics, so no partly coloured data leaves this method.
    if (error.empty()) return data;
    EventPreparationAnalytics::GameHandledException(PackageType::Resources, Why::invalid_value,
                                                    std::string("CommonEventThemesProviderSimpleAssetStrings"),
                                                    "event_id:" + std::to_string(eventId) + ". error: " + error);
    return nullptr;
}

std::shared_ptr<events_core::EventActionSheetData> SubControllerUi::GetActionSheetData(std::uint32_t eventId) {
    auto* ev = Find(eventId);
    // Null is also the normal answer for an event that needs no custom sheet; that case is not
    // reported to analytics, unlike missing colours below.
    if (!ev || !ev->Packages().Data().NeedCustomActionSheet()) return nullptr;
    auto data = std::make_shared<events_core::EventActionSheetData>();
    std::string error;
    if (!ev->Packages().TryAddThemesSettings(PackageType::Resources) || !Controller.Themes()) {
        error = "themes_provider_null";
    } else {
        const std::array<std::pair<engine::Color*, const char*>, 5> table{{
            {&data->TextDefault, "um_event_preparation_action_sheet_text"},
            {&data->TextDisabled, "um_event_preparation_action_sheet_text_disabled"},
            {&data->SheetBackground, "um_event_preparation_action_sheet_background"},
            {&data->BackgroundPressed, "um_event_preparation_action_sheet_pressed"},
            {&data->Separator, "um_event_preparation_action_sheet_separator"},
        }};
        ReadColors(*Controller.Themes(), eventId, table, error);
    }
    if (error.empty()) return data;
    EventPreparationAnalytics::GameHandledException(PackageType::Resources, Why::invalid_value,
                                                    std::string("CommonEventThemesProviderSimpleAssetStrings"),
                                                    "event_id:" + std::to_string(eventId) + ". error: " + error);
    return nullptr;
}

// Looks only at the topmost window, so a matching window covered by another one does not count.
// The flags choose which kinds are tested, and without a window manager or an open window the
// answer is false.
bool SubControllerUi::IsTopWindowOneOf(bool screen, bool finish, bool tutorial) const {
    const auto manager = GetWindowManager();
    if (!manager) return false;
    const ui::IWindowController* top = manager->GetTop();
    if (!top) return false;
    // Without a registered check, the event screen is not recognised and this test matches
    // nothing.
    if (screen && WindowCheck() && WindowCheck()(top)) return true;
    if (finish && dynamic_cast<const events_core::CommonFinishPopupVc*>(top)) return true;
    if (tutorial && dynamic_cast<const events_core::CommonTutorialPopupVc*>(top)) return true;
    return false;
}

bool SubControllerUi::TryShowPopup(std::function<void()> onPopupClosed) {
    // While one of these windows is on top the whole call is skipped, including the hiding of
    // events that are finished by time.
    if (IsTopWindowOneOf(true, true, true)) return false;
    // Copies: hiding an event or opening a popup may change the list.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        if (ev && ev->FinishEventStrategy().IsAutoFinishedByTime()) ev->HideEvent(false);
    // All events are tried for a win before any is tried for a loss, so a later event's win popup
    // goes ahead of an earlier event's lose popup. The first success ends the call, which keeps it
    // to one popup. The callback is passed on as a copy because several events may be offered it.
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        if (ev && ev->TryShowFinishWinPopup(onPopupClosed)) return true;
    for (const auto& ev : std::vector<std::shared_ptr<PreparationEvent>>(Controller.Events()))
        if (ev && ev->TryShowFinishLosePopup(onPopupClosed)) return true;
    return false;
}

bool SubControllerUi::OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement,
                                      bool returnToWinScreen) {
    // When set, this opener replaces the whole path below, including the package and balance
    // checks.
    if (screenOpener_) return screenOpener_(eventId, placement, returnToWinScreen);
    auto* ev = Find(eventId);
    if (!ev || !ev->GetSegmentBalance() || !ev->IsBalancePrepared()) return false;
    // The balance's mode value this check once read is never set here: every levels mode opens.
    auto& packages = ev->Packages();
    const auto data = packages.GetResourcesData();
    std::shared_ptr<EventPreparationFieldTabletSettings> tablet;
    // Shared exit for unusable resources: it removes the downloaded resources package if there is
    // one, releases assets and returns false, so each failing check can return its result
    // directly.
    const auto resourcesFailed = [&] {
        if (const auto resources = packages.GetDownloadedPackage(PackageType::Resources))
            packages.RemovePackage(*resources);
        ReleaseUnusedAssets();
        return false;
    };
    if (!data || !data->_fieldSettings) return resourcesFailed();
    // Tablet settings are loaded only on tablets, where they are mandatory. On other devices the
    // pointer stays null and is passed on that way.
    if (core::ScreenUtils::IsTablet()) {
        std::optional<PackagesController::Package> package;
        tablet = packages.GetSettings<EventPreparationFieldTabletSettings>(
            PackageType::Resources, "EventPreparationFieldTabletSettings", package);
        if (!tablet) return resourcesFailed();
    }
    // The balance must name only items and lightings the field has.
    const FieldItemIds fieldIds = IdsOf(*data->_fieldSettings);
    bool balanceValid = packages.TryUpdateBalance(fieldIds);
    // A failed update is not yet the end: the balance already held may still fit the field, so it
    // is validated against the same ids. Only when that fails as well, or the levels package is
    // missing, is the opening given up.
    if (!balanceValid) {
        const auto levels = packages.GetDownloadedPackage(PackageType::Levels);
        balanceValid = levels && ev->GetSegmentBalance() &&
                       PackagesValidator::IsDataValid(*ev->GetSegmentBalance(), fieldIds, eventId, *levels);
        if (!balanceValid) {
            if (levels) packages.RemovePackage(*levels);
            // The flag is cleared before Save, so that the saved data no longer marks the balance
            // as set. The resources package is left in place, since only the levels data did not
            // fit.
            packages.Data().SetBalanceSet(false);
            packages.Data().Save();
            ReleaseUnusedAssets();
            return false;
        }
    }
    std::vector<std::shared_ptr<EventPreparationSpritesSettings>> sprites;
    const auto& items = data->_fieldSettings->_items;
    // Separate sprite groups are needed only when the field's items bring no sprites of their own.
    // Missing items lead here too, so the pointer given to the helper below can be null.
    if (!items || !items->HasSprites()) {
        std::optional<PackagesController::Package> package;
        const auto groups = packages.GetSettings<EventPreparationSpritesGroupsSettings>(
            PackageType::Resources, std::string(EventPreparationSpritesGroupsSettings::AssetName), package);
        if (!groups) return resourcesFailed();
        const auto ids = EventPreparationScreenHelper::GetCurrentItemsWithSpritesIds(*ev, items.get());
        std::optional<std::string> error;
        const auto names = groups->GetGroupsNames(ids);
        if (!groups->IsDataValid(ids, error) || !names) return resourcesFailed();
        // One group that fails to load stops the opening, so the window never receives a partial
        // list.
        for (const auto& name : *names) {
            auto group = packages.GetSettings<EventPreparationSpritesSettings>(PackageType::Resources, name, package);
            if (!group) return resourcesFailed();
            sprites.push_back(std::move(group));
        }
    }
    // Settings are added only after all checks have passed, which is why the failure returns above
    // have none to take off.
    ev->AddThemeSettings(data->_themesProvider, PackageType::Resources);
    packages.TryAddLocalizationSettings(PackageType::Resources);
    packages.TryAddSoundSettings(PackageType::Resources);

    EventPreparationScreenSettings settings;
    settings.Event = ev;
    settings.FieldSettings = data->_fieldSettings;
    settings.FieldTabletSettings = tablet;
    settings.ItemsSpritesSettings = std::move(sprites);
    settings.FinishWinContent = data->_finishWinContent;
    // Null pages are dropped here, so the window can rely on non-null entries.
    if (data->_tutorialPages)
        for (const auto& page : *data->_tutorialPages)
            if (page) settings.TutorialPages.push_back(page);
    settings.Placement = placement;
    std::tie(settings.IsOverrideSortingOrder, settings.SortingOrder) = GetPopupsOverrideSettings();
    if (Framework())
        std::tie(settings.IsOverrideParticlesSortingLayer, settings.ParticlesSortingLayer) =
            Framework()->GetParticlesOverrideSettings();
    settings.IsNewAnimation = data->_isNewAnimations;
    settings.ReturnToWinScreen = returnToWinScreen;
    // The unload runs once, whoever calls it first.
    auto unloaded = std::make_shared<bool>(false);
    // Holds this, so the sub-controller must outlive the window that keeps the callback.
    settings.OnUnload = [this, eventId, unloaded] {
        if (std::exchange(*unloaded, true)) return;
        UnloadScreen(eventId);
    };
    // Copied out before the settings are moved into the opener, because the failure path below
    // still needs it.
    auto unload = settings.OnUnload;
    // Set before the opener runs, so code that runs during opening already finds this event as the
    // current one.
    if (Framework()) Framework()->SetCurrent(kPreparationEventType, eventId);
    const bool opened = WindowOpener() && WindowOpener()(std::move(settings));
    // Undoes the theme, sound and scene settings after a failed opening. If the opener has already
    // called OnUnload, the shared flag turns this into a no-op.
    if (!opened) unload();
    return opened;
}

void SubControllerUi::UnloadScreen(std::uint32_t eventId) {
    // The event may be gone by the time the window closes; the scene settings and assets are still
    // released then.
    if (auto* ev = Find(eventId)) {
        ev->RemoveThemeSettings(PackageType::Resources);
        ev->RemoveSoundSettings(PackageType::Resources);
    }
    if (Framework()) Framework()->RemoveSceneSettingsEvent(kPreparationEventType, eventId);
    // Comes last, because assets still referenced by the settings would not count as unused.
    ReleaseUnusedAssets();
}

void SubControllerUi::TryOpenEventScreenFromBanner(Reason reason, std::uint32_t eventId) {
    const std::optional<std::string> placement = std::string("banner");
    auto* ev = Find(eventId);
    if (reason == Reason::Success) {
        // A successful package callback does not guarantee a screen, for example when the balance
        // does not fit the field. The player then gets the start screen first and the alert after
        // it.
        if (OpenEventScreen(eventId, placement, false)) return;
        OpenStartScreen();
        if (ev) OpenAlertPopup(events_core::EventsAlertPopupType::SomethingWrong, placement, *ev);
        return;
    }
    // The start screen opens even for an unknown event; only the alert needs the event's data.
    OpenStartScreen();
    if (!ev) return;
    switch (reason) {
        case Reason::NoInternet: OpenAlertPopup(events_core::EventsAlertPopupType::NoInternet, placement, *ev); break;
        case Reason::NoSpace: OpenAlertPopup(events_core::EventsAlertPopupType::NoDiskSpace, placement, *ev); break;
        case Reason::Error: OpenAlertPopup(events_core::EventsAlertPopupType::SomethingWrong, placement, *ev); break;
        // Other reasons leave the player on the start screen without an alert.
        default: break;
    }
}

void SubControllerUi::OpenAlertPopup(events_core::EventsAlertPopupType type,
                                     const std::optional<std::string>& placement, PreparationEvent& ev) {
    if (!Framework()) return;
    const std::uint32_t eventId = ev.EventId();
    // Captures only the id and asks for the controller at click time, so a click after the
    // controller is gone does nothing instead of using a dangling pointer.
    auto click = [eventId] {
        if (const auto controller = EventPreparationController::Instance())
            controller->Sounds()->PlayClickSound(eventId);
    };
    const auto [overrideSorting, index] = GetPopupsOverrideSettings();
    Framework()->ShowAlertPopup(type, click, click, placement, ev.AnalyticsMeta(), ev.EventData().ContentSegment(),
                                std::nullopt, overrideSorting, index, true);
}

// The module's own sorting override takes priority, then the framework's. Without a framework the
// pair {false, 0} means no override.
std::pair<bool, int> SubControllerUi::GetPopupsOverrideSettings() const {
    const auto& settings = Controller.Settings();
    if (settings.IsOverridePopupsSorting()) return {true, settings.PopupsSortingIndex()};
    return Framework() ? Framework()->GetOverrideSettings() : std::pair<bool, int>{false, 0};
}

std::shared_ptr<ui::IWindowsManager> SubControllerUi::GetWindowManager() const {
    return Framework() ? Framework()->GetWindowsManager() : nullptr;
}

void SubControllerUi::OpenStartScreen() {
    if (Framework()) Framework()->OpenStartScreen();
}

void SubControllerUi::ReturnToWinScreen() {
    if (Framework()) Framework()->ReturnToWinScreen();
}

void SubControllerUi::RequestShowPopup() {
    // Counts requests and not shown popups: it goes up even when there is no framework to pass the
    // request to.
    ++PopupRequests;
    if (Framework()) Framework()->RequestShowPopup();
}

bool SubControllerUi::OpenLoadingScreen(const std::shared_ptr<events_core::AnalyticsEventMeta>& meta,
                                        std::function<void()> onClose) {
    // Without a framework the result is false and onClose is not called, so the caller has to
    // handle that case itself.
    return Framework() && Framework()->ShowLoadingScreen(std::move(onClose), meta);
}

bool SubControllerUi::OpenTutorialPopup(PreparationEvent& ev,
                                        const std::vector<std::shared_ptr<events_core::PackageTemplate>>& pages,
                                        int startIndex, std::function<void()> onPopupClosed) {
    if (!Framework()) return false;
    events_core::CommonTutorialPopupSettings settings;
    settings.LocalizedTitle = Translate(ev, "um_holiday_tutorial_title");
    settings.LocalizedButtonNext = Translate(ev, "um_holiday_tutorial_continue");
    settings.LocalizedButtonDone = Translate(ev, "um_holiday_ok");
    for (const auto& page : pages)
        if (page)
            settings.PagesTemplates.push_back(ui::WindowTemplate::Of<events_core::CommonSliderPageBase>(page->Builder));
    // The callbacks below keep a raw pointer into the event, so the event has to stay alive for as
    // long as the popup can call them.
    auto* onboarding = &ev.Onboarding();
    settings.OnOpen = [onboarding] { onboarding->OpenTutorial(); };
    settings.OnPageChanged = [onboarding](int page) {
        // A negative page is ignored because the cast to unsigned would turn -1 into 4294967295.
        if (page >= 0) onboarding->ChangeTutorialSlide(static_cast<std::uint32_t>(page));
    };
    settings.OnClosed = std::move(onPopupClosed);
    const std::uint32_t eventId = ev.EventId();
    settings.SoundClick = [eventId] {
        if (const auto controller = EventPreparationController::Instance())
            controller->Sounds()->PlayClickSound(eventId);
    };
    settings.Translator = [this, eventId](const std::string& key) {
        // Looked up again for each key, so an event that has since gone gives an empty text. The
        // Arabic flag depends only on the localization provider. Unlike the titles above, these
        // texts are requested with withFix off.
        auto* target = Find(eventId);
        const auto& texts = Controller.CoreInitializationData().Localization;
        const bool arabic = texts && texts->IsArabic();
        return std::make_pair(target ? Translate(*target, key, false) : std::string(), arabic);
    };
    settings.AnalyticsEventMeta = ev.AnalyticsMeta();
    settings.Segment = ev.EventData().ContentSegment();
    settings.StartIndex = startIndex;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = GetPopupsOverrideSettings();
    return Framework()->OpenCommonTutorial(std::move(settings), true);
}

bool SubControllerUi::OpenFinishPopup(PreparationEvent& ev, bool isWin,
                                      const std::shared_ptr<events_core::PackageTemplate>& content,
                                      const std::optional<std::string>& placement,
                                      std::function<void()> onButtonPressed, std::function<void()> onPopupClosed) {
    // The event screen on top blocks only the lose popup; a win popup may open over it. An open
    // finish or tutorial popup blocks both.
    if (!Framework() || IsTopWindowOneOf(!isWin, true, true)) return false;
    if (isWin) {
        // The award with the lowest value is the one the player is shown.
        const auto& awards = ev.Config().Awards;
        // With values 30, 10 and 20 the second award is chosen, and among equal values the first
        // in the list. Without awards FirstAwardId keeps its earlier value.
        if (awards && !awards->empty())
            FirstAwardId = std::min_element(awards->begin(), awards->end(), [](const auto& a, const auto& b) {
                               return a.Value < b.Value;
                           })->AwardId;
    }
    events_core::CommonFinishPopupSettings settings;
    settings.LocalizedTitle = Translate(ev, isWin ? "um_holiday_finish_title" : "um_holiday_title");
    settings.LocalizedText = Translate(ev, isWin ? "um_holiday_finish_text" : "um_holiday_completed_time_is_up");
    settings.LocalizedButton = Translate(ev, "um_holiday_ok");
    settings.AddTimerElapsed = !isWin;
    if (!isWin) settings.LocalizedTimer = Translate(ev, "um_holiday_completed_title");
    settings.OnClosed = std::move(onPopupClosed);
    const std::uint32_t eventId = ev.EventId();
    // The click sound plays before the caller's handler. That handler may be empty, as it is when
    // OpenFinishFromRequest passes nullptr, hence the check.
    settings.OnButtonPressed = [eventId, onButtonPressed = std::move(onButtonPressed)] {
        if (const auto controller = EventPreparationController::Instance())
            controller->Sounds()->PlayClickSound(eventId);
        if (onButtonPressed) onButtonPressed();
    };
    // Content is optional: without it the template stays unset and the popup is still requested.
    if (content)
        settings.PopupContentTemplate = ui::WindowTemplate::Of<events_core::CommonFinishPopupContent>(content->Builder);
    settings.AnalyticsEventMeta = ev.AnalyticsMeta();
    settings.Segment = ev.EventData().ContentSegment();
    settings.OpenPlacement = placement;
    std::tie(settings.IsOverrideSorting, settings.SortingIndex) = GetPopupsOverrideSettings();
    return Framework()->OpenCommonFinish(std::move(settings), true);
}

// This overload shows content chosen by the caller and leaves the event's theme, localization and
// sound settings alone. The overload without content takes it from the resources package and
// manages those settings itself.
bool SubControllerUi::OpenFinishWinPopup(PreparationEvent& ev,
                                         const std::shared_ptr<events_core::PackageTemplate>& content,
                                         const std::optional<std::string>& placement,
                                         std::function<void()> onButtonPressed, std::function<void()> onPopupClosed) {
    return OpenFinishPopup(ev, true, content, placement, std::move(onButtonPressed), std::move(onPopupClosed));
}

bool SubControllerUi::OpenFinishLosePopup(PreparationEvent& ev,
                                          const std::shared_ptr<events_core::PackageTemplate>& content,
                                          const std::optional<std::string>& placement,
                                          std::function<void()> onButtonPressed, std::function<void()> onPopupClosed) {
    return OpenFinishPopup(ev, false, content, placement, std::move(onButtonPressed), std::move(onPopupClosed));
}

bool SubControllerUi::OpenFinishWinPopup(PreparationEvent& ev, std::function<void()> onPopupClosed) {
    return OpenFinishFromRequest(ev, true, std::move(onPopupClosed));
}

bool SubControllerUi::OpenFinishLosePopup(PreparationEvent& ev, std::function<void()> onPopupClosed) {
    return OpenFinishFromRequest(ev, false, std::move(onPopupClosed));
}

bool SubControllerUi::OpenFinishFromRequest(PreparationEvent& ev, bool isWin, std::function<void()> onPopupClosed) {
    // Checked before anything is added, so this early return has nothing to undo.
    const auto data = ev.Packages().GetResourcesData();
    if (!data) return false;
    // The settings must be in place before OpenFinishPopup, which translates the title, text and
    // button right away.
    ev.AddThemeSettings(data->_themesProvider, PackageType::Resources);
    ev.Packages().TryAddLocalizationSettings(PackageType::Resources);
    ev.Packages().TryAddSoundSettings(PackageType::Resources);
    const std::uint32_t eventId = ev.EventId();
    // Order on close: the settings are removed, the event is told that its popup closed, the
    // caller's callback runs, and assets are released last. If the event is gone by then, the
    // first two steps are skipped but the caller is still notified.
    auto onClosed = [this, eventId, isWin, onPopupClosed = std::move(onPopupClosed)] {
        if (auto* target = Find(eventId)) {
            target->RemoveThemeLocalizationAndSoundSettings(PackageType::Resources);
            if (isWin) target->FinishWinPopupClosed();
            else target->FinishLosePopupClosed();
        }
        if (onPopupClosed) onPopupClosed();
        ReleaseUnusedAssets();
    };
    const auto& content = isWin ? data->_finishWinContent : data->_finishLoseContent;
    const bool opened = OpenFinishPopup(ev, isWin, content, std::string("g_startscreen"), nullptr, std::move(onClosed));
    // The event learns of the opening only once the framework has accepted the popup, so a refused
    // one leaves its state untouched.
    if (opened) {
        if (isWin) ev.FinishWinPopupOpened();
        else ev.FinishLosePopupOpened();
        return true;
    }
    // A refused popup may never call onClosed, so the settings are removed and assets released
    // here. The caller's onPopupClosed is not run on this path; false is the only signal.
    ev.RemoveThemeLocalizationAndSoundSettings(PackageType::Resources);
    ReleaseUnusedAssets();
    return false;
}

}  // namespace event_preparation
