/*
 * Answers colour, sprite and state lookups for live events by asking registered providers first
 * and the global `ThemeManager` last. Adding a provider hands it the current theme name, and a
 * global theme change passes the new name to those already registered before `ThemeChanged` is
 * raised. The getters differ only in three small callables, which they give to `LookupEvent` or
 * `LookupPart`, where the fallback order lives. The provider map, keyed by event type and event
 * id, is the state they share.
 */
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"

#include "modules/themes/ThemeManager.hpp"

namespace events_core {

namespace {

// One process-wide slot, kept as a function-local static so it is null until `Initialize` fills
// it. It does not own the object it points to.
SubControllerThemes*& CurrentSlot() {
    static SubControllerThemes* current = nullptr;
    return current;
}

}  // namespace

// Clears the slot only while it still holds this object. With A initialized and then B, destroying
// A leaves B current, while destroying B leaves null and does not bring A back.
SubControllerThemes::~SubControllerThemes() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

SubControllerThemes* SubControllerThemes::Current() { return CurrentSlot(); }

void SubControllerThemes::Initialize() {
    _currentThemeName = themes::ThemeManager::ThemeName();
    // The handler captures a bare `this`, so the connection is held in a member and must not
    // outlive the object.
    themeConnection_ = themes::ThemeManager::OnThemeChanged().Connect([this] { OnThemeChanged(); });
    CurrentSlot() = this;
}

void SubControllerThemes::OnThemeChanged() {
    // The name changes before the walk, so a provider added by another one's `SetTheme` gets the
    // new name from `AddThemesProvider`, although the copy below does not contain it.
    _currentThemeName = themes::ThemeManager::ThemeName();
    // A provider may add or remove others while it switches: walk a copy.
    const auto providers = _providers;
    // The copy also shares ownership, so a provider removed during the walk stays alive and is
    // still switched.
    for (const auto& [key, entry] : providers) {
        if (entry.Self) entry.Self->SetTheme(_currentThemeName);
        for (const auto& [part, provider] : entry.Parts)
            if (provider) provider->SetTheme(_currentThemeName);
    }
    // Raised last, so listeners that look values up again reach providers already on the new
    // theme.
    ThemeChanged.Raise();
}

void SubControllerThemes::AddThemesProvider(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                            std::shared_ptr<IEventThemesProvider> provider) {
    // Creates the event's entry when needed, so a part may be registered before its root; `Self`
    // stays null until then.
    auto& entry = _providers[{eventType, eventId}];
    bool replaced = false;
    // Re-adding a part replaces its provider in place. With parts 5 and 7 registered, adding 5
    // again keeps the order 5, 7, which decides who answers first in `LookupEvent`.
    for (auto& [id, existing] : entry.Parts)
        if (id == part) {
            existing = provider;
            replaced = true;
        }
    if (!replaced) entry.Parts.emplace_back(part, provider);
    // Brings a late provider up to the current theme, since it would otherwise hear of a theme
    // only at the next change. A null provider is stored too, and lookups pass over it.
    if (provider) provider->SetTheme(_currentThemeName);
}

void SubControllerThemes::AddThemesProvider(std::uint32_t eventType, std::uint32_t eventId,
                                            std::shared_ptr<IEventThemesProvider> provider) {
    // Replaces the root alone; parts already registered for the event stay.
    _providers[{eventType, eventId}].Self = provider;
    if (provider) provider->SetTheme(_currentThemeName);
}

void SubControllerThemes::RemoveThemesProvider(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part) {
    const auto found = _providers.find({eventType, eventId});
    if (found == _providers.end()) return;
    // The event's entry remains even when its last part goes, so its root keeps answering.
    std::erase_if(found->second.Parts, [part](const auto& entry) { return entry.first == part; });
}

void SubControllerThemes::RemoveThemesProvider(std::uint32_t eventType, std::uint32_t eventId) {
    // Drops the root and the event's parts together. An unknown event is ignored.
    _providers.erase({eventType, eventId});
}

// Runs the event form of a lookup. `ask` queries one provider and writes the caller's output
// through captured references, `global` does the same with the global theme, and `reset` puts the
// output into its not-found value. The first true answer ends the search.
template <class Ask, class Global, class Reset>
bool SubControllerThemes::LookupEvent(std::uint32_t eventType, std::uint32_t eventId, bool useGlobalFallback,
                                      bool usePartsFallback, Ask ask, Global global, Reset reset) {
    const auto found = _providers.find({eventType, eventId});
    if (found != _providers.end()) {
        // Works on a copy, so the providers stay alive and the loop stays valid if an answer adds
        // or removes providers.
        const auto entry = found->second;
        if (entry.Self && ask(*entry.Self)) return true;
        // Parts are asked in the order they were added, so when two hold the same key the earlier
        // one wins.
        if (usePartsFallback)
            for (const auto& [part, provider] : entry.Parts)
                if (provider && ask(*provider)) return true;
    }
    if (useGlobalFallback && global()) return true;
    // Runs only after each permitted source has declined, and overwrites whatever the output held
    // before the call.
    reset();
    return false;
}

// Runs the part form. Sibling parts are not consulted: for part 2 of an event with parts 1 and 2,
// a key held only by part 1 goes on to the root and the global theme, as far as the flags allow.
template <class Ask, class Global, class Reset>
bool SubControllerThemes::LookupPart(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                     bool useGlobalFallback, bool useLocalRootFallback, Ask ask, Global global,
                                     Reset reset) {
    const auto found = _providers.find({eventType, eventId});
    if (found != _providers.end()) {
        const auto entry = found->second;
        // At most one entry matches, because `AddThemesProvider` keeps part ids unique within an
        // event.
        for (const auto& [id, provider] : entry.Parts)
            if (id == part && provider && ask(*provider)) return true;
        if (useLocalRootFallback && entry.Self && ask(*entry.Self)) return true;
    }
    // Reached also when the event has no entry at all, so an unregistered event can still get
    // global values.
    if (useGlobalFallback && global()) return true;
    reset();
    return false;
}

bool SubControllerThemes::GetColor(std::uint32_t eventType, std::uint32_t eventId, const std::string& key,
                                   themes::Color& themeColor, bool useGlobalFallback, bool usePartsFallback) {
    return LookupEvent(
        eventType, eventId, useGlobalFallback, usePartsFallback,
        [&](IEventThemesProvider& p) { return p.GetColor(key, themeColor); },
        [&] { return themes::ThemeManager::GetColorStatic(key, themeColor); },
        [&] {
            themeColor = {0, 0, 0, 0};
        });
}

bool SubControllerThemes::GetSprite(std::uint32_t eventType, std::uint32_t eventId, const std::string& key,
                                    themes::SpritePtr& themeSprite, bool useGlobalFallback, bool usePartsFallback) {
    return LookupEvent(
        eventType, eventId, useGlobalFallback, usePartsFallback,
        [&](IEventThemesProvider& p) { return p.GetSprite(key, themeSprite); },
        [&] { return themes::ThemeManager::GetSpriteStatic(key, themeSprite); }, [&] { themeSprite = nullptr; });
}

bool SubControllerThemes::GetSpriteExtended(std::uint32_t eventType, std::uint32_t eventId, const std::string& key,
                                            themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback,
                                            bool usePartsFallback) {
    return LookupEvent(
        eventType, eventId, useGlobalFallback, usePartsFallback,
        [&](IEventThemesProvider& p) { return p.GetSpriteExtended(key, themeSprite, ppu); },
        [&] { return themes::ThemeManager::GetSpriteExtendedStatic(key, themeSprite, ppu); },
        [&] {
            // A miss leaves no sprite and a multiplier of 1, which changes nothing for a caller
            // that multiplies by it.
            themeSprite = nullptr;
            ppu = 1;
        });
}

// The return value tells whether the key was found, and `state` carries the value. A key found
// with the state off returns true with `state` false; a missing key returns false with `state`
// false.
bool SubControllerThemes::GetState(std::uint32_t eventType, std::uint32_t eventId, const std::string& key, bool& state,
                                   bool useGlobalFallback, bool usePartsFallback) {
    return LookupEvent(
        eventType, eventId, useGlobalFallback, usePartsFallback,
        [&](IEventThemesProvider& p) { return p.GetState(key, state); },
        [&] { return themes::ThemeManager::GetStateStatic(key, state); }, [&] { state = false; });
}

// The overloads with a part id take the same two trailing flags in type but not in meaning: the
// last one here allows the event's root, while in the event form it allows the parts.
bool SubControllerThemes::GetColor(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                   const std::string& key, themes::Color& themeColor, bool useGlobalFallback,
                                   bool useLocalRootFallback) {
    return LookupPart(
        eventType, eventId, part, useGlobalFallback, useLocalRootFallback,
        [&](IEventThemesProvider& p) { return p.GetColor(key, themeColor); },
        [&] { return themes::ThemeManager::GetColorStatic(key, themeColor); },
        [&] {
            themeColor = {0, 0, 0, 0};
        });
}

bool SubControllerThemes::GetSprite(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                    const std::string& key, themes::SpritePtr& themeSprite, bool useGlobalFallback,
                                    bool useLocalRootFallback) {
    return LookupPart(
        eventType, eventId, part, useGlobalFallback, useLocalRootFallback,
        [&](IEventThemesProvider& p) { return p.GetSprite(key, themeSprite); },
        [&] { return themes::ThemeManager::GetSpriteStatic(key, themeSprite); }, [&] { themeSprite = nullptr; });
}

bool SubControllerThemes::GetSpriteExtended(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                            const std::string& key, themes::SpritePtr& themeSprite, float& ppu,
                                            bool useGlobalFallback, bool useLocalRootFallback) {
    return LookupPart(
        eventType, eventId, part, useGlobalFallback, useLocalRootFallback,
        [&](IEventThemesProvider& p) { return p.GetSpriteExtended(key, themeSprite, ppu); },
        [&] { return themes::ThemeManager::GetSpriteExtendedStatic(key, themeSprite, ppu); },
        [&] {
            themeSprite = nullptr;
            ppu = 1;
        });
}

bool SubControllerThemes::GetState(std::uint32_t eventType, std::uint32_t eventId, std::uint32_t part,
                                   const std::string& key, bool& state, bool useGlobalFallback,
                                   bool useLocalRootFallback) {
    return LookupPart(
        eventType, eventId, part, useGlobalFallback, useLocalRootFallback,
        [&](IEventThemesProvider& p) { return p.GetState(key, state); },
        [&] { return themes::ThemeManager::GetStateStatic(key, state); }, [&] { state = false; });
}

}  // namespace events_core
