/*
 * Keeps one process-wide map from name to shader and works out the multiply-then-overlay colour
 * rule. Find, Register and ClearRegistry all go through that map, which starts with the built-in
 * shaders. The table constructor runs the rule once per byte value, so Apply only looks bytes up.
 */
#include "engine/render/Shader.hpp"

#include <map>

#include "engine/render/Texture.hpp"

namespace engine {
namespace {
using Registry = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;

void AddBuiltIns(Registry& registry) {
    for (auto [name, kind] : {std::pair{Shader::kDefault, ShaderKind::Default},
                              std::pair{Shader::kMultiplyThenOverlay, ShaderKind::MultiplyThenOverlay},
                              std::pair{Shader::kParticlesAdditive, ShaderKind::Additive}})
        registry.emplace(std::string(name), std::make_shared<Shader>(std::string(name), kind));
}

// Built on the first call, so a lookup made during static initialisation still finds the
// built-ins.
Registry& Shaders() {
    static Registry registry = [] {
        Registry r;
        AddBuiltIns(r);
        return r;
    }();
    return registry;
}

// An overlay of 0.5 is neutral on both branches: m = 0.25 gives 0.25, m = 0.75 gives 0.75.
float Overlay(float m, float o) { return m < 0.5f ? 2 * m * o : 1 - 2 * (1 - m) * (1 - o); }
// Not clamped: base 1 with c1a = c2a = 0, c3 = 0.5 and c3a = 1 gives 1.5.
float Channel(float base, float c1, float c1a, float c2, float c2a, float c3, float c3a) {
    const float m = base * (1 + (c1 - 1) * c1a);
    return m + (Overlay(m, c2) - m) * c2a + c3 * c3a;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(std::string name, ShaderKind kind) {
    auto shader = std::make_shared<Shader>(name, kind);
    // Replacing an entry leaves pointers handed out earlier on the old shader.
    Shaders()[std::move(name)] = shader;
    return shader;
}

void Shader::ClearRegistry() {
    // The built-ins are made anew, so pointers found before no longer equal what Find returns.
    Shaders().clear();
    AddBuiltIns(Shaders());
}

Color MultiplyThenOverlay(Color base, Color c1, Color c2, Color c3) {
    return {Channel(base.r, c1.r, c1.a, c2.r, c2.a, c3.r, c3.a), Channel(base.g, c1.g, c1.a, c2.g, c2.a, c3.g, c3.a),
            Channel(base.b, c1.b, c1.a, c2.b, c2.a, c3.b, c3.a), base.a};
}

MultiplyThenOverlayTable::MultiplyThenOverlayTable(Color c1, Color c2, Color c3) {
    for (int v = 0; v < 256; ++v) {
        // A grey input fills all three tables in one pass, since no output channel depends on
        // another input channel.
        const float base = static_cast<float>(v) / 255.0f;
        const Color out = MultiplyThenOverlay({base, base, base, 1}, c1, c2, c3);
        channel[0][v] = Color::Byte(out.r);
        channel[1][v] = Color::Byte(out.g);
        channel[2][v] = Color::Byte(out.b);
    }
}

void MultiplyThenOverlayTable::Apply(const Texture& source, Texture& target) const {
    // On a size mismatch the target is neither written nor marked changed.
    if (source.width() != target.width() || source.height() != target.height()) return;
    const int w = source.width();
    for (int y = 0; y < source.height(); ++y) {
        // RGBA32 keeps the channels in memory order r, g, b, a.
        const auto* in = reinterpret_cast<const std::uint8_t*>(source.Row(y));
        auto* out = reinterpret_cast<std::uint8_t*>(target.Row(y));
        for (int x = 0; x < w; ++x, in += 4, out += 4) {
            out[0] = channel[0][in[0]];
            out[1] = channel[1][in[1]];
            out[2] = channel[2][in[2]];
            out[3] = in[3];
        }
    }
    target.MarkChanged();
}

}  // namespace engine
