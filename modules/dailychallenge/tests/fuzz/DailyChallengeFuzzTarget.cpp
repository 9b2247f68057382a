// Fuzz entry point: what the daily challenge reads from its content service, its saved
// containers, the older module's key-value records and its settings assets. The first byte picks
// the reader, the rest is its input. No reader raises or crashes; what reads writes back to what
// reads the same, and a date that reads names a real day.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeLegacyModels.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/dailychallenge/UI/DailyChallengeLayoutValues.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace dailychallenge;

// Reads the same input twice, through the plain container reader and through the serializer
// facade, and requires both to agree on whether there is a record. The plain result is the one
// returned.
template <class T>
std::optional<T> ReadRecord(Bytes input) {
    std::optional<T> plain = fuzz::ReadContainer<T>(input);
    std::optional<T> record;
    std::optional<base::Error> error;
    const bool ok = DailyChallengeSerializer::TryDeserializeGenericStatic(input, record, error);
    // A facade call that reports success without a record counts as no record, so it only agrees
    // with a plain read that failed too.
    if ((ok && record.has_value()) != plain.has_value()) fuzz::Broken();
    return plain;
}

// The answer as the service's client takes it: one entry per file and per date.
void ReadAnswer(Bytes input) {
    auto answer = ReadRecord<DailyChallengeBackendResponseModel>(input);
    if (!answer) return;
    // The dictionaries are filled from the two lists here, so the checks below only make sense
    // after this call.
    answer->PrepareDictionary();
    // Both lists are needed. An answer with files but no content must leave both dictionaries
    // empty, which the last branch checks. Membership is tested rather than size, because entries
    // that repeat an id or date share one key.
    if (answer->Files && answer->Content) {
        for (const auto& file : *answer->Files)
            if (!answer->FilesDictionary.contains(file.FileId)) fuzz::Broken();
        for (const auto& entry : *answer->Content)
            if (!answer->ContentDictionary.contains(entry.Date)) fuzz::Broken();
    } else if (!answer->FilesDictionary.empty() || !answer->ContentDictionary.empty()) {
        fuzz::Broken();
    }
}

void CheckDate(const core::DateTime& date) {
    // Some readers return a plain DateTime with no separate sign of failure, so a default value is
    // let through as no date.
    if (date == core::DateTime{}) return;
    if (date.Month() < 1 || date.Month() > 12 || date.Year() < 1 || date.Year() > 9999) fuzz::Broken();
}

// `which` picks the reader by its remainder, so any value is usable. The dispatcher passes values
// from 0 to 42.
void ReadLegacy(std::uint8_t which, std::string_view text) {
    switch (which % 5) {
        case 0: {
            const auto data = legacy::ReadCommonData(text);
            if (!data) return;
            for (const auto& [key, month] : data->Months) {
                CheckDate(month.GetDateFromKey());
                (void)month.GetDateAsArray();
                // With a Count() of 30 this asks for days 0 to 31, so it steps past the end
                // whether days count from 0 or from 1. The limit of 64 keeps a huge count from
                // slowing the run.
                for (int day = 0; day <= month.Count() + 1 && day < 64; ++day) (void)month.Get(day);
            }
            // What writes reads back to the same text.
            const std::string written = legacy::WriteCommonData(*data);
            // The second text is compared with the first written one, not with the input, which
            // may spell the same data differently.
            const auto again = legacy::ReadCommonData(written);
            if (!again || legacy::WriteCommonData(*again) != written) fuzz::Broken();
            break;
        }
        case 1: {
            const auto data = legacy::ReadCacheManagerData(text);
            if (!data) return;
            // Starting at 1 skips lists with fewer than two entries. Swapping the operands has to
            // give the exact negative: 1 one way demands -1 the other, and 0 demands 0. Only
            // neighbours are compared.
            for (std::size_t i = 1; i < data->DailyChallengeContents.size(); ++i) {
                const auto& a = data->DailyChallengeContents[i - 1].second;
                const auto& b = data->DailyChallengeContents[i].second;
                if (a.CompareTo(b) != -b.CompareTo(a)) fuzz::Broken();
            }
            break;
        }
        case 2: (void)legacy::ReadResourceManagerData(text); break;
        case 3: CheckDate(legacy::FromDateStringBackend(text)); break;
        default:
            if (const auto date = legacy::ParseDateText(text)) CheckDate(*date);
            break;
    }
}

// The parsed settings are dropped, because here it only matters that parsing returns for any text.
void ReadSettings(std::uint8_t which, std::string_view text) {
    switch (which % 3) {
        case 0: (void)DailyChallengeSettings::Parse(text); break;
        case 1: (void)DailyChallengeLocalContentSettings::Parse(text); break;
        default: (void)DailyChallengeMonthContentLayoutSettings::Parse(text); break;
    }
}

}  // namespace

// libFuzzer finds this function by its unmangled C name, so the linkage and signature have to
// stay.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    // An empty input has no selector byte, so this has to come before data[0] is read. An input of
    // one byte goes on with an empty body.
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    // The quotient gives the legacy and settings readers a second choice from the same byte. For
    // 22, 22 % 6 = 4 selects ReadLegacy and 22 / 6 = 3 its backend date case. Changing the number
    // of cases here changes what saved inputs mean, so both sixes have to move together.
    const auto more = static_cast<std::uint8_t>(data[0] / 6);
    switch (data[0] % 6) {
        case 0: ReadAnswer(input); break;
        case 1: (void)ReadRecord<DailyChallengeModuleDataModel>(input); break;
        case 2: (void)ReadRecord<DailyChallengeBackendDataModel>(input); break;
        case 3: (void)ReadRecord<DailyChallengeCacheManagerDataModel>(input); break;
        case 4: ReadLegacy(more, fuzz::AsText(input)); break;
        default: ReadSettings(more, fuzz::AsText(input)); break;
    }
    return 0;
}
