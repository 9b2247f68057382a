/*
 * Connects the map event type to the framework's localization, sound, banner and screen services.
 * The classes implement interfaces that the map's own code calls, and the banner and screen
 * classes also implement the provider interface that the framework calls, so one object can serve
 * both sides. The localization and screen classes are built without their framework service and
 * receive it later through Initialize. The banner and screen classes keep a plain reference to
 * MapSimpleController and must not be used after it is gone. Whether an event's screen may open is
 * decided by an opener object, which the screen class keeps by event id.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Sounds/CommonEventSoundsController.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"
#include "modules/events_core/Ui/Common/CommonEventScreenOpenerBase.hpp"
#include "modules/events_core/Ui/Common/EventsUiRecords.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"
#include "modules/events_map/MapSimple/Controller/MapSimpleSubControllers.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleUiAssets.hpp"

namespace events_map {

class MapSimpleController;

// The map events' texts: each event's banner and full language files registered with the
// framework, never falling back to the app's own texts unless asked.
class SubControllerLocalization final : public IMapSimpleLocalization {
public:
    // The same number as MapSimpleController::EventTypeIdConst, but a separate constant, so a
    // change to one must be repeated in the other.
    static constexpr std::uint32_t EventType = 108;

    // An unset text differs from an empty one, so a caller can tell a missing translation from a
    // blank one.
    struct PopupTexts {
        std::optional<std::string> Title, Next, Done;
        bool IsArabic = false;
    };
    struct FinishTexts {
        std::optional<std::string> Title, Timer, Text, Button;
    };

    // MapSimpleController::OnInitialize passes the framework's service on without testing it, so
    // the pointer stored here may still be null afterwards.
    void Initialize(std::shared_ptr<events_core::SubControllerLocalization> coreLocalization) {
        _coreLocalization = std::move(coreLocalization);
    }

    void AddEventLocalizationBanner(std::uint32_t eventId, const MapSimpleAsset& files) override;
    void AddEventLocalizationFull(std::uint32_t eventId, const MapSimpleAsset& files) override;
    void RemoveEventLocalization(std::uint32_t eventId) override;
    std::pair<std::string, std::string> GetNotification(const std::string& titleKey, const std::string& textKey,
                                                        std::uint32_t eventId) override;

    std::optional<std::string> GetTranslation(std::uint32_t eventId, const std::string& key, bool withFix,
                                              bool useGeneralAsCallback) const;
    std::optional<std::string> GetTitle(std::uint32_t eventId) const;
    PopupTexts GetTutorialPopupTranslations(std::uint32_t eventId) const;
    PopupTexts GetRewardPopupTranslations(std::uint32_t eventId) const;
    FinishTexts GetWinTranslations(std::uint32_t eventId) const;
    FinishTexts GetLoseTranslations(std::uint32_t eventId) const;
    // Returns a plain string where the other getters return optionals, so a caller gets no
    // separate sign that a text was missing.
    std::string GetAmountLocalized(std::uint32_t eventId, std::uint64_t rewardAmount, bool withPlus) const;
    // Answers false instead of failing while there is no framework service, so it may be called
    // before Initialize.
    bool IsArabic() const { return _coreLocalization && _coreLocalization->IsArabic(); }

private:
    void Add(std::uint32_t eventId, const MapSimpleAsset& files, std::optional<std::string> part, int priority);
    // Fixes withFix at true and useGeneralAsCallback at false, so a text taken this way is not
    // replaced by one of the app's own. The key comes first here and the event id second, the
    // reverse of GetTranslation.
    std::optional<std::string> Shaped(const std::string& key, std::uint32_t eventId) const {
        return GetTranslation(eventId, key, true, false);
    }

    std::shared_ptr<events_core::SubControllerLocalization> _coreLocalization;
};

enum class MapCommonSoundPlacement : std::uint8_t { lo_win = 0 };

// The map events' sounds: each event's own set, its ids carrying the event's marker. They go
// through the game's sound channel, which the game keeps muted.
class MapCommonSubControllerSounds final : public events_core::CommonEventSoundsControllerSimple,
                                           public IMapSimpleSounds {
public:
    // OnInitialize calls this once with the id from the settings asset; the base class's
    // Initialize does the work.
    void SetClickSoundId(const std::string& soundId) override { Initialize(soundId); }
    void AddSettings(std::uint32_t eventId, const MapSimpleAsset& sounds) override;
    // The qualified name reaches the base class's version. A plain RemoveSettings(eventId) would
    // call this override again and never return.
    void RemoveSettings(std::uint32_t eventId) override { CommonEventSoundsControllerSimple::RemoveSettings(eventId); }

    // Both overloads are const, which is why the SoundPlayed event below has to be mutable.
    void PlaySound(std::uint32_t eventId, MapCommonSoundPlacement placement) const;
    // Once, at once, without a callback; the id is the name with the event's marker.
    void PlaySound(std::uint32_t eventId, const std::string& soundId) const;
    // What the next PlaySound plays; tests and the desktop log read it.
    mutable base::Event<const std::string&> SoundPlayed;
};

// Passes the map's banner requests to the framework's banner host.
class SubControllerBanner final : public events_core::IEventTypeProviderBanner, public IMapSimpleBannerController {
public:
    // Runs inside MapSimpleController's constructor, when the controller is only partly built, so
    // it stores the reference and calls nothing on it.
    explicit SubControllerBanner(MapSimpleController& controller) : _controller(controller) {}

    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> GetVisibleBanners() override;
    void RequestShow(std::uint32_t eventId, std::uint32_t startDate,
                     const std::shared_ptr<events_core::PackageTemplate>& view) override;
    void RequestHide(std::uint32_t eventId) override;

    // The registered banner view of a package template; unset when none.
    static ui::WindowTemplate View(const std::shared_ptr<events_core::PackageTemplate>& view);

private:
    // Not an owner: the controller holds this object through shared pointers. Code that keeps the
    // banner provider longer than the controller would be left with a dangling reference here.
    MapSimpleController& _controller;
};

// Decides for one event whether its screen may open now, and what stands in the way.
class MapSimpleEventScreenOpener final : public events_core::CommonEventScreenOpenerBase<MapSimpleEvent> {
public:
    // The event comes in by shared pointer, but the packages controller is only referenced and
    // must outlive the opener.
    MapSimpleEventScreenOpener(std::shared_ptr<MapSimpleEvent> ev, MapSimpleEventPackagesController& packages);

    // Public way in to the protected check. The string goes by reference so that the check can
    // write the reason for a refusal into it.
    bool NeedTryOpenEventScreen(std::string& declineReason) { return IsCanTryOpenEventScreen(declineReason); }

protected:
    bool IsCanTryOpenEventScreen(std::string& error) override;
    bool IsHasValidationError() override;
    bool IsHasCrossValidationError() override;
    DownloadInfo GetDownloadInfo() override;
    void ResetFailsAndRestartDownload() override;
    void SubscribeToFails(DownloadFail downloadFail, Fail validationFail, Fail combinationFail) override;
    void UnsubscribeFromFails() override;

private:
    MapSimpleEventPackagesController& _packagesController;
    base::ScopedConnection downloadFail_, validationFail_, combinationFail_;
};

// What the map screen opens with.
struct MapSimpleEventScreenSettings {
    // Shared ownership keeps the event object alive as long as these settings exist, even if its
    // other holders let it go in the meantime.
    std::shared_ptr<MapSimpleEvent> Ev;
    std::shared_ptr<MapSimpleEventScreenSettingsAsset> Asset;
    std::optional<std::string> Placement;
    bool WithFade = true;
    bool IsFromWinScreen = false;
};

// The map type's screens and popups through the framework's UI.
class SubControllerUi final : public events_core::IEventTypeProviderUi, public IMapSimpleUiController {
public:
    // The fade choice is read from the settings once, when the controller is built, and kept as a
    // plain bool, so a later change to the asset has no effect here.
    SubControllerUi(MapSimpleController& controller, bool useOpenFade);

    // OnInitialize finds this object through the controller's framework provider, not through its
    // map-side pointer. An instance handed to SetUi alone is therefore not given the framework's
    // UI by it.
    void Initialize(std::shared_ptr<events_core::SubControllerUi> ui) { _ui = std::move(ui); }
    const std::shared_ptr<events_core::SubControllerUi>& FrameworkUi() const { return _ui; }

    // IEventTypeProviderUi
    std::optional<std::string> GetEventTitle(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventWinScreenData> GetWinScreenData(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventActionSheetData> GetActionSheetData(std::uint32_t eventId) override;
    bool TryShowPopup(std::function<void()> onPopupClosed) override;
    // Nothing is shown on the win screen for this type. The callback is dropped without being run,
    // so the false result is the only answer the caller gets.
    bool TryShowPopupOnWinScreen(std::function<void()>) override { return false; }
    // Declaring this overload hides the base class's other functions of the same name; the using
    // line below makes them callable again.
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) override;
    using IEventTypeProviderUi::OpenEventScreen;

    // IMapSimpleUiController
    void AddSceneSettings(std::uint32_t eventId, const MapSimpleAsset& sceneSettings) override;
    void RemoveSceneSettings(std::uint32_t eventId) override;
    bool TryOpenEventScreen(MapSimpleEvent& ev, bool isFromWinScreen, const std::string& placement) override;
    // The event argument is ignored, because the request is made for the whole event type and not
    // for one event.
    void RequestShowPopup(MapSimpleEvent&) override { RequestShowPopup(); }
    // Both branches end in the private OpenFinishPopup, with true for a win and false for a loss.
    // Moving the callbacks in both is fine because just one branch runs.
    bool ShowFinishPopup(MapSimpleEvent& ev, bool isWin, const std::string& placement, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated) override {
        return isWin ? OpenFinishPopupWin(ev, placement, std::move(onOpen), std::move(onClosed), animated)
                     : OpenFinishPopupLose(ev, placement, std::move(onOpen), std::move(onClosed), animated);
    }
    void CloseFinishPopup(MapSimpleEvent&) override { CloseFinishPopup(); }
    void CloseEventScreen(MapSimpleEvent&) override { CloseEventScreen(); }
    void OpenStartScreen() override;
    // Adapts the map's interface to OpenRewardPopup: the nullptr stands for an empty onOpen
    // callback, and page becomes the start index, so page 2 asks for index 2.
    bool ShowRewardsPopup(MapSimpleEvent& ev, const std::string& placement, std::optional<std::uint32_t> awardId,
                          const std::vector<events_core::EventsReward>& rewards, std::function<void()> onClosed,
                          bool animated, std::uint32_t page) override {
        return OpenRewardPopup(ev, placement, awardId, rewards, nullptr, std::move(onClosed), animated, page);
    }
    void OnEventTerminated(std::uint32_t eventId) override;

    bool IsOpenFromWinScreen() const { return _isOpenFromWinScreen; }
    void SetCurrent(MapSimpleEvent& ev);
    void ReturnToWinScreen();
    void RequestShowPopup();
    // The placement string names the banner as the source, and false keeps the opening from being
    // treated as one made from the win screen.
    bool TryOpenEventScreenFromBanner(MapSimpleEvent& ev) {
        return TryOpenEventScreen(ev, false, "g_event_banner_active");
    }
    void CloseEventScreen();
    // Takes the event as a shared pointer, the form in which MapSimpleEventScreenSettings stores
    // it, where TryOpenEventScreen takes a reference.
    bool OpenEventScreenInternal(const std::shared_ptr<MapSimpleEvent>& ev,
                                 const std::optional<std::string>& placement);
    std::shared_ptr<MapSimpleEventScreenSettingsAsset> GetScreenSettings(MapSimpleEvent& ev) const;

    bool OpenTutorialPopup(MapSimpleEvent& ev, int index, std::function<void()> onTutorialClosed, bool animated);
    bool OpenFinishPopupLose(MapSimpleEvent& ev, const std::string& placement, std::function<void()> onOpen,
                             std::function<void()> onClosed, bool animated) {
        return OpenFinishPopup(ev, false, placement, std::move(onOpen), std::move(onClosed), animated);
    }
    bool OpenFinishPopupWin(MapSimpleEvent& ev, const std::string& placement, std::function<void()> onOpen,
                            std::function<void()> onClosed, bool animated) {
        return OpenFinishPopup(ev, true, placement, std::move(onOpen), std::move(onClosed), animated);
    }
    bool OpenRewardPopup(MapSimpleEvent& ev, const std::string& placement, std::optional<std::uint32_t> awardId,
                         const std::vector<events_core::EventsReward>& rewards, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated, std::uint32_t startIndex);
    void CloseFinishPopup();
    void CloseWelcomePopup();

    // The reward popup's pages in order: template builder and its object (the award id, or the
    // amount text). Two rewards sharing a template: the first keeps the page.
    using Page = std::pair<std::string, std::any>;
    // The object of a page is a std::any, so a reader must ask for exactly the type that was
    // stored. Asking for a std::uint32_t by value when the page holds a std::string throws
    // std::bad_any_cast.
    std::vector<Page> RewardPages(const MapSimpleEvent& ev, const MapEventRewardsSliderPagesAsset& asset,
                                  std::optional<std::uint32_t> awardId,
                                  const std::vector<events_core::EventsReward>& rewards) const;

    // The event's opener, made on first need and dropped when the event ends.
    MapSimpleEventScreenOpener* Opener(MapSimpleEvent& ev);

private:
    std::shared_ptr<MapSimpleEvent> Find(std::uint32_t eventId) const;
    std::optional<events_core::MasterConfigEventPackage> Resources(const MapSimpleEvent& ev) const;
    // Common end of the win and lose routes. It is private, so callers outside go through a
    // wrapper whose name or argument states the result.
    bool OpenFinishPopup(MapSimpleEvent& ev, bool isWin, const std::string& placement, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated);
    void Click() const;

    MapSimpleController& _controller;
    bool _withFade;
    std::shared_ptr<events_core::SubControllerUi> _ui;
    // One flag for the whole event type, not one for each event.
    bool _isOpenFromWinScreen = false;
    // At most one opener for an event id. The map owns the openers, so a raw pointer to one is
    // valid only until its entry is removed; adding openers for other events does not move it.
    std::map<std::uint32_t, std::unique_ptr<MapSimpleEventScreenOpener>> openers_;
};

}  // namespace events_map
