/*
 * Turns the command line into a LaunchOptions value and later hands that value to the engine.
 * Parse walks the arguments once, checks each value with the small parsers at the top, and stops
 * at the first problem with a failed result. Rules that involve two options wait until the walk is
 * over, so the options can come in any order. Apply is a separate step and the one that touches
 * engine-wide state, so a rejected command line leaves the engine as it was.
 */
#include "engine/core/LaunchOptions.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

// Both the range check and its message read this constant, but the option list in the header
// repeats the number by hand.
constexpr int kMaxSide = 16384;
constexpr float kMaxDpi = 10000;  // keep in step with the message below

std::string Invalid(std::string_view option, std::string_view value, std::string_view expected) {
    return "invalid value for " + std::string(option) + ": '" + std::string(value) + "' (expected " +
           std::string(expected) + ")";
}

// The whole text must be the number: "12" passes, while "12px" fails because parsing stops before
// the end, and a value too big for T fails through the error code. For "12px", `out` already holds
// 12 when false comes back, so callers must test the result before using it. An unsigned T also
// refuses a minus sign.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc{} && ptr == end;
}

bool ParseNumber(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    // from_chars accepts "inf" and "nan". A NaN would slip through the callers' range checks,
    // since each comparison with it is false, so it has to be stopped here.
    return !text.empty() && error == std::errc{} && ptr == end && std::isfinite(out);
}

bool ParseSafeArea(std::string_view text, Rect& out) {
    float values[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        // The first three numbers need a comma after them and the fourth must not have one:
        // "0,0,540" fails at i = 2 and "0,0,540,900,1" at i = 3. For the last number `comma` is
        // npos, so substr takes all that is left.
        if ((i < 3) == (comma == std::string_view::npos)) return false;
        if (!ParseNumber(text.substr(0, comma), values[i])) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

// "scheme://host[:port][/path]" with nothing a URL could smuggle (blanks, controls, a query, a
// fragment, user info). Plain http only to this machine: the player's ids travel in headers.
bool ParseServer(std::string_view text, std::string& out) {
    std::string_view rest;
    bool https = false;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
        https = true;
    } else if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else {
        return false;
    }
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '?' || c == '#' ||
            c == '@' || c == '\\')
            return false;
    const std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view host = authority;
    if (host.starts_with("[")) {
        // An IPv6 literal contains colons itself, so it is cut after its bracket and not at the
        // first colon: "[::1]:8080" becomes "[::1]".
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty() || host == "[") return false;
    // The match is exact and case-sensitive, so plain http to "localhost2" or "LOCALHOST" is
    // refused.
    if (!https && host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
    out = std::string(text);
    while (out.ends_with("/")) out.pop_back();
    return out.size() > (https ? 8u : 7u);
}

}  // namespace

// Skips the program name and any null entry. The views point into argv, which is fine because the
// options copy the text they keep into strings and paths.
base::Result<LaunchOptions> LaunchOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        if (argv[i]) args.emplace_back(argv[i]);
    return Parse(args);
}

