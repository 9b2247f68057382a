#pragma once

#include "modules/backend/ServerLinks/BaseServerLink.hpp"

namespace backend {

// The tournaments module's server: 5 s unless the asset says otherwise, no retry delays.
class TournamentsServerLink final : public BaseServerLink {
public:
    static constexpr const char* kModuleName = "Tournaments";
    static constexpr std::int32_t kDefaultTimeout = 5;

    TournamentsServerLink(std::string link, std::int32_t timeout = kDefaultTimeout)
        : link_(std::move(link)), timeout_(timeout) {}

    std::string ModuleName() const override { return kModuleName; }
    // The shipped address, or its `--server` form.
    std::string GetLink() const override;
    std::int32_t GetTimeout() const override { return timeout_; }
    std::optional<std::vector<std::int32_t>> GetRequestDelays() const override { return std::nullopt; }

private:
    std::string link_;
    std::int32_t timeout_;
};

}  // namespace backend
