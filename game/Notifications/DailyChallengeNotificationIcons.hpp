#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.hpp"

namespace game {

// The large icons of the daily-challenge reminders, "dcnot1" to "dcnot12": a calendar page with
// the month's number, drawn in code rather than shipped as pictures.
class DailyChallengeNotificationIcons {
public:
    DailyChallengeNotificationIcons() = delete;

    static constexpr int Size = 96;

    // The icon of a name, made once; null for any other name.
    static std::shared_ptr<engine::Sprite> Get(std::string_view name);
    // The month's page (1 to 12); null for another number.
    static std::shared_ptr<engine::Sprite> ForMonth(int month);
};

}  // namespace game
