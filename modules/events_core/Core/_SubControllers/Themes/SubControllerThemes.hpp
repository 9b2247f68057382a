#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/IEventThemesProvider.hpp"

namespace events_core {

// Theme providers per event and per part, with lookups that fall back part to root and root to
// the global theme. Providers follow every global theme change.
class SubControllerThemes {
public:
    struct EventThemeProvider {
        std::shared_ptr<IEventThemesProvider> Self;
        // Part id to provider, in the order the parts were added.
        std::vector<std::pair<std::uint32_t, std::shared_ptr<IEventThemesProvider>>> Parts;
    };

    SubControllerThemes() = default;
    ~SubControllerThemes();
    SubControllerThemes(const SubControllerThemes&) = delete;
    SubControllerThemes& operator=(const SubControllerThemes&) = delete;

    // Reads the global theme's name, follows its changes, and becomes the instance the themed
    // components find (`Current`).
    void Initialize();
    // The last initialized sub-controller still alive, or null.
    static SubControllerThemes* Current();

    void AddThemesProvider(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                           std::shared_ptr<IEventThemesProvider> provider);
    void AddThemesProvider(std::uint32_t eventType, std::uint32_t eventId,
                           std::shared_ptr<IEventThemesProvider> provider);
    void RemoveThemesProvider(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part);
    void RemoveThemesProvider(std::uint32_t eventType, std::uint32_t eventId);

    // Event form: root, then (usePartsFallback) each part, then (useGlobalFallback) the global theme.
    bool GetColor(std::uint32_t eventType, std::uint32_t eventId, const std::string& key, themes::Color& themeColor,
                  bool useGlobalFallback, bool usePartsFallback);
    bool GetSprite(std::uint32_t eventType, std::uint32_t eventId, const std::string& key,
                   themes::SpritePtr& themeSprite, bool useGlobalFallback, bool usePartsFallback);
    bool GetSpriteExtended(std::uint32_t eventType, std::uint32_t eventId, const std::string& key,
                           themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback, bool usePartsFallback);
    bool GetState(std::uint32_t eventType, std::uint32_t eventId, const std::string& key, bool& state,
                  bool useGlobalFallback, bool usePartsFallback);
    // Part form: the part, then (useLocalRootFallback) the root, then (useGlobalFallback) the global theme.
    bool GetColor(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part, const std::string& key,
                  themes::Color& themeColor, bool useGlobalFallback, bool useLocalRootFallback);
    bool GetSprite(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part, const std::string& key,
                   themes::SpritePtr& themeSprite, bool useGlobalFallback, bool useLocalRootFallback);
    bool GetSpriteExtended(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part, const std::string& key,
                           themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback,
                           bool useLocalRootFallback);
    bool GetState(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part, const std::string& key,
                  bool& state, bool useGlobalFallback, bool useLocalRootFallback);

    const std::string& CurrentThemeName() const { return _currentThemeName; }
    base::Event<> ThemeChanged;

private:
    template <class Ask, class Global, class Reset>
    bool LookupEvent(std::uint32_t eventType, std::uint32_t eventId, bool useGlobalFallback, bool usePartsFallback,
                     Ask ask, Global global, Reset reset);
    template <class Ask, class Global, class Reset>
    bool LookupPart(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part, bool useGlobalFallback,
                    bool useLocalRootFallback, Ask ask, Global global, Reset reset);
    void OnThemeChanged();

    std::map<std::pair<std::uint32_t, std::uint32_t>, EventThemeProvider> _providers;
    std::string _currentThemeName;
    base::ScopedConnection themeConnection_;
};

}  // namespace events_core
