/*
 * Drives the native ads and cross-promotion modules through static Java calls and brings their
 * answers back as callbacks. Requests go out through Call or CallVoid, which catch a Java
 * exception, report it and let the caller carry on. Answers come in through the listener that
 * Initialize registers: OnNativeMessage copies the matching handler under callbacksMutex_, parses
 * the state and queues the handler for the main thread. _isInitialized links the two directions,
 * since the banner height is an estimate until the ready message arrives. State handlers belong in
 * place before Initialize, because a state message that finds none is dropped.
 */
#include "modules/wrappers/Ads/AdsProviderAndroid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

constexpr std::string_view kSdkInitialized = "QASdkInitialized";
constexpr std::string_view kInterstitialState = "QAInterstitialStateChanged";
constexpr std::string_view kRewardedState = "QARewardedStateChanged";
constexpr std::string_view kCrossPromoState = "QCrossPromoCallbackChanged";
// A state message is a few bytes; anything this large is not one.
constexpr std::size_t kMaxStateMessage = 4096;

// A failing native call must not take the ad road down with it: the show counts as refused and
// the failure is reported once, with the method that failed.
template <class R = void, class... Args>
R Call(AndroidModule module, std::string_view method, R fallback, Args&&... args) {
    try {
        return AndroidInvoker::CallStatic<R>(module, method, AdsProviderAndroid::Tag, std::forward<Args>(args)...);
    } catch (const engine::android::JavaException& error) {
        QuorvantaAnalytics::WrappersException(AdsProviderAndroid::Tag, HandledExceptionReason::invalid_value,
                                              std::string(method), std::string(error.what()));
        return fallback;
    }
}

// Same as Call but with no result, so a caller cannot tell a failed call from a good one;
// exceptions other than JavaException still pass through.
template <class... Args>
void CallVoid(AndroidModule module, std::string_view method, Args&&... args) {
    try {
        AndroidInvoker::CallStatic(module, method, AdsProviderAndroid::Tag, std::forward<Args>(args)...);
    } catch (const engine::android::JavaException& error) {
        QuorvantaAnalytics::WrappersException(AdsProviderAndroid::Tag, HandledExceptionReason::invalid_value,
                                              std::string(method), std::string(error.what()));
    }
}

// The "state" member of a state message, or none when the text is no such message.
std::optional<std::string> StateOf(const std::string& data) {
    if (data.size() > kMaxStateMessage) return std::nullopt;
    // With exceptions switched off, bad JSON gives a discarded value, which fails the is_object
    // test below instead of throwing.
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto it = json.find("state");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Looks the text up in the name table and returns the value at the same index, so
// {"state":"closed"} gives index 6 for AdState and index 3 for CrossPromoState. The match is
// exact, case included: "noAds" is a CrossPromoState but no AdState.
template <class T>
std::optional<T> ParseState(const std::string& data) {
    const auto text = StateOf(data);
    if (!text) return std::nullopt;
    const auto& values = core::EnumValues<T>::values;
    const auto& names = core::EnumNames<T>::names;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (names[i] == *text) return values[i];
    return std::nullopt;
}

}  // namespace

AdsProviderAndroid::~AdsProviderAndroid() {
    if (listener_) ZellDispatcher::UnregisterListener(listener_);
}

