// The daily challenge's month packs the loopback back-end serves at "/cdn/dailychallenge/".
#include <string>

#include "tools/dailychallenge/DailyChallengeLevels.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace servercontent {

base::Status WriteDailyChallenge(const std::filesystem::path& root) {
    // The months a calendar started around now can show; later months are answered by the
    // content server but have no pack to download.
    for (int year = kDailyChallengeFirstYear; year <= kDailyChallengeLastYear; ++year)
        for (int month = 1; month <= 12; ++month) {
            auto pack = dailychallenge_tools::MonthPack(year, month);
            if (!pack) return base::Fail(pack.error().message);
            const std::string path =
                "cdn/dailychallenge/" + std::to_string(dailychallenge_tools::MonthPackId(year, month)) + ".qvr";
            if (auto written = WriteFile(root, path, *pack); !written) return written;
        }
    return {};
}

}  // namespace servercontent

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace servercontent {

base::Status WriteDailyChallengeShipped(const std::filesystem::path& contentRoot) {
    dailychallenge::DailyChallengeLocalContentSettings settings;
    settings.Platform = dailychallenge::DailyChallengeBackendPlatform::android;
    settings.Subfolder = "v1";
    auto& response = settings.Response.emplace();
    response.IsRepeatable = true;
    response.Content.emplace();
    response.Files.emplace();
    response.Cdn.emplace();
    using dailychallenge_tools::kShippedFirstYear, dailychallenge_tools::kShippedLastYear;
    for (int month = 1; month <= 12; ++month) {
        auto pack = dailychallenge_tools::ShippedMonthPack(month);
        if (!pack) return base::Fail(pack.error().message);
        const std::uint32_t id = dailychallenge_tools::ShippedMonthPackId(month);
        const std::string path = std::string(kDailyChallengeShippedFolder) + "/android/v1/" + std::to_string(id);
        if (auto written = WriteFile(contentRoot, path, *pack); !written) return written;
        response.Files->push_back({id, std::to_string(id), core::CrcCalculator::GetCrc(*pack), 1});
    }
    // Every month of every shipped year, in calendar order, names its calendar month's pack and the
    // cup the loopback awards service keeps for that month.
    for (int year = kShippedFirstYear; year <= kShippedLastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            response.Content->push_back(
                {dailychallenge::DateTimeExtensions::ToUnixTimestamp(core::DateTime::FromFields(year, month, 1)),
                 dailychallenge_tools::ShippedMonthPackId(month),
                 static_cast<std::uint32_t>(100000 + year * 100 + month), 1});
    return WriteFile(contentRoot, kDailyChallengeShippedSettings, settings.ToJson());
}

}  // namespace servercontent
