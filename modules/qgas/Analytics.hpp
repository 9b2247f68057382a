#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace qgas {

enum class QGASAnalyticsEvents : std::int32_t { game_handled_exception = 0, qgas_resource_state = 1 };

// Reasons of the module's handled failures ("migration_exeption" is the name the dashboards know).
enum class GameHandledException : std::int32_t {
    no_data = 0,
    invalid_value = 1,
    parse_error = 2,
    serialize_error = 3,
    no_file = 4,
    read_exception = 5,
    write_exception = 6,
    download_error = 7,
    delete_exception = 8,
    migration_exeption = 9
};

enum class ResourceState : std::int32_t {
    downloaded = 0,
    updated = 1,
    invalidated = 2,
    deleted_expired = 3,
    deleted_cache_failed = 4
};

std::string_view ToString(QGASAnalyticsEvents event) noexcept;
std::string_view ToString(GameHandledException reason) noexcept;
std::string_view ToString(ResourceState state) noexcept;

// The module's analytics. Both senders may be called from any thread; the events are built and
// sent on the main thread.
class Analytics {
public:
    Analytics() = delete;

    static constexpr std::string_view _ResourceStateAnalyticsEnabledKey = "qgas_dev_analytics_enabled";

    // Follows the remote key from now on (a null controller only clears the old subscription).
    static void Init(std::shared_ptr<wrappers::IConfigController> configController);
    // Only once the configuration has loaded: resource states are sent while the key is 1.
    static void UpdateResourceStateAnalyticsEnabledParam();
    static bool SendingResourceState() noexcept { return _SendingResourceState.load(); }
    // Forgets the controller and clears the flag (process start state).
    static void Reset();

    // Posts the report to the main thread.
    static void SendGameHandledExceptionMainTread(std::string_view source, GameHandledException reason,
                                                  std::optional<std::string> obj, std::optional<std::string> message);
    // Main thread.
    static void SendGameHandledException(std::string_view source, GameHandledException reason,
                                         const std::optional<std::string>& obj,
                                         const std::optional<std::string>& message);
    // Posts "qgas_resource_state" when the flag is on.
    static void SendResourceStateChanged(const std::string& obj, ResourceState state);

private:
    static std::atomic<bool> _SendingResourceState;
};

}  // namespace qgas
