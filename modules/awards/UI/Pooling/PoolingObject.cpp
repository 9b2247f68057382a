/*
 * Collecting and releasing switch the in-use flag and the object's active state together;
 * SetIsUsing changes only the flag.
 */
#include "modules/awards/UI/Pooling/PoolingObject.hpp"

#include "engine/core/GameObject.hpp"

namespace awards {

void PoolingObject::OnCollect() {
    isUsing_ = true;
    gameObject()->SetActive(true);
}

void PoolingObject::OnRelease() {
    isUsing_ = false;
    gameObject()->SetActive(false);
}

}  // namespace awards
