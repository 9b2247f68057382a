#pragma once

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/themes/Interfaces/IThemeProvider.hpp"
#include "modules/themes/Models/AbstractThemeSettingBase.hpp"

namespace themes {

class AbstractThemeSettingEnumBased : public AbstractThemeSettingBase {};

// A feature's setting keyed by the names of its two key enumerations (which serve authoring only:
// at run time keys are strings). The lookup tables are built from the lists at the first lookup
// of their kind and never rebuilt. Within a list the last entry of a repeated key wins.
template <class ColorKey, class SpriteKey>
class ThemeSettingBase : public AbstractThemeSettingEnumBased {
public:
    [[nodiscard]] bool GetColor(const std::string& key, Color& color) override {
        if (!colorsPerKey_) {
            colorsPerKey_.emplace();
            colorsPerKey_->reserve(colors_.size());
            for (const ThemeDataColor& entry : colors_) (*colorsPerKey_)[entry.Key()] = entry.Value;
        }
        const auto found = colorsPerKey_->find(key);
        color = found != colorsPerKey_->end() ? found->second : Color::Clear();
        return found != colorsPerKey_->end();
    }
    [[nodiscard]] bool GetSprite(const std::string& key, SpritePtr& sprite) override {
        float ppu = 1;
        return GetSpriteExtended(key, sprite, ppu);
    }
    [[nodiscard]] bool GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) override {
        if (!spritesPerKey_) {
            spritesPerKey_.emplace();
            spritesPerKey_->reserve(sprites_.size());
            for (const ThemeDataSprite& entry : sprites_)
                (*spritesPerKey_)[entry.Key()] = {entry.Value, entry.PPUMultiplier};
        }
        const auto found = spritesPerKey_->find(key);
        if (found == spritesPerKey_->end()) {
            sprite = nullptr;
            ppu = 1;
            return false;
        }
        sprite = found->second.first;
        ppu = found->second.second;
        return true;
    }

    std::vector<ThemeDataColor>& Colors() { return colors_; }
    std::vector<ThemeDataSprite>& Sprites() { return sprites_; }

protected:
    std::vector<ThemeDataColor> colors_;
    std::vector<ThemeDataSprite> sprites_;

private:
    std::optional<std::unordered_map<std::string, Color>> colorsPerKey_;
    std::optional<std::unordered_map<std::string, std::pair<SpritePtr, float>>> spritesPerKey_;
};

// A setting keyed by free strings, with states; every lookup scans its list for the first match.
class ThemeStringKeysSetting : public AbstractThemeSettingBase, public IThemeSettings<bool> {
public:
    ThemeStringKeysSetting() = default;
    explicit ThemeStringKeysSetting(std::string settingName) : settingName_(std::move(settingName)) {}

    std::string SettingName() const override { return settingName_; }
    [[nodiscard]] bool GetColor(const std::string& key, Color& color) override;
    [[nodiscard]] bool GetSprite(const std::string& key, SpritePtr& sprite) override;
    [[nodiscard]] bool GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) override;
    [[nodiscard]] bool GetValue(const std::string& key, bool& value) override;

    std::vector<ThemeDataColor>& Colors() { return colors_; }
    std::vector<ThemeDataSprite>& Sprites() { return sprites_; }
    std::vector<ThemeDataBool>& States() { return states_; }

private:
    std::string settingName_;
    std::vector<ThemeDataColor> colors_;
    std::vector<ThemeDataSprite> sprites_;
    std::vector<ThemeDataBool> states_;
};

}  // namespace themes
