#pragma once

namespace engine {
class GameObject;
}

namespace uielements {

class RoundedProgressBar;

// The authored ring bar: a themed track, a radially filled ring starting at the top, round caps
// and a centred percentage, 240 units square until `UpdateSize` takes the layout's width.
struct RoundedProgressBarTemplate {
    static constexpr const char* Name = "RoundedProgressBar";

    static RoundedProgressBar* Build(engine::GameObject* parent = nullptr);
    static void Register();
};

}  // namespace uielements
