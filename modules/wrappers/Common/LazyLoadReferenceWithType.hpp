#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/TypeKey.hpp"

namespace wrappers {

// A settings asset's reference to another asset together with the name of the asset's type.
// Type names are looked up in a closed registry: only the types the app registers (each with the
// loader of its assets) can be named, so a name read from a file never reaches any other type.
class LazyLoadReferenceWithType {
public:
    // Loads the asset at a path; null when there is none there.
    using Loader = std::function<base::ObjectPtr(std::string_view path)>;

    LazyLoadReferenceWithType() = default;
    LazyLoadReferenceWithType(std::string typeStr, std::string name, std::string path)
        : _typeStr(std::move(typeStr)), _name(std::move(name)), _object(std::move(path)) {}

    // Makes `typeName` known with the loader of its assets. Registering a name again replaces it;
    // an empty name or loader is an argument error.
    static void RegisterType(std::string typeName, const base::TypeKey& type, Loader loader);
    template <class T>
    static void RegisterType(std::string typeName, Loader loader) {
        RegisterType(std::move(typeName), base::TypeKey::Of<T>(), std::move(loader));
    }
    // For tests: forgets every registered type.
    static void ClearTypes();

    // The type named by `_typeStr`, looked up once; an empty key when the name is not registered.
    base::TypeKey GetObjectType();

    // The asset, loaded by its type's loader on first access; null when the reference is not set,
    // its type is unknown or nothing is at its path.
    base::ObjectPtr asset();
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(asset());
    }

    // The reference points somewhere.
    bool isSet() const { return !_object.empty(); }
    // The reference is set but nothing of its type could be loaded from there.
    bool isBroken();
    const std::string& name() const { return _name; }
    const std::string& typeStr() const { return _typeStr; }
    const std::string& path() const { return _object; }

    // The serialized form: {"_typeStr": ..., "_name": ..., "_object": path}; missing keys read as
    // empty texts, values of another kind are a JSON type error.
    friend void to_json(nlohmann::json& json, const LazyLoadReferenceWithType& value);
    friend void from_json(const nlohmann::json& json, LazyLoadReferenceWithType& value);

private:
    void Load();

    std::string _typeStr;
    std::string _name;
    std::string _object;
    std::optional<base::TypeKey> _type;
    bool loaded_ = false;
    base::ObjectPtr asset_;
};

}  // namespace wrappers
