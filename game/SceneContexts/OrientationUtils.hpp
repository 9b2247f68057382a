#pragma once

namespace game {

class OrientationUtils {
public:
    // Tablets turn with the device when `autorotate` (else they keep the screen's present
    // shape); phones stay upright in portrait.
    static void CalculateOrientation(bool autorotate);
};

}  // namespace game
