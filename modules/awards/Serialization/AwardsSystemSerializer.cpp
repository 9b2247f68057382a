/*
 * Reports a failed read, or a null record written as defaults, to analytics as a handled
 * exception; the parse flag alone picks parse_error or serialize_error, and the message is passed
 * on unchanged.
 */
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

#include <string>

#include "modules/serializer/Analytics.hpp"

namespace awards::detail {

void ReportSerializerFailure(std::string_view source, bool parse, std::string_view message) {
    serializer::Analytics::SendGameHandledException(source,
                                                    parse
                                                        ? serializer::Analytics::GameHandledException::parse_error
                                                        : serializer::Analytics::GameHandledException::serialize_error,
                                                    std::nullopt, message);
}

}  // namespace awards::detail
