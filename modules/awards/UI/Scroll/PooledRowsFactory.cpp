/*
 * Hands out list rows by kind: the provider names the kind for an index, that kind's pool yields a
 * row, and the provider fills it. Each row made carries its kind's name, by which a release finds
 * the pool again.
 */
#include "modules/awards/UI/Scroll/PooledRowsFactory.hpp"

#include "base/Exceptions.hpp"
#include "modules/awards/UI/Scroll/IScrollerDataProvider.hpp"

namespace awards {

Pooling<AScrollerRowItem>* PooledRowsFactory::PoolOf(std::string_view objectType) const {
    for (const Kind& kind : kinds_)
        if (kind.name == objectType) return kind.pool.get();
    return nullptr;
}

Pooling<AScrollerRowItem>& PooledRowsFactory::PoolFor(std::string_view objectType) {
    if (Pooling<AScrollerRowItem>* pool = PoolOf(objectType)) return *pool;
    auto pool = std::make_unique<Pooling<AScrollerRowItem>>();
    pool->Initialize(std::string(objectType), parent_.Get());
    Kind& kind = kinds_.emplace_back(Kind{std::string(objectType), std::move(pool)});
    // The name is captured by copy, since a reference into kinds_ would dangle once the vector
    // grows.
    kind.pool->OnObjectCreationCallBack.Add([name = kind.name](AScrollerRowItem* row) { row->ObjectType = name; });
    return *kind.pool;
}

AScrollerRowItem* PooledRowsFactory::GetItem(std::int32_t index) {
    if (!provider_) throw base::InvalidOperationException("the row factory has no data provider");
    Pooling<AScrollerRowItem>& pool = PoolFor(provider_->GetItemReference(index));
    AScrollerRowItem* row = pool.Collect(parent_.Get(), engine::Vector3{}, true);
    if (!row) return nullptr;
    // A reused row may still hold another index's data, so it is filled on each take.
    provider_->FillItem(*row, index);
    return row;
}

void PooledRowsFactory::ReleaseItem(AScrollerRowItem* item) {
    if (!item) return;
    if (Pooling<AScrollerRowItem>* pool = PoolOf(item->ObjectType)) pool->Release(item);
    else item->OnRelease();
}

}  // namespace awards
