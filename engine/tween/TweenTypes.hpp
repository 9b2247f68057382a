#pragma once

namespace engine {

// How a looping tween begins each new loop: from its start again, back the way it came, or from
// where the last loop ended (moving on by the same change each time).
enum class LoopType { Restart, Yoyo, Incremental };

// The frame step that drives a tween. Our engine has no separate fixed step, so Fixed tweens
// advance with the frame like Normal ones; the name is kept so callers can say what they mean.
enum class UpdateType { Normal, Fixed };

// Fast turns the short way round; FastBeyond360 turns through the whole difference, so 720 is
// two full turns.
enum class RotateMode { Fast, FastBeyond360 };

// How a path joins its points: straight lines, a Catmull-Rom curve through them, or cubic Bézier
// segments whose points come in threes (the segment's end, then the control point near its
// start, then the one near its end).
enum class PathType { Linear, CatmullRom, CubicBezier };

// The callbacks a tween or sequence can hold, one of each; Count is their number.
enum class TweenCallback { Start, Play, Pause, Update, StepComplete, Complete, Kill, Count };

}  // namespace engine
