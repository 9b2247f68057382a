#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"

namespace localization {

// Flips its object's horizontal scale on every change of writing direction. It works on the
// current scale, not on a captured one; a change met while the object is inactive waits until
// the component is enabled again, and two changes that cancel out flip nothing.
class TransformArabicFixer : public engine::Component {
public:
    void OnLocalizationChanged();
    bool IsDirty() const noexcept { return isDirty_; }
    bool AlreadyReverted() const noexcept { return alreadyReverted_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { connection_.Disconnect(); }
    virtual void OnUpdateTransform();

private:
    bool isDirty_ = false;
    bool alreadyReverted_ = false;
    base::ScopedConnection connection_;
};

}  // namespace localization
