#pragma once

namespace engine {

// The frame clocks. Scaled time advances by the frame's unscaled delta times the time scale;
// unscaled time by the delta alone. Both only move when a frame runs, so headless runs are
// repeatable; `realtimeSinceStartup` is the wall clock and is the one value that is not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    // Clamped to [0, 100]; a value that is not a number sets 0.
    static float timeScale();
    static void SetTimeScale(float scale);

    // 0 before the first frame; the number of the running frame (from 1) during a frame, and of
    // the last one between frames.
    static int frameCount();

    // Wall-clock seconds since start-up (or since the last Engine::Reset).
    static float realtimeSinceStartup();
};

}  // namespace engine
