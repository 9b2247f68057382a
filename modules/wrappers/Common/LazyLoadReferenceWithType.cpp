#include "modules/wrappers/Common/LazyLoadReferenceWithType.hpp"

#include <map>
#include <mutex>

#include "base/Exceptions.hpp"

namespace wrappers {
namespace {

struct Entry {
    base::TypeKey type;
    LazyLoadReferenceWithType::Loader loader;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> types;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::optional<Entry> FindType(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.types.find(name);
    if (it == registry.types.end()) return std::nullopt;
    return it->second;
}

std::string TextOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? std::string() : it->get<std::string>();
}

}  // namespace

void LazyLoadReferenceWithType::RegisterType(std::string typeName, const base::TypeKey& type, Loader loader) {
    if (typeName.empty()) throw base::ArgumentException("A type needs a name.", "typeName");
    if (!type || !loader) throw base::ArgumentNullException(!type ? "type" : "loader");
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.types.insert_or_assign(std::move(typeName), Entry{type, std::move(loader)});
}

void LazyLoadReferenceWithType::ClearTypes() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.types.clear();
}

base::TypeKey LazyLoadReferenceWithType::GetObjectType() {
    if (!_type) {
        const auto entry = FindType(_typeStr);
        _type = entry ? entry->type : base::TypeKey();
    }
    return *_type;
}

void LazyLoadReferenceWithType::Load() {
    if (loaded_) return;
    loaded_ = true;
    if (!isSet()) return;
    const auto entry = FindType(_typeStr);
    if (!entry) return;
    base::ObjectPtr loaded = entry->loader(_object);
    // A loader that answers with something else than its type counts as nothing found.
    if (loaded && entry->type.IsInstance(loaded)) asset_ = std::move(loaded);
}

base::ObjectPtr LazyLoadReferenceWithType::asset() {
    Load();
    return asset_;
}

bool LazyLoadReferenceWithType::isBroken() {
    if (!isSet()) return false;
    Load();
    return asset_ == nullptr;
}

void to_json(nlohmann::json& json, const LazyLoadReferenceWithType& value) {
    json = nlohmann::json{{"_typeStr", value._typeStr}, {"_name", value._name}, {"_object", value._object}};
}

void from_json(const nlohmann::json& json, LazyLoadReferenceWithType& value) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a reference must be an object", &json);
    value = LazyLoadReferenceWithType(TextOf(json, "_typeStr"), TextOf(json, "_name"), TextOf(json, "_object"));
}

}  // namespace wrappers
