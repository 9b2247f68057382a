/*
 * Talks to the Android consent, lifecycle and identification modules: static calls go out through
 * the invoker, and named messages with JSON text come back through a registered listener.
 * OnMessage decodes each message on the callback thread, then either raises the event there or
 * posts it to the main thread. The listener is registered before the native modules are started,
 * so their first reports find it. The first consent message also marks the controller initialized.
 * Posted actions and the listener hold weak references and do nothing once the controller is gone.
 */
#include "modules/wrappers/ZellApp/ZellAppControllerAndroid.hpp"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

using nlohmann::json;
using Self = ZellAppControllerAndroid;

// Adds the log tag that the invoker expects between the method and its arguments. R comes first so
// that a caller names only the result type and the rest is deduced.
template <class R = void, class E, class... Args>
R Call(AndroidModule module, E method, Args&&... args) {
    return AndroidInvoker::CallStatic<R>(module, method, Self::LogTag, std::forward<Args>(args)...);
}

// The message's object; null when the text is too large or no JSON object. Fields the object
// lacks keep their defaults, as the engine's JSON utility leaves them.
json ReadObject(std::string_view data) {
    if (data.size() > Self::MaxNativeText) return nullptr;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends up as null too.
    json root = json::parse(data, nullptr, false);
    return root.is_object() ? root : json(nullptr);
}

// For {"state":"merged"} this gives "merged". A missing or non-string state gives empty text,
// which matches no state name, so the message is dropped. The type is checked first because get
// would throw on a number.
std::string StateText(const json& object) {
    if (!object.is_object()) return {};
    const auto it = object.find("state");
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The creation time of the app's persistent folder in local time; the zero date when the file
// system can't tell.
core::DateTime PersistentFolderCreationTime() {
    const auto created = engine::Application::PersistentDataCreationTime();
    if (!created) return core::DateTime();
    // A tick is 100 nanoseconds, so 1.5 seconds after the epoch is 15,000,000 ticks.
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                           created->time_since_epoch())
                           .count();
    const std::int64_t utc = core::DateTime::UnixEpochTicks + ticks;
    // Outside this range the calendar can't represent the time, so the result is the same zero
    // date as for an unknown one.
    if (utc < 0 || utc > core::DateTime::MaxTicks) return core::DateTime();
    return core::DateTime(utc, core::DateTimeKind::Utc).ToLocalTime();
}

}  // namespace

// OnMessage compares incoming names with these texts, so they must match the native spelling
// exactly. A value outside the enum gives an empty view.
std::string_view Self::ToString(Callbacks callback) noexcept {
    switch (callback) {
        case Callbacks::QConsent: return "QConsent";
        case Callbacks::QLApplicationStateChanged: return "QLApplicationStateChanged";
        case Callbacks::QLSessionStateChanged: return "QLSessionStateChanged";
        case Callbacks::QContactSupport: return "QContactSupport";
        case Callbacks::QDeleteUserData: return "QDeleteUserData";
        case Callbacks::WrapperApplicationStateChanged: return "WrapperApplicationStateChanged";
    }
    return {};
}

std::int32_t Self::SessionNumber() {
    return Call<std::int32_t>(AndroidModule::Lifecycle, LifeCycleMethods::GetCurrentSessionId);
}
std::int32_t Self::SessionNs() {
    return Call<std::int32_t>(AndroidModule::Lifecycle, LifeCycleMethods::GetCurrentSessionNs);
}
std::string Self::Qaid() { return Call<std::string>(AndroidModule::Id, IdMethods::GetZellAppId); }
std::string Self::InstallationId() { return Call<std::string>(AndroidModule::Id, IdMethods::GetInstallationId); }
std::string Self::AdvertisingId() { return Call<std::string>(AndroidModule::Id, IdMethods::GetAdvertisingId); }
std::string Self::Quid() { return Call<std::string>(AndroidModule::Id, IdMethods::GetQuid); }
// The view is copied into an owned string for the call, as the event id is below.
void Self::SetQuid(std::string_view quid) { Call(AndroidModule::Id, IdMethods::SetQuid, std::string(quid)); }

core::DateTime Self::InstallDate() {
    const auto millis = AndroidInvoker::CallStatic<std::int64_t>(AndroidModule::ZellUtils, "GetInstallDate", LogTag);
    if (millis == -1) return PersistentFolderCreationTime();
    // An answer past the calendar's range is as unknown as -1.
    constexpr std::int64_t ticksPerMilli = 10'000;
    // Both bounds are checked before the multiplication, so it can't overflow. Division rounds
    // toward zero, which keeps the bounds inside the calendar. An accepted answer of 1,000 becomes
    // 10,000,000 ticks after the epoch.
    const std::int64_t lowest = -core::DateTime::UnixEpochTicks / ticksPerMilli;
    const std::int64_t highest = (core::DateTime::MaxTicks - core::DateTime::UnixEpochTicks) / ticksPerMilli;
    if (millis < lowest || millis > highest) return PersistentFolderCreationTime();
    return core::DateTime(core::DateTime::UnixEpochTicks + millis * ticksPerMilli, core::DateTimeKind::Utc);
}

