#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A value naming one loaded (or once loaded) scene. It stays cheap to copy and safe to keep: once
// its scene is unloaded it is no longer valid and lists no objects.
class Scene {
public:
    Scene() = default;

    // The registered name; "" for the untitled scene objects live in before the first load, and
    // "DontDestroyOnLoad" for the scene that holds the kept objects.
    const std::string& name() const;
    // The registration order of the scene (0 for the first registered); -1 for the untitled and
    // kept-objects scenes.
    int buildIndex() const;
    bool isLoaded() const;
    bool IsValid() const { return isLoaded(); }
    int handle() const noexcept { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const;

    friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.handle_ == b.handle_; }

private:
    friend struct SceneAccess;
    explicit Scene(int handle) : handle_(handle) {}
    int handle_ = 0;
};

}  // namespace engine
