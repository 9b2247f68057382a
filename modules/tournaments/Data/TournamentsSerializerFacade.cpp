/*
 * Sends a failed read or write to the serializer's analytics. TrySerialize passes `parse` as false
 * and TryDeserialize as true, which picks the reported reason.
 */
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"

#include "modules/serializer/Analytics.hpp"

namespace tournaments {

void TournamentsSerializerFacade::ReportFailure(std::string_view source, bool parse, std::string_view message) {
    using Reason = serializer::Analytics::GameHandledException;
    serializer::Analytics::SendGameHandledException(source, parse ? Reason::parse_error : Reason::serialize_error,
                                                    std::nullopt, message);
}

}  // namespace tournaments
