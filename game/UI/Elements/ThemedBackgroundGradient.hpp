#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// The game's background: a vertical blend of the theme's two background colours on `image`,
// redrawn when the theme changes.
class ThemedBackgroundGradient : public engine::Component {
public:
    engine::Ref<engine::Image> image;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    base::ScopedConnection connection_;
};

}  // namespace game
