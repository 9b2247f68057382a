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
