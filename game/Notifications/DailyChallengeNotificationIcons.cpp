/*
 * Draws calendar-page icons pixel by pixel and hands them out by month or by name. Get turns a
 * name into a month number and passes it to ForMonth, which checks the range and keeps one sprite
 * for each month it has drawn. Draw paints in layers, page and band, then rings, then digits, and
 * later layers overwrite earlier ones.
 */
#include "game/Notifications/DailyChallengeNotificationIcons.hpp"

#include <array>
#include <charconv>
#include <mutex>
#include <string>

#include "engine/render/Texture.hpp"

namespace game {

namespace {

using engine::Color;

// Digits 0-9 in a 3×5 grid, one row a line, high bit on the left.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// The point is clamped to the rectangle shrunk by the radius, and its distance to that clamped
// point decides. Along straight edges one difference is zero; only near corners do both count. For
// the page drawn below, corner pixel (4, 8) clamps to (18, 22), and 14² + 14² = 392 exceeds 196,
// so it stays clear.
bool InsideRounded(int x, int y, int left, int top, int right, int bottom, int radius) {
    const int cx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
    const int cy = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
    const int dx = x - cx, dy = y - cy;
    return x >= left && x <= right && y >= top && y <= bottom && dx * dx + dy * dy <= radius * radius;
}

std::shared_ptr<engine::Sprite> Draw(int month) {
    constexpr int n = DailyChallengeNotificationIcons::Size;
    auto texture = engine::Texture::Create(n, n, Color::Clear());
    const Color page = Color::Rgba(250, 250, 252);
    const Color band = Color::Rgba(235, 87, 66);
    const Color ink = Color::Rgba(40, 52, 84);
    const Color ring = Color::Rgba(120, 128, 150);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!InsideRounded(x, y, 4, 8, n - 5, n - 5, 14)) continue;
            texture->SetPixel(x, y, y < 30 ? band : page);
        }
    // Two binder rings over the band.
    for (int ringX : {28, n - 29})
        for (int y = 2; y < 16; ++y)
            for (int x = ringX - 3; x <= ringX + 3; ++x) texture->SetPixel(x, y, ring);
    // The month's number, centred on the page below the band.
    const std::string digits = std::to_string(month);
    constexpr int cell = 8;
    // Each digit is three cells wide with a one-cell gap between digits. For "12" that is 48 + 8 =
    // 56 pixels, so left starts at 20; for "7" it is 24, starting at 36. The top works out at 30 +
    // 21 / 2 = 40 in integer division.
    const int width = static_cast<int>(digits.size()) * 3 * cell + (static_cast<int>(digits.size()) - 1) * cell;
    int left = (n - width) / 2;
    const int top = 30 + (n - 5 - 30 - 5 * cell) / 2;
    for (char c : digits) {
        const auto& glyph = kDigits[static_cast<std::size_t>(c - '0')];
        // Column 0 tests the bit worth 4 and column 2 the bit worth 1, so a row of 5 inks the two
        // outer cells and leaves the middle one.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[static_cast<std::size_t>(row)] >> (2 - col) & 1)
                    for (int y = 0; y < cell; ++y)
                        for (int x = 0; x < cell; ++x)
                            texture->SetPixel(left + col * cell + x, top + row * cell + y, ink);
        left += 4 * cell;
    }
    return engine::Sprite::Create(texture);
}

}  // namespace

std::shared_ptr<engine::Sprite> DailyChallengeNotificationIcons::ForMonth(int month) {
    if (month < 1 || month > 12) return nullptr;
    // The lock is held through the drawing too, so two threads asking for the same month share one
    // sprite.
    static std::mutex mutex;
    static std::array<std::shared_ptr<engine::Sprite>, 12> icons;
    std::lock_guard lock(mutex);
    auto& icon = icons[static_cast<std::size_t>(month - 1)];
    if (!icon) icon = Draw(month);
    return icon;
}

std::shared_ptr<engine::Sprite> DailyChallengeNotificationIcons::Get(std::string_view name) {
    constexpr std::string_view prefix = "dcnot";
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 2) return nullptr;
    const std::string_view number = name.substr(prefix.size());
    // Without this, "dcnot01" would be a second name for the first month. A minus sign does parse,
    // but ForMonth refuses the negative number.
    if (number.front() == '0') return nullptr;
    int month = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), month);
    if (ec != std::errc() || end != number.data() + number.size()) return nullptr;
    return ForMonth(month);
}

}  // namespace game
