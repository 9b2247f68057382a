/*
 * Passes theme provider registrations and theme lookups for one event type on to a shared
 * sub-controller, adding the stored type id. Initialize has to come first: until it supplies a
 * sub-controller, registrations are dropped and lookups clear their outputs and return false. The
 * two access classes fix an event id, an optional part and both fallback flags at construction, so
 * a caller then passes just a key and outputs. One goes straight to the sub-controller, the other
 * through the controller.
 */
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"

namespace events_core {

namespace {

// Gives failed colour lookups one defined result, all four channels zero, so a caller that ignores
// the returned false does not go on with an old colour.
void Empty(themes::Color& color) { color = {0, 0, 0, 0}; }

}  // namespace

// Can be called again: the new sub-controller replaces the old one together with its event relay.
// A null argument brings back the state in which lookups return false.
void CommonEventThemesController::Initialize(std::shared_ptr<SubControllerThemes> themes) {
    _themes = std::move(themes);
    // Tests the member because the parameter was moved from and is null by now. The handler
    // captures this, so the connection is held in relay_ and must not outlive the object.
    relay_ = _themes ? _themes->ThemeChanged.Connect([this] { ThemeChanged.Raise(); }) : base::ScopedConnection();
}

// Ownership of the provider moves along with the call. With no sub-controller the pointer is
// released on return; nothing is queued for a later Initialize.
void CommonEventThemesController::AddThemesProvider(std::uint32_t eventId, std::uint32_t part,
                                                    std::shared_ptr<IEventThemesProvider> themesProvider) {
    if (_themes) _themes->AddThemesProvider(_eventTypeId, eventId, part, std::move(themesProvider));
}
void CommonEventThemesController::AddThemesProvider(std::uint32_t eventId,
                                                    std::shared_ptr<IEventThemesProvider> themesProvider) {
    if (_themes) _themes->AddThemesProvider(_eventTypeId, eventId, std::move(themesProvider));
}
void CommonEventThemesController::RemoveThemesProvider(std::uint32_t eventId, std::uint32_t part) {
    if (_themes) _themes->RemoveThemesProvider(_eventTypeId, eventId, part);
}
void CommonEventThemesController::RemoveThemesProvider(std::uint32_t eventId) {
    if (_themes) _themes->RemoveThemesProvider(_eventTypeId, eventId);
}

// The flags keep their order on the way through; both are bool, so swapped arguments would compile
// unnoticed.
bool CommonEventThemesController::GetColor(std::uint32_t eventId, const std::string& key, themes::Color& themeColor,
                                           bool useGlobalFallback, bool usePartsFallback) {
    if (_themes) return _themes->GetColor(_eventTypeId, eventId, key, themeColor, useGlobalFallback, usePartsFallback);
    Empty(themeColor);
    return false;
}
// With a part given, the last flag is useLocalRootFallback instead of usePartsFallback, in the
// same position. The integer after eventId selects this overload over the one above.
bool CommonEventThemesController::GetColor(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                                           themes::Color& themeColor, bool useGlobalFallback,
                                           bool useLocalRootFallback) {
    if (_themes)
        return _themes->GetColor(_eventTypeId, eventId, part, key, themeColor, useGlobalFallback, useLocalRootFallback);
    Empty(themeColor);
    return false;
}
bool CommonEventThemesController::GetSprite(std::uint32_t eventId, const std::string& key,
                                            themes::SpritePtr& themeSprite, bool useGlobalFallback,
                                            bool usePartsFallback) {
    if (_themes)
        return _themes->GetSprite(_eventTypeId, eventId, key, themeSprite, useGlobalFallback, usePartsFallback);
    themeSprite = nullptr;
    return false;
}
bool CommonEventThemesController::GetSprite(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                                            themes::SpritePtr& themeSprite, bool useGlobalFallback,
                                            bool useLocalRootFallback) {
    if (_themes)
        return _themes->GetSprite(_eventTypeId, eventId, part, key, themeSprite, useGlobalFallback,
                                  useLocalRootFallback);
    themeSprite = nullptr;
    return false;
}
bool CommonEventThemesController::GetSpriteExtended(std::uint32_t eventId, const std::string& key,
                                                    themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback,
                                                    bool usePartsFallback) {
    if (_themes)
        return _themes->GetSpriteExtended(_eventTypeId, eventId, key, themeSprite, ppu, useGlobalFallback,
                                          usePartsFallback);
    themeSprite = nullptr;
    // 1 rather than 0, as in the provider assets, so multiplying or dividing by it changes
    // nothing.
    ppu = 1;
    return false;
}
bool CommonEventThemesController::GetSpriteExtended(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                                                    themes::SpritePtr& themeSprite, float& ppu, bool useGlobalFallback,
                                                    bool useLocalRootFallback) {
    if (_themes)
        return _themes->GetSpriteExtended(_eventTypeId, eventId, part, key, themeSprite, ppu, useGlobalFallback,
                                          useLocalRootFallback);
    themeSprite = nullptr;
    ppu = 1;
    return false;
}
bool CommonEventThemesController::GetState(std::uint32_t eventId, const std::string& key, bool& state,
                                           bool useGlobalFallback, bool usePartsFallback) {
    if (_themes) return _themes->GetState(_eventTypeId, eventId, key, state, useGlobalFallback, usePartsFallback);
    // A state that is false and one that is missing look the same in the output; the return value
    // tells them apart.
    state = false;
    return false;
}
bool CommonEventThemesController::GetState(std::uint32_t eventId, std::uint32_t part, const std::string& key,
                                           bool& state, bool useGlobalFallback, bool useLocalRootFallback) {
    if (_themes)
        return _themes->GetState(_eventTypeId, eventId, part, key, state, useGlobalFallback, useLocalRootFallback);
    state = false;
    return false;
}

// A null sub-controller is accepted, and the lookups then take their early return. An empty part
// binds the handle to the event as a whole.
CommonEventFastThemesAccessRoot::CommonEventFastThemesAccessRoot(std::shared_ptr<SubControllerThemes> themes,
                                                                 std::uint32_t eventTypeId, std::uint32_t eventId,
                                                                 std::optional<std::uint32_t> part,
                                                                 bool useGlobalFallback, bool usePartsFallback)
    : _themes(std::move(themes)),
      _eventTypeId(eventTypeId),
      _eventId(eventId),
      _part(part),
      _useGlobalFallback(useGlobalFallback),
      _usePartsFallback(usePartsFallback) {}

bool CommonEventFastThemesAccessRoot::GetColor(const std::string& key, themes::Color& themeColor) {
    if (!_themes) return Empty(themeColor), false;
    // The test asks whether a part is present, not whether it is nonzero: a part of 0 takes the
    // first branch, and only an empty optional takes the second.
    return _part ? _themes->GetColor(_eventTypeId, _eventId, *_part, key, themeColor, _useGlobalFallback,
                                     _usePartsFallback)
                 : _themes->GetColor(_eventTypeId, _eventId, key, themeColor, _useGlobalFallback, _usePartsFallback);
}
bool CommonEventFastThemesAccessRoot::GetSprite(const std::string& key, themes::SpritePtr& themeSprite) {
    if (!_themes) return themeSprite = nullptr, false;
    // The type id has to be passed explicitly here, as no controller stands in between to add it.
    return _part ? _themes->GetSprite(_eventTypeId, _eventId, *_part, key, themeSprite, _useGlobalFallback,
                                      _usePartsFallback)
                 : _themes->GetSprite(_eventTypeId, _eventId, key, themeSprite, _useGlobalFallback, _usePartsFallback);
}
bool CommonEventFastThemesAccessRoot::GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite,
                                                        float& ppu) {
    if (!_themes) return themeSprite = nullptr, ppu = 1, false;
    return _part ? _themes->GetSpriteExtended(_eventTypeId, _eventId, *_part, key, themeSprite, ppu, _useGlobalFallback,
                                              _usePartsFallback)
                 : _themes->GetSpriteExtended(_eventTypeId, _eventId, key, themeSprite, ppu, _useGlobalFallback,
                                              _usePartsFallback);
}
bool CommonEventFastThemesAccessRoot::GetState(const std::string& key, bool& state) {
    if (!_themes) return state = false, false;
    return _part ? _themes->GetState(_eventTypeId, _eventId, *_part, key, state, _useGlobalFallback, _usePartsFallback)
                 : _themes->GetState(_eventTypeId, _eventId, key, state, _useGlobalFallback, _usePartsFallback);
}

