#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// What a preparation event consists of for one player segment: its levels in play order and the
// items each level hides, shows or finally hides.
namespace event_preparation {

using ItemIds = std::optional<std::vector<std::optional<std::string>>>;

enum class LevelsMode : std::uint8_t { Default = 0, AnyLevel = 1 };
enum class FinishEventMode : std::uint8_t { Default = 0, ByTime = 1 };

// An error list: every message is followed by a comma, the last one dropped. Outside data can
// hold a message's worth of fault in every one of thousands of entries: past `kMaxText`
// characters the messages are only counted, and the text ends with "and_<count>_more".
class ErrorList {
public:
    static constexpr std::size_t kMaxText = 4096;

    void Add(const std::string& message) {
        if (text_.size() >= kMaxText) {
            ++dropped_;
            return;
        }
        text_ += message;
        text_ += ',';
    }
    bool Empty() const { return text_.empty(); }
    // True and no text when nothing was added.
    bool Finish(std::optional<std::string>& error) const {
        if (text_.empty()) {
            error.reset();
            return true;
        }
        error = text_.substr(0, text_.size() - 1);
        if (dropped_ != 0) *error += ",and_" + std::to_string(dropped_) + "_more";
        return false;
    }

private:
    std::string text_;
    std::size_t dropped_ = 0;
};

struct PreparationEventSpecificConfig;

struct VipItems {
    ItemIds itemIds;
    std::optional<std::string> iconId;

    static constexpr auto SerializerSchema() {
        return serializer::Class("VipItems", 13, serializer::Field<1>(&VipItems::itemIds),
                                 serializer::Field<2>(&VipItems::iconId));
    }
};

// The item ids named by a field settings entry, the item list's and the lighting list's.
struct FieldItemIds {
    std::vector<std::string> items;
    std::vector<std::string> lighting;
    bool Contains(const std::string& id) const;
};

struct LevelBalance {
    std::optional<std::string> levelId;
    std::uint32_t difficulty = 0;
    ItemIds hideItemIds;
    ItemIds showItemIds;
    ItemIds finalHideItemIds;
    std::optional<std::string> iconId;
    std::optional<std::vector<VipItems>> showItemsVip;

    bool HasReward() const;
    const ItemIds& GetShowItemsIds() const { return showItemIds; }
    bool IsDataValid(bool canLevelIdBeNullOrEmpty, bool isLastLevel, std::optional<std::string>& error) const;
    bool IsDataValid(const FieldItemIds& fieldIds, std::optional<std::string>& error) const;

    static constexpr auto SerializerSchema() {
        using T = LevelBalance;
        return serializer::Class("LevelBalance", 12, serializer::Field<1>(&T::levelId),
                                 serializer::Field<2>(&T::difficulty), serializer::Field<3>(&T::hideItemIds),
                                 serializer::Field<4>(&T::showItemIds), serializer::Field<5>(&T::finalHideItemIds),
                                 serializer::Field<6>(&T::iconId), serializer::Field<7>(&T::showItemsVip));
    }
};

struct RewardInfo {
    std::int32_t Index = 0;
    std::int32_t LevelIndexFrom = 0;
    std::int32_t LevelIndexTo = 0;
    LevelBalance Level;
};

struct SegmentBalance {
    std::optional<std::vector<LevelBalance>> balance;
    ItemIds startItemIds;

    // Built by Prepare, kept in memory only.
    std::vector<RewardInfo> RewardsInfo;
    std::vector<std::string> StartItemIds;
    bool IsPrepared = false;

    void Prepare();
    // -1 when there is no list, the id is empty or no level has it.
    std::int32_t GetLevelIndexById(const std::optional<std::string>& levelId) const;
    // The reward group holding the level, and whether it is the last group; none without groups.
    std::pair<std::optional<RewardInfo>, bool> GetRewardInfoByLevelIndex(std::int32_t levelIndex) const;
    bool IsDataValid(bool canLevelIdBeNullOrEmpty, std::optional<std::string>& error) const;
    bool IsDataValid(const FieldItemIds& fieldIds, std::optional<std::string>& error) const;

    static constexpr serializer::ContainerAttribute SerializerContainer{11, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("SegmentBalance", 11, serializer::Field<1>(&SegmentBalance::balance),
                                 serializer::Field<2>(&SegmentBalance::startItemIds));
    }
};

struct EventBalance {
    std::optional<std::vector<SegmentBalance>> segmentsBalance;
    std::uint8_t levelsMode = 0;
    std::uint8_t finishEventMode = 0;

    event_preparation::LevelsMode LevelsMode() const { return static_cast<event_preparation::LevelsMode>(levelsMode); }
    event_preparation::FinishEventMode FinishEventMode() const {
        return static_cast<event_preparation::FinishEventMode>(finishEventMode);
    }
    // The configuration and the specific configuration are given for checks that read them;
    // none does today.
    bool IsDataValid(const events_core::MasterConfigEvent* config, const PreparationEventSpecificConfig* specificConfig,
                     std::optional<std::string>& error) const;

    static constexpr serializer::ContainerAttribute SerializerContainer{10, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("EventBalance", 10, serializer::Field<1>(&EventBalance::segmentsBalance),
                                 serializer::Field<2>(&EventBalance::levelsMode),
                                 serializer::Field<3>(&EventBalance::finishEventMode));
    }
};

}  // namespace event_preparation
