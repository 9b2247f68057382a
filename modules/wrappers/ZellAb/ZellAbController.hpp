#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/wrappers/Common/DataUpdater.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers {

// A test's group: absent when the list named none.
using ZellAbGroups = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Reads the user's A/B groups.
class IZellAbProvider : public virtual base::Object {
public:
    // The test's group, or none when the test is not known. Before the first group list:
    // ZellInitializationException "Application needs to wait for event AllTestsStarted".
    virtual std::optional<std::string> GetGroup(std::string_view testName) const = 0;

    // For an enumeration T with a declared name table (`AbGroupNames<T>`): the test named by the
    // table's type name, its group read as a member; T's default when that fails.
    template <class T>
    T GetGroup() const;
};

// The A/B groups the native module assigned to the user: test name to group name.
class IZellAbController : public virtual IZellAbProvider, public virtual core::IQInitialize {
public:
    // Raised on the main thread, once per added or changed group.
    base::SharedEvent<const std::string&, const std::string&> GroupUpdated;
    // Raised on the main thread with the groups after the first list and after each list that
    // changed something.
    base::SharedEvent<const std::vector<std::string>&> ActualGroupsUpdated;

    // The groups' names, leaving out absent and empty ones, in the map's order.
    virtual std::vector<std::string> ActualGroups() const = 0;
    // A copy of the whole map, in its order.
    virtual ZellAbGroups TestsAndGroups() const = 0;
    // Whether the test is known, with its group; raises before the first list like GetGroup.
    [[nodiscard]] virtual bool TryGetGroup(std::string_view testName, std::optional<std::string>& group) const = 0;

    // The enumeration form: false with T's default when the test is absent or its group names no
    // member (the member's number is accepted too).
    template <class T>
    [[nodiscard]] bool TryGetGroup(T& group) const;
};

// The names of an enumeration's members, declared beside it: a specialization with
// `static constexpr std::string_view TypeName` and `static constexpr std::array<std::pair<T,
// std::string_view>, N> Members`.
template <class T>
struct AbGroupNames;

template <class T>
bool IZellAbController::TryGetGroup(T& group) const {
    group = T{};
    std::optional<std::string> text;
    if (!TryGetGroup(AbGroupNames<T>::TypeName, text) || !text) return false;
    for (const auto& [value, name] : AbGroupNames<T>::Members)
        if (name == *text) {
            group = value;
            return true;
        }
    for (const auto& [value, name] : AbGroupNames<T>::Members)
        if (std::to_string(static_cast<long long>(value)) == *text) {
            group = value;
            return true;
        }
    return false;
}

template <class T>
T IZellAbProvider::GetGroup() const {
    T group{};
    if (const auto* controller = dynamic_cast<const IZellAbController*>(this)) (void)controller->TryGetGroup(group);
    return group;
}

// The A/B controller: initialized by the first group list of the native module, after the remote
// configuration and the app controller have initialized. The map changes on the main thread
// only; readers on other threads see it under a lock.
class ZellAbController : public core::QInitializeBase,
                         public IZellAbController,
                         public std::enable_shared_from_this<ZellAbController> {
public:
    using Dependencies = base::TypeList<IConfigController, IZellAppController>;

    static constexpr std::string_view LogTag = "[ab]";
    // A group list larger than this counts as unreadable.
    static constexpr std::size_t MaxGroupsText = 1024 * 1024;

protected:
    struct Tag {
        explicit Tag() = default;
    };

public:
    // Made and bound into the wrapper context. The updater is the native module's unless given.
    static std::shared_ptr<ZellAbController> Create(std::shared_ptr<DataUpdater> updater = nullptr);
    ZellAbController(Tag, std::shared_ptr<DataUpdater> updater);

    // The codec of the group lists; a library JSON provider unless one is set first.
    std::shared_ptr<core::IJsonProvider> JsonProvider() const;
    void SetJsonProvider(std::shared_ptr<core::IJsonProvider> provider);

    std::optional<std::string> GetGroup(std::string_view testName) const override;
    std::vector<std::string> ActualGroups() const override;
    ZellAbGroups TestsAndGroups() const override;
    [[nodiscard]] bool TryGetGroup(std::string_view testName, std::optional<std::string>& group) const override;
    using IZellAbController::TryGetGroup;

    // A group list as the native module sends it (main thread).
    void OnAbTestsUpdated(const std::optional<std::string>& json);

protected:
    void OnInitialize() override;

private:
    [[nodiscard]] bool ReadGroups(const std::optional<std::string>& json, ZellAbGroups& groups) const;

    std::shared_ptr<DataUpdater> _dataUpdater;
    mutable std::mutex mutex_;
    ZellAbGroups _actualGroups;
    mutable std::shared_ptr<core::IJsonProvider> _jsonProvider;
};

}  // namespace wrappers