// Flags are handled first and skip the rest of the loop; other known options consume the next
// argument as well. An option given twice keeps its last value.
base::Result<LaunchOptions> LaunchOptions::Parse(std::span<const std::string_view> args) {
    LaunchOptions options;
    std::string_view safeAreaText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--offline") {
            options.offline = true;
            continue;
        }
        if (option == "--mute") {
            options.mute = true;
            continue;
        }
        // A new option with a value needs its name here and a branch of its own below. With the
        // name alone, its value would fall through to the final else and become the content
        // folder.
        const bool takesValue = option == "--frames" || option == "--data-dir" || option == "--content-dir" ||
                                option == "--width" || option == "--height" || option == "--dpi" ||
                                option == "--safe-area" || option == "--seed" || option == "--screenshot" ||
                                option == "--server";
        if (!takesValue) {
            if (option.starts_with("-")) return base::Fail("unknown option: '" + std::string(option) + "'");
            return base::Fail("unexpected argument: '" + std::string(option) + "'");
        }
        if (i + 1 >= args.size()) return base::Fail(std::string(option) + " needs a value");
        // The next argument is taken as it stands, even if it looks like an option: "--data-dir
        // --mute" names a folder called "--mute" and does not mute.
        const std::string_view value = args[++i];

        if (option == "--frames") {
            int frames = 0;
            if (!ParseWhole(value, frames) || frames < 0)
                return base::Fail(Invalid(option, value, "a whole number from 0 to 2147483647"));
            options.frames = frames;
        } else if (option == "--width" || option == "--height") {
            int side = 0;
            if (!ParseWhole(value, side) || side < 1 || side > kMaxSide)
                return base::Fail(Invalid(option, value, "a whole number from 1 to " + std::to_string(kMaxSide)));
            (option == "--width" ? options.width : options.height) = side;
        } else if (option == "--dpi") {
            float dpi = 0;
            if (!ParseNumber(value, dpi) || dpi <= 0 || dpi > kMaxDpi)
                return base::Fail(Invalid(option, value, "a number above 0, up to 10000"));
            options.dpi = dpi;
        } else if (option == "--safe-area") {
            Rect area;
            if (!ParseSafeArea(value, area) || area.x < 0 || area.y < 0 || area.width < 0 || area.height < 0)
                return base::Fail(Invalid(option, value, "x,y,w,h with numbers of at least 0"));
            options.safeArea = area;
            // Kept as typed for the fit check after the loop, which reports the text and not the
            // parsed floats.
            safeAreaText = value;
        } else if (option == "--seed") {
            std::uint32_t seed = 0;
            if (!ParseWhole(value, seed))
                return base::Fail(Invalid(option, value, "a whole number from 0 to 4294967295"));
            options.seed = seed;
        } else if (option == "--server") {
            std::string server;
            if (!ParseServer(value, server))
                return base::Fail(Invalid(option, value, "an https URL (or http to 127.0.0.1, localhost or [::1])"));
            options.server = std::move(server);
        } else if (option == "--screenshot") {
            if (value.empty()) return base::Fail(Invalid(option, value, "a file path"));
            options.screenshot = std::filesystem::path(value);
        } else if (value.empty()) {
            return base::Fail(Invalid(option, value, "a folder path"));
        } else if (option == "--data-dir") {
            options.dataDir = std::filesystem::path(value);
        } else {
            options.contentDir = std::filesystem::path(value);
        }
    }
    // This has to wait for the end of the loop because --width or --height may come after
    // --safe-area. On the default 540x960 screen "0,0,600,900" is refused, but with --width 600
    // anywhere on the line it fits.
    if (options.safeArea) {
        const Rect& area = *options.safeArea;
        if (area.xMax() > static_cast<float>(options.width) || area.yMax() > static_cast<float>(options.height))
            return base::Fail("--safe-area '" + std::string(safeAreaText) + "' does not fit the " +
                              std::to_string(options.width) + "x" + std::to_string(options.height) + " screen");
    }
    // Tests whether --frames was given, not its value, so "--frames 0" satisfies both rules.
    if (options.headless && !options.frames) return base::Fail("--headless needs --frames N");
    if (options.screenshot && !options.frames) return base::Fail("--screenshot needs --frames N");
    return options;
}

std::string LaunchOptions::Usage() {
    return "usage: game [--headless] [--frames N] [--data-dir PATH] [--content-dir PATH]\n"
           "            [--width W] [--height H] [--dpi D] [--safe-area x,y,w,h] [--seed N] [--offline]\n"
           "            [--screenshot FILE] [--mute] [--server URL]\n";
}

// Headless, frames, mute and screenshot are not passed on here; the caller reads them from the
// struct. Folders, seed and server that were not given leave the engine's own settings alone,
// whereas the resolution, dpi and safe area are set or cleared on each call.
void LaunchOptions::Apply() const {
    if (dataDir) Application::SetProfileDirectory(*dataDir);
    if (contentDir) Application::SetContentPath(*contentDir);
    Screen::SetResolution(width, height);
    Screen::SetDpi(dpi);
    if (safeArea) Screen::SetSafeArea(*safeArea);
    else Screen::ClearSafeArea();
    // Without a seed the shared generator keeps the one it took from the clock, so runs differ.
    if (seed) Random::InitState(*seed);
    if (offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    if (server) Application::SetServerUrl(server);
}

}  // namespace engine
