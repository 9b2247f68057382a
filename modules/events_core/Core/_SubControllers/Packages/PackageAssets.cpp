/*
 * Turns a settings asset into a PackageTemplate, or null when its type, data or builder name does
 * not fit.
 */
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"

#include "engine/core/Resources.hpp"

namespace events_core {

std::shared_ptr<PackageTemplate> PackageTemplate::FromAsset(const qvr::SettingsAsset& asset) {
    if (asset.type != AssetType || !asset.data.is_object()) return nullptr;
    const auto builder = asset.data.find("builder");
    if (builder == asset.data.end() || !builder->is_string()) return nullptr;
    auto name = builder->get<std::string>();
    // The builder must be known to the engine at this moment; a template added later does not help
    // an asset already refused.
    if (name.empty() || !engine::Resources::HasTemplate(name)) return nullptr;
    auto result = std::make_shared<PackageTemplate>();
    result->Name = asset.name;
    result->Builder = std::move(name);
    const auto values = asset.data.find("values");
    // Values are optional: when absent or not an object, the default stays and the template is
    // still returned.
    if (values != asset.data.end() && values->is_object()) result->Values = *values;
    return result;
}

}  // namespace events_core
