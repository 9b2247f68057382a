#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "modules/awards/UI/Pooling/Pooling.hpp"
#include "modules/awards/UI/Scroll/AScrollerRowItem.hpp"
#include "modules/awards/UI/Scroll/IScrollerFactory.hpp"

namespace awards {

// A row factory with one pool per row template, made the first time a template is asked for.
// Each row made carries its template's name as `ObjectType`, which brings it back to its pool.
// Taking and giving back rows allocates nothing once each kind has enough rows.
class PooledRowsFactory final : public IScrollerFactory {
public:
    void InitializeFactory(IScrollerDataProvider* scrollerDataProvider) override { provider_ = scrollerDataProvider; }
    AScrollerRowItem* GetItem(std::int32_t index) override;
    void ReleaseItem(AScrollerRowItem* item) override;
    void SetParent(engine::Transform* parent) override { parent_ = parent; }

    // The pool of a row template, or null before its first row.
    Pooling<AScrollerRowItem>* PoolOf(std::string_view objectType) const;

private:
    struct Kind {
        std::string name;
        std::unique_ptr<Pooling<AScrollerRowItem>> pool;
    };
    Pooling<AScrollerRowItem>& PoolFor(std::string_view objectType);

    IScrollerDataProvider* provider_ = nullptr;
    engine::Ref<engine::Transform> parent_;
    std::vector<Kind> kinds_;
};

}  // namespace awards
