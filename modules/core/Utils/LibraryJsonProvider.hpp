#pragma once

#include "modules/core/Utils/IJsonProvider.hpp"

namespace core {

// The app's JSON codec, bound once in the project context: the JSON library with its default
// settings and no indentation.
class LibraryJsonProvider final : public IJsonProvider {
protected:
    std::string WriteJson(const nlohmann::json& value) const override;
    [[nodiscard]] base::Result<nlohmann::json> ParseJson(std::string_view json) const override;
};

}  // namespace core
