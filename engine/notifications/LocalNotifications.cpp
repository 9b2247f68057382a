/*
 * Keeps notification channels and scheduled notifications in memory, together with a text log of
 * the sends and cancels. A channel has to be registered before anything can be sent to it, and a
 * sent notification stays pending until it is cancelled or the state is reset. All methods work on
 * one process-wide state under one mutex, and the getters return copies, so callers never hold
 * references into it.
 */
#include "engine/notifications/LocalNotifications.hpp"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

// The mutex guards every other field. It is not recursive, so a method holding it must not call
// another public one.
struct State {
    std::mutex mutex;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotifications::Scheduled> pending;
    std::vector<std::string> calls;
    std::int32_t nextId = 1;
};

// Built on first use, which C++ makes thread-safe, so callers during static initialisation find it
// ready.
State& TheState() {
    static State state;
    return state;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto found = std::ranges::find(state.channels, channel.Id, &NotificationChannel::Id);
    // Replaced in place, so a channel keeps its position and its id stays unique in the list.
    if (found != state.channels.end()) *found = channel;
    else state.channels.push_back(channel);
}

std::int32_t LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // A refused send uses up no id and leaves no entry in the log.
    if (std::ranges::find(state.channels, channelId, &NotificationChannel::Id) == state.channels.end()) return -1;
    const std::int32_t id = state.nextId;
    // Ids wrap before they could turn negative, as the platform's do.
    state.nextId = state.nextId == INT32_MAX ? 1 : state.nextId + 1;
    state.pending.push_back({id, channelId, notification});
    state.calls.push_back("send " + std::to_string(id));
    return id;
}

void LocalNotifications::CancelNotification(std::int32_t id) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing, but the call is still logged.
    std::erase_if(state.pending, [id](const Scheduled& scheduled) { return scheduled.Id == id; });
    state.calls.push_back("cancel " + std::to_string(id));
}

void LocalNotifications::CancelAllNotifications() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.pending.clear();
    state.calls.push_back("cancel all");
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.channels;
}

std::optional<NotificationChannel> LocalNotifications::Channel(const std::string& id) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto found = std::ranges::find(state.channels, id, &NotificationChannel::Id);
    if (found == state.channels.end()) return std::nullopt;
    return *found;
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::Pending() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.pending;
}

std::vector<std::string> LocalNotifications::Calls() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.calls;
}

void LocalNotifications::ResetForTests() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.channels.clear();
    state.pending.clear();
    state.calls.clear();
    // Ids start over too, so a test can expect "send 1" whatever ran before it.
    state.nextId = 1;
}

}  // namespace engine
