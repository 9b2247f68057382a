#pragma once

#include "engine/tween/Tween.hpp"

namespace events_postcard {

// Stops a running tween (an empty or dead handle is fine) and forgets it.
inline void KillTween(engine::Tween& tween, bool complete = false) {
    engine::Tween running = tween;
    tween = {};
    if (running.IsActive()) running.Kill(complete);
}

}  // namespace events_postcard
