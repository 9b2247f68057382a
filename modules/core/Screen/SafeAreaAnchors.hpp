#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
class RectTransform;
}

namespace core {

// Stretches its UI rectangle over the full width and the safe area's vertical band, again each
// time the device turns. Needs a rect transform on its object.
class SafeAreaAnchors : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateAnchors();
    void OnOrientationChanged(engine::ScreenOrientation orientation);

    engine::Ref<engine::RectTransform> _rt;
    base::ScopedConnection orientationToken_;
};

}  // namespace core
