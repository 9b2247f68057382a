#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The app's scenes; the values are their build indexes and the member names their scene names.
enum class ProjectScenes : std::int32_t { Bootstrap = 0, Menu = 1, Game = 2 };

inline constexpr std::array<std::string_view, 3> ProjectScenesNames{"Bootstrap", "Menu", "Game"};

inline std::string_view ToString(ProjectScenes scene) {
    const auto index = static_cast<std::size_t>(scene);
    return index < ProjectScenesNames.size() ? ProjectScenesNames[index] : "Bootstrap";
}

// The scene of that name; a name that is none of them counts as Bootstrap.
inline ProjectScenes ProjectScenesFromName(std::string_view name) {
    for (std::size_t i = 0; i < ProjectScenesNames.size(); ++i)
        if (ProjectScenesNames[i] == name) return static_cast<ProjectScenes>(i);
    return ProjectScenes::Bootstrap;
}

}  // namespace game
