/*
 * Stores scene settings per event type and per event, and resolves window templates against the
 * pair that is current. GetCurrent turns the current ids into type and event settings, and the
 * three lookups ask the event first and the type second. An empty template from one layer means
 * "not here" and passes the question on. Only view controllers have a third layer, the registry
 * asset linked in Initialize.
 */
#include "modules/events_core/Ui/Common/EventsUiSceneSettingsProcessor.hpp"

namespace events_core {

void EventsUiSceneSettingsProcessor::Initialize(const std::shared_ptr<EventCoreSettingsSceneAsset>& settings,
                                                const std::shared_ptr<EventsUiSceneSettingsProcessor>& self) {
    _settings = settings;
    // Null settings are accepted: view controller lookups then end after the event and type
    // layers.
    if (_settings) _settings->SetProcessor(self);
}

void EventsUiSceneSettingsProcessor::AddSettingsSub(std::uint32_t eventType,
                                                    std::shared_ptr<ui::UiSceneSettingsBase> settings) {
    // The entry is created on demand, so a type and its events can register in either order;
    // registering again replaces the earlier settings.
    _subsSettings[eventType].SelfSettings = std::move(settings);
}

void EventsUiSceneSettingsProcessor::AddSettingsEvent(std::uint32_t eventType, std::uint32_t eventId,
                                                      std::shared_ptr<ui::UiSceneSettingsBase> settings) {
    _subsSettings[eventType].EventsSettings[eventId] = std::move(settings);
}

void EventsUiSceneSettingsProcessor::RemoveSettingsEvent(std::uint32_t eventType, std::uint32_t eventId) {
    const auto found = _subsSettings.find(eventType);
    // Only the event's settings go; the type's entry and its own settings stay for its other
    // events.
    if (found != _subsSettings.end()) found->second.EventsSettings.erase(eventId);
}

EventsUiSceneSettingsProcessor::Current EventsUiSceneSettingsProcessor::GetCurrent() const {
    // Type 0 stands for no current event type, so both layers are empty.
    if (_currentEventType == 0) return {};
    const auto found = _subsSettings.find(_currentEventType);
    if (found == _subsSettings.end()) return {};
    const EventTypeSettings& type = found->second;
    if (_currentEventId != 0) {
        const auto event = type.EventsSettings.find(_currentEventId);
        // An event registered with null settings counts as unregistered, and the type's settings
        // still answer.
        if (event != type.EventsSettings.end() && event->second) return {type.SelfSettings, event->second};
    }
    return {type.SelfSettings, nullptr};
}

namespace {
// A registry's first entry that can build the type; an entry whose builder is gone is no hit.
ui::WindowTemplate FirstOf(const std::vector<ui::WindowTemplate>& list, base::TypeKey type) {
    for (const auto& entry : list)
        if (entry.Matches(type)) return entry;
    return {};
}
}  // namespace

ui::WindowTemplate EventsUiSceneSettingsProcessor::GetViewController(base::TypeKey type, bool isTablet) const {
    // The pair holds its own shared pointers, so both settings objects stay alive for the whole
    // lookup.
    const auto [typeSettings, eventSettings] = GetCurrent();
    if (eventSettings)
        if (auto hit = eventSettings->GetViewController(type, isTablet)) return hit;
    if (typeSettings)
        if (auto hit = typeSettings->GetViewController(type, isTablet)) return hit;
    if (!_settings) return {};
    // A tablet tries its own list first and falls back to the phone list when that has no match,
    // so a window registered only for phones still opens on tablets. Phones skip the tablet list.
    if (isTablet && !_settings->VcsTablet().empty())
        if (auto hit = FirstOf(_settings->VcsTablet(), type)) return hit;
    return FirstOf(_settings->VcsPhone(), type);
}

ui::WindowTemplate EventsUiSceneSettingsProcessor::GetView(base::TypeKey type, bool isTablet,
                                                           ui::ZellScreenOrientation orientation) const {
    // Views come only from the event and its type: the framework has no views of its own.
    const auto [typeSettings, eventSettings] = GetCurrent();
    if (eventSettings)
        if (auto hit = eventSettings->GetView(type, isTablet, orientation)) return hit;
    if (typeSettings)
        if (auto hit = typeSettings->GetView(type, isTablet, orientation)) return hit;
    return {};
}

ui::WindowTemplate EventsUiSceneSettingsProcessor::GetTemplate(base::TypeKey type, bool isTablet) const {
    const auto [typeSettings, eventSettings] = GetCurrent();
    if (eventSettings)
        if (auto hit = eventSettings->GetTemplate(type, isTablet)) return hit;
    if (typeSettings)
        if (auto hit = typeSettings->GetTemplate(type, isTablet)) return hit;
    return {};
}

}  // namespace events_core
