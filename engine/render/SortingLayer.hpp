#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named drawing layers of world renderers, drawn in list order. "Default" always exists; the
// game sets its own list once at start-up.
class SortingLayer {
public:
    static constexpr std::string_view kDefault = "Default";

    // Duplicates are dropped; "Default" is put first when the list leaves it out.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The drawing rank of a layer; an unknown name ranks as "Default".
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