// With a fraction of 0.125, a height of 100 gives 12.5 and returns 12, while a height of 108 gives
// 13.5 and returns 14. NaN and infinity return 0.
int AdsProviderAndroid::LargestBannerHeight(float heightFraction, int screenHeight) {
    const double pixels = static_cast<double>(heightFraction) * static_cast<double>(screenHeight);
    if (!std::isfinite(pixels)) return 0;
    // Converting a double outside the int range is undefined behaviour, so the value is limited
    // before the cast.
    const double limited = std::clamp(pixels, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    // Round half to even, whatever rounding mode the thread was left in.
    const double floor = std::floor(limited);
    const double rest = limited - floor;
    double rounded = floor;
    // A half moves up just when the floor is odd; for 13.5 the floor 13 leaves a remainder, so the
    // result is 14.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return static_cast<int>(std::min(rounded, static_cast<double>(std::numeric_limits<int>::max())));
}

int AdsProviderAndroid::BottomSafeInset() {
    const float bottom = engine::Screen::safeArea().y;
    if (!std::isfinite(bottom) || bottom <= 0) return 0;
    // The inset is capped at the screen height, and rounding up keeps a partial pixel covered:
    // 33.2 becomes 34.
    return static_cast<int>(std::ceil(std::min(bottom, static_cast<float>(engine::Screen::height()))));
}

// Calls the native side on a real change only. The flags start false, so a first "disable" sends
// nothing. The flag holds what was asked for, not whether the native call succeeded.
void AdsProviderAndroid::ChangeFlag(bool& flag, bool value, std::string_view enableMethod,
                                    std::string_view disableMethod) {
    if (flag == value) return;
    flag = value;
    CallVoid(AndroidModule::Ads, value ? enableMethod : disableMethod);
}

void AdsProviderAndroid::SetIsBannerEnable(bool value) {
    ChangeFlag(_isBannerEnable, value, "EnableBanner", "DisableBanner");
}
void AdsProviderAndroid::SetIsInterstitialEnable(bool value) {
    ChangeFlag(_isInterstitialEnable, value, "EnableInterstitial", "DisableInterstitial");
}
void AdsProviderAndroid::SetIsRewardedEnable(bool value) {
    ChangeFlag(_isRewardedEnable, value, "EnableRewarded", "DisableRewarded");
}

void AdsProviderAndroid::SetIsCrossPromoEnable(bool value) {
    if (_isCrossPromoEnable == value) return;
    _isCrossPromoEnable = value;
    // The module is started once; switching off only stops our own shows.
    if (value && !_isCrossPromoInitialized) {
        // Set before the call, so off and on again does not send CrossPromoInit a second time,
        // even when the first call threw.
        _isCrossPromoInitialized = true;
        CallVoid(AndroidModule::CrossPromo, "CrossPromoInit");
    }
}

// Only the height of the rect decides the result; force is merely carried along to the repeated
// call.
void AdsProviderAndroid::SetBannerNormalizedRect(engine::Rect rect, bool force) {
    const int largest = LargestBannerHeight(rect.height, engine::Screen::height());
    if (_isInitialized.load()) {
        // The estimate is passed twice: first as the fallback for a failed call, then as the
        // argument for the native method.
        _maxBannerHeight = Call<std::int32_t>(AndroidModule::Ads, "GetBannerHeight", largest, largest);
        return;
    }
    _maxBannerHeight = largest;
    // Once the module is ready its answer replaces the estimate.
    const std::weak_ptr<AdsProviderAndroid> weak = weak_from_this();
    const auto again = [weak, rect, force] {
        if (auto self = weak.lock()) self->SetBannerNormalizedRect(rect, force);
    };
    {
        // The old action is moved out and wrapped in one locked step, so the callback thread
        // cannot read the emptied function in between. Several calls before readiness build a
        // chain that runs oldest first, which lets the newest rect have the last word on
        // _maxBannerHeight.
        std::lock_guard lock(callbacksMutex_);
        auto previous = std::move(Initialized_);
        Initialized_ = [previous = std::move(previous), again] {
            if (previous) previous();
            again();
        };
    }
    // Readiness may have come in on the callback thread since the check above, with the action
    // as it was: ask again then (asking twice is harmless).
    if (_isInitialized.load()) core::EngineMainThreadDispatcher::EnqueueStatic(again);
}

// Prefers the height stored by SetBannerNormalizedRect. Without one it asks the ready module each
// time and stores nothing; before readiness the answer is 0.
int AdsProviderAndroid::GetBannerHeight() {
    if (_maxBannerHeight) return *_maxBannerHeight;
    if (_isInitialized.load()) return Call<std::int32_t>(AndroidModule::Ads, "GetBannerHeight", 0);
    return 0;
}

void AdsProviderAndroid::ShowBanner(ZellBannerPosition position, std::string_view placement) {
    const int inset = position == ZellBannerPosition::bottom && _safeAreaBannerEnabled ? BottomSafeInset() : 0;
    ShowBanner(position, placement, inset);
}

// Any position other than top is sent as "BOTTOM". The show/hide callback runs directly inside
// this call, and also after a native failure, because CallVoid swallows it.
void AdsProviderAndroid::ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) {
    const std::string_view name = position == ZellBannerPosition::top ? "TOP" : "BOTTOM";
    CallVoid(AndroidModule::Ads, "ShowBanner", placement, name, static_cast<std::int32_t>(insetPx));
    if (BannerShowHideCall_) BannerShowHideCall_(true);
}

void AdsProviderAndroid::HideBanner() {
    CallVoid(AndroidModule::Ads, "HideBanner");
    if (BannerShowHideCall_) BannerShowHideCall_(false);
}

