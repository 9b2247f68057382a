#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Object.hpp"
#include "base/Result.hpp"

namespace core {

// A JSON writer and reader behind one interface. A type takes part through nlohmann's
// `to_json` / `from_json` for it; providers differ only in how they turn JSON values into text
// and back. Reading never raises: text that is not JSON, or JSON that does not fit the
// requested type, gives a failed result.
class IJsonProvider : public virtual base::Object {
public:
    // Compact JSON text of `obj` (no indentation).
    template <class T>
    std::string ToJson(const T& obj) const {
        return WriteJson(nlohmann::json(obj));
    }

    // `json` read into a new T.
    template <class T>
    [[nodiscard]] base::Result<T> FromJson(std::string_view json) const {
        auto value = ParseJson(json);
        if (!value) return std::unexpected(std::move(value.error()));
        return base::Try([&] { return value->template get<T>(); });
    }

    // `json` read without a target type.
    [[nodiscard]] base::Result<nlohmann::json> FromJson(std::string_view json) const { return ParseJson(json); }

protected:
    virtual std::string WriteJson(const nlohmann::json& value) const = 0;
    [[nodiscard]] virtual base::Result<nlohmann::json> ParseJson(std::string_view json) const = 0;
};

}  // namespace core
