#pragma once

#include <filesystem>

#include "tools/devserver/LiveopsService.hpp"

namespace devserver {

// Serves the map event with its real packages ("liveops/map_event/events.json") in place of the
// placeholder map event of "liveops/events.json"; the other events stay as they are. False, and
// nothing changed, when the map's templates cannot be read.
bool ServeMapEvent(LiveopsService& liveops, const std::filesystem::path& contentDirectory);

// The live events `make play` serves: the default ones, the preparation event beside them
// ("liveops/preparation/events.json") and the map event with its real packages. False when the
// map's templates cannot be read; the others are served all the same.
bool ServeShippedEvents(LiveopsService& liveops, const std::filesystem::path& contentDirectory);

}  // namespace devserver
