#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Color.hpp"
#include "engine/render/FloatTexture.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

// A named look shared by drawables, with named colour, number and texture properties. Drawing
// multiplies a graphic's colour by the "Tint" property when the material has one; other properties
// are read by the code that owns the material or the graphic that draws with it (gradients,
// overlays).
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    Material(std::string name, std::shared_ptr<Shader> shader) : name_(std::move(name)), shader_(std::move(shader)) {}
    // A copy of `other` (name and every property) drawn with `shader` instead of its own.
    Material(const Material& other, std::shared_ptr<Shader> shader) : Material(other) {
        shader_ = std::move(shader);
        version_ = NextVersion();
    }
    Material(const Material& other)
        : name_(other.name_),
          shader_(other.shader_),
          version_(NextVersion()),
          colors_(other.colors_),
          ints_(other.ints_),
          floats_(other.floats_),
          textures_(other.textures_) {}
    Material& operator=(const Material&) = delete;

    // Materials registered under a name, found again by that name (none: null).
    static std::shared_ptr<Material> Find(std::string_view name);
    static std::shared_ptr<Material> Register(std::string name);
    static void ClearRegistry();

    const std::string& name() const noexcept { return name_; }
    // The drawing rule; null draws as the default one.
    const std::shared_ptr<Shader>& shader() const noexcept { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    ShaderKind shaderKind() const noexcept { return shader_ ? shader_->kind() : ShaderKind::Default; }
    // Changes whenever a colour property takes a new value, so what is drawn from the colours
    // (a composited image) is made again only when they change. Unique across materials.
    std::uint64_t version() const noexcept { return version_; }
    bool HasProperty(std::string_view property) const { return colors_.contains(std::string(property)); }
    // Unknown properties read as white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color color) {
        if (auto it = colors_.find(property); it != colors_.end()) {
            if (it->second == color) return;
            it->second = color;
        } else {
            colors_.emplace(std::string(property), color);
        }
        version_ = NextVersion();
    }

    // Unknown number properties read as 0, unknown textures as null.
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value) { Put(ints_, property, value); }
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
    const std::shared_ptr<FloatTexture>& GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<FloatTexture> texture) {
        Put(textures_, property, std::move(texture));
    }

    static constexpr std::string_view kTint = "Tint";

private:
    static std::uint64_t NextVersion();
    // Rewriting a known property allocates nothing: per-frame writers (fades) stay cheap.
    template <class Map, class Value>
    static void Put(Map& map, std::string_view property, Value&& value) {
        if (auto it = map.find(property); it != map.end()) it->second = std::forward<Value>(value);
        else map.emplace(std::string(property), std::forward<Value>(value));
    }

    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::uint64_t version_ = NextVersion();
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<FloatTexture>, std::less<>> textures_;
};

}  // namespace engine
