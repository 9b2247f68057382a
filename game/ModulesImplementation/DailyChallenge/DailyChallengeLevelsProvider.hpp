#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ModulesImplementation/DailyChallenge/DailyChallengeModuleTypes.hpp"

namespace game {

// One daily level as a month's level list stores it.
struct DcLevel {
    std::string key;  // the day, "dd.MM.yyyy"
    std::int32_t levelId = 0;
    std::string title;
    friend bool operator==(const DcLevel&, const DcLevel&) = default;
};

// The daily levels of a month, from the month's downloaded level list.
class DailyChallengeLevelsProvider {
public:
    // A longer list is refused unread: a month holds a few dozen levels.
    static constexpr std::size_t MaxPackBytes = 1024 * 1024;

    explicit DailyChallengeLevelsProvider(std::shared_ptr<DailyChallengeController> controller)
        : controller_(std::move(controller)) {}

    // "template_dc_{MM}_{yyyy}".
    static std::string GetContentPackKey(core::DateTime date);
    // False without a list; a list that is not an array of {key, levelId, title} is reported
    // (source the pack's key, parse_error) and gives false. An empty array is a found, empty pack.
    bool TryGetLevelsPack(core::DateTime date, std::optional<std::vector<DcLevel>>& levels) const;
    // The level whose key is the day "dd.MM.yyyy"; a missing or empty pack is reported.
    bool TryGetLevel(core::DateTime date, std::optional<DcLevel>& level) const;

    // Parses a level list as TryGetLevelsPack does; the error text when it is not one.
    static std::optional<std::vector<DcLevel>> ParseLevels(const std::string& text, std::string& error);

private:
    // Weak: the controller reaches this provider through the app-state sender, so a strong hold
    // would keep both alive for good.
    std::weak_ptr<DailyChallengeController> controller_;
};

}  // namespace game
