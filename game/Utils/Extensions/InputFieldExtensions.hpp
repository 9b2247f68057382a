#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/ui/InputField.hpp"

namespace game {

// A text input's text set from a number, without telling its listeners.
struct InputFieldExtensions {
    static void SetTextWithoutNotify(engine::InputField& inputField, std::int32_t value) {
        inputField.SetTextWithoutNotify(std::to_string(value));
    }
    // The shortest text that reads back as the same float, whatever the process's locale.
    static void SetTextWithoutNotify(engine::InputField& inputField, float value) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        inputField.SetTextWithoutNotify(std::string(buffer, written.ptr));
    }
};

}  // namespace game
