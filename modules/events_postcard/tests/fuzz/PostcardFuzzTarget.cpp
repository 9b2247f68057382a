// Fuzz entry point: stored postcard records and balances as the disk or a package hands them.
// The first byte picks the reader. No read raises or crashes; whatever reads back writes again
// (when its nested records are present) and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "modules/events_postcard/Balance/PostcardBalance.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace {

template <class T>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    const auto read = events_postcard::PostcardTryDeserialize<T>(bytes);
    if (read.Success != read.Record.has_value()) std::abort();
    if (!read.Success) return;
    const auto written = events_postcard::PostcardTrySerialize(*read.Record);
    if (!written.Success) return;  // a stored record without a nested one is never written
    const auto again = events_postcard::PostcardTryDeserialize<T>(written.Bytes);
    if (!again.Success) std::abort();
    if (events_postcard::PostcardTrySerialize(*again.Record).Bytes != written.Bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: RoundTrip<events_postcard::PostcardCommonData>(bytes); break;
        case 1: RoundTrip<events_postcard::PostcardFinishData>(bytes); break;
        case 2: RoundTrip<events_postcard::PostcardEventData>(bytes); break;
        default: {
            const auto read = events_postcard::PostcardBalanceSerializer::TryDeserialize(bytes);
            if (read.Success != read.Balance.has_value()) std::abort();
            if (read.Balance) (void)events_postcard::PostcardEventBalanceDataExt::IsValid(&*read.Balance);
        }
    }
    return 0;
}
