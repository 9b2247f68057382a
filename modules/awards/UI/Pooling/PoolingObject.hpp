#pragma once

#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/UI/Pooling/IPooling.hpp"

namespace awards {

// A pooled scene component: in use it is active, back in its pool it is deactivated.
class PoolingObject : public engine::UIBehaviour, public IPooling {
public:
    std::string_view objectName() const override { return {}; }
    bool isUsing() const override { return isUsing_; }
    void SetIsUsing(bool value) override { isUsing_ = value; }
    void OnCollect() override;
    void OnRelease() override;

private:
    bool isUsing_ = false;
};

}  // namespace awards