bool Self::IsConsentAccepted() { return Call<bool>(AndroidModule::Consent, Methods::HasConsent); }
void Self::ShowPrivacyRights() { Call(AndroidModule::Consent, Methods::ShowPrivacySettings); }
void Self::ShowPrivacyPreferences() { Call(AndroidModule::Consent, Methods::ShowPrivacyPreferences); }
void Self::ShowPrivacyPolicy() { Call(AndroidModule::Consent, Methods::ShowPrivacyPolicy); }
void Self::ShowTerms() { Call(AndroidModule::Consent, Methods::ShowTerms); }
void Self::SendEventWithConsentParams(std::string_view eventId) {
    Call(AndroidModule::Consent, Methods::SendEventWithConsentParams, std::string(eventId));
}

// The native number is cast only when it names a member: 1 gives EU, while -1 or 3 gives Other.
ZellRegion Self::GetRegion() {
    const auto applies = Call<std::int32_t>(AndroidModule::Consent, Methods::GetApplies);
    return applies >= 0 && applies <= 2 ? static_cast<ZellRegion>(applies) : ZellRegion::Other;
}

void Self::RegisterListener() {
    const std::weak_ptr<Self> weak = weak_from_this();
    // The listener is kept in a field of this object, so a strong reference in its closure would
    // form a cycle and neither would be freed.
    listener_ = MakeZellMessageListener([weak](const std::string& message, const std::string& data) {
        if (auto self = weak.lock()) self->OnMessage(message, data);
    });
    ZellDispatcher::RegisterListener(listener_);
}

void Self::OnInitialize() {
    RegisterListener();
    // Raised before the consent module is started, so subscribers hear of it ahead of the consent
    // answer.
    if (!ConsentShown.Empty()) ConsentShown.Raise();
    Call(AndroidModule::Consent, Methods::ConsentInit);
    Call(AndroidModule::Lifecycle, LifeCycleMethods::LifecycleInit);
    Call(AndroidModule::Consent, Methods::SubscribeOnConsentChanges);
    Call(AndroidModule::Consent, Methods::SubscribeOnDeleteUserData);
}

// Runs on the main thread. Initialization comes first, so whoever handles the consent event finds
// the controller initialized. Later reports only raise the event.
void Self::OnConsent(bool consent) {
    if (!IsInitialized()) SetInitialized();
    ConsentAccepted.Raise(consent);
}

// The completion captures nothing, so it can still tell the native side after this controller is
// gone.
void Self::OnDeleteUserData() {
    RemoveUserData.Raise(RemoveUserDataCompletion(
        [] { AndroidInvoker::CallStatic(AndroidModule::Consent, Methods::DeleteUserDataFinished, LogTag); }));
}

void Self::OnMessage(std::string_view message, std::string_view data) {
    const std::weak_ptr<Self> weak = weak_from_this();
    // The actions capture decoded values, never the message or data views, which may not outlive
    // this call.
    const auto onMain = [weak](auto action) {
        core::EngineMainThreadDispatcher::EnqueueStatic([weak, action = std::move(action)] {
            if (auto self = weak.lock()) action(*self);
        });
    };
    if (message == ToString(Callbacks::QConsent)) {
        // Unreadable text, or a missing or non-boolean field, counts as refusal. The report is
        // still posted, so initialization goes ahead either way.
        const json object = ReadObject(data);
        bool consent = false;
        if (object.is_object())
            if (const auto it = object.find("consent"); it != object.end() && it->is_boolean())
                consent = it->get<bool>();
        onMain([consent](Self& self) { self.OnConsent(consent); });
    } else if (message == ToString(Callbacks::QLApplicationStateChanged)) {
        const auto state = ParseZellAppState(StateText(ReadObject(data)));
        if (!state || AppStateChanged.Empty()) return;
        // Background is raised before this call returns, while foreground waits for the main
        // thread's queue. Handlers can therefore see a quick foreground and background pair in
        // reverse order.
        if (*state == ZellAppState::background) AppStateChanged.Raise(*state);
        else onMain([state = *state](Self& self) { self.AppStateChanged.Raise(state); });
    } else if (message == ToString(Callbacks::QLSessionStateChanged)) {
        const auto state = ParseZellSessionState(StateText(ReadObject(data)));
        if (!state || SessionStateChanged.Empty()) return;
        // The two stopping states are raised here for the same reason of timing: a posted action
        // would run only after the native callback had returned.
        if (*state == ZellSessionState::may_stop || *state == ZellSessionState::stopped)
            SessionStateChanged.Raise(*state);
        else onMain([state = *state](Self& self) { self.SessionStateChanged.Raise(state); });
    } else if (message == ToString(Callbacks::QContactSupport)) {
        onMain([](Self& self) { self.ContactSupport.Raise(); });
    } else if (message == ToString(Callbacks::QDeleteUserData)) {
        onMain([](Self& self) { self.OnDeleteUserData(); });
    }
}

}  // namespace wrappers
