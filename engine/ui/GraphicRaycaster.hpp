#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

class GameObject;
class Graphic;

// One hit of a raycast, topmost first in a result list.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    class Canvas* canvas = nullptr;
    Vector2 screenPosition;
    int index = 0;  // place in the hit list
    bool isValid() const { return gameObject != nullptr; }
};

// Lets pointer events reach the graphics of its canvas; switched off, the canvas is click-through.
class GraphicRaycaster : public UIBehaviour {
public:
    // Hits on this canvas's raycast targets under the point, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

}  // namespace engine
