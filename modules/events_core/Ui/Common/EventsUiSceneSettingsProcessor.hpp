#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"

namespace events_core {

// Answers the window manager's template lookups for the event that is current: that event's
// templates first, then its event type's, then (view controllers only) the framework's own.
class EventsUiSceneSettingsProcessor : public IEventsUiSceneSettingsProcessor {
public:
    struct EventTypeSettings {
        std::shared_ptr<ui::UiSceneSettingsBase> SelfSettings;
        std::map<std::uint32_t, std::shared_ptr<ui::UiSceneSettingsBase>> EventsSettings;
    };
    using Current = std::pair<std::shared_ptr<ui::UiSceneSettingsBase>, std::shared_ptr<ui::UiSceneSettingsBase>>;

    // Links the registry asset to this processor (held weakly by the asset).
    void Initialize(const std::shared_ptr<EventCoreSettingsSceneAsset>& settings,
                    const std::shared_ptr<EventsUiSceneSettingsProcessor>& self);
    void SetCurrent(std::uint32_t eventType, std::uint32_t eventId) {
        _currentEventType = eventType;
        _currentEventId = eventId;
    }
    void AddSettingsSub(std::uint32_t eventType, std::shared_ptr<ui::UiSceneSettingsBase> settings);
    void AddSettingsEvent(std::uint32_t eventType, std::uint32_t eventId,
                          std::shared_ptr<ui::UiSceneSettingsBase> settings);
    void RemoveSettingsEvent(std::uint32_t eventType, std::uint32_t eventId);

    // (type settings, event settings); each may be null.
    Current GetCurrent() const;
    ui::WindowTemplate GetViewController(base::TypeKey type, bool isTablet) const override;
    ui::WindowTemplate GetView(base::TypeKey type, bool isTablet, ui::ZellScreenOrientation orientation) const override;
    ui::WindowTemplate GetTemplate(base::TypeKey type, bool isTablet) const override;

    std::uint32_t CurrentEventType() const noexcept { return _currentEventType; }
    std::uint32_t CurrentEventId() const noexcept { return _currentEventId; }

private:
    std::map<std::uint32_t, EventTypeSettings> _subsSettings;
    std::shared_ptr<EventCoreSettingsSceneAsset> _settings;
    std::uint32_t _currentEventType = 0;
    std::uint32_t _currentEventId = 0;
};

}  // namespace events_core
