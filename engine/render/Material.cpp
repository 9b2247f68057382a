/*
 * Keeps the table of materials registered by name and answers property lookups, giving a default
 * when the property is absent. Version numbers come from one counter shared by all materials.
 */
#include "engine/render/Material.hpp"

#include <atomic>

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> registry;
    return registry;
}
}  // namespace

std::uint64_t Material::NextVersion() {
    // Relaxed order is enough: the numbers only have to differ, and they order no other memory.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Material> Material::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::Register(std::string name) {
    auto material = std::make_shared<Material>(name);
    // Registering a name again replaces the entry; holders of the earlier material keep that one.
    Registry()[std::move(name)] = material;
    return material;
}

void Material::ClearRegistry() { Registry().clear(); }

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

int Material::GetInt(std::string_view property) const {
    auto it = ints_.find(property);
    return it == ints_.end() ? 0 : it->second;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

const std::shared_ptr<FloatTexture>& Material::GetTexture(std::string_view property) const {
    // A lasting null pointer, so that the returned reference stays valid when nothing is found.
    static const std::shared_ptr<FloatTexture> none;
    auto it = textures_.find(property);
    return it == textures_.end() ? none : it->second;
}

}  // namespace engine
