#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "base/Object.hpp"
#include "modules/awards/Backend/AwardsServerSettings.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Images/AwardImageTypes.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/core/Utils/QTime.hpp"

namespace localization {
class LocalizationControllerBase;
}
namespace network {
class QNetwork;
}
namespace wrappers {
class IZellAppController;
class IZellAbController;
}  // namespace wrappers

namespace awards {

class IAwardsLanguage;

constexpr ActiveOptions operator|(ActiveOptions a, ActiveOptions b) {
    return static_cast<ActiveOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ActiveOptions operator&(ActiveOptions a, ActiveOptions b) {
    return static_cast<ActiveOptions>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

enum class AwardsTabType : std::int32_t { None = 0, Challenges = 1, Events = 2 };

// The manager's text keys; a member's name is its key or the start of it.
enum class AmLocalizationKeys : std::int32_t {
    awards_tab_ = 0,
    month_full_ = 1,
    month_short_ = 2,
    awards_challenges_progress = 3,
    awards_date_mask = 4,
    um_awards_dc_completed = 5,
    um_awards_toast_network_no_title = 6,
    um_awards_toast_network_no_desc = 7,
    um_awards_toast_network_bad_title = 8,
    um_awards_toast_network_bad_desc = 9,
    tournaments_award_key = 10,
};
std::string_view NameOf(AmLocalizationKeys key);

// A member's name is the catalog's type text of that kind of award.
enum class AwardBackendType : std::int32_t { liveops = 0, tournaments = 1, dc = 2 };
std::string_view NameOf(AwardBackendType type);

// Keys of an event trophy's extra values.
struct AdditionalParamsKeys {
    static constexpr std::uint16_t CrownTypeKey = 1;
    static constexpr std::uint16_t RankKey = 2;
};

// A feature's request to add one award; it holds its own copy of the parameters.
class ClaimAwardModel {
public:
    ClaimAwardModel(std::uint32_t awardId, AwardType awardType, bool isSyncRequired, std::uint64_t receivedTime,
                    bool isWatched, const std::optional<AdditionalParamsMap>& additionalParams = std::nullopt);
    ClaimAwardModel(std::uint32_t awardId, AwardType awardType, bool isSyncRequired,
                    core::QTime::LocalTime receivedTime, bool isWatched,
                    const std::optional<AdditionalParamsMap>& additionalParams);
    ClaimAwardModel(std::uint32_t awardId, AwardType awardType, bool isSyncRequired,
                    core::QTime::LocalTime receivedTime,
                    const std::optional<AdditionalParamsMap>& additionalParams = std::nullopt);
    // Won now, by the app clock; not yet seen.
    ClaimAwardModel(std::uint32_t awardId, AwardType awardType, bool isSyncRequired,
                    const std::optional<AdditionalParamsMap>& additionalParams = std::nullopt);

    std::uint32_t AwardId() const { return awardId_; }
    awards::AwardType AwardType() const { return awardType_; }
    bool IsSyncRequired() const { return isSyncRequired_; }
    std::uint64_t ReceivedTime() const { return receivedTime_; }
    bool IsWatched() const { return isWatched_; }
    const std::optional<AdditionalParamsMap>& AdditionalParams() const { return additionalParams_; }

private:
    std::uint32_t awardId_;
    awards::AwardType awardType_;
    bool isSyncRequired_;
    std::uint64_t receivedTime_;
    bool isWatched_;
    std::optional<AdditionalParamsMap> additionalParams_;
};

// The progress of one challenge cup: completed days of the month and its number of days.
struct ChallengeAwardValueModel {
    ChallengeAwardValueModel(std::uint32_t awardId, std::int32_t currentValue, std::int32_t requiredValue)
        : AwardId(awardId), CurrentValue(currentValue), RequiredValue(requiredValue) {}
    std::uint32_t AwardId;
    std::int32_t CurrentValue;
    std::int32_t RequiredValue;
};

enum class AwardsSoundPlacements : std::int32_t { click = 0 };

class IAwardsAdapterSounds : public virtual base::Object {
public:
    virtual void SoundRequest(AwardsSoundPlacements placement) = 0;
};

// The daily-challenge calendar the screen opens on a cup's month.
class IAwardsAdapterChallenges : public virtual base::Object {
public:
    virtual bool OpenCalendar(int year, int month) = 0;
};

// The app's services the manager starts with.
struct AwardsManagerSetup {
    AwardsManagerSetup() = default;
    AwardsManagerSetup(std::shared_ptr<core::IDataProvider> dataProvider,
                       std::shared_ptr<core::IJsonProvider> jsonProvider,
                       std::shared_ptr<wrappers::IZellAppController> zellAppController,
                       std::shared_ptr<IAwardsAdapterSounds> awardsAdapterSounds,
                       std::shared_ptr<network::QNetwork> network,
                       std::shared_ptr<localization::LocalizationControllerBase> localizationController,
                       std::shared_ptr<wrappers::IZellAbController> abController,
                       std::shared_ptr<IAwardsAdapterChallenges> adapterChallenges)
        : DataProvider(std::move(dataProvider)),
          JsonProvider(std::move(jsonProvider)),
          ZellAppController(std::move(zellAppController)),
          AwardsAdapterSounds(std::move(awardsAdapterSounds)),
          AdapterChallenges(std::move(adapterChallenges)),
          Network(std::move(network)),
          LocalizationController(std::move(localizationController)),
          AbController(std::move(abController)) {}

    std::shared_ptr<core::IDataProvider> DataProvider;
    std::shared_ptr<core::IJsonProvider> JsonProvider;
    std::shared_ptr<wrappers::IZellAppController> ZellAppController;
    std::shared_ptr<IAwardsAdapterSounds> AwardsAdapterSounds;
    std::shared_ptr<IAwardsAdapterChallenges> AdapterChallenges;
    std::shared_ptr<network::QNetwork> Network;
    std::shared_ptr<localization::LocalizationControllerBase> LocalizationController;
    std::shared_ptr<wrappers::IZellAbController> AbController;
    // The catalog's language; null: the localization controller's file code.
    std::shared_ptr<IAwardsLanguage> Language;
};

// Set when the app is built.
struct AwardsManagerSettings {
    ActiveOptions Options = ActiveOptions::None;
    bool EnabledSwipes = false;
    bool ShowProgressOnZero = true;
    bool ShowNewAwardsBadges = false;
    // The two servers' addresses with the module's paths.
    AwardsServerSettings Servers = AwardsServerSettings::Default();
    awards::CrownAwardSettings CrownAwardSettings;

    ActiveOptions GetOptions() const { return Options; }

    static constexpr std::string_view AssetName = "AwardsManagerSettings.json";
    // {"Options": bits, "EnabledSwipes", "ShowProgressOnZero", "ShowNewAwardsBadges": bools,
    // "Crowns": [...]} (the crowns as `CrownAwardSettings::Parse` reads them); absent values keep
    // their defaults. The servers are not part of it.
    [[nodiscard]] static base::Result<AwardsManagerSettings> Parse(std::string_view json, std::string_view assetName);
    // The asset and the servers' asset of a settings folder.
    [[nodiscard]] static base::Result<AwardsManagerSettings> Load(const std::filesystem::path& settingsFolder);
};

}  // namespace awards
