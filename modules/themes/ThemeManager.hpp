#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/themes/Interfaces/IThemeProvider.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"
#include "modules/themes/Models/ThemesDataController.hpp"

namespace themes {

template <class T>
concept ThemeKey = requires(const T& key) {
    { ToString(key) } -> std::convertible_to<std::string_view>;
};

// The current theme and every lookup by key. The shell makes one at start and runs `Init`; from
// then on the static side answers through it. Main thread only.
class ThemeManager : public std::enable_shared_from_this<ThemeManager> {
public:
    ThemeManager();
    virtual ~ThemeManager() = default;

    // Loads the saved index (migrating from `migrationDataProvider` first, when given), keeps the
    // catalog and becomes the static instance.
    void Init(std::shared_ptr<const ThemesCatalog> catalog, core::IDataProvider* migrationDataProvider = nullptr);

    int Theme() const noexcept { return dataController_->CurrentTheme(); }
    void SetTheme(int value) { dataController_->SetCurrentTheme(value); }

    [[nodiscard]] bool GetColor(const std::string& key, Color& color) const;
    [[nodiscard]] bool GetSprite(const std::string& key, SpritePtr& sprite) const;
    [[nodiscard]] bool GetSpriteExtended(const std::string& key, SpritePtr& sprite, float& ppu) const;
    [[nodiscard]] bool GetState(const std::string& key, bool& state) const;
    std::vector<std::string> GetThemeNames() const;
    virtual void InvokeThemeChange();

    const std::shared_ptr<const ThemesCatalog>& Catalog() const noexcept { return catalog_; }
    ThemesDataController& DataController() noexcept { return *dataController_; }

    // ---- static side ----
    static std::shared_ptr<ThemeManager> Instance();
    static int ThemeStatic();
    static void SetThemeStatic(int value);
    // Empty when the index is outside the catalog or there is no instance.
    static std::string ThemeName();
    static int ThemeCount();
    [[nodiscard]] static bool GetColorStatic(const std::string& key, Color& color);
    [[nodiscard]] static bool GetSpriteStatic(const std::string& key, SpritePtr& sprite);
    [[nodiscard]] static bool GetSpriteExtendedStatic(const std::string& key, SpritePtr& sprite, float& ppu);
    [[nodiscard]] static bool GetStateStatic(const std::string& key, bool& state);
    template <ThemeKey K>
    [[nodiscard]] static bool GetColorStatic(const K& key, Color& color) {
        return GetColorStatic(std::string(ToString(key)), color);
    }
    template <ThemeKey K>
    [[nodiscard]] static bool GetSpriteStatic(const K& key, SpritePtr& sprite) {
        return GetSpriteStatic(std::string(ToString(key)), sprite);
    }
    static void RegisterThemeProvider(std::shared_ptr<IThemeProvider> provider);
    static bool UnregisterThemeProvider(const std::shared_ptr<IThemeProvider>& provider);
    static const std::vector<std::shared_ptr<IThemeProvider>>& ThemeProviders();
    static base::Event<>& OnThemeChanged();

    // Forgets the instance and the providers (the change handlers stay), for tests that start
    // over as a fresh process would.
    static void ResetStatic();

private:
    void ThemeChanged(int currentTheme);

    std::shared_ptr<const ThemesCatalog> catalog_;
    std::unique_ptr<ThemesDataController> dataController_;
};

}  // namespace themes
