/*
 * Declares the central object of the map event type, which the framework drives through the
 * overridden methods and the map's own code reaches through Instance and the accessors. It is
 * built from settings and app services, while the framework's services become available later, for
 * OnInitialize. Banner, screens, texts and sounds are held by interface so that they can be
 * replaced. Banner and screens have a second pointer for the framework's side, so replacing them
 * completely takes both the matching setter and SetProviders.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_Event/EventTypeControllerBase.hpp"
#include "modules/events_map/MapSimple/Controller/MapSimpleSubControllers.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core {
// Declarations are enough here because the members and accessors use only pointers and references.
// Code that calls into these types must include their own headers.
class CommonEventThemesController;
class SubControllerAwards;
class SubControllerPackages;
class SubControllerRewards;
}  // namespace events_core

namespace events_map {

class SubControllerCommonData;
class SubControllerProcessor;
class SubControllerLevels;
struct MapSimpleEventMetaData;
class MapSimpleEvent;

// The map event's settings, kept as the asset's JSON; the typed reads fall back to the defaults
// when a key is missing or of another type.
struct MapSimpleSettingsAsset {
    // Starts as an empty object, so settings that were never filled read as having no keys and the
    // defaults apply.
    nlohmann::json Data = nlohmann::json::object();

    // Looks the key up in the JSON at each call; nothing is cached.
    std::string ClickSoundId() const;
    // True unless the JSON holds the boolean false under this key.
    bool UseOpenFade() const;
};

// The pointers may be null. Without ConfigController the default below decides whether the type is
// enabled, and without LocalStorage the common data is not initialized, so SetEvents ignores what
// it is given.
struct MapSimpleControllerInitializationData {
    MapSimpleSettingsAsset Settings;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    // The default of the module's remote switch.
    bool IsEnabledByDefault = true;
};

// The map event type as the live-events framework sees it.
class MapSimpleController final : public events_core::EventTypeControllerBase {
public:
    // Also passed along when asking for themes, start conditions and the segment, so a new number
    // here changes those lookups too.
    static constexpr std::uint32_t EventTypeIdConst = 108;
    static constexpr const char* EventTypeNameConst = "map";
    static constexpr const char* VersionConst = "1.2.2";
    // Names the remote integer that CheckIsEnabled reads, where 1 means on.
    static constexpr const char* EnabledKey = "events_map_simple_enabled";

    explicit MapSimpleController(MapSimpleControllerInitializationData initializationData);
    // Has to be defined where SubControllerCommonData is a complete type, because destroying the
    // unique_ptr member needs it. Defaulting it in this header would not compile for code that
    // sees only the forward declaration.
    ~MapSimpleController() override;

    // The controller constructed last; none before the first.
    static MapSimpleController* Instance();

    std::optional<std::string> EventTypeName() const override { return std::string(EventTypeNameConst); }
    std::uint32_t EventTypeId() const override { return EventTypeIdConst; }
    std::optional<std::string> Version() const override { return std::string(VersionConst); }
    std::optional<std::string> ModuleDirectory() const override;
    std::shared_ptr<events_core::IEventTypeProviderBanner> ProviderBanner() const override;
    std::shared_ptr<events_core::IEventTypeProviderUi> ProviderUi() const override;
    std::shared_ptr<events_core::IEventTypeProviderLevels> ProviderLevels() const override;
    std::shared_ptr<events_core::IEventTypeProviderEventsStates> ProviderEventsStates() const override;

    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) override;
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override;
    void OnSessionStateChanged(wrappers::ZellSessionState state) override;

    std::optional<events_core::StartConditionsList> GetConditions(
        const std::optional<std::map<std::uint32_t, std::uint32_t>>& configConditions, std::uint32_t eventId) const;
    // The game's segment for the type; values outside a byte count as 0, the universal balance.
    std::uint8_t GetSegment() const;
    void TerminateEvents();
    void TerminateEvent(MapSimpleEvent& ev);
    // Also serves events that exist only as a stored record, with no live object in the processor.
    void TerminateEvent(const MapSimpleEventMetaData& meta);

    const std::shared_ptr<events_core::SubControllerPackages>& Packages() const;
    const std::shared_ptr<events_core::SubControllerAwards>& Awards() const;
    const std::shared_ptr<events_core::SubControllerRewards>& Rewards() const;
    // Comes from the data given at construction, so unlike the three getters above it does not
    // depend on the framework's initialization data.
    const std::shared_ptr<wrappers::IZellAppController>& AppController() const {
        return _initializationData.AppController;
    }
    const MapSimpleControllerInitializationData& InitializationData() const { return _initializationData; }

    // These accessors dereference without a test. That holds because the constructor fills the
    // pointers and the setters below ignore null.
    SubControllerCommonData& CommonData() { return *CommonData_; }
    SubControllerProcessor& Processor() { return *Processor_; }
    SubControllerLevels& Levels() { return *Levels_; }
    events_core::CommonEventThemesController& Themes() { return *Themes_; }
    // For holders that need to share ownership of the themes; Themes() gives only a reference tied
    // to the controller's lifetime.
    const std::shared_ptr<events_core::CommonEventThemesController>& ThemesShared() const { return Themes_; }
    IMapSimpleBannerController& Banner() { return *Banner_; }
    IMapSimpleUiController& Ui() { return *Ui_; }
    IMapSimpleLocalization& Localization() { return *Localization_; }
    IMapSimpleSounds& Sounds() { return *Sounds_; }
    // The map screens hand their own; none keeps the current one.
    void SetBanner(std::shared_ptr<IMapSimpleBannerController> banner);
    void SetUi(std::shared_ptr<IMapSimpleUiController> ui);
    void SetLocalization(std::shared_ptr<IMapSimpleLocalization> localization);
    void SetSounds(std::shared_ptr<IMapSimpleSounds> sounds);
    // The framework provider of the banner and the screens, when the map screens give them.
    void SetProviders(std::shared_ptr<events_core::IEventTypeProviderBanner> banner,
                      std::shared_ptr<events_core::IEventTypeProviderUi> ui);

protected:
    bool CheckIsEnabled() override;
    void OnInitialize(bool& needClearConfig) override;

private:
    void RemovePackages(const MapSimpleEventMetaData& meta);

    // Declared first and therefore destroyed last, after the parts that were built from it. The
    // constructor also reads the fade setting from this member, not from its moved-out argument.
    MapSimpleControllerInitializationData _initializationData;
    // The one part with a single owner, so it is handed out only by reference.
    std::unique_ptr<SubControllerCommonData> CommonData_;
    std::shared_ptr<SubControllerProcessor> Processor_;
    std::shared_ptr<IMapSimpleBannerController> Banner_;
    std::shared_ptr<IMapSimpleUiController> Ui_;
    std::shared_ptr<SubControllerLevels> Levels_;
    std::shared_ptr<IMapSimpleLocalization> Localization_;
    std::shared_ptr<IMapSimpleSounds> Sounds_;
    std::shared_ptr<events_core::CommonEventThemesController> Themes_;
    // These two start out as the same objects as Banner_ and Ui_ but are replaced separately, and
    // SetProviders may leave them null.
    std::shared_ptr<events_core::IEventTypeProviderBanner> providerBanner_;
    std::shared_ptr<events_core::IEventTypeProviderUi> providerUi_;
};

}  // namespace events_map
