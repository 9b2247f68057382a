/*
 * Redirects a shipped service address to another server base, turning the service's host label
 * into the first path segment. An address that does not fit the expected shape comes back
 * unchanged.
 */
#include "modules/backend/ServerLinks/ServerAddress.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.hpp"

namespace backend {

std::string ServerAddress::Resolve(std::string_view shipped, const std::optional<std::string>& serverBase) {
    if (!serverBase || serverBase->empty()) return std::string(shipped);
    constexpr std::string_view scheme = "https://";
    if (!shipped.starts_with(scheme)) return std::string(shipped);
    const std::string_view rest = shipped.substr(scheme.size());
    // Without a slash, find gives npos and the minimum makes the host run to the end.
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    const std::string_view host = rest.substr(0, slash);
    if (!host.ends_with(kShippedDomain)) return std::string(shipped);
    const std::string_view service = host.substr(0, host.size() - kShippedDomain.size());
    // One plain label: anything else is not ours to rewrite.
    if (service.empty() || !std::all_of(service.begin(), service.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }))
        return std::string(shipped);
    // Trailing slashes go so that the join adds exactly one: base "B//", service "awards" and path
    // "v1/get" give "B/awards/v1/get".
    std::string base = *serverBase;
    while (base.ends_with("/")) base.pop_back();
    // The guard avoids substr past the end, which would throw; without a path the result ends in a
    // slash.
    const std::string_view path = slash < rest.size() ? rest.substr(slash + 1) : std::string_view();
    return base + "/" + std::string(service) + "/" + std::string(path);
}

std::string ServerAddress::Resolve(std::string_view shipped) {
    return Resolve(shipped, engine::Application::ServerUrl());
}

}  // namespace backend
