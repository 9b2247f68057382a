#pragma once

#include <string_view>

#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/serializer/SerializationFacade.hpp"

namespace dailychallenge {

// The module's facade over the serializer: its three save files and the content answer.
class DailyChallengeSerializer final
    : public serializer::SerializationFacade<DailyChallengeSerializer, DailyChallengeModuleDataModel,
                                             DailyChallengeBackendResponseModel, DailyChallengeBackendDataModel,
                                             DailyChallengeCacheManagerDataModel> {
public:
    static constexpr std::string_view FacadeName = "DailyChallengeSerializer";
};

}  // namespace dailychallenge
