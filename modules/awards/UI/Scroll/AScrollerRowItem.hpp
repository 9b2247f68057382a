#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/awards/UI/Pooling/PoolingObject.hpp"

namespace awards {

// The base of every row of an awards list: a pooled component with its height and the offset the
// list recorded when it last showed the row.
class AScrollerRowItem : public PoolingObject {
public:
    // The name of the pool (the row kind) the row belongs to.
    std::string ObjectType;
    // Canvas units.
    float Height = 0;
    // Read only by the list's visibility tests.
    float Position = 0;
    engine::Ref<engine::RectTransform> Rt;

    float Bottom() const noexcept { return Position + Height; }

    // The given rectangle, or the row's own when none is given.
    void SetRt(engine::RectTransform* rt);
    // Sets the rectangle's height (its width kept) and `Height`.
    void SetHeight(float height);
};

}  // namespace awards
