/*
 * Keeps the A/B groups by merging each list the updater delivers into an ordered vector. A list is
 * parsed completely before the first entry is applied, so an unreadable one changes no group.
 * Changes are then raised as events, and the first list, readable or not, also initializes the
 * controller. The mutex guards the groups and the JSON provider, and is never held while an event
 * is raised.
 */
#include "modules/wrappers/ZellAb/ZellAbController.hpp"

#include <algorithm>

#include "base/Utf.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellAb/AnDataUpdaterAndroid.hpp"

namespace wrappers {

std::shared_ptr<ZellAbController> ZellAbController::Create(std::shared_ptr<DataUpdater> updater) {
    auto controller = std::make_shared<ZellAbController>(Tag{}, std::move(updater));
    WrapperContext::Bind<IZellAbController>(controller);
    return controller;
}

ZellAbController::ZellAbController(Tag, std::shared_ptr<DataUpdater> updater) : _dataUpdater(std::move(updater)) {}

std::shared_ptr<core::IJsonProvider> ZellAbController::JsonProvider() const {
    std::lock_guard lock(mutex_);
    if (!_jsonProvider) _jsonProvider = std::make_shared<core::LibraryJsonProvider>();
    return _jsonProvider;
}

void ZellAbController::SetJsonProvider(std::shared_ptr<core::IJsonProvider> provider) {
    std::lock_guard lock(mutex_);
    // Setting null makes the next JsonProvider call create a library provider again.
    _jsonProvider = std::move(provider);
}

void ZellAbController::OnInitialize() {
    if (!_dataUpdater) _dataUpdater = AbDataUpdaterFactory::GetImplementation();
    // The callback holds the controller weakly: the controller owns the updater, so a strong
    // pointer kept there would stop both from being freed.
    const std::weak_ptr<ZellAbController> weak = weak_from_this();
    _dataUpdater->Initialize([weak](const std::optional<std::string>& json) {
        if (auto self = weak.lock()) self->OnAbTestsUpdated(json);
    });
}

bool ZellAbController::TryGetGroup(std::string_view testName, std::optional<std::string>& group) const {
    group.reset();
    if (!IsInitialized()) throw ZellInitializationException("Application needs to wait for event AllTestsStarted");
    std::lock_guard lock(mutex_);
    for (const auto& [test, value] : _actualGroups)
        if (test == testName) {
            group = value;
            return true;
        }
    return false;
}

// A test listed with null and an unknown test both give none here; the result of TryGetGroup tells
// them apart.
std::optional<std::string> ZellAbController::GetGroup(std::string_view testName) const {
    std::optional<std::string> group;
    return TryGetGroup(testName, group) ? group : std::nullopt;
}

std::vector<std::string> ZellAbController::ActualGroups() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> groups;
    for (const auto& [test, group] : _actualGroups)
        if (group && !group->empty()) groups.push_back(*group);
    return groups;
}

ZellAbGroups ZellAbController::TestsAndGroups() const {
    std::lock_guard lock(mutex_);
    return _actualGroups;
}

bool ZellAbController::ReadGroups(const std::optional<std::string>& json, ZellAbGroups& groups) const {
    groups.clear();
    if (!json || json->size() > MaxGroupsText) return false;
    // JsonProvider takes the mutex, which is not recursive, so this must run without the lock.
    const auto parsed = JsonProvider()->FromJson(*json);
    if (!parsed || !parsed->is_object()) return false;
    for (const auto& [test, group] : parsed->items()) {
        if (group.is_null()) groups.emplace_back(test, std::nullopt);
        else if (group.is_string()) groups.emplace_back(test, group.get<std::string>());
        else return false;
    }
    return true;
}

void ZellAbController::OnAbTestsUpdated(const std::optional<std::string>& json) {
    ZellAbGroups received;
    if (!ReadGroups(json, received)) {
        // The text names what could not be read; it is untrusted, so it is cleaned and cut.
        std::optional<std::string> message;
        if (json) message = base::TruncateUtf16(QuorvantaAnalytics::RemoveInvalidJsonFieldSymbols(*json), 128);
        QuorvantaAnalytics::WrappersException(LogTag, HandledExceptionReason::parse_error, "abTestsJson", message);
        // After initialization a bad list leaves the known groups as they are. Before it, an empty
        // list is used instead, so that code waiting for the first list still goes on.
        if (IsInitialized()) return;
        received.clear();
    }
    bool changed = false;
    // Tests missing from a later list keep their group. After {"a":"x","b":null}, the list
    // {"a":"y"} raises GroupUpdated for "a" only, and "b" stays known without a group.
    for (const auto& [test, group] : received) {
        bool raise = false;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(_actualGroups.begin(), _actualGroups.end(),
                                   [&](const auto& entry) { return entry.first == test; });
            if (it == _actualGroups.end()) {
                _actualGroups.emplace_back(test, group);
                raise = true;
            } else if (it->second != group) {
                it->second = group;
                raise = true;
            }
        }
        // Raised outside the lock, since a handler that reads the groups would otherwise deadlock.
        // An absent group arrives as an empty string.
        if (raise) {
            changed = true;
            GroupUpdated.Raise(test, group.value_or(""));
        }
    }
    if (!IsInitialized()) {
        // Comes before the event so that its handlers can call GetGroup without the exception. The
        // first list raises the event even when it is empty.
        SetInitialized();
        ActualGroupsUpdated.Raise(ActualGroups());
    } else if (changed) {
        ActualGroupsUpdated.Raise(ActualGroups());
    }
}

}  // namespace wrappers
