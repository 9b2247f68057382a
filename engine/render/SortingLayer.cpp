/*
 * Holds the one list of layer names, where a name's index is its drawing rank; SetLayers replaces
 * the list whole and the lookups search it in order.
 */
#include "engine/render/SortingLayer.hpp"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{std::string(SortingLayer::kDefault)};
    return layers;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& name : names)
        if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
    // The fallback in GetLayerValueFromName relies on this entry being present. {"A", "B", "A"}
    // becomes {"Default", "A", "B"}, so "B" ranks 2.
    if (std::find(unique.begin(), unique.end(), kDefault) == unique.end())
        unique.insert(unique.begin(), std::string(kDefault));
    Layers() = std::move(unique);
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), kDefault);
    return static_cast<int>(it - layers.begin());
}

bool SortingLayer::Exists(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

}  // namespace engine
