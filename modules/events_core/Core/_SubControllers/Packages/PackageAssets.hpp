#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace engine {
class Sprite;
class Font;
}  // namespace engine

namespace events_core {

// A template shipped in a package: data only. It names a template builder registered in code
// (engine::Resources) and carries the values that are set on what the builder makes.
struct PackageTemplate {
    static constexpr std::string_view AssetType = "Template";

    std::string Name;
    std::string Builder;
    nlohmann::json Values = nlohmann::json::object();

    // None for another type, a missing or empty builder name, or a builder nobody registered.
    static std::shared_ptr<PackageTemplate> FromAsset(const qvr::SettingsAsset& asset);
};

// How a package asset of type T is found in an archive: sprites, fonts and raw settings assets
// by the archive's own loaders; any type with `AssetType` and `FromAsset(const SettingsAsset&)`
// from the settings assets of that type. A type whose assets refer to other entries of the same
// archive (pictures, templates, other assets) offers `FromArchive(archive, asset)` instead.
template <class T>
struct PackageAssetLoader {
    static std::shared_ptr<T> First(qvr::QvrAssetArchive& archive) {
        for (const auto& asset : archive.LoadAllSettings(T::AssetType))
            if (auto value = Make(archive, *asset)) return value;
        return nullptr;
    }
    static std::shared_ptr<T> Named(qvr::QvrAssetArchive& archive, std::string_view name) {
        auto asset = archive.LoadSettings(name);
        if (!asset || asset->type != T::AssetType) return nullptr;
        return Make(archive, *asset);
    }

private:
    static std::shared_ptr<T> Make(qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset) {
        if constexpr (requires {
                          { T::FromArchive(archive, asset) } -> std::convertible_to<std::shared_ptr<T>>;
                      })
            return T::FromArchive(archive, asset);
        else return T::FromAsset(asset);
    }
};

template <>
struct PackageAssetLoader<engine::Sprite> {
    static std::shared_ptr<engine::Sprite> First(qvr::QvrAssetArchive& archive) { return archive.LoadFirstSprite(); }
    static std::shared_ptr<engine::Sprite> Named(qvr::QvrAssetArchive& archive, std::string_view name) {
        return archive.LoadSprite(name);
    }
};

template <>
struct PackageAssetLoader<engine::Font> {
    static std::shared_ptr<engine::Font> First(qvr::QvrAssetArchive& archive) { return archive.LoadFirstFont(); }
    static std::shared_ptr<engine::Font> Named(qvr::QvrAssetArchive& archive, std::string_view name) {
        return archive.LoadFont(name);
    }
};

template <>
struct PackageAssetLoader<const qvr::SettingsAsset> {
    static std::shared_ptr<const qvr::SettingsAsset> First(qvr::QvrAssetArchive& archive) {
        for (const auto& name : archive.GetAllAssetNames())
            if (auto asset = archive.LoadSettings(name)) return asset;
        return nullptr;
    }
    static std::shared_ptr<const qvr::SettingsAsset> Named(qvr::QvrAssetArchive& archive, std::string_view name) {
        return archive.LoadSettings(name);
    }
};

}  // namespace events_core
