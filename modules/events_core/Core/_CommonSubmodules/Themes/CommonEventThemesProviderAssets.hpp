#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/events_core/Core/_SubControllers/Themes/IEventThemesProvider.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace events_core {

template <class R>
struct ThemePairOf {
    std::string Key;
    bool IsDefault = false;
    R Theme;
};

// A reference loaded the first time it is asked for.
template <class T>
class LazyThemeReference {
public:
    LazyThemeReference() = default;
    explicit LazyThemeReference(std::function<std::shared_ptr<T>()> load) : load_(std::move(load)) {}
    std::shared_ptr<T> Get() {
        if (!loaded_ && load_) {
            value_ = load_();
            loaded_ = true;
        }
        return value_;
    }
    bool IsLoaded() const { return loaded_; }

private:
    std::function<std::shared_ptr<T>()> load_;
    std::shared_ptr<T> value_;
    bool loaded_ = false;
};

struct ThemePairExt {
    // The first pair whose key equals the name exactly; false for no list or no match.
    template <class R>
    static bool TryGetValue(const std::vector<ThemePairOf<R>>* pairs, const std::string& themeName, R*& reference) {
        reference = nullptr;
        if (!pairs) return false;
        for (auto& pair : const_cast<std::vector<ThemePairOf<R>>&>(*pairs))
            if (pair.Key == themeName) {
                reference = &pair.Theme;
                return true;
            }
        return false;
    }
};

// Shared by the two provider assets: selection of a pair by theme name (else the first default)
// and lookups in the selected settings.
template <class T, class R>
class CommonEventThemesProviderAssetCore : public IEventThemesProvider {
public:
    using Pair = ThemePairOf<R>;

    std::vector<Pair>& Themes() { return _themes; }
    std::shared_ptr<T> CurrentSettings() const { return _current; }

    void SetTheme(const std::string& themeName) override {
        R* reference = nullptr;
        if (!ThemePairExt::TryGetValue(&_themes, themeName, reference)) {
            for (auto& pair : _themes)
                if (pair.IsDefault) {
                    reference = &pair.Theme;
                    break;
                }
        }
        _current = reference ? Resolve(*reference) : nullptr;
    }
    bool GetColor(const std::string& key, themes::Color& themeColor) override {
        if (_current && _current->GetColor(key, themeColor)) return true;
        themeColor = {0, 0, 0, 0};
        return false;
    }
    bool GetSprite(const std::string& key, themes::SpritePtr& themeSprite) override {
        if (_current && _current->GetSprite(key, themeSprite)) return true;
        themeSprite = nullptr;
        return false;
    }
    bool GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite, float& ppu) override {
        if (_current && _current->GetSpriteExtended(key, themeSprite, ppu)) return true;
        themeSprite = nullptr;
        ppu = 1;
        return false;
    }
    bool GetState(const std::string& key, bool& state) override {
        if (_current && _current->GetValue(key, state)) return true;
        state = false;
        return false;
    }

protected:
    virtual std::shared_ptr<T> Resolve(R& reference) = 0;

    std::vector<Pair> _themes;
    std::shared_ptr<T> _current;
};

template <class T>
class CommonEventThemesProviderSimpleAssetBase : public CommonEventThemesProviderAssetCore<T, std::shared_ptr<T>> {
protected:
    std::shared_ptr<T> Resolve(std::shared_ptr<T>& reference) override { return reference; }
};

template <class T>
class CommonEventThemesProviderLazyAssetBase : public CommonEventThemesProviderAssetCore<T, LazyThemeReference<T>> {
protected:
    std::shared_ptr<T> Resolve(LazyThemeReference<T>& reference) override { return reference.Get(); }
};

class CommonEventThemesProviderSimpleAssetStrings final
    : public CommonEventThemesProviderSimpleAssetBase<themes::ThemeStringKeysSetting> {
public:
    static constexpr std::string_view AssetType = "CommonEventThemesProviderSimpleAssetStrings";

    // The asset of an event package:
    //   {"type": "CommonEventThemesProviderSimpleAssetStrings",
    //    "Themes": [{"Key": "Light", "IsDefault": true,
    //                "Theme": {"SettingName": "...", "Colors": {"key": "#RRGGBB[AA]"},
    //                          "Sprites": {"key": {"Sprite": "<sprite in the package>", "PPUMultiplier": 1}},
    //                          "States": {"key": true}}}]}
    // Sprites are taken from the same archive. Anything malformed fails with its place named.
    static base::Result<std::shared_ptr<CommonEventThemesProviderSimpleAssetStrings>> FromArchive(
        qvr::QvrAssetArchive& archive, const qvr::SettingsAsset& asset);
};

class CommonEventThemesProviderLazyAssetStrings final
    : public CommonEventThemesProviderLazyAssetBase<themes::ThemeStringKeysSetting> {};

// One string-keyed theme setting from its JSON; sprites by name through `sprites`.
base::Result<std::shared_ptr<themes::ThemeStringKeysSetting>> ParseThemeStringKeysSetting(
    const nlohmann::json& json, const std::function<themes::SpritePtr(const std::string&)>& sprites,
    const std::string& where);

}  // namespace events_core
