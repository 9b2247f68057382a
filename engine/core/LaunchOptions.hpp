#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// The command line of the game.
//   --headless            run without a window (needs --frames)
//   --frames N            stop after N frames (N >= 0)
//   --data-dir PATH       the profile folder (Application::SetProfileDirectory)
//   --content-dir PATH    the shipped content folder
//   --width W --height H  the screen (window) size in pixels, 1..16384 each
//   --dpi D               dots per inch, > 0 (up to 10000)
//   --safe-area x,y,w,h   the safe area in pixels from the bottom-left, inside the screen
//   --seed N              seeds the engine's random generator (0..4294967295)
//   --offline             the internet reads as not reachable
//   --server URL          the back-end base: each shipped https://<service>.quorvanta.example/<path>
//                         becomes URL/<service>/<path>; https, or http to a loopback host only
//   --mute                no sound reaches the speakers (the game plays on silently)
//   --screenshot FILE     writes a PNG of the last frame (needs --frames N: frame N)
// The default screen is a 540x960 window at 210 dpi: half the pixels of a 1080x1920 phone at
// 420 dpi, and so the same size in inches (the device class stays "phone").
struct LaunchOptions {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 210;

    bool headless = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    std::optional<Rect> safeArea;
    std::optional<std::uint32_t> seed;
    bool offline = false;
    std::optional<std::string> server;
    bool mute = false;
    std::optional<std::filesystem::path> screenshot;

    // The arguments after the program name. A bad option or value gives a failed result whose
    // message names the option and the value.
    [[nodiscard]] static base::Result<LaunchOptions> Parse(std::span<const std::string_view> args);
    [[nodiscard]] static base::Result<LaunchOptions> Parse(int argc, const char* const* argv);
    static std::string Usage();

    // Hands the options to Application, Screen and Random.
    void Apply() const;
};

}  // namespace engine
