#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {

class GameObject;

// Plays named clips on its object, one at a time. A clip is a builder of a sequence over the
// object, registered in code by name; playing a clip stops the one before where it stands.
class ClipPlayer : public Component {
public:
    using ClipBuilder = std::function<Sequence(GameObject& target)>;

    // A later registration under the same name replaces the earlier one.
    static void RegisterClip(std::string name, ClipBuilder builder);
    static bool HasClip(std::string_view name);
    static void UnregisterClip(std::string_view name);

    // False, and the running clip left alone, when no clip has that name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return sequence_.IsActive() && sequence_.IsPlaying(); }
    // The clip started last while it runs; empty otherwise.
    std::string CurrentClip() const { return IsPlaying() ? current_ : std::string(); }

protected:
    void OnDestroy() override { Stop(); }

private:
    Sequence sequence_;
    std::string current_;
};

}  // namespace engine
