#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.hpp"

namespace engine {

class Texture;

// How a shader draws. Our shaders are a small fixed set of drawing rules, looked up by name.
enum class ShaderKind {
    Default,              // the texture times the vertex colour, blended over what is there
    MultiplyThenOverlay,  // "_Color1" multiplies, "_Color2" overlays, "_Color3" adds (UI images)
    Additive,             // the texture times the vertex colour, added to what is there (particles)
};

class Shader {
public:
    static constexpr std::string_view kMultiplyThenOverlay = "UI/DefaultMultiplyThenOverlay";
    static constexpr std::string_view kParticlesAdditive = "Mobile/Particles/Additive";
    static constexpr std::string_view kDefault = "UI/Default";
    // The colour properties the multiply-then-overlay rule reads.
    static constexpr std::string_view kColor1 = "_Color1";
    static constexpr std::string_view kColor2 = "_Color2";
    static constexpr std::string_view kColor3 = "_Color3";

    Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}

    // Our shaders by name ("UI/Default", "UI/DefaultMultiplyThenOverlay",
    // "Mobile/Particles/Additive", and any registered); null for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds (or replaces) a shader under a name; the built-in ones come back after ClearRegistry.
    static std::shared_ptr<Shader> Register(std::string name, ShaderKind kind);
    static void ClearRegistry();

    const std::string& name() const noexcept { return name_; }
    ShaderKind kind() const noexcept { return kind_; }

private:
    std::string name_;
    ShaderKind kind_;
};

// The multiply-then-overlay rule on one colour (alpha kept):
//   m = base.rgb * lerp(1, c1.rgb, c1.a)
//   out.rgb = lerp(m, overlay(m, c2.rgb), c2.a) + c3.rgb * c3.a
// so c1 = c3 = (0,0,0,0) and c2 = (0.5,0.5,0.5,0) leave the colour as it is.
Color MultiplyThenOverlay(Color base, Color c1, Color c2, Color c3);

// What each 8-bit channel value becomes under the rule: the rule is per channel, so a frame
// composites an image with three table lookups a pixel.
struct MultiplyThenOverlayTable {
    std::array<std::array<std::uint8_t, 256>, 3> channel;
    MultiplyThenOverlayTable(Color c1, Color c2, Color c3);
    // Writes `source` through the table into `target` (same size; RGBA32 rows).
    void Apply(const Texture& source, Texture& target) const;
};

}  // namespace engine
