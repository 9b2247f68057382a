#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Object.hpp"
#include "modules/network/QNetworkTypes.hpp"

namespace qgas {

enum class StatusEnum : std::int32_t { unpublished = 0, published = 1, draft = 2, testing = 3 };
std::string_view ToString(StatusEnum status) noexcept;

// Where the request header values come from. Every read is made anew.
class IRequestsHeadersProvider : public virtual base::Object {
public:
    virtual std::string QAID() = 0;
    virtual std::string QUID() = 0;
    // Megabytes; 0 or less leaves the header out.
    virtual std::int32_t RAM() = 0;
    virtual std::string Platform() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string ScreenResolution() = 0;
    virtual std::string Locale() = 0;
    virtual std::string Status() = 0;
};

// Header sets of the two service requests, kept in the order they are built.
class Headers {
public:
    Headers() = delete;
    using List = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view _RequestHeaderConnection = "connection";
    static constexpr std::string_view _RequestHeaderKeepAlive = "keep-alive";
    static constexpr std::string_view _RequestHeaderUserAgent = "user-agent";
    static constexpr std::string_view _ContentTypeKey = "Content-Type";
    static constexpr std::string_view _RequestHeaderQaid = "x-zell-qaid";
    static constexpr std::string_view _RequestHeaderQuid = "x-zell-quid";
    static constexpr std::string_view _RequestHeaderRam = "x-zell-ram";
    static constexpr std::string_view _RequestHeaderPlatform = "x-zell-platform";
    static constexpr std::string_view _RequestHeaderAppVersion = "x-zell-app-version";
    static constexpr std::string_view _RequestHeaderScreenResolution = "x-zell-screen-resolution";
    static constexpr std::string_view _RequestHeaderLocale = "x-zell-locale";
    static constexpr std::string_view _RequestHeaderStatus = "x-zell-status";
    static constexpr std::string_view _RequestHeaderConnectionValue = "keep-alive";
    static constexpr std::string_view _RequestHeaderKeepAliveValue = "timeout=600, max=1000";
    static constexpr std::string_view _ContentTypeValue = "application/octet-stream";

    // The coordinator's four headers, always all present.
    static List CreateForCoord(IRequestsHeadersProvider& provider);
    // The content request's headers; empty values are left out, and the memory header at 0 MB.
    static List CreateForResource(IRequestsHeadersProvider& provider);
    // Adds the header unless the value is absent or empty.
    static void AddHeader(List& headers, std::string_view key, const std::optional<std::string>& value);
    // The form the request queue takes.
    static network::QNetworkHeaders ToNetworkHeaders(const List& headers);
};

}  // namespace qgas
