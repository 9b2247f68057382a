#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopRemoteConfig.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/JsonInteger.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

// The ads and cross-promotion modules as a phone with a working network has them: ready once
// started and while the internet is reachable, every show a placeholder page that counts down
// and closes, and a banner strip where the native banner would be. Interstitials are paced as an
// ad network's frequency cap paces them, by the app's remote configuration.
namespace engine::android {
namespace {

// The pace of interstitials, from the shipped remote configuration the module starts with:
// none before the player has started more than "gsinter_min_solved" levels, and at least
// "gsinter_delay" seconds of play after the start and after the last full-screen ad (a rewarded
// one too, with "gsinter_rewarded"). Without the keys interstitials are not paced.
struct InterstitialPace {
    bool paced = false;
    double delaySeconds = 0;
    std::int32_t minLevels = 0;
    bool rewardedCounts = false;

    // From the values the config module holds, not from the file again.
    static InterstitialPace FromConfig() {
        InterstitialPace pace;
        const auto shipped = DesktopRemoteConfig::Get();
        const nlohmann::json& config = shipped->values;
        if (!config.is_object()) return pace;
        const auto delay = config.find("gsinter_delay");
        const auto levels = config.find("gsinter_min_solved");
        if (delay == config.end() || !delay->is_number() || levels == config.end()) return pace;
        // A count past 32 bits is no count, as a text is: cut to 32 bits it would read as another.
        const auto minLevels = JsonInteger<std::int32_t>(*levels, "gsinter_min_solved");
        if (!minLevels) return pace;
        pace.paced = true;
        // A negative delay reads as the app's own default.
        pace.delaySeconds = delay->get<double>() < 0 ? 240.0 : delay->get<double>();
        pace.minLevels = *minLevels;
        const auto rewarded = config.find("gsinter_rewarded");
        pace.rewardedCounts =
            rewarded != config.end() &&
            (rewarded->is_boolean() ? rewarded->get<bool>() : rewarded->is_number() && rewarded->get<double>() != 0);
        return pace;
    }
};

// What the ads module keeps between calls; one per host, so a reset starts afresh.
struct AdsDesktopState {
    std::mutex mutex;
    bool started = false;
    bool bannerEnabled = false;
    bool interstitialEnabled = false;
    bool rewardedEnabled = false;
    bool crossPromoStarted = false;
    std::string appScreen;
    std::int32_t levelAttempt = 0;
    std::int32_t userActions = 0;
    InterstitialPace pace;
    // Unscaled seconds of the frame clock: the module's start and the last full-screen ad's close.
    double startedAt = 0;
    std::optional<double> lastClosedAt;
    Ref<GameObject> page;    // the full-screen show on screen, if any
    Ref<GameObject> banner;  // the banner strip, if any
    // The height the app's layout gives the banner, as it last told it; the strip fills it.
    std::optional<std::int32_t> bannerAreaPx;
};

// 50 points of the native banner, in pixels of this screen.
std::int32_t BannerPixels() {
    return static_cast<std::int32_t>(std::lround(50.0 * static_cast<double>(Screen::dpi()) / 160.0));
}

std::string Text(JavaArgs args, std::size_t index, const char* method) {
    if (args.size() <= index) throw JavaException(std::string(method) + " needs more arguments");
    return args[index].As<std::string>();
}

void NoArguments(JavaArgs args, const char* method) {
    if (!args.empty()) throw JavaException(std::string(method) + " takes no arguments");
}

void OnMainThread(const char* method) {
    if (detail::OnCallbackThread()) throw JavaException(std::string(method) + " must be called on the main thread");
}

bool Reachable() { return Application::InternetReachability() != NetworkReachability::NotReachable; }

// Whether the pace lets an interstitial show now; the state's lock is held.
bool PaceAllows(const AdsDesktopState& state) {
    if (!state.pace.paced) return true;
    if (state.levelAttempt <= state.pace.minLevels) return false;
    const double since = std::max(state.startedAt, state.lastClosedAt.value_or(state.startedAt));
    return Time::unscaledTimeAsDouble() - since >= state.pace.delaySeconds;
}

std::string StateMessage(std::string_view state) { return nlohmann::json{{"state", state}}.dump(); }

// Opens a full-screen page that reports its states as `message`; false when one is on screen.
bool OpenPage(DesktopHost& host, DesktopAdKind kind, std::string_view message, const std::string& placement) {
    auto state = host.State<AdsDesktopState>();
    {
        std::lock_guard lock(state->mutex);
        if (state->page) return false;
    }
    const std::weak_ptr<DesktopHost> weak = DesktopMessaging::Host(host.ClassName());
    const std::string name(message);
    DesktopAdPlaceholder::Callbacks callbacks;
    if (kind == DesktopAdKind::Rewarded)
        callbacks.completed = [weak, name] {
            if (auto self = weak.lock()) self->PostAutomatic(name, StateMessage("completed"));
        };
    const bool restartsPace = kind == DesktopAdKind::Interstitial || kind == DesktopAdKind::Rewarded;
    callbacks.closed = [weak, name, kind, restartsPace] {
        auto self = weak.lock();
        if (!self) return;
        if (restartsPace) {
            auto closedState = self->State<AdsDesktopState>();
            std::lock_guard lock(closedState->mutex);
            if (kind == DesktopAdKind::Interstitial || closedState->pace.rewardedCounts)
                closedState->lastClosedAt = Time::unscaledTimeAsDouble();
        }
        self->PostAutomatic(name, StateMessage("closed"));
    };
    GameObject* page = DesktopAdPlaceholder::Open(kind, placement, std::move(callbacks));
    {
        std::lock_guard lock(state->mutex);
        state->page = page;
    }
    host.PostAutomatic(name, StateMessage("showing"));
    host.PostAutomatic(name, StateMessage("shown"));
    return true;
}

}  // namespace
}  // namespace engine::android

