#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.hpp"

namespace engine {

// A named look shared by drawables, with named colour properties. Drawing multiplies a graphic's
// colour by the "Tint" property when the material has one; other properties are read by the code
// that owns the material (gradients, overlays).
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    // Materials registered under a name, found again by that name (none: null).
    static std::shared_ptr<Material> Find(std::string_view name);
    static std::shared_ptr<Material> Register(std::string name);
    static void ClearRegistry();

    const std::string& name() const noexcept { return name_; }
    bool HasProperty(std::string_view property) const { return colors_.contains(std::string(property)); }
    // Unknown properties read as white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color color) { colors_[std::string(property)] = color; }

    static constexpr std::string_view kTint = "Tint";

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
