/*
 * Builds the header lists for the coordinator and content requests from a provider's values, then
 * turns a list into the map the network queue takes. The coordinator's list is filled directly,
 * while the content list goes through `AddHeader`, which drops empty values.
 */
#include "modules/qgas/Network/Headers.hpp"

namespace qgas {

std::string_view ToString(StatusEnum status) noexcept {
    switch (status) {
        case StatusEnum::unpublished: return "unpublished";
        case StatusEnum::published: return "published";
        case StatusEnum::draft: return "draft";
        case StatusEnum::testing: return "testing";
    }
    // Reached only by a number cast to the enum from outside its four values; `AddHeader` would
    // drop the empty text.
    return "";
}

Headers::List Headers::CreateForCoord(IRequestsHeadersProvider& provider) {
    List headers;
    headers.emplace_back(_RequestHeaderKeepAlive, _RequestHeaderKeepAliveValue);
    headers.emplace_back(_RequestHeaderConnection, _RequestHeaderConnectionValue);
    // Both parts may be empty and the header is still sent, then as a lone "/".
    headers.emplace_back(_RequestHeaderUserAgent, provider.QAID() + "/" + provider.AppVersion());
    headers.emplace_back(_ContentTypeKey, _ContentTypeValue);
    return headers;
}

Headers::List Headers::CreateForResource(IRequestsHeadersProvider& provider) {
    List headers;
    headers.emplace_back(_RequestHeaderKeepAlive, _RequestHeaderKeepAliveValue);
    headers.emplace_back(_RequestHeaderConnection, _RequestHeaderConnectionValue);
    if (const std::int32_t ram = provider.RAM(); ram > 0) headers.emplace_back(_RequestHeaderRam, std::to_string(ram));
    // Read once and used twice, so the separate headers and the user agent carry the same values.
    const std::string qaid = provider.QAID();
    const std::string appVersion = provider.AppVersion();
    AddHeader(headers, _RequestHeaderQaid, qaid);
    AddHeader(headers, _RequestHeaderQuid, provider.QUID());
    AddHeader(headers, _RequestHeaderPlatform, provider.Platform());
    AddHeader(headers, _RequestHeaderAppVersion, appVersion);
    AddHeader(headers, _RequestHeaderScreenResolution, provider.ScreenResolution());
    AddHeader(headers, _RequestHeaderLocale, provider.Locale());
    AddHeader(headers, _RequestHeaderStatus, provider.Status());
    AddHeader(headers, _RequestHeaderUserAgent, qaid + "/" + appVersion);
    AddHeader(headers, _ContentTypeKey, std::string(_ContentTypeValue));
    return headers;
}

void Headers::AddHeader(List& headers, std::string_view key, const std::optional<std::string>& value) {
    if (!value || value->empty()) return;
    headers.emplace_back(key, *value);
}

network::QNetworkHeaders Headers::ToNetworkHeaders(const List& headers) {
    network::QNetworkHeaders result;
    // Assigning by key means a repeated header keeps its last value.
    for (const auto& [key, value] : headers) result[key] = value;
    return result;
}

}  // namespace qgas
