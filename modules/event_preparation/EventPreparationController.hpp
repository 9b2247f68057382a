/*
 * Plugs the preparation event type into the live events framework and defines the settings and
 * arguments its controller is built from. Framework calls arrive through the overrides, and the
 * provider getters hand back the controller's own sub-controllers. The processor serves twice, as
 * the source of the running events and as the provider of their states. The settings, the
 * arguments and the version helper are declared ahead of the later includes, so the headers pulled
 * in there can use them; moving those includes to the top may break such uses.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "engine/core/JsonInteger.hpp"
#include "modules/event_preparation/Features/PreparationEventFeatureWinScreenWidgets.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace event_preparation {

// The preparation event's settings given by the app, kept as the asset's JSON; the accessors
// read its fields, a field of the wrong kind reads as absent.
struct EventPreparationSettings {
    // Starts as an empty object, for which the flags read false, the index 0 and the sound id as
    // absent.
    nlohmann::json Data = nlohmann::json::object();

    bool IsOverridePopupsSorting() const { return Read<bool>("IsOverridePopupsSorting").value_or(false); }
    int PopupsSortingIndex() const { return Read<int>("PopupsSortingIndex").value_or(0); }
    bool IsOverrideClickSoundId() const { return Read<bool>("IsOverrideClickSoundId").value_or(false); }
    // Stays optional, unlike the other accessors, so that a missing id can be told from an empty
    // string.
    std::optional<std::string> OverrideClickSoundId() const { return Read<std::string>("OverrideClickSoundId"); }

    // The result and the error always agree: the error is cleared first, and true is returned
    // exactly when it stays empty. The id matters only while its override flag is on. With
    // IsOverrideClickSoundId true and no id, or the id "", the check fails; with the flag false or
    // absent, the same data passes.
    bool IsDataValid(std::optional<std::string>& error) const {
        error.reset();
        const auto id = OverrideClickSoundId();
        if (IsOverrideClickSoundId() && (!id || id->empty())) error = "OverrideClickSoundId is null or empty";
        return !error;
    }

private:
    // Looks the key up in Data at each call and returns a copy, so a change to Data shows at the
    // next read.
    template <class T>
    std::optional<T> Read(const char* key) const {
        // Covers Data replaced by null, an array or a single value; the accessors then fall back
        // to their defaults.
        if (!Data.is_object()) return std::nullopt;
        const auto found = Data.find(key);
        if (found == Data.end()) return std::nullopt;
        // The branch is chosen at compile time. The last one treats any type other than bool and
        // int as a string, so reading a further type needs a branch of its own with the matching
        // kind check.
        if constexpr (std::is_same_v<T, bool>) {
            // There is no conversion between kinds: a 1 or the text "true" under
            // "IsOverridePopupsSorting" reads as absent, and the accessor then gives false.
            if (!found->is_boolean()) return std::nullopt;
        } else if constexpr (std::is_same_v<T, int>) {
            const auto number = engine::JsonInteger<int>(*found, key);
            return number ? std::optional<int>(*number) : std::nullopt;
        } else {
            if (!found->is_string()) return std::nullopt;
        }
        // Reached for bool and string only, as the int branch has already returned. get throws on
        // a value of the wrong kind, which the checks above rule out.
        return found->get<T>();
    }
};

// What the preparation event asks of the app.
class IEventPreparationAdapter : public virtual base::Object {};

// The arguments of the event's controller, in the order it takes them.
struct EventPreparationControllerInitializationData {
    std::shared_ptr<IEventPreparationAdapter> Adapter;
    std::shared_ptr<wrappers::IZellAppController> AppController;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<localdatastorage::LocalStorage> LocalStorage;
    EventPreparationSettings Settings;
    // The game modes whose completed levels count towards the event.
    std::vector<int> GameModes;
    WidgetGameModes GameModesForDefaultWidget;
    WidgetGameModes GameModesForPromoWidget;
    // Applies when the caller leaves the field untouched; the other fields have no default stated
    // here.
    bool IsEnabledDefaultValue = true;
};

}  // namespace event_preparation

#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Core/_Event/EventTypeControllerBase.hpp"

namespace event_preparation {

// The oldest stored module version whose downloaded packages stay usable, by module version.
struct Versions {
    // The map is ordered by plain text, not by version: the key "2.10.0" comes before "2.2.0"
    // because '1' sorts before '2'. Do not take the last entry for the newest version; use Compare
    // for that.
    static const std::map<std::string, std::string>& MinCompatible();
    // Dotted versions compared number by number, a missing part lowest; a text that is not a
    // dotted version counts below every version.
    static int Compare(const std::string& a, const std::string& b);
    static bool Parses(const std::string& version);
};

}  // namespace event_preparation

#include "modules/event_preparation/Event/PreparationEvent.hpp"
#include "modules/event_preparation/EventPreparationType.hpp"
#include "modules/event_preparation/Features/PreparationEventFeatureAnyLevels.hpp"
#include "modules/event_preparation/Features/PreparationEventFeatureNotifications.hpp"
#include "modules/event_preparation/Packages/PackagesController.hpp"
#include "modules/event_preparation/Processor/SubControllerProcessor.hpp"
#include "modules/event_preparation/SubControllers/SubControllerBanner.hpp"
#include "modules/event_preparation/SubControllers/SubControllerDeepLink.hpp"
#include "modules/event_preparation/SubControllers/SubControllerLevels.hpp"
#include "modules/event_preparation/SubControllers/SubControllerSounds.hpp"

namespace event_preparation {

// The holiday preparation event type (101) as the live events framework runs it.
class EventPreparationController final : public events_core::EventTypeControllerBase {
public:
    static constexpr const char* EnabledConfigKey = "events_preparation_enabled";

    // Takes the arguments by value, so a caller can move them in or keep its own copy.
    explicit EventPreparationController(EventPreparationControllerInitializationData data);
    ~EventPreparationController() override;

    // The controller constructed last.
    static std::shared_ptr<EventPreparationController> Instance();

    std::optional<std::string> EventTypeName() const override { return "holiday"; }
    std::uint32_t EventTypeId() const override { return kPreparationEventType; }
    std::optional<std::string> Version() const override { return "2.2.0"; }
    std::optional<std::string> ModuleDirectory() const override { return EventPreparationFiles::ModuleDirectory; }
    // The provider getters convert the member's shared_ptr to the interface type, so a caller gets
    // null as long as the member is not set and shares ownership afterwards.
    std::shared_ptr<events_core::IEventTypeProviderBanner> ProviderBanner() const override { return Banner_; }
    std::shared_ptr<events_core::IEventTypeProviderUi> ProviderUi() const override { return Ui_; }
    std::shared_ptr<events_core::IEventTypeProviderLevels> ProviderLevels() const override { return Levels_; }
    std::shared_ptr<events_core::IEventTypeProviderEventsStates> ProviderEventsStates() const override {
        return Processor_;
    }
    // The optional lets a caller tell "no list" from an empty list, two cases an implementation
    // has to handle.
    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) override;
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override;
    void OnSessionStateChanged(wrappers::ZellSessionState state) override;

    // Returned by reference, so it is valid only while the controller lives.
    const EventPreparationSettings& Settings() const { return _settings; }
    const std::shared_ptr<SubControllerProcessor>& Processor() const { return Processor_; }
    const std::shared_ptr<SubControllerSounds>& Sounds() const { return Sounds_; }
    const std::shared_ptr<SubControllerBanner>& Banner() const { return Banner_; }
    const std::shared_ptr<SubControllerUi>& Ui() const { return Ui_; }
    const std::shared_ptr<SubControllerLevels>& Levels() const { return Levels_; }
    const std::shared_ptr<localdatastorage::LocalStorage>& LocalStorage() const { return localStorage_; }
    // The running events, in creation order.
    const std::vector<std::shared_ptr<PreparationEvent>>& Events() const { return Processor_->Events(); }
    const std::shared_ptr<events_core::CommonEventThemesController>& Themes() const { return Themes_; }
    const std::shared_ptr<wrappers::IZellAppController>& AppController() const { return _appController; }

protected:
    bool CheckIsEnabled() override;
    void OnInitialize(bool& needClearConfig) override;

private:
    // Services and settings are declared before the sub-controllers, so on destruction the
    // sub-controllers' pointers are released first, while these members still exist.
    std::shared_ptr<wrappers::IZellAppController> _appController;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<localdatastorage::LocalStorage> localStorage_;
    EventPreparationSettings _settings;
    std::vector<int> _gameModes;
    WidgetGameModes _gameModesForDefaultWidget;
    WidgetGameModes _gameModesForPromoWidget;
    bool _isEnabledDefaultValue = true;
    std::shared_ptr<SubControllerBanner> Banner_;
    std::shared_ptr<SubControllerUi> Ui_;
    std::shared_ptr<SubControllerLevels> Levels_;
    // Events() dereferences this without a null test, so it must be set before anyone asks for the
    // running events, including the level callbacks that walk them.
    std::shared_ptr<SubControllerProcessor> Processor_;
    std::shared_ptr<SubControllerSounds> Sounds_;
    std::shared_ptr<events_core::CommonEventThemesController> Themes_;
};

// Builds the controller and makes it the module's instance.
std::shared_ptr<EventPreparationController> CreateEventPreparationController(
    EventPreparationControllerInitializationData data);

}  // namespace event_preparation