// No event type id is taken, because the controller adds its own. The handle shares ownership of
// the controller and so keeps it alive.
CommonEventFastThemesAccessSub::CommonEventFastThemesAccessSub(std::shared_ptr<CommonEventThemesController> themes,
                                                               std::uint32_t eventId, std::optional<std::uint32_t> part,
                                                               bool useGlobalFallback, bool usePartsFallback)
    : _themes(std::move(themes)),
      _eventId(eventId),
      _part(part),
      _useGlobalFallback(useGlobalFallback),
      _usePartsFallback(usePartsFallback) {}

bool CommonEventFastThemesAccessSub::GetColor(const std::string& key, themes::Color& themeColor) {
    // Covers a missing controller. A controller that has no sub-controller clears the output
    // itself, so both gaps end in the same zero colour and false.
    if (!_themes) return Empty(themeColor), false;
    // Calls the controller's virtual overloads, so a derived controller can change what this
    // handle returns; the root handle bypasses them.
    return _part ? _themes->GetColor(_eventId, *_part, key, themeColor, _useGlobalFallback, _usePartsFallback)
                 : _themes->GetColor(_eventId, key, themeColor, _useGlobalFallback, _usePartsFallback);
}
bool CommonEventFastThemesAccessSub::GetSprite(const std::string& key, themes::SpritePtr& themeSprite) {
    if (!_themes) return themeSprite = nullptr, false;
    return _part ? _themes->GetSprite(_eventId, *_part, key, themeSprite, _useGlobalFallback, _usePartsFallback)
                 : _themes->GetSprite(_eventId, key, themeSprite, _useGlobalFallback, _usePartsFallback);
}
bool CommonEventFastThemesAccessSub::GetSpriteExtended(const std::string& key, themes::SpritePtr& themeSprite,
                                                       float& ppu) {
    if (!_themes) return themeSprite = nullptr, ppu = 1, false;
    return _part ? _themes->GetSpriteExtended(_eventId, *_part, key, themeSprite, ppu, _useGlobalFallback,
                                              _usePartsFallback)
                 : _themes->GetSpriteExtended(_eventId, key, themeSprite, ppu, _useGlobalFallback, _usePartsFallback);
}
bool CommonEventFastThemesAccessSub::GetState(const std::string& key, bool& state) {
    if (!_themes) return state = false, false;
    return _part ? _themes->GetState(_eventId, *_part, key, state, _useGlobalFallback, _usePartsFallback)
                 : _themes->GetState(_eventId, key, state, _useGlobalFallback, _usePartsFallback);
}

}  // namespace events_core
