/*
 * Declares the plain records that make up one event's content, and the static helpers that read,
 * check and choose it. The root record holds a meta block and optional lists of awards, rewards,
 * stages and avatars, and a stage in turn holds levels. Each record describes its stored fields in
 * a constexpr schema. BalanceHelper::Choose takes a segment, an expected stage count and a byte
 * reader, and answers with a Choice holding the balance, the segment and the failures met on the
 * way.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

// The designed content of one postcard event, read from its levels package.
namespace events_postcard {

struct PostcardEventBalanceMeta {
    bool IsUniversal = false;
    bool IsPreview = false;
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceMeta;
        // A schema ties a field number to a member pointer. Renaming a member leaves the schema as
        // it is, while renumbering one changes it.
        return serializer::Class("PostcardEventBalanceMeta", 2, serializer::Field<1>(&T::IsUniversal),
                                 serializer::Field<2>(&T::IsPreview));
    }
};

struct PostcardEventBalanceAward {
    std::uint32_t AwardValue = 0;
    std::uint32_t Level = 0;
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceAward;
        return serializer::Class("PostcardEventBalanceAward", 3, serializer::Field<1>(&T::AwardValue),
                                 serializer::Field<2>(&T::Level));
    }
};

struct PostcardEventBalanceReward {
    std::uint8_t RewardType = 0;
    std::uint32_t Level = 0;
    std::uint32_t Amount = 0;
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceReward;
        return serializer::Class("PostcardEventBalanceReward", 4, serializer::Field<1>(&T::RewardType),
                                 serializer::Field<2>(&T::Level), serializer::Field<3>(&T::Amount));
    }
};

struct PostcardEventBalanceLevel {
    // An absent id and an empty one are different values, so test the optional before using the
    // text.
    std::optional<std::string> LevelId;
    std::uint32_t Difficulty = 0;
    std::uint32_t Meta = 0;
    std::uint32_t BackgroundId = 0;
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceLevel;
        return serializer::Class("PostcardEventBalanceLevel", 6, serializer::Field<1>(&T::LevelId),
                                 serializer::Field<2>(&T::Difficulty), serializer::Field<3>(&T::Meta),
                                 serializer::Field<4>(&T::BackgroundId));
    }
};

struct PostcardEventBalanceStage {
    // The list can be absent or present but empty; code that counts levels has to handle both.
    std::optional<std::vector<PostcardEventBalanceLevel>> Levels;
    static constexpr auto SerializerSchema() {
        return serializer::Class("PostcardEventBalanceStage", 5,
                                 serializer::Field<1>(&PostcardEventBalanceStage::Levels));
    }
};

struct PostcardEventBalanceAvatar {
    std::uint32_t AvatarValue = 0;
    std::uint32_t Level = 0;
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceAvatar;
        return serializer::Class("PostcardEventBalanceAvatar", 7, serializer::Field<1>(&T::AvatarValue),
                                 serializer::Field<2>(&T::Level));
    }
};

struct PostcardEventBalanceData {
    PostcardEventBalanceMeta Meta;
    std::optional<std::vector<PostcardEventBalanceAward>> Awards;
    std::optional<std::vector<PostcardEventBalanceReward>> Rewards;
    std::optional<std::vector<PostcardEventBalanceStage>> Stages;
    std::optional<std::vector<PostcardEventBalanceAvatar>> Avatars;

    // Only the root record carries a container attribute here; the nested records are reached
    // through its fields.
    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        using T = PostcardEventBalanceData;
        return serializer::Class("PostcardEventBalanceData", 1, serializer::Field<1>(&T::Meta),
                                 serializer::Field<2>(&T::Awards), serializer::Field<3>(&T::Rewards),
                                 serializer::Field<4>(&T::Stages), serializer::Field<5>(&T::Avatars));
    }
};

// A check's answer: valid, or the error text.
struct PostcardCheck {
    // Starts true, so a default-constructed check counts as passed. A failing check has to clear
    // it as well as fill Error.
    bool Valid = true;
    std::string Error;
};

struct PostcardBalanceSerializer {
    static constexpr const char* SupportedTypesStatic[] = {"PostcardEventBalanceData"};
    struct Result {
        // Starts false, so a Result that nobody filled reads as a failure.
        bool Success = false;
        std::optional<PostcardEventBalanceData> Balance;
        std::optional<base::Error> Exception;
    };
    // Never throws.
    static Result TryDeserialize(serializer::ConstBytes bytes);
};

struct PostcardEventRewardExt {
    // Takes the optional itself, so an absent list can be judged here and not by the caller.
    static PostcardCheck IsValid(const std::optional<std::vector<PostcardEventBalanceReward>>& rewards);
};

struct PostcardEventBalanceDataExt {
    // Takes a pointer, unlike the stage and award check below, so the caller can pass a balance
    // that may be missing.
    static PostcardCheck IsValid(const PostcardEventBalanceData* balance);
    static PostcardCheck IsStagesAndAwardsValid(const PostcardEventBalanceData& balance);
    // The index is passed separately because a stage record holds no position of its own.
    static PostcardCheck IsStageValid(const PostcardEventBalanceStage* stage, std::size_t index);
};

struct BalanceHelper {
    struct Path {
        std::string Name;
        bool IsDefault = false;
    };
    static Path GetBalancePath(std::uint8_t segment);

    // How one balance attempt failed, for the caller's reports.
    enum class FailureKind : std::uint8_t { NoBytes, ParseError, Invalid };
    struct Failure {
        FailureKind Kind = FailureKind::Invalid;
        std::string Message;
    };
    struct Choice {
        std::optional<PostcardEventBalanceData> Balance;  // absent: the levels package is invalid
        // This flag and Segment match the last two arguments of PostcardEvent::SetBalance, which
        // writes the segment to the meta record only when the flag is true.
        bool SegmentChanged = false;
        std::uint8_t Segment = 0;
        // A fallback that succeeds can still leave the first failure here, so a non-empty list
        // does not mean that Balance is absent.
        std::vector<Failure> Failures;  // every failed attempt, in order
    };
    // Reads the segment's balance, falling back to the default one; `expectedStages` 0 expects
    // no stage count (only an Active event holds its stored count).
    static Choice Choose(std::uint8_t segment, std::uint32_t expectedStages,
                         const std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)>& readBytes);
};

}  // namespace events_postcard
