/*
 * Swaps or adds event templates in a running live-operations service by copying its list, editing
 * the copy and setting it back whole, so nothing else should set templates meanwhile.
 */
#include "tools/devserver/MapEventService.hpp"

#include <algorithm>

namespace devserver {

bool ServeMapEvent(LiveopsService& liveops, const std::filesystem::path& contentDirectory) {
    constexpr std::uint32_t kMapType = 108;
    auto map = LiveopsService::ReadTemplatesFile(contentDirectory / "liveops" / "map_event" / "events.json");
    // Checked before the current list is touched, so a failure changes nothing.
    if (map.empty()) return false;
    auto templates = liveops.Templates();
    std::erase_if(templates, [](const LiveopsService::Template& entry) { return entry.EventType == kMapType; });
    templates.insert(templates.end(), map.begin(), map.end());
    liveops.SetTemplates(std::move(templates));
    return true;
}

bool ServeShippedEvents(LiveopsService& liveops, const std::filesystem::path& contentDirectory) {
    auto templates = liveops.Templates();
    for (auto& extra :
         LiveopsService::ReadTemplatesFile(contentDirectory / "liveops" / "preparation" / "events.json"))
        templates.push_back(std::move(extra));
    // Must come before ServeMapEvent, which starts from the list the service then holds.
    liveops.SetTemplates(std::move(templates));
    return ServeMapEvent(liveops, contentDirectory);
}

}  // namespace devserver