bool AdsProviderAndroid::IsInterstitialReady(std::string_view placement) {
    return Call<bool>(AndroidModule::Ads, "IsInterstitialReady", false, placement);
}
// The result is just the immediate answer to the request; the progress of the show arrives later
// as state messages in OnNativeMessage.
bool AdsProviderAndroid::ShowInterstitial(std::string_view placement) {
    return Call<bool>(AndroidModule::Ads, "ShowInterstitial", false, placement);
}
bool AdsProviderAndroid::IsRewardedReady(std::string_view placement) {
    return Call<bool>(AndroidModule::Ads, "IsRewardedCached", false, placement);
}
bool AdsProviderAndroid::ShowRewardedVideo(std::string_view placement) {
    return Call<bool>(AndroidModule::Ads, "ShowRewarded", false, placement);
}
bool AdsProviderAndroid::ShowCrossPromo() { return Call<bool>(AndroidModule::CrossPromo, "CrossPromoShow", false); }
void AdsProviderAndroid::SetLevelAttempt(int levelAttempt) {
    CallVoid(AndroidModule::Ads, "SetLevelAttempt", static_cast<std::int32_t>(levelAttempt));
}
void AdsProviderAndroid::TrackUserAction() { CallVoid(AndroidModule::Ads, "TrackUserAction"); }

// A message that has already copied the previous handler still delivers to that one after the
// swap.
void AdsProviderAndroid::SetInterstitialStateChanged(AdStateEventHandler handler) {
    std::lock_guard lock(callbacksMutex_);
    InterstitialStateChanged_ = std::move(handler);
}
void AdsProviderAndroid::SetRewardedStateChanged(AdStateEventHandler handler) {
    std::lock_guard lock(callbacksMutex_);
    RewardedStateChanged_ = std::move(handler);
}
void AdsProviderAndroid::SetCrossPromoStateChanged(CrossPromoEventHandler handler) {
    std::lock_guard lock(callbacksMutex_);
    CrossPromoStateChanged_ = std::move(handler);
}
// Hands out a copy so that the action runs without the lock; callbacksMutex_ is not recursive, and
// an action may call SetInitialized.
std::function<void()> AdsProviderAndroid::Initialized() const {
    std::lock_guard lock(callbacksMutex_);
    return Initialized_;
}
// Replaces the whole action, including links chained by SetBannerNormalizedRect, so set it before
// the rect or wrap what Initialized() returns. It does not run the action, even when the module is
// already ready.
void AdsProviderAndroid::SetInitialized(std::function<void()> action) {
    std::lock_guard lock(callbacksMutex_);
    Initialized_ = std::move(action);
}

// The provider must be owned by a shared_ptr, or weak_from_this is empty and messages go nowhere.
// A repeated call keeps the one listener but sends AdsInit again.
void AdsProviderAndroid::Initialize(bool isLog) {
    if (!listener_) {
        const std::weak_ptr<AdsProviderAndroid> weak = weak_from_this();
        listener_ = MakeZellMessageListener([weak](const std::string& message, const std::string& data) {
            if (auto self = weak.lock()) self->OnNativeMessage(message, data);
        });
        // Registered before AdsInit is sent, so a quick ready message already finds its listener.
        ZellDispatcher::RegisterListener(listener_);
    }
    // The native module reads the switch as the bare word, not as a JSON string.
    CallVoid(AndroidModule::Ads, "AdsInit", std::string(isLog ? R"({"logs":True})" : R"({"logs":False})"));
}

void AdsProviderAndroid::OnNativeMessage(const std::string& message, const std::string& data) {
    if (message == kSdkInitialized) {
        // The flag must be set before the action is read. SetBannerNormalizedRect does the
        // reverse, storing its action and then checking the flag, so at least one side notices the
        // other.
        _isInitialized.store(true);
        core::EngineMainThreadDispatcher::EnqueueStatic(Initialized());
        return;
    }
    std::unique_lock lock(callbacksMutex_);
    if (message == kInterstitialState || message == kRewardedState) {
        AdStateEventHandler callback =
            message == kInterstitialState ? InterstitialStateChanged_ : RewardedStateChanged_;
        // The handler is already copied, so parsing and queueing need not hold up the setters on
        // the main thread.
        lock.unlock();
        if (!callback) return;
        const auto state = ParseState<AdState>(data);
        if (!state) return;
        core::EngineMainThreadDispatcher::EnqueueStatic(
            [callback = std::move(callback), state = *state] { callback(state); });
    } else if (message == kCrossPromoState) {
        CrossPromoEventHandler callback = CrossPromoStateChanged_;
        lock.unlock();
        if (!callback) return;
        const auto state = ParseState<CrossPromoState>(data);
        if (!state) return;
        core::EngineMainThreadDispatcher::EnqueueStatic(
            [callback = std::move(callback), state = *state] { callback(state); });
    }
}

std::shared_ptr<IAdsProvider> AdsProviderFactory::GetImplementation() { return CreateAndroidProvider(); }
// Each call makes a separate provider with its own flags and listener. The shared_ptr is what
// makes weak_from_this work.
std::shared_ptr<IAdsProvider> AdsProviderFactory::CreateAndroidProvider() {
    return std::make_shared<AdsProviderAndroid>();
}

}  // namespace wrappers
