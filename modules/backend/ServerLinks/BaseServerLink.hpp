#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// One back-end module's server: its address, request time-out and retry delays, found by the
// module's name. Each module derives its own link.
class BaseServerLink {
public:
    virtual ~BaseServerLink() = default;

    virtual std::string ModuleName() const = 0;
    virtual std::string GetLink() const = 0;
    // Whole seconds.
    virtual std::int32_t GetTimeout() const = 0;
    // Seconds between retries; may be absent.
    virtual std::optional<std::vector<std::int32_t>> GetRequestDelays() const = 0;
};

}  // namespace backend
