#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Color.hpp"

namespace events_core {
class CommonEventThemesController;
}

namespace events_postcard {

class SubControllerLocalization;

// What the postcard screen pieces read from the module: the events' themes and texts and the
// win delay. Taken from the running controller; a test hands its own.
struct PostcardUiServices {
    struct Overrides {
        std::function<std::optional<engine::Color>(std::uint32_t eventId, const std::string& key)> Color;
        std::function<std::optional<std::string>(std::uint32_t eventId, const std::string& key)> Text;
        std::function<bool()> IsArabic;
        float WinDelay = 0;
    };

    // The event's main theme colour of `key`, without the global or parts fallback; none when
    // the key is missing or no controller runs.
    static std::optional<engine::Color> EventColor(std::uint32_t eventId, const std::string& key);
    // The colour the themes controller writes for `key`, also when it reports the key missing
    // (the theme's default then); none only without a controller.
    static std::optional<engine::Color> EventColorWritten(std::uint32_t eventId, const std::string& key);
    // The event's translation of `key` through its key swap, unshaped, with no fallback.
    static std::optional<std::string> EventText(std::uint32_t eventId, const std::string& key);
    static bool IsArabic();
    static std::string FixArabicIfNeeded(const std::string& text);
    static float WinDelay();
    // The themes controller's change event, or none.
    static events_core::CommonEventThemesController* Themes();

    static void SetOverridesForTests(std::shared_ptr<Overrides> overrides);
};

}  // namespace events_postcard
