#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Object.hpp"

namespace events_core {

class SubControllerBannersAdapter;
class SubControllerUi;

// The event texts the framework's components show: an event's own texts first, then the
// framework's, then (with the fallback) the game's.
class IEventsUiTexts : public virtual base::Object {
public:
    // None when nobody has the key.
    virtual std::optional<std::string> GetTranslation(const std::string& key, std::uint32_t eventType,
                                                      std::uint32_t eventId, bool withFix,
                                                      bool useGeneralAsFallback) = 0;
    virtual bool IsArabic() = 0;
    virtual bool UseHindu() = 0;
};

// What the framework's components need of the running events controller. The controller
// implements it and installs itself with EventsUiHost::SetInstance once it exists.
class IEventsUiHost : public virtual base::Object {
public:
    virtual bool IsEnabled() const = 0;
    virtual bool IsInitialized() const = 0;
    // Each may be null while the controller has none.
    virtual std::shared_ptr<SubControllerBannersAdapter> BannersAdapter() const = 0;
    virtual std::shared_ptr<SubControllerUi> Ui() const = 0;
    virtual std::shared_ptr<IEventsUiTexts> Texts() const = 0;
};

// The current events controller as the components find it; held weakly, so a controller that
// goes away reads as none.
class EventsUiHost {
public:
    EventsUiHost() = delete;

    static std::shared_ptr<IEventsUiHost> Instance();
    static void SetInstance(std::weak_ptr<IEventsUiHost> host);
    static void Reset() { SetInstance({}); }

    // Shortcuts that read as null without a host.
    static std::shared_ptr<SubControllerUi> Ui();
    static std::shared_ptr<IEventsUiTexts> Texts();
};

}  // namespace events_core
