#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/UI/Skeletons/AwardSkeletons.hpp"

namespace awards {

// A cell's placeholders: shapes with a looping shine while the image loads (Loading), the shapes
// with a no-network icon when it failed (NoWifi), nothing once it shows (Off) or while the cell is
// unused (None). The shine sequence exists only in Loading.
class SkeletonsCellController : public engine::UIBehaviour {
public:
    engine::Ref<engine::Image> NoWifiIcon;
    std::vector<engine::Ref<AwardSkeletonAbstract>> Skeletons;

    // Applies the palette's colours.
    void Activate();
    void SetState(StubCellState state);
    StubCellState State() const noexcept { return state_; }
    // The running shine, if any.
    bool IsShining() const;

protected:
    void OnDestroy() override;

private:
    void SetColors();
    void EnableSkeletons();
    void DisableSkeletonsAnimation();
    void DisableSkeletonsFull();
    void KillSequence();
    void ShowNoWifi(bool visible);

    std::optional<engine::Sequence> sequence_;
    StubCellState state_ = StubCellState::None;
};

}  // namespace awards
