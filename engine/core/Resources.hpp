#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Named object templates (window templates, prefabs): C++ builders that create a hierarchy and
// return its root.
class Resources {
public:
    using TemplateBuilder = std::function<GameObject*()>;

    // Registering a name again replaces its builder (phone and tablet variants pick one at start).
    static void RegisterTemplate(std::string name, TemplateBuilder builder);
    static bool HasTemplate(std::string_view name);

    // Builds the template and places its root under `parent` (or as a root of the active scene).
    // The hierarchy wakes (Awake, OnEnable) only once it is complete and placed, so an instance
    // made under an inactive parent stays asleep. A missing name is an argument error
    // ("template not found: {name}"); a builder that returns no object is an invalid operation.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

    // True while a template builder runs: what is wired then belongs to the template.
    static bool IsBuilding();

    // Assets are shared: one still referenced anywhere lives on. Caches that keep assets register
    // how they let go of those only they still hold (answering how many they let go);
    // UnloadUnusedAssets asks each in registration order and answers the total. Main thread only.
    using UnusedAssetsReleaser = std::function<std::size_t()>;
    static void AddUnusedAssetsReleaser(UnusedAssetsReleaser releaser);
    static std::size_t UnloadUnusedAssets();
};

}  // namespace engine
