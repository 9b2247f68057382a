#pragma once

#include <string_view>

#include "base/Object.hpp"

namespace wrappers {

// Where a crash report goes.
class IZellExceptionLogger : public virtual base::Object {
public:
    virtual void LogException(std::string_view message, std::string_view stacktrace) = 0;
};

}  // namespace wrappers
