/*
 * Reads the event-specific configuration from raw bytes by handing them to the serializer's
 * container reader, which fills either the record or the error.
 */
#include "modules/event_preparation/Data/EventPreparationRecords.hpp"

#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation {

// GCC 12 warns falsely about the engaged flag of the optional the reader fills.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
bool DeserializePreparationEventSpecificConfig(std::span<const std::uint8_t> bytes,
                                               std::optional<PreparationEventSpecificConfig>& config,
                                               std::optional<base::Error>& error) {
    // Version 1 here, unlike the stored records, which EventPreparationLazyDataWrapper reads and
    // writes through GeneratedContainerV2.
    return serializer::GeneratedContainerV1<PreparationEventSpecificConfig>::DeserializeContainerSafe(bytes, config,
                                                                                                      error);
}
#pragma GCC diagnostic pop

}  // namespace event_preparation
