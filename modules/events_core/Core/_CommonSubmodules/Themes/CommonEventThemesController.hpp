/*
 * Declares the themes controller of an event type and two lookup handles that implement
 * IFastThemesAccess, so code holding that interface need not know which route a lookup takes. The
 * controller is built with its type id first and connected later by Initialize. Handles store
 * shared pointers, so they can be kept after their creator has let go of the target.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"

namespace events_core {

// One event type's door to the event themes: every call passes the type's id on to the themes
// sub-controller, and its ThemeChanged relays the sub-controller's.
class CommonEventThemesController {
public:
    explicit CommonEventThemesController(std::uint32_t eventTypeId) : _eventTypeId(eventTypeId) {}
    virtual ~CommonEventThemesController() = default;
    // The relay handler captures this, so a copied connection would still raise the event of the
    // source object.
    CommonEventThemesController(const CommonEventThemesController&) = delete;
    CommonEventThemesController& operator=(const CommonEventThemesController&) = delete;

    virtual void Initialize(std::shared_ptr<SubControllerThemes> themes);
    virtual void AddThemesProvider(std::uint32_t eventId, std::uint32_t part,
                                   std::shared_ptr<IEventThemesProvider> themesProvider);
    virtual void AddThemesProvider(std::uint32_t eventId, std::shared_ptr<IEventThemesProvider> themesProvider);
    virtual void RemoveThemesProvider(std::uint32_t eventId, std::uint32_t part);
    virtual void RemoveThemesProvider(std::uint32_t eventId);
    // Returns whether a value was found, with the value in the reference argument. The flags have
    // no defaults, so the caller decides on both fallbacks.
    virtual bool GetColor(std::uint32_t eventId, const std::string& key, themes::Color& themeColor,
                          bool useGlobalFallback, bool usePartsFallback);
    virtual bool GetColor(std::uint32_t eventId, std::uint32_t part, const std::string& key, themes::Color& themeColor,
                          bool useGlobalFallback, bool useLocalRootFallback);
    virtual bool GetSprite(std::uint32_t eventId, const std::string& key, themes::SpritePtr& themeSprite,
                           bool useGlobalFallback, bool usePartsFallback);
    virtual bool GetSprite(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                           themes::SpritePtr& themeSprite, bool useGlobalFallback, bool useLocalRootFallback);
    virtual bool GetSpriteExtended(std::uint32_t eventId, const std::string& key, themes::SpritePtr& themeSprite,
                                   float& ppu, bool useGlobalFallback, bool usePartsFallback);
    virtual bool GetSpriteExtended(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                                   themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback,
                                   bool useLocalRootFallback);
    virtual bool GetState(std::uint32_t eventId, const std::string& key, bool& state, bool useGlobalFallback,
                          bool usePartsFallback);
    virtual bool GetState(std::uint32_t eventId, std::uint32_t part, const std::string& key, bool& state,
                          bool useGlobalFallback, bool useLocalRootFallback);

    std::uint32_t EventTypeId() const { return _eventTypeId; }
    // Raised without arguments, so a listener has to look its values up again.
    base::Event<> ThemeChanged;

protected:
    // Constant because a change would leave providers registered under the old id out of reach of
    // later removals and lookups.
    const std::uint32_t _eventTypeId;
    // Null before Initialize and after an Initialize with null; code using it, derived classes
    // included, has to test it first.
    std::shared_ptr<SubControllerThemes> _themes;

private:
    // Declared last and thus destroyed first, so the relay goes before _themes and before
    // ThemeChanged, which its handler raises.
    base::ScopedConnection relay_;
};

// A lookup handle over the themes sub-controller, bound to one event (and optionally one part).
class CommonEventFastThemesAccessRoot final : public IFastThemesAccess {
public:
    CommonEventFastThemesAccessRoot(std::shared_ptr<SubControllerThemes> themes, std::uint32_t eventTypeId,
                                    std::uint32_t eventId, std::optional<std::uint32_t> part, bool useGlobalFallback,
                                    bool usePartsFallback);
    bool GetColor(const std::string& key, themes::Color& themeColor) override;
    bool GetSprite(const std::string& key, themes::SpritePtr& themeSprite) override;
    bool GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite, float& ppu) override;
    bool GetState(const std::string& key, bool& state) override;

private:
    // Fixed at construction: a later Initialize of a controller with another sub-controller does
    // not reach this handle.
    std::shared_ptr<SubControllerThemes> _themes;
    std::uint32_t _eventTypeId;
    std::uint32_t _eventId;
    // Empty means the event itself, which is not the same as part 0.
    std::optional<std::uint32_t> _part;
    bool _useGlobalFallback;
    // Serves as the parts fallback without a part and as the local root fallback with one.
    bool _usePartsFallback;
};

// The same over an event type's themes controller.
class CommonEventFastThemesAccessSub final : public IFastThemesAccess {
public:
    CommonEventFastThemesAccessSub(std::shared_ptr<CommonEventThemesController> themes, std::uint32_t eventId,
                                   std::optional<std::uint32_t> part, bool useGlobalFallback, bool usePartsFallback);
    bool GetColor(const std::string& key, themes::Color& themeColor) override;
    bool GetSprite(const std::string& key, themes::SpritePtr& themeSprite) override;
    bool GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite, float& ppu) override;
    bool GetState(const std::string& key, bool& state) override;

private:
    // Points at the controller, not at its current sub-controller, so a later Initialize there
    // takes effect for handles that already exist.
    std::shared_ptr<CommonEventThemesController> _themes;
    std::uint32_t _eventId;
    std::optional<std::uint32_t> _part;
    bool _useGlobalFallback;
    bool _usePartsFallback;
};

}  // namespace events_core
