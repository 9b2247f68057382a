/*
 * Reads a postcard balance, checks it and picks the one to play for a player's segment. Choose
 * loads the segment's file, runs it through TryDeserialize and IsValid, and falls back to the
 * default file when that fails. The checks return a flag with a short error text, and Choose
 * gathers the reason for each failed attempt.
 */
#include "modules/events_postcard/Balance/PostcardBalance.hpp"

namespace events_postcard {

namespace {

// Removes the trailing comma of a joined error list; empty text is left alone.
void DropLast(std::string& text) {
    if (!text.empty()) text.pop_back();
}

}  // namespace

PostcardBalanceSerializer::Result PostcardBalanceSerializer::TryDeserialize(serializer::ConstBytes bytes) {
    Result result;
    result.Success = serializer::GeneratedContainerV2<PostcardEventBalanceData>::DeserializeContainerSafe(
        bytes, result.Balance, result.Exception);
    return result;
}

PostcardCheck PostcardEventRewardExt::IsValid(const std::optional<std::vector<PostcardEventBalanceReward>>& rewards) {
    PostcardCheck check;
    // Rewards are optional: a missing or empty list passes.
    if (!rewards || rewards->empty()) return check;
    // Goes through the whole list, so amounts 0, 5, 0 report both reward-0 and reward-2.
    for (std::size_t i = 0; i < rewards->size(); ++i)
        if ((*rewards)[i].Amount == 0) check.Error += "reward-" + std::to_string(i) + "-amount-is-zero,";
    DropLast(check.Error);
    check.Valid = check.Error.empty();
    return check;
}

PostcardCheck PostcardEventBalanceDataExt::IsStageValid(const PostcardEventBalanceStage* stage, std::size_t index) {
    const std::string at = "stage[" + std::to_string(index) + "]";
    if (stage == nullptr) return {false, at + "-is-null"};
    if (!stage->Levels) return {false, at + "-list-is-null"};
    const std::size_t count = stage->Levels->size();
    // A stage's level count must be the square of a side from 3 to 15, so from 9 to 225: 16
    // passes, 12 doesn't.
    for (std::size_t n = 3; n <= 15; ++n)
        if (n * n == count) return {};
    return {false, at + "-wrong-levels-count"};
}

PostcardCheck PostcardEventBalanceDataExt::IsStagesAndAwardsValid(const PostcardEventBalanceData& balance) {
    if (!balance.Awards || balance.Awards->empty()) return {false, "awards-list-is-null-or-empty"};
    if (!balance.Stages || balance.Stages->empty()) return {false, "stages-list-is-null-or-empty"};
    if (balance.Awards->size() != balance.Stages->size()) return {false, "wrong-awards-count"};
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < balance.Stages->size(); ++i) {
        const PostcardEventBalanceStage& stage = (*balance.Stages)[i];
        PostcardCheck check = IsStageValid(&stage, i);
        if (!check.Valid) return check;
        total += stage.Levels->size();
        // Each award must sit on the last level of its stage, counted across all stages. Stages of
        // 9 and 16 levels need awards at 9 and 25. The sizes were compared above, so index `i`
        // exists in both lists.
        if ((*balance.Awards)[i].Level != total) return {false, "award[" + std::to_string(i) + "]-wrong-position"};
    }
    return {};
}

PostcardCheck PostcardEventBalanceDataExt::IsValid(const PostcardEventBalanceData* balance) {
    if (balance == nullptr) return {false, "balance-is-null"};
    std::string error;
    const PostcardCheck rewards = PostcardEventRewardExt::IsValid(balance->Rewards);
    if (!rewards.Valid) error += rewards.Error + ",";
    // Runs even when the rewards failed, so one report can name problems of both parts.
    const PostcardCheck stages = IsStagesAndAwardsValid(*balance);
    if (!stages.Valid) error += stages.Error + ",";
    DropLast(error);
    return {rewards.Valid && stages.Valid, error};
}

// Segment 0 is the default file; segment 3 reads "postcard_balance_3".
BalanceHelper::Path BalanceHelper::GetBalancePath(std::uint8_t segment) {
    if (segment == 0) return {"postcard_balance", true};
    return {"postcard_balance_" + std::to_string(segment), false};
}

// Makes at most two attempts. If both fail, Balance stays empty, Segment keeps the requested value
// and Failures holds both reasons in order.
BalanceHelper::Choice BalanceHelper::Choose(
    std::uint8_t segment, std::uint32_t expectedStages,
    const std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>& readBytes) {
    Choice choice;
    choice.Segment = segment;
    auto attempt = [&](const std::string& name) -> std::optional<PostcardEventBalanceData> {
        // An empty reader function counts as no bytes; calling it would throw.
        const auto bytes = readBytes ? readBytes(name) : std::nullopt;
        if (!bytes) {
            choice.Failures.push_back({FailureKind::NoBytes, "balance bytes are null. path: " + name});
            return std::nullopt;
        }
        auto read = PostcardBalanceSerializer::TryDeserialize(*bytes);
        if (!read.Success || !read.Balance) {
            choice.Failures.push_back(
                {FailureKind::ParseError, "cant deserialize. path: " + name +
                                              " e: " + (read.Exception ? read.Exception->message : std::string())});
            return std::nullopt;
        }
        const PostcardCheck check = PostcardEventBalanceDataExt::IsValid(&*read.Balance);
        if (!check.Valid) {
            choice.Failures.push_back({FailureKind::Invalid, "path: " + name + ". error: " + check.Error});
            return std::nullopt;
        }
        // An expected count of 0 turns this check off. Stages can be dereferenced here because
        // IsValid has already rejected a missing list.
        if (expectedStages != 0 && read.Balance->Stages->size() != expectedStages) {
            choice.Failures.push_back({FailureKind::Invalid, "path: " + name + ". error: wrong-stages-count"});
            return std::nullopt;
        }
        return read.Balance;
    };
    const Path first = GetBalancePath(segment);
    choice.Balance = attempt(first.Name);
    // When the default file was the first choice, it isn't tried a second time.
    if (choice.Balance || first.IsDefault) return choice;
    choice.Balance = attempt(GetBalancePath(0).Name);
    if (choice.Balance) {
        // Set only when the default file really loaded, so the caller learns that the balance
        // belongs to segment 0.
        choice.SegmentChanged = true;
        choice.Segment = 0;
    }
    return choice;
}

}  // namespace events_postcard
