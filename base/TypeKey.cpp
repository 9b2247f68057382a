/*
 * Keeps one node per type for the whole process and answers `TypeKey` queries from it. Keys
 * compare by node pointer, so a type must never get a second node, and nodes are never removed
 * while the registry lives. Names are filled in under the registry lock before a node is handed
 * out and never change, so they are read without it; the description may arrive later and is
 * therefore atomic.
 */
#include "base/TypeKey.hpp"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace base {
namespace detail {

struct TypeNode {
    std::type_index index;
    std::string fullName;
    std::string shortName;
    // Set once the type has been named through TypeKey::Of; a node first made from an object's
    // dynamic type knows only its exact type until then.
    std::atomic<const TypeDescription*> description{nullptr};

    explicit TypeNode(const std::type_info& info) : index(info) {}
};

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // `__cxa_demangle` allocates with malloc, hence `std::free`. On failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// The name after the last "::" that is not inside template arguments.
std::string ShortNameOf(const std::string& full) {
    // For "core::Box<base::Item>" the first "::" sets start to 6; the second is at depth 1 and
    // ignored, giving "Box<base::Item>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<TypeNode>> nodes;
};

Registry& TheRegistry() {
    // Built on first use, so keys can be made from static initialisers in other files.
    static Registry registry;
    return registry;
}

}  // namespace

const TypeNode* RegisterType(const std::type_info& info, const TypeDescription* description) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& slot = registry.nodes[std::type_index(info)];
    if (!slot) {
        slot = std::make_unique<TypeNode>(info);
        slot->fullName = Demangle(info.name());
        slot->shortName = ShortNameOf(slot->fullName);
    }
    // The first description stays. Keys taken earlier through `OfObject` share this node, so they
    // become described as well.
    if (description && !slot->description.load()) slot->description.store(description);
    return slot.get();
}

}  // namespace detail

namespace {
const std::string kEmpty;
}

TypeKey TypeKey::OfObject(const Object& obj) { return TypeKey(detail::RegisterType(typeid(obj), nullptr)); }

const std::string& TypeKey::FullName() const noexcept { return node_ ? node_->fullName : kEmpty; }
const std::string& TypeKey::ShortName() const noexcept { return node_ ? node_->shortName : kEmpty; }

bool TypeKey::IsInstance(const Object* obj) const {
    if (!node_ || !obj) return false;
    // Without a description only the exact type matches: a key taken from an object of class B
    // rejects objects derived from B until `Of<B>()` has run.
    if (const auto* description = node_->description.load()) return description->isInstance(obj);
    return std::type_index(typeid(*obj)) == node_->index;
}

std::vector<ConstructorInfo> TypeKey::Constructors() const {
    const auto* description = node_ ? node_->description.load() : nullptr;
    // Builds the list anew on each call. That may register parameter types, which locks the
    // registry, so never call this while holding its mutex.
    return description ? description->constructors() : std::vector<ConstructorInfo>{};
}

ObjectPtr TypeKey::CreateDefault() const {
    const auto* description = node_ ? node_->description.load() : nullptr;
    // Null also when the type is not described; `IsDescribed` tells the two cases apart.
    return description ? description->createDefault() : nullptr;
}

bool TypeKey::IsDescribed() const noexcept { return node_ && node_->description.load() != nullptr; }

std::vector<TypeKey> TypeKey::Dependencies() const {
    const auto* description = node_ ? node_->description.load() : nullptr;
    return description ? description->dependencies() : std::vector<TypeKey>{};
}

}  // namespace base
