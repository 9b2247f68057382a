#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace ui {

class ISafeArea : public virtual base::Object {
public:
    virtual bool IsApplied() const = 0;
    virtual void Apply() = 0;
};

// Base of the fitters that keep a window's content out of notches and system bars.
class SafeAreaBase : public engine::Component, public virtual ISafeArea {
public:
    static constexpr const char* Tag = "[SafeArea]";

    base::Event<> Applied;

    bool IsApplied() const override { return isApplied_; }
    virtual void SetIsApplied(bool value) { isApplied_ = value; }
    void Apply() override = 0;
    virtual void ApplyForce() { Apply(); }
    virtual void OnRotate(ZellScreenOrientation newOrientation) = 0;

private:
    bool isApplied_ = false;
};

}  // namespace ui