DUEL_DESKTOP_HOST_FILE(AdsHost) {
    using namespace engine::android;
    seeds.Define(native_classes::Ads, [](DesktopHost& host) {
        host.DefineMethod("AdsInit", [&host](JavaArgs args) -> JavaValue {
            const std::string settings = Text(args, 0, "AdsInit");
            // The wrapper writes the switch bare ({"logs":False}), so that form is taken as well.
            if (settings != R"({"logs":False})" && settings != R"({"logs":True})" && !nlohmann::json::accept(settings))
                throw JavaException("AdsInit needs a JSON settings text");
            {
                auto state = host.State<AdsDesktopState>();
                std::lock_guard lock(state->mutex);
                state->started = true;
                state->pace = InterstitialPace::FromConfig();
                state->startedAt = Time::unscaledTimeAsDouble();
            }
            host.PostAutomatic("QASdkInitialized", "");
            return {};
        });
        const auto flag = [&host](bool AdsDesktopState::*member, bool value, const char* method) {
            host.DefineMethod(method, [&host, member, value, method](JavaArgs args) -> JavaValue {
                NoArguments(args, method);
                auto state = host.State<AdsDesktopState>();
                std::lock_guard lock(state->mutex);
                (*state).*member = value;
                return {};
            });
        };
        flag(&AdsDesktopState::bannerEnabled, true, "EnableBanner");
        flag(&AdsDesktopState::bannerEnabled, false, "DisableBanner");
        flag(&AdsDesktopState::interstitialEnabled, true, "EnableInterstitial");
        flag(&AdsDesktopState::interstitialEnabled, false, "DisableInterstitial");
        flag(&AdsDesktopState::rewardedEnabled, true, "EnableRewarded");
        flag(&AdsDesktopState::rewardedEnabled, false, "DisableRewarded");

        host.DefineMethod("GetBannerHeight", [&host](JavaArgs args) -> JavaValue {
            std::int32_t height = BannerPixels();
            if (args.empty()) return height;
            const std::int32_t area = std::max<std::int32_t>(args[0].As<std::int32_t>(), 0);
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            // A real banner of 50 points sits in the area; the placeholder fills it, so that it is
            // drawn at the scale of the screen around it.
            if (area > 0) {
                state->bannerAreaPx = area;
                if (auto* banner = state->banner.Get(); banner && !detail::OnCallbackThread())
                    DesktopAdPlaceholder::ResizeBanner(banner, area);
            }
            return std::min(height, area);
        });
        host.DefineMethod("ShowBanner", [&host](JavaArgs args) -> JavaValue {
            OnMainThread("ShowBanner");
            const std::string placement = Text(args, 0, "ShowBanner");
            const std::string position = Text(args, 1, "ShowBanner");
            if (position != "BOTTOM" && position != "TOP")
                throw JavaException("ShowBanner: unknown position " + position);
            if (args.size() < 3) throw JavaException("ShowBanner needs the inset");
            const std::int32_t inset = args[2].As<std::int32_t>();
            if (inset < 0) throw JavaException("ShowBanner: the inset is negative");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            // Banners stay off until enabled, as the native module keeps them.
            if (!state->bannerEnabled) return {};
            if (auto* old = state->banner.Get()) engine::DestroyImmediate(old);
            state->banner = DesktopAdPlaceholder::OpenBanner(placement, position == "TOP",
                                                             state->bannerAreaPx.value_or(BannerPixels()), inset);
            return {};
        });
        host.DefineMethod("HideBanner", [&host](JavaArgs args) -> JavaValue {
            NoArguments(args, "HideBanner");
            OnMainThread("HideBanner");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            if (auto* old = state->banner.Get()) engine::DestroyImmediate(old);
            state->banner = nullptr;
            return {};
        });

        const auto ready = [&host](bool AdsDesktopState::*member) {
            return [&host, member](JavaArgs args) -> JavaValue {
                (void)Text(args, 0, "ready check");
                auto state = host.State<AdsDesktopState>();
                std::lock_guard lock(state->mutex);
                const bool paced = member != &AdsDesktopState::interstitialEnabled || PaceAllows(*state);
                return state->started && (*state).*member && Reachable() && !state->page && paced;
            };
        };
        host.DefineMethod("IsInterstitialReady", ready(&AdsDesktopState::interstitialEnabled));
        host.DefineMethod("IsInterstitialCached", ready(&AdsDesktopState::interstitialEnabled));
        host.DefineMethod("IsRewardedCached", ready(&AdsDesktopState::rewardedEnabled));
        host.DefineMethod("ShowInterstitial",
                          [&host, check = ready(&AdsDesktopState::interstitialEnabled)](JavaArgs args) -> JavaValue {
                              OnMainThread("ShowInterstitial");
                              if (!check(args).As<bool>()) return false;
                              return OpenPage(host, DesktopAdKind::Interstitial, "QAInterstitialStateChanged",
                                              Text(args, 0, ""));
                          });
        host.DefineMethod(
            "ShowRewarded", [&host, check = ready(&AdsDesktopState::rewardedEnabled)](JavaArgs args) -> JavaValue {
                OnMainThread("ShowRewarded");
                if (!check(args).As<bool>()) return false;
                return OpenPage(host, DesktopAdKind::Rewarded, "QARewardedStateChanged", Text(args, 0, ""));
            });
        host.DefineMethod("SetLevelAttempt", [&host](JavaArgs args) -> JavaValue {
            if (args.empty()) throw JavaException("SetLevelAttempt needs the attempt");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            state->levelAttempt = args[0].As<std::int32_t>();
            return {};
        });
        host.DefineMethod("TrackUserAction", [&host](JavaArgs args) -> JavaValue {
            NoArguments(args, "TrackUserAction");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            ++state->userActions;
            return {};
        });
        // The device utilities tell the module the screen on show and ask its stability figures:
        // a desktop never froze nor crashed under the module's watch (-1: none recorded).
        host.DefineMethod("SetAppScreen", [&host](JavaArgs args) -> JavaValue {
            const std::string screen = Text(args, 0, "SetAppScreen");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            state->appScreen = screen;
            return {};
        });
        host.DefineMethod("GetLastAnrTimeInterval", [](JavaArgs) -> JavaValue { return std::int64_t{-1}; });
        host.DefineMethod("GetLastCrashTimeInterval", [](JavaArgs) -> JavaValue { return std::int64_t{-1}; });
    });

    seeds.Define(native_classes::CrossPromo, [](DesktopHost& host) {
        host.DefineMethod("CrossPromoInit", [&host](JavaArgs args) -> JavaValue {
            NoArguments(args, "CrossPromoInit");
            auto state = host.State<AdsDesktopState>();
            std::lock_guard lock(state->mutex);
            state->crossPromoStarted = true;
            return {};
        });
        host.DefineMethod("CrossPromoShow", [&host](JavaArgs args) -> JavaValue {
            NoArguments(args, "CrossPromoShow");
            OnMainThread("CrossPromoShow");
            {
                auto state = host.State<AdsDesktopState>();
                std::lock_guard lock(state->mutex);
                if (!state->crossPromoStarted || !Reachable()) return false;
            }
            return OpenPage(host, DesktopAdKind::CrossPromo, "QCrossPromoCallbackChanged", "");
        });
    });
}
