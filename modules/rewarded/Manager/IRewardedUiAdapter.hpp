#pragma once

#include <functional>
#include <optional>

#include "base/Object.hpp"
#include "engine/core/Math.hpp"

namespace rewarded {

// What the manager hands to the host when it wants the offer popup open.
struct RewardedPopupVcSettings {
    std::function<void()> CloseAction;
    std::function<void()> BackAction;
    bool OverrideSorting = false;
    int SortingOrder = 0;
    bool IsTitleEnabled = true;
    std::function<void()> ClickCrossAction;
    // The rectangle a bottom popup's dimmed background leaves uncovered, or none.
    std::function<std::optional<engine::Rect>()> MaskTargetGetter;
};

// The host app's side of the offer popup; the operations are in the order the module knows them.
class IRewardedUiAdapter : public virtual base::Object {
public:
    virtual void OpenPopup(RewardedPopupVcSettings settings) = 0;
    virtual void PopupClose() = 0;
    virtual void PopupBack() = 0;
    virtual void PopupCrossClick() = 0;
    virtual std::optional<engine::Rect> GetMaskTarget() = 0;
};

}  // namespace rewarded
