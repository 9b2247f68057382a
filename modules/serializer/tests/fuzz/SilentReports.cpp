// The fuzz build links the serializer without the platform services: its failure reports go
// nowhere there. Reports are covered by the ordinary tests, not by fuzzing.
#include "modules/serializer/Analytics.hpp"

namespace serializer {

void Analytics::SendGameHandledException(std::string_view, GameHandledException, const std::optional<std::string>&,
                                         std::string_view) {}

}  // namespace serializer
