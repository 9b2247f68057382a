#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"

namespace game {

// A small number badge, shown only while its count is above 0.
class CounterBadge : public engine::Component {
public:
    engine::Ref<engine::Label> _text;
    bool _autoDisableOnAwake = true;

    void SetCount(int count);

protected:
    void Awake() override;
};

}  // namespace game
