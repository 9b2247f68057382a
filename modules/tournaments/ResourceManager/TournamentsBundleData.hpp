#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.hpp"

namespace qvr {
class QvrAssetArchive;
}

namespace tournaments {

struct TournamentsBundleBannerData {
    std::string BannerType;
    // The banner view's window template.
    std::string BannerPath;

    // Empty when valid, else what is wrong.
    std::string Check() const;
};

struct TournamentsTutorialPage {
    std::string TitleKey;
    std::string DescriptionKey;
    // A sprite of the archive; may be empty.
    std::string Sprite;
};

// One language file of the bundle: the language code and the archive entry holding its packed
// texts.
struct TournamentsBundleLanguageFile {
    std::string Language;
    std::string Asset;
};

struct TournamentsBundleLocalization {
    std::vector<TournamentsBundleLanguageFile> Files;
    bool UseHindu = false;
};

// The "TournamentsBundleData" settings asset of a tournament's archive. Templates are named
// window builders registered in code; the archive itself holds only data.
struct TournamentsBundleData {
    static constexpr std::string_view DefaultBundleResourceName = "TournamentsBundleData";

    // Per device class ("Phone", "Tablet"): window type → template name.
    std::optional<std::map<std::string, std::map<std::string, std::string>>> UiScreenSettings;
    std::optional<std::vector<TournamentsTutorialPage>> TutorialPages;
    std::optional<std::string> AwardPageTemplate;
    std::optional<std::string> AwardPageTemplateAvatar;
    std::optional<TournamentsBundleLocalization> Localization;
    std::optional<std::vector<std::optional<TournamentsBundleBannerData>>> Banners;

    // Fails on a value of the wrong shape; absent members stay absent.
    [[nodiscard]] static base::Result<TournamentsBundleData> FromJson(const nlohmann::json& json);
    // Every template name the bundle uses.
    std::vector<std::string> TemplateNames() const;
    // With no required banner type the banners always pass.
    bool IsValid(std::string_view requiredBannerType = {}) const;
};

// A loaded bundle: its data, the packed language texts by language code, and the archive kept
// for its sprites.
struct TournamentsLoadedBundle {
    TournamentsBundleData Data;
    std::map<std::string, std::vector<std::uint8_t>> LanguageTexts;
    std::shared_ptr<qvr::QvrAssetArchive> Archive;
};

// Reads a downloaded archive under the module's rules: at most `kMaxBundleBytes`, only JSON,
// PNG and the language entries its localization names, the bundle asset present and every named
// entry of the right kind. Pure data work, safe on a worker thread; the template names are
// checked against the registered builders on the main thread.
class TournamentsBundleReader {
public:
    static constexpr std::size_t kMaxBundleBytes = std::size_t{32} << 20;

    [[nodiscard]] static base::Result<TournamentsLoadedBundle> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace tournaments
