#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace awards {

enum class StubCellState : std::int32_t { None = -1, Off = 0, Loading = 1, NoWifi = 2 };

// One placeholder shape of a cell with its moving shine: the shine runs from `From` to `To` (its
// anchored x) over `Duration` seconds after `Delay` seconds.
class AwardSkeletonAbstract : public engine::UIBehaviour {
public:
    engine::Ref<engine::Image> ImgMove;
    engine::Ref<engine::Image> Background;
    float From = 0;
    float To = 0;
    float Duration = 1;
    float Delay = 0;

    // Enables the shine.
    virtual void Activate();
    // Disables the shine; `fully` also takes away what the shape shows.
    virtual void Deactivate(bool fully);

protected:
    void SetShine(bool enabled);
};

// The placeholder of a cell's main image: a shape with its own sprite under a mask.
class AwardSkeletonMainIcon : public AwardSkeletonAbstract {
public:
    std::shared_ptr<engine::Sprite> PlaceholderSprite;
    engine::Ref<engine::Mask> MaskComponent;
    engine::Image::Type ImageType = engine::Image::Type::Sliced;

    void Activate() override;
    void Deactivate(bool fully) override;
};

// The main-image placeholder of event cells, sized before it shows.
class AwardSkeletonMainIconEvent : public AwardSkeletonMainIcon {
public:
    engine::Vector2 Size{80, 80};

    void Activate() override;
};

// The placeholder of a cell's texts: a group of shapes under one root.
class AwardSkeletonTexts : public AwardSkeletonAbstract {
public:
    engine::Ref<engine::GameObject> Root;

    void Activate() override;
    void Deactivate(bool fully) override;
};

}  // namespace awards
