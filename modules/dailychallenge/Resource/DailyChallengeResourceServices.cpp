#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"

namespace dailychallenge {

void DailyChallengeResourceManager::Initialize(base::Event<>& dateChanged) {
    dateConnection_ = dateChanged.Connect([this] { ++dateChecks_; });
}

}  // namespace dailychallenge
