#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"

namespace qgas {

// The service's settings asset: its base address, time-out and retry delays.
class QGASServerLink {
public:
    static constexpr std::string_view ModuleNameConst = "QGAS";
    static constexpr std::string_view AssetName = "QGASServerLink";
    // The service's test base address, the asset's default.
    static constexpr std::string_view kDefaultLink = "https://qgas.quorvanta.example/api/v2/";
    static constexpr std::int32_t kDefaultTimeout = 30;

    // The defaults, as `Reset` leaves them.
    QGASServerLink();

    std::string ModuleName() const { return std::string(ModuleNameConst); }
    // The address as set, or its `--server` form when it is a shipped address.
    std::string GetLink() const;
    void SetLink(std::string link);
    // Seconds; 0 or less: no time-out.
    std::int32_t GetTimeout() const noexcept { return _timeOut; }
    void SetTimeout(std::int32_t timeout) noexcept { _timeOut = timeout; }
    // Never empty.
    const std::vector<std::int32_t>& GetRequestDelays() const noexcept { return _requestDelays; }
    // Delays 30, 60, 120, 240 and 300.
    void Reset();

    // The asset's JSON ("_link", "_timeOut", "_requestDelays"). A missing field keeps its
    // default; an empty delay list takes the default delays; a wrong type or a negative delay fails.
    [[nodiscard]] static base::Result<QGASServerLink> Parse(std::string_view text);
    // "settings/QGASServerLink.json" under the content folder.
    [[nodiscard]] static base::Result<QGASServerLink> Load(const std::filesystem::path& contentFolder);

private:
    std::int32_t _timeOut = kDefaultTimeout;
    std::vector<std::int32_t> _requestDelays;
    std::string _link;
};

}  // namespace qgas
