#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_Event/EventTypeControllerBase.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_postcard {

class SubControllerCommonData;
class PostcardSubControllers;
class SubControllerProcessor;
class PostcardEvent;
struct PostcardEventMetaData;

// The postcard event's settings, kept as the asset's JSON; the typed reads fall back to the
// defaults when a key is missing or of another type.
struct PostcardSettingsAsset {
    nlohmann::json Data = nlohmann::json::object();

    std::string ClickSoundId() const;
    bool UseOpenFade() const;
    float PostcardWinDelay() const;
    // Valid with an empty text, else the problems joined by ", ".
    bool IsValid(std::string& error) const;
};

struct PostcardControllerInitializationData {
    PostcardSettingsAsset Settings;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    // The default of the module's remote switch.
    bool IsEnabledByDefault = true;
    // The module's own animation and level preview; none plays the postcard without them.
    std::shared_ptr<base::Object> PostcardAnimation;
    std::shared_ptr<base::Object> LevelPreviewController;
    bool IsSyncLevelsInProgress = false;
};

// The postcard event type as the live-events framework sees it.
class PostcardController final : public events_core::EventTypeControllerBase {
public:
    static constexpr std::uint32_t EventTypeIdConst = 107;
    static constexpr const char* EventTypeNameConst = "postcard";
    static constexpr const char* VersionConst = "1.2.0";
    static constexpr const char* EnabledKey = "events_postcard_enabled";

    // `nowLocal` gives local-clock seconds (the app clock when empty). The events' timers run on
    // the framework's host, which reads the app clock: a test moves that clock, not this one.
    explicit PostcardController(PostcardControllerInitializationData initializationData,
                                std::function<std::uint32_t()> nowLocal = {});
    ~PostcardController() override;

    // The controller constructed last; none before the first.
    static PostcardController* Instance();

    std::optional<std::string> EventTypeName() const override { return std::string(EventTypeNameConst); }
    std::uint32_t EventTypeId() const override { return EventTypeIdConst; }
    std::optional<std::string> Version() const override { return std::string(VersionConst); }
    std::optional<std::string> ModuleDirectory() const override;
    // The screens, banner and level flows come with the event screens.
    std::shared_ptr<events_core::IEventTypeProviderBanner> ProviderBanner() const override;
    std::shared_ptr<events_core::IEventTypeProviderUi> ProviderUi() const override;
    std::shared_ptr<events_core::IEventTypeProviderLevels> ProviderLevels() const override;
    std::shared_ptr<events_core::IEventTypeProviderEventsStates> ProviderEventsStates() const override;

    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) override;
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override;
    void OnSessionStateChanged(wrappers::ZellSessionState state) override;

    // Stops the event's start conditions and terminator and has the processor drop it; the
    // processor's hook then terminates its record.
    void TerminateEvent(PostcardEvent& ev);
    // Moves the record to the finished ones and deletes its current and waiting packages.
    void TerminateEvent(const PostcardEventMetaData& meta);
    // The framework's conditions for the configured ones of one event; none without the
    // framework's start-conditions service or with no condition configured.
    std::optional<events_core::StartConditionsList> GetConditions(
        const std::optional<std::map<std::uint32_t, std::uint32_t>>& configConditions, std::uint32_t eventId) const;

    // How events get their progress, packages, awards and screen opener, and the type's screens,
    // banners and level requests. Set before the first `SetEvents`; events made earlier keep theirs.
    void SetEventParts(PostcardEventParts parts) { eventParts_ = std::move(parts); }
    const PostcardEventParts& EventParts() const { return eventParts_; }

    SubControllerCommonData& CommonData() { return *CommonData_; }
    SubControllerProcessor& Processor() { return *Processor_; }
    // The type's own sub-controllers; they equip the events unless other parts are set.
    PostcardSubControllers& SubControllers() { return *SubControllers_; }
    // The framework client's segment for the type; 0 before the framework initializes the type.
    std::uint8_t GetSegment() const;
    const PostcardControllerInitializationData& InitializationData() const { return _initializationData; }
    float PostcardWinDelay() const { return _initializationData.Settings.PostcardWinDelay(); }
    const std::shared_ptr<wrappers::IZellAppController>& AppController() const {
        return _initializationData.AppController;
    }
    bool IsAvatars() const { return false; }
    std::uint32_t NowLocal() const { return nowLocal_(); }

protected:
    bool CheckIsEnabled() override;
    void OnInitialize(bool& needClearConfig) override;

private:
    void TerminateEvents();
    void RemovePackages(const PostcardEventMetaData& meta);

    PostcardControllerInitializationData _initializationData;
    std::unique_ptr<SubControllerCommonData> CommonData_;
    // Before the processor, so the events go first.
    std::unique_ptr<PostcardSubControllers> SubControllers_;
    std::shared_ptr<SubControllerProcessor> Processor_;
    std::function<std::uint32_t()> nowLocal_;
    PostcardEventParts eventParts_;
};

}  // namespace events_postcard
