/*
 * Declares a component that holds a rect at a percentage of its parent's height, with an optional
 * second percentage for landscape. Its setters recalculate only when a value really changes.
 */
#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace ui {

class SafeAreaBorders;

// Places its rect at a percentage of its parent's height, above the bottom safe-area bar.
class PercentOfParentHeight : public engine::Component {
public:
    float Percent() const noexcept { return percent_; }
    void SetPercent(float value);
    float PercentOnLandscape() const noexcept { return percentOnLandscape_; }
    void SetPercentOnLandscape(float value);
    bool ChangeOnLandscape() const noexcept { return changeOnLandscape_; }
    void SetChangeOnLandscape(bool value);
    // Template setting.
    void SetSafeArea(SafeAreaBorders* safeArea) { safeArea_ = safeArea; }

    // Call this after the parent's height changes, since the component doesn't watch for that
    // itself.
    void Calculate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeToLandscape();
    void UnsubscribeFromLandscape();

    // On a scale where 100 is the full parent height; the value is not clamped.
    float percent_ = 0;
    engine::Ref<SafeAreaBorders> safeArea_;
    bool changeOnLandscape_ = false;
    float percentOnLandscape_ = 0;
    engine::Ref<IWindowsManager> windowsManager_;
    base::ScopedConnection applied_;
    // Connected only while `changeOnLandscape_` is on and a manager has been found among the
    // parents.
    base::ScopedConnection orientation_;
};

}  // namespace ui
