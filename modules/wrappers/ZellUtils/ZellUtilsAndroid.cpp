/*
 * Sends device requests to static methods of the native plugins and turns their answers and
 * callbacks into C++ values and events. A request returns the plugin's result directly. A callback
 * comes in through the registered listener, is filtered by name and size in `OnMessage`, and is
 * then queued to the main thread, where its JSON is read and the event raised. The listener and
 * the queued tasks hold weak references, so the object must be owned by a `shared_ptr` before
 * `Initialize`.
 */
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

using nlohmann::json;

// Puts the log tag ahead of the method's own arguments, so the calls below list only what is
// specific to them. `R` is the answer's type.
template <class R = void, class... Args>
R Call(AndroidModule module, std::string_view method, Args&&... args) {
    return AndroidInvoker::CallStatic<R>(module, method, ZellUtilsAndroid::LogTag, std::forward<Args>(args)...);
}

// A JSON object's text member, or the empty text when it is missing or of another kind, as the
// engine's JSON utility leaves a field it can't fill.
std::optional<std::string> TextMember(const json& object, const char* key) {
    // The kind is checked before reading because `get<std::string>` throws on a number or null.
    // {"Code": 5} gives `nullopt`, while {"Code": ""} gives a present but empty text.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string LowerInvariant(std::string_view text) {
    std::string lower(text);
    // Only ASCII letters change, whatever the locale, and the bytes of multi-byte UTF-8 characters
    // are left alone. For 'M', 77 - 65 + 97 = 109, which is 'm'.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::string_view ZellUtilsAndroid::ToString(Callbacks callback) noexcept {
    switch (callback) {
        case Callbacks::QRDialogStateChanged: return "QRDialogStateChanged";
        case Callbacks::QPermissionRequestResult: return "QPermissionRequestResult";
    }
    return {};
}

ZellUtilsAndroid::~ZellUtilsAndroid() = default;

void ZellUtilsAndroid::Initialize() {
    if (initialized_.load()) return;
    if (!listener_) {
        // The listener is registered before "RateInit", so a message sent during that call already
        // has a receiver. Keeping it in the member stops a repeated attempt from registering a
        // second one.
        listener_ =
            MakeZellMessageListener([weak = weak_from_this()](const std::string& message, const std::string& data) {
                if (auto self = weak.lock()) self->OnMessage(message, data);
            });
        ZellDispatcher::RegisterListener(listener_);
    }
    Call(AndroidModule::Rate, "RateInit");
    // The flag is set before the event so that handlers see `IsInitialized()` as true. If
    // "RateInit" throws, the flag stays false and a later call can try again.
    initialized_.store(true);
    Initialized.Raise(*this);
}

StatusBarStyle ZellUtilsAndroid::StatusBar() const { return statusBarStyle_.load(); }

void ZellUtilsAndroid::ApplyStatusBarStyle(StatusBarStyle style) {
    if (style == StatusBarStyle::Default) return;
    // The plugin takes a bool: true for `Light`, false for any other style that gets this far.
    Call(AndroidModule::ZellUtils, "SetStatusBarStyle", style == StatusBarStyle::Light);
}

void ZellUtilsAndroid::SetStatusBar(StatusBarStyle style) {
    // The style is stored even when it is `Default`, which sends nothing now; `ShowStatusBar`
    // later applies whatever is stored here.
    statusBarStyle_.store(style);
    ApplyStatusBarStyle(style);
}

std::string ZellUtilsAndroid::GetRemoteNotificationsToken() {
    throw base::NotImplementedException("Method GetRemoteNotificationsToken is not implemented for current platform.");
}

bool ZellUtilsAndroid::ShowRateDialog(std::int32_t delayMilliseconds) {
    // A delay of 1500 gives {"show_delay_ms":1500}. An integer needs no escaping, so the text is
    // joined by hand.
    const std::string request = "{\"show_delay_ms\":" + std::to_string(delayMilliseconds) + "}";
    return Call<bool>(AndroidModule::Rate, "RateDialogShow", request);
}

void ZellUtilsAndroid::ShowStatusBar() {
    Call(AndroidModule::EnginePlugin, "ShowStatusBar");
    // The flag changes only after the native call returns, so a call that throws leaves the
    // previous answer in place.
    isStatusBarShowLastInvoke_.store(true);
    // Sends the stored style again once the bar is shown. If none was chosen it is still
    // `Default`, and nothing is sent.
    ApplyStatusBarStyle(statusBarStyle_.load());
}

void ZellUtilsAndroid::HideStatusBar() {
    Call(AndroidModule::EnginePlugin, "HideStatusBar");
    isStatusBarShowLastInvoke_.store(false);
}

void ZellUtilsAndroid::SetActiveScreenToModule(std::string_view screenId, bool toLowerCase) {
    Call(AndroidModule::Ads, "SetAppScreen", toLowerCase ? LowerInvariant(screenId) : std::string(screenId));
}

std::int64_t ZellUtilsAndroid::SecondsFromLastAnr() {
    return Call<std::int64_t>(AndroidModule::Ads, "GetLastAnrTimeInterval");
}

