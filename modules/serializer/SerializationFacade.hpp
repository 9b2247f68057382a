#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "base/Result.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/ISerializationFacade.hpp"

namespace serializer {

namespace detail {

// A type's name as messages show it: a record's declared name, else the type's own name
// without its namespaces.
template <class T>
std::string TypeNameOf() {
    if constexpr (Record<T>) {
        return std::string(SchemaOf<T>.Name);
    } else {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const auto cut = name.rfind("::", name.find('<'));
        return cut == std::string::npos ? name : name.substr(cut + 2);
    }
}

}  // namespace detail

// A module's facade over the containers of its root types (second generation). `Derived` names
// the facade through `static constexpr std::string_view FacadeName`.
template <class Derived, RootRecord... Roots>
class SerializationFacade : public ISerializationFacade {
public:
    static const std::vector<std::type_index>& SupportedTypes() {
        static const std::vector<std::type_index> types{std::type_index(typeid(Roots))...};
        return types;
    }
    static bool IsTypeSupportedStatic(std::type_index type) {
        for (const auto& t : SupportedTypes())
            if (t == type) return true;
        return false;
    }
    bool IsTypeSupported(std::type_index type) const { return IsTypeSupportedStatic(type); }

    // One pair per root type: the root's safe container wrappers.
    template <class T>
        requires(std::is_same_v<T, Roots> || ...)
    [[nodiscard]] bool TrySerialize(const T& container, std::vector<std::uint8_t>& data,
                                    std::optional<base::Error>& exception) const {
        return GeneratedContainerV2<T>::SerializeContainerSafe(container, data, exception);
    }
    template <class T>
        requires(std::is_same_v<T, Roots> || ...)
    [[nodiscard]] bool TrySerialize(const T* container, std::vector<std::uint8_t>& data,
                                    std::optional<base::Error>& exception) const {
        return GeneratedContainerV2<T>::SerializeContainerSafe(container, data, exception);
    }
    template <class T>
        requires(std::is_same_v<T, Roots> || ...)
    [[nodiscard]] bool TryDeserialize(ConstBytes data, std::optional<T>& container,
                                      std::optional<base::Error>& exception) const {
        return GeneratedContainerV2<T>::DeserializeContainerSafe(data, container, exception);
    }
    // The same into a record the caller keeps between reads, reusing its storage; a failed read
    // leaves the record with a new record's defaults.
    template <class T>
        requires(std::is_same_v<T, Roots> || ...)
    [[nodiscard]] bool TryDeserializeInto(ConstBytes data, T& container, std::optional<base::Error>& exception) const {
        return GeneratedContainerV2<T>::TryDeserializeInto(data, container, exception);
    }

    // Any T: false with the "not supported" error when T is not one of the roots.
    template <class T>
    [[nodiscard]] static bool TrySerializeGenericStatic(const T* container, std::vector<std::uint8_t>& data,
                                                        std::optional<base::Error>& exception) {
        if constexpr ((std::is_same_v<T, Roots> || ...)) {
            return GeneratedContainerV2<T>::SerializeContainerSafe(container, data, exception);
        } else {
            data.clear();
            exception = NotSupported<T>();
            return false;
        }
    }
    template <class T>
    [[nodiscard]] static bool TrySerializeGenericStatic(const T& container, std::vector<std::uint8_t>& data,
                                                        std::optional<base::Error>& exception) {
        return TrySerializeGenericStatic(&container, data, exception);
    }
    template <class T>
    [[nodiscard]] static bool TryDeserializeGenericStatic(ConstBytes data, std::optional<T>& container,
                                                          std::optional<base::Error>& exception) {
        if constexpr ((std::is_same_v<T, Roots> || ...)) {
            return GeneratedContainerV2<T>::DeserializeContainerSafe(data, container, exception);
        } else {
            container.reset();
            exception = NotSupported<T>();
            return false;
        }
    }
    template <class T>
    [[nodiscard]] bool TrySerializeGeneric(const T& container, std::vector<std::uint8_t>& data,
                                           std::optional<base::Error>& exception) const {
        return TrySerializeGenericStatic(&container, data, exception);
    }
    template <class T>
    [[nodiscard]] bool TrySerializeGeneric(const T* container, std::vector<std::uint8_t>& data,
                                           std::optional<base::Error>& exception) const {
        return TrySerializeGenericStatic(container, data, exception);
    }
    template <class T>
    [[nodiscard]] bool TryDeserializeGeneric(ConstBytes data, std::optional<T>& container,
                                             std::optional<base::Error>& exception) const {
        return TryDeserializeGenericStatic(data, container, exception);
    }

private:
    template <class T>
    static base::Error NotSupported() {
        try {
            throw base::Exception("Type '" + detail::TypeNameOf<T>() + "' is not supported by '" +
                                  std::string(Derived::FacadeName) + "' facade");
        } catch (...) { return base::Error::FromCurrentException(); }
    }
};

// The serializer class of a first-generation module: writing lets errors through; reading
// drops the error. A container whose descriptions lack the root class is a failed read here,
// never a success without a record.
struct V1Serializer {
    V1Serializer() = delete;

    template <RootRecord T>
    static std::vector<std::uint8_t> Serialize(const T& data) {
        return GeneratedContainerV1<T>::SerializeContainer(data);
    }
    template <RootRecord T>
    static std::vector<std::uint8_t> Serialize(const T* data) {
        return GeneratedContainerV1<T>::SerializeContainer(data);
    }
    template <RootRecord T>
    [[nodiscard]] static bool TryDeserialize(ConstBytes data, std::optional<T>& item) {
        std::optional<base::Error> ignored;
        return GeneratedContainerV1<T>::DeserializeContainerSafe(data, item, ignored) && item.has_value();
    }
};

}  // namespace serializer
