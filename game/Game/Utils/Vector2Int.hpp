#pragma once

namespace game {

// A pair of integers: a grid or sector size as (columns, rows).
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

}  // namespace game
