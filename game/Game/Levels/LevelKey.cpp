/*
 * Converts difficulties to names and back through one table, and builds the readable text of a
 * level key.
 */
#include "game/Game/Levels/LevelKey.hpp"

#include <array>

namespace game {

namespace {
// The position is the enum value, so a new member needs its name at the matching index.
constexpr std::array<std::string_view, 7> Names{"Undefined", "Easy", "Medium", "Hard", "Expert", "Evil", "Extreme"};
}  // namespace

std::string_view ToString(LevelDifficulty difficulty) noexcept {
    const auto index = static_cast<std::size_t>(difficulty);
    // Saved bytes are cast to the enum unchecked, so a value such as 9 can arrive here.
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

std::optional<LevelDifficulty> ParseLevelDifficulty(std::string_view name) noexcept {
    // The match is exact: "easy" yields nullopt.
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<LevelDifficulty>(i);
    return std::nullopt;
}

std::string LevelKey::ToString() const {
    // A key with equal sides prints once, as in "Level [12 Easy]".
    if (!DoesStorageDifferFromCatalog())
        return "Level [" + std::to_string(IdInStorage) + " " + std::string(game::ToString(StorageDifficulty)) + "]";
    return "Level [Catalog: " + std::to_string(IdInCatalog) + " " + std::string(game::ToString(CatalogDifficulty)) +
           ", Storage: " + std::to_string(IdInStorage) + " " + std::string(game::ToString(StorageDifficulty)) + "]";
}

}  // namespace game
