#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "modules/backend/ServerLinks/BaseServerLink.hpp"

namespace backend {

// The settings asset of every module's server link, in the order the asset lists them. In JSON:
// {"_links": [{"type": "<link class>", ...the link's own fields}]}; a link class is read by the
// reader registered under its type name ("TournamentsServerLink": "Link", "Timeout").
class ServerSettingsAsset {
public:
    static constexpr const char* kAssetFile = "ServerSettingsAsset.json";

    ServerSettingsAsset() = default;
    explicit ServerSettingsAsset(std::vector<std::shared_ptr<BaseServerLink>> links) : _links(std::move(links)) {}

    // The first link whose ModuleName is exactly `moduleName`, or none.
    std::shared_ptr<BaseServerLink> GetLinkObject(std::string_view moduleName) const;
    std::optional<std::string> GetLink(std::string_view moduleName) const;
    // -1 when there is no such link.
    std::int32_t GetTimeout(std::string_view moduleName) const;
    std::optional<std::vector<std::int32_t>> GetRequestDelays(std::string_view moduleName) const;

    const std::vector<std::shared_ptr<BaseServerLink>>& links() const noexcept { return _links; }

    // Reads one link's JSON object (the text of that object) into its class.
    using LinkReader = std::function<base::Result<std::shared_ptr<BaseServerLink>>(const std::string& objectJson)>;
    // Another module adds its link class; registering a name again replaces its reader.
    static void RegisterLinkType(std::string typeName, LinkReader reader);

    // A clear failure, naming the asset, for text that is not a valid asset: bad JSON, a link of
    // an unknown type or with bad fields.
    [[nodiscard]] static base::Result<ServerSettingsAsset> Parse(std::string_view text, std::string_view assetName);
    // The asset in the settings folder of `contentDirectory` (the shipped content by default).
    [[nodiscard]] static base::Result<ServerSettingsAsset> Load(const std::filesystem::path& contentDirectory);
    [[nodiscard]] static base::Result<ServerSettingsAsset> Load();

private:
    std::vector<std::shared_ptr<BaseServerLink>> _links;
};

}  // namespace backend
