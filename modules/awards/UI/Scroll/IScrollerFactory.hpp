#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace awards {

class AScrollerRowItem;
class IScrollerDataProvider;

// Makes and takes back the rows of a list, one pool per row kind.
class IScrollerFactory {
public:
    virtual ~IScrollerFactory() = default;
    virtual void InitializeFactory(IScrollerDataProvider* scrollerDataProvider) = 0;
    // An active row for `index` under the factory's parent at local position zero, already
    // filled by the provider, so its `Height` is final.
    virtual AScrollerRowItem* GetItem(std::int32_t index) = 0;
    // Back to its pool, deactivated.
    virtual void ReleaseItem(AScrollerRowItem* item) = 0;
    virtual void SetParent(engine::Transform* parent) = 0;
};

}  // namespace awards
