/*
 * Saves onboarding and tutorial progress in a container of its own. A default record stands for a
 * player who has done nothing yet.
 */
#pragma once

#include <cstdint>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// How far the player got through onboarding and the tutorials.
struct TutorialProgressData {
    bool WasOnboardingCompleted = false;
    std::uint8_t TutorialMovesAmount = 0;
    // The three flags are stored independently; setting this one implies nothing about onboarding
    // or the hint tutorial.
    bool WasTutorialCompleted = false;
    bool WasHintTutorialCompleted = false;

    friend bool operator==(const TutorialProgressData&, const TutorialProgressData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::TutorialProgressData};
    // Fields are numbered in declaration order, with the move count as 2 between the flags.
    static constexpr auto SerializerSchema() {
        using T = TutorialProgressData;
        return serializer::Class(
            "TutorialProgressData", Constants::SerializerClass::TutorialProgressData,
            serializer::Field<1>(&T::WasOnboardingCompleted), serializer::Field<2>(&T::TutorialMovesAmount),
            serializer::Field<3>(&T::WasTutorialCompleted), serializer::Field<4>(&T::WasHintTutorialCompleted));
    }
};

}  // namespace game
