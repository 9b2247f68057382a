#pragma once

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace devserver {

// The tournament record and answer as a later version of the service may send them: one field
// more, which this client does not know and must step over.
struct TournamentWithExtra : tournaments::TournamentsResponseTournamentData {
    tournaments::OptionalString Extra;
    static constexpr auto SerializerSchema() {
        using M = TournamentWithExtra;
        return serializer::Class("TournamentsResponseTournamentData", 5, serializer::Field<1>(&M::Uuid),
                                 serializer::Field<2>(&M::Status), serializer::Field<3>(&M::GamesLeft),
                                 serializer::Field<4>(&M::TimeZone), serializer::Field<5>(&M::ScoreGroup),
                                 serializer::Field<6>(&M::InfoOptionalField), serializer::Field<7>(&M::Scores),
                                 serializer::Field<8>(&M::Achievements), serializer::Field<9>(&M::AchievedAvatars),
                                 serializer::Field<10>(&M::Extra));
    }
};
struct ResponseWithExtra {
    tournaments::OptionalArray<TournamentWithExtra> Tournament;
    tournaments::OptionalArray<TournamentWithExtra> Result;
    static constexpr serializer::ContainerAttribute SerializerContainer{9, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("TournamentsResponseData", 9, serializer::Field<1>(&ResponseWithExtra::Tournament),
                                 serializer::Field<2>(&ResponseWithExtra::Result));
    }
};

}  // namespace devserver
