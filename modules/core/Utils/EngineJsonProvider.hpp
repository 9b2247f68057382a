#pragma once

#include "modules/core/Utils/IJsonProvider.hpp"

namespace core {

// The codec of the platform wrappers' key-value store, standing for the engine's JSON utility:
// what a type writes is what its `to_json` writes; no pretty printing.
class EngineJsonProvider final : public IJsonProvider {
protected:
    std::string WriteJson(const nlohmann::json& value) const override;
    [[nodiscard]] base::Result<nlohmann::json> ParseJson(std::string_view json) const override;
};

}  // namespace core
