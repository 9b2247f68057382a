/*
 * Builds the module's two analytics events and keeps the flag that decides whether resource states
 * are sent. Init stores the config controller and its subscription in one mutex-guarded state, and
 * each config update re-reads the remote key into an atomic flag. Code on other threads goes
 * through a main-thread task that owns copies of the arguments and builds the event there.
 */
#include "modules/qgas/Analytics.hpp"

#include <mutex>

#include "engine/core/Application.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/qgas/Constants.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace qgas {

namespace {

// The mutex guards the two fields below it. The connection is declared last, so at destruction it
// goes before the controller reference is dropped.
struct ConfigState {
    std::mutex mutex;
    std::shared_ptr<wrappers::IConfigController> controller;
    base::ScopedConnection connection;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
ConfigState& Config() {
    static ConfigState state;
    return state;
}

}  // namespace

std::atomic<bool> Analytics::_SendingResourceState{false};

std::string_view ToString(QGASAnalyticsEvents event) noexcept {
    switch (event) {
        case QGASAnalyticsEvents::game_handled_exception: return "game_handled_exception";
        case QGASAnalyticsEvents::qgas_resource_state: return "qgas_resource_state";
    }
    // Reached only by a value outside the enumerators. Without a default label, a compiler that
    // checks enum switches can point out a missing case.
    return "";
}

std::string_view ToString(GameHandledException reason) noexcept {
    switch (reason) {
        case GameHandledException::no_data: return "no_data";
        case GameHandledException::invalid_value: return "invalid_value";
        case GameHandledException::parse_error: return "parse_error";
        case GameHandledException::serialize_error: return "serialize_error";
        case GameHandledException::no_file: return "no_file";
        case GameHandledException::read_exception: return "read_exception";
        case GameHandledException::write_exception: return "write_exception";
        case GameHandledException::download_error: return "download_error";
        case GameHandledException::delete_exception: return "delete_exception";
        case GameHandledException::migration_exeption: return "migration_exeption";
    }
    return "";
}

std::string_view ToString(ResourceState state) noexcept {
    switch (state) {
        case ResourceState::downloaded: return "downloaded";
        case ResourceState::updated: return "updated";
        case ResourceState::invalidated: return "invalidated";
        case ResourceState::deleted_expired: return "deleted_expired";
        case ResourceState::deleted_cache_failed: return "deleted_cache_failed";
    }
    return "";
}

void Analytics::Init(std::shared_ptr<wrappers::IConfigController> configController) {
    auto& state = Config();
    {
        std::lock_guard lock(state.mutex);
        // Dropped unconditionally: with a null controller the Connect below is skipped, and the
        // earlier controller's updates would still arrive.
        state.connection = {};
        state.controller = configController;
        if (configController)
            state.connection =
                configController->ConfigUpdated.Connect([] { UpdateResourceStateAnalyticsEnabledParam(); });
    }
    // Called after the lock is released, because the update takes the same non-recursive mutex. It
    // picks up a configuration that had loaded before the subscription existed.
    UpdateResourceStateAnalyticsEnabledParam();
}

void Analytics::UpdateResourceStateAnalyticsEnabledParam() {
    // The pointer is copied under the lock and used outside it, so the controller's own code runs
    // without this mutex held.
    std::shared_ptr<wrappers::IConfigController> controller;
    {
        auto& state = Config();
        std::lock_guard lock(state.mutex);
        controller = state.controller;
    }
    // Without a loaded configuration the flag keeps its last value; it is not cleared here.
    if (!controller || !controller->IsInitialized()) return;
    // A missing key counts as 0, and a value such as 2 also leaves the sending off.
    _SendingResourceState = controller->GetConfigValue<std::int32_t>(_ResourceStateAnalyticsEnabledKey, 0) == 1;
}

void Analytics::Reset() {
    auto& state = Config();
    std::lock_guard lock(state.mutex);
    state.connection = {};
    state.controller.reset();
    // Cleared by hand, since an update without a controller returns before it writes the flag.
    _SendingResourceState = false;
}

void Analytics::SendGameHandledExceptionMainTread(std::string_view source, GameHandledException reason,
                                                  std::optional<std::string> obj, std::optional<std::string> message) {
    // The source view is copied into a string, as the caller's buffer may be gone when the task
    // runs.
    core::EngineMainThreadDispatcher::EnqueueStatic(
        [source = std::string(source), reason, obj = std::move(obj), message = std::move(message)] {
            SendGameHandledException(source, reason, obj, message);
        });
}

void Analytics::SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj,
                                         const std::optional<std::string>& message) {
    auto& event = wrappers::QuorvantaAnalytics::Create(ToString(QGASAnalyticsEvents::game_handled_exception));
    event.AddParam("module", Constants::ModuleName)
        .AddParam("version", Constants::PackageVersion)
        .AddParam("source", source)
        .AddParam("reason", ToString(reason));
    // An absent value adds no parameter, while a present but empty string is still added.
    if (obj) event.AddParam("object", std::string_view(*obj));
    if (message) event.AddParam("message", std::string_view(*message));
    event.Send(false, "QGAS.Analytics");
}

void Analytics::SendResourceStateChanged(const std::string& obj, ResourceState state) {
    // The flag is read at the call: an event already posted is still sent if the flag goes off
    // before its task runs.
    if (!_SendingResourceState.load()) return;
    core::EngineMainThreadDispatcher::EnqueueStatic([obj, state] {
        wrappers::QuorvantaAnalytics::Create(ToString(QGASAnalyticsEvents::qgas_resource_state))
            .AddParam("module_ver", Constants::PackageVersion)
            .AddParam("version", engine::Application::Version())
            .AddParam("object", std::string_view(obj))
            .AddParam("state", ToString(state))
            .Send(false, "QGAS.Analytics");
    });
}

}  // namespace qgas
