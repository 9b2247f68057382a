#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Shipped addresses read "https://<service>.quorvanta.example/<path>". With a server base (the
// `--server` flag) each becomes "<base>/<service>/<path>"; other addresses stay as they are.
class ServerAddress {
public:
    ServerAddress() = delete;

    static constexpr std::string_view kShippedDomain = ".quorvanta.example";

    static std::string Resolve(std::string_view shipped, const std::optional<std::string>& serverBase);
    // With the application's `--server` base.
    static std::string Resolve(std::string_view shipped);
};

}  // namespace backend
