/*
 * Checks how command line arguments become launch options: the defaults, each option's value, the
 * exact error texts, and which server addresses are accepted. Parse returns either the options or
 * an error and changes nothing visible in these tests until Apply is called. Apply then hands the
 * values to the static Screen and Application state, which outlives a test, so the test that calls
 * it has to clean up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

// Lets tests pass a braced list. The views point at string literals, so the text outlives the
// call.
[[nodiscard]] base::Result<LaunchOptions> ParseArgs(std::vector<std::string_view> args) {
    return LaunchOptions::Parse(args);
}

TEST(LaunchOptionsTest, DefaultsStandForAPhone) {
    const auto options = ParseArgs({});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    // No frame count is set by default, which differs from a count of 0.
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->width, 540);
    EXPECT_EQ(options->height, 960);
    EXPECT_EQ(options->dpi, 210);
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
    // Width, height, density and the two switches get values other than their defaults, so an
    // ignored option would show. The safe area fits the given screen: 0 + 1536 is within 1536 and
    // 40 + 1968 = 2008 is within 2048.
    const auto options = ParseArgs({"--headless", "--frames", "12", "--data-dir", "/tmp/profile", "--content-dir",
                                    "assets", "--width", "1536", "--height", "2048", "--dpi", "264.5", "--safe-area",
                                    "0,40,1536,1968", "--seed", "4294967295", "--offline"});
    ASSERT_TRUE(options) << options.error().message;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/profile"));
    EXPECT_EQ(options->contentDir, std::filesystem::path("assets"));
    EXPECT_EQ(options->width, 1536);
    EXPECT_EQ(options->height, 2048);
    EXPECT_FLOAT_EQ(options->dpi, 264.5f);
    EXPECT_EQ(options->safeArea, (Rect{0, 40, 1536, 1968}));
    // The largest 32-bit unsigned value, which a signed 32-bit read could not hold.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_TRUE(options->offline);
}

TEST(LaunchOptionsTest, BadInputGivesAClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // The texts are compared whole, so a changed wording or limit has to be changed here too.
    // Numbers must use up the whole argument, which is why "5x" fails. The safe area 0,0,541,960
    // is well formed but is held against the default 540x960 screen, as no --width is given.
    // --headless is refused without a frame count.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "invalid value for --frames: 'ten' (expected a whole number from 0 to 2147483647)"},
        {{"--frames", "-1"}, "invalid value for --frames: '-1' (expected a whole number from 0 to 2147483647)"},
        {{"--frames", "99999999999"},
         "invalid value for --frames: '99999999999' (expected a whole number from 0 to 2147483647)"},
        {{"--frames", "5x"}, "invalid value for --frames: '5x' (expected a whole number from 0 to 2147483647)"},
        {{"--width", "0"}, "invalid value for --width: '0' (expected a whole number from 1 to 16384)"},
        {{"--height", "20000"}, "invalid value for --height: '20000' (expected a whole number from 1 to 16384)"},
        {{"--dpi", "0"}, "invalid value for --dpi: '0' (expected a number above 0, up to 10000)"},
        {{"--dpi", "nan"}, "invalid value for --dpi: 'nan' (expected a number above 0, up to 10000)"},
        {{"--safe-area", "1,2,3"},
         "invalid value for --safe-area: '1,2,3' (expected x,y,w,h with numbers of at least 0)"},
        {{"--safe-area", "1,2,3,4,5"},
         "invalid value for --safe-area: '1,2,3,4,5' (expected x,y,w,h with numbers of at least 0)"},
        {{"--safe-area", "0,-1,10,10"},
         "invalid value for --safe-area: '0,-1,10,10' (expected x,y,w,h with numbers of at least 0)"},
        {{"--safe-area", "0,0,541,960"}, "--safe-area '0,0,541,960' does not fit the 540x960 screen"},
        {{"--seed", "-3"}, "invalid value for --seed: '-3' (expected a whole number from 0 to 4294967295)"},
        {{"--data-dir", ""}, "invalid value for --data-dir: '' (expected a folder path)"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--fullscreen"}, "unknown option: '--fullscreen'"},
        {{"stray"}, "unexpected argument: 'stray'"},
    };
    for (const Case& c : cases) {
        const auto options = ParseArgs(c.args);
        ASSERT_FALSE(options) << c.message;
        EXPECT_EQ(options.error().message, c.message);
    }
}

TEST(LaunchOptionsTest, ServerTakesHttpsOrLoopbackHttpOnly) {
    struct Case {
        std::string_view value;
        std::optional<std::string> kept;
    };
    // Plain http is kept for loopback hosts alone, and the host is matched whole:
    // "127.0.0.1.evil.example" begins like a loopback address but is another host. A path is
    // allowed and loses its trailing slash, so "/base/" is kept as "/base". Queries, user names,
    // spaces and an empty host are refused.
    const Case cases[] = {
        {"https://backend.example", "https://backend.example"},
        {"https://backend.example:8443/base/", "https://backend.example:8443/base"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:9/x", "http://localhost:9/x"},
        {"http://[::1]:9", "http://[::1]:9"},
        {"http://backend.example", std::nullopt},
        {"http://127.0.0.1.evil.example", std::nullopt},
        {"ftp://backend.example", std::nullopt},
        {"https://", std::nullopt},
        {"https://backend.example/a b", std::nullopt},
        {"https://backend.example/?q=1", std::nullopt},
        {"https://user@backend.example", std::nullopt},
        {"backend.example", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto options = ParseArgs({"--server", c.value});
        // A kept value of nullopt means that parsing must fail.
        ASSERT_EQ(options.has_value(), c.kept.has_value()) << c.value;
        if (options) {
            EXPECT_EQ(options->server, c.kept);
        } else {
            // The exact text is left open here; it must name the option at fault.
            EXPECT_NE(options.error().message.find("--server"), std::string::npos);
        }
    }
}

TEST(LaunchOptionsTest, ApplyHandsTheValuesToThePlatform) {
    // The first entry is the program's name, which this overload skips; read as an argument,
    // "game" would be refused as a stray one.
    const char* argv[] = {"game",  "--width", "800",       "--height",    "600",
                          "--dpi", "96",      "--offline", "--safe-area", "10,0,780,600"};
    const auto options = LaunchOptions::Parse(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(options);
    options->Apply();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::dpi(), 96);
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 0, 780, 600}));
    // No option sets the orientation; it follows from a screen wider than it is high, 800 by 600.
    EXPECT_EQ(Screen::deviceOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    // This test has no fixture to reset the engine, so the network state and safe area set by
    // Apply are undone here for later tests in the same process.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Screen::ClearSafeArea();
}

}  // namespace
}  // namespace engine