std::int64_t ZellUtilsAndroid::SecondsFromLastCrash() {
    return Call<std::int64_t>(AndroidModule::Ads, "GetLastCrashTimeInterval");
}

bool ZellUtilsAndroid::ParsePreferredLanguages(std::string_view text, std::vector<Language>& languages,
                                               std::string& error) {
    // Clearing first means that every failure below leaves the caller with an empty list, not with
    // old entries.
    languages.clear();
    // The size is checked before parsing, so an oversized text costs no parsing work. Exactly
    // 65536 bytes still passes.
    if (text.size() > MaxNativeText) {
        error = "the languages text is larger than " + std::to_string(MaxNativeText) + " bytes";
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the languages text is not a JSON object";
        return false;
    }
    const auto list = root.find("Languages");
    // A missing or null list is a valid answer with no languages, so it returns true and the
    // caller reports nothing.
    if (list == root.end() || list->is_null()) return true;
    if (!list->is_array()) {
        error = "\"Languages\" is not an array";
        return false;
    }
    for (const json& item : *list) {
        // An entry of another kind is skipped without failing the whole list: [{"Code":"en"}, 5]
        // gives one language.
        if (!item.is_object()) continue;
        // The values are positional and must follow the field order of `Language`. All four have
        // the same type, so a swap would still compile.
        languages.push_back(Language{TextMember(item, "Code"), TextMember(item, "Country"), TextMember(item, "Variant"),
                                     TextMember(item, "Script")});
    }
    return true;
}

std::vector<Language> ZellUtilsAndroid::GetDevicePreferredLanguages() {
    const auto text = Call<std::string>(AndroidModule::ZellUtils, "GetPreferredLanguages");
    std::vector<Language> languages;
    std::string error;
    if (!ParsePreferredLanguages(text, languages, error))
        QuorvantaAnalytics::WrappersException(LogTag, HandledExceptionReason::parse_error, "GetPreferredLanguages",
                                              error);
    return languages;
}

void ZellUtilsAndroid::RequestPermissionForNotifications() {
    Call(AndroidModule::ZellUtils, "RequestNotificationPermission");
}

std::pair<std::int32_t, std::int32_t> ZellUtilsAndroid::GetScreenSizePoints() {
    return {engine::Screen::width(), engine::Screen::height()};
}

std::int64_t ZellUtilsAndroid::GetAvailableDiskMemoryBytes() {
    return Call<std::int64_t>(AndroidModule::Stability, "GetAvailableDiskMemoryBytes");
}

bool ZellUtilsAndroid::IsStreamMute(std::int32_t streamType) {
    return Call<bool>(AndroidModule::EnginePlugin, "isStreamMute", streamType);
}

std::int32_t ZellUtilsAndroid::GetStreamVolume(std::int32_t streamType) {
    return Call<std::int32_t>(AndroidModule::EnginePlugin, "getStreamVolume", streamType);
}

void ZellUtilsAndroid::OnMessage(std::string_view message, std::string_view data) {
    // `rate` tells the two handled messages apart; any other name is dropped here, before its text
    // is copied.
    const bool rate = message == ToString(Callbacks::QRDialogStateChanged);
    if (!rate && message != ToString(Callbacks::QPermissionRequestResult)) return;
    if (data.size() > MaxNativeText) return;
    // Both are answers to main-thread requests: their handlers run on the main thread.
    core::EngineMainThreadDispatcher::EnqueueStatic([weak = weak_from_this(), rate, text = std::string(data)] {
        // The task runs later, so it carries its own copy of the text, as the view may no longer
        // be valid by then. The object may also be gone, which ends the task quietly.
        const auto self = weak.lock();
        if (!self) return;
        if (rate) self->HandleRateDialogState(text);
        else self->HandlePermissionResult(text);
    });
}

void ZellUtilsAndroid::HandleRateDialogState(const std::string& data) {
    const json root = json::parse(data, nullptr, false);
    // A discarded parse result isn't an object either, so this also stops malformed text.
    if (!root.is_object()) return;
    // A missing or non-text state becomes an empty name, which matches no table row, so no event
    // is raised. {"state":"rated"} raises `RateDialogState::rated`.
    const auto state = ParseRateDialogState(TextMember(root, "state").value_or(""));
    if (state && !RateDialogStateChanged.Empty()) RateDialogStateChanged.Raise(*state);
}

void ZellUtilsAndroid::HandlePermissionResult(const std::string& data) {
    const json root = json::parse(data, nullptr, false);
    if (!root.is_object()) return;
    PermissionResult result;
    result.permission = TextMember(root, "permission").value_or("");
    // Only a JSON boolean is accepted. A missing "result" or the text "true" keeps the default
    // false, so it counts as not granted.
    if (const auto it = root.find("result"); it != root.end() && it->is_boolean()) result.result = it->get<bool>();
    // Answers about other permissions are ignored, since the event carries only a bool and
    // couldn't say which permission was meant.
    if (result.permission == NotificationPermission && !RequestForNotificationsResult.Empty())
        RequestForNotificationsResult.Raise(result.result);
}

}  // namespace wrappers
