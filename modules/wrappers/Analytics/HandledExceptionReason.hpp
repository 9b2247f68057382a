#pragma once

#include <string_view>

namespace wrappers {

// Why a failure was handled; sent as the member's name.
enum class HandledExceptionReason {
    no_data = 0,
    invalid_value = 1,
    parse_error = 2,
    no_file = 3,
    read_exception = 4,
    write_exception = 5,
    download_error = 6
};

// The game's own reasons: the same members and values.
using GameHandledReason = HandledExceptionReason;

std::string_view ToString(HandledExceptionReason reason) noexcept;

}  // namespace wrappers
