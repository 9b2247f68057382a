/*
 * Reads and writes a map event's balance and checks that its parts fit together. The checks
 * collect problems as tokens ending in a comma, and DropLast cuts the final one. IsValid joins the
 * results of the rewards check and the awards check. TryDeserialize runs neither, so a decoded
 * balance still has to go through IsValid.
 */
#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"

namespace events_map {

namespace {

void DropLast(std::string& text) {
    if (!text.empty() && text.back() == ',') text.pop_back();
}

std::string At(std::size_t index) { return "stage[" + std::to_string(index) + "]"; }

}  // namespace

MapSimpleBalanceSerializer::Result MapSimpleBalanceSerializer::TryDeserialize(serializer::ConstBytes bytes) {
    Result result;
    result.Success = serializer::GeneratedContainerV2<MapSimpleEventBalanceData>::DeserializeContainerSafe(
        bytes, result.Balance, result.Exception);
    // Success therefore implies that Balance holds a value.
    if (!result.Balance) result.Success = false;
    return result;
}

std::vector<std::uint8_t> MapSimpleBalanceSerializer::Serialize(const MapSimpleEventBalanceData& balance) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    (void)serializer::GeneratedContainerV2<MapSimpleEventBalanceData>::SerializeContainerSafe(balance, bytes, error);
    return bytes;
}

bool MapSimpleEventRewardExt::IsValid(const std::optional<std::vector<MapSimpleEventBalanceReward>>& rewards,
                                      std::string& error) {
    error.clear();
    if (!rewards || rewards->empty()) return true;
    // Amounts 5, 0, 0 give "reward-1-amount-is-zero,reward-2-amount-is-zero".
    for (std::size_t i = 0; i < rewards->size(); ++i)
        if ((*rewards)[i].Amount == 0) error += "reward-" + std::to_string(i) + "-amount-is-zero,";
    DropLast(error);
    return error.empty();
}

bool MapSimpleEventBalanceDataExt::IsAwardsValid(const MapSimpleEventBalanceData& balance, std::string& error) {
    error.clear();
    // The comma operator sets the text and then returns false. These two exits also protect back()
    // and stages[0] below from empty lists.
    if (!balance.Awards || balance.Awards->empty()) return error = "awards-list-is-null-or-empty", false;
    if (!balance.Stages || balance.Stages->empty()) return error = "stages-list-is-null-or-empty", false;
    const auto& awards = *balance.Awards;
    const auto& stages = *balance.Stages;
    for (std::size_t i = 0; i < awards.size(); ++i)
        if (awards[i].Level == 0) error += "award[" + std::to_string(i) + "]-level-is-zero,";
    // A null list is passed over here, as the branches below report it.
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i].Levels && stages[i].Levels->empty()) error += At(i) + "-is-empty,";
    // A single stage may have any number of awards, and only the last is compared with the level
    // count: 10 levels accept awards at 3, 7 and 10.
    if (stages.size() == 1) {
        if (!stages[0].Levels) error += At(0) + "-list-is-null,";
        else if (stages[0].Levels->size() != awards.back().Level) error += "last-level-not-have-award,";
    } else if (awards.size() != stages.size()) {
        error += "wrong-awards-count,";
    } else {
        // With several stages, award i must sit at the end of stage i: stages of 5, 5 and 10
        // levels need awards at 5, 10 and 20.
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (!stages[i].Levels) {
                error += At(i) + "-list-is-null,";
                // Later totals build on this stage, so going on would only add follow-up errors.
                break;
            }
            total += stages[i].Levels->size();
            if (total != awards[i].Level) {
                error += "award[" + std::to_string(i) + "]-wrong-position,";
                break;
            }
        }
    }
    DropLast(error);
    return error.empty();
}

bool MapSimpleEventBalanceDataExt::IsValid(const MapSimpleEventBalanceData* balance, std::string& error) {
    error.clear();
    if (balance == nullptr) return error = "balance-is-null", false;
    std::string rewards;
    std::string awards;
    // Both checks run before either result is used, so the text can name reward and award problems
    // together.
    const bool rewardsValid = MapSimpleEventRewardExt::IsValid(balance->Rewards, rewards);
    const bool awardsValid = IsAwardsValid(*balance, awards);
    if (!rewardsValid) error += rewards + ",";
    if (!awardsValid) error += awards + ",";
    DropLast(error);
    return rewardsValid && awardsValid;
}

// Null lists count as zero levels, so this also works on a balance that has not been validated.
std::uint32_t MapSimpleEventBalanceDataExt::LevelsTotal(const MapSimpleEventBalanceData& balance) {
    std::uint32_t total = 0;
    if (balance.Stages)
        for (const auto& stage : *balance.Stages)
            if (stage.Levels) total += static_cast<std::uint32_t>(stage.Levels->size());
    return total;
}

}  // namespace events_map
