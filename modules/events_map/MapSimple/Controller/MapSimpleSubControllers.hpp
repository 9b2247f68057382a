#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"

namespace events_core {
// A forward declaration is enough, as only references to a shared_ptr of this type appear here.
struct PackageTemplate;
}

// What the map's lifecycle asks of its banner, screens, texts and sounds. The map screens
// provide the real ones; until then the controller runs with the do-nothing ones below.
namespace events_map {

// Used only by reference in this header, so code that reads the event's members needs its full
// definition.
class MapSimpleEvent;
using MapSimpleAsset = std::shared_ptr<const qvr::SettingsAsset>;

// RequestHide receives nothing but the event id, so an implementation has to find the banner to
// hide by that id.
class IMapSimpleBannerController {
public:
    // Lets an implementation be destroyed through a pointer to the interface.
    virtual ~IMapSimpleBannerController() = default;
    // The view arrives as a reference to a shared_ptr, so an implementation that needs it after
    // the call must copy the pointer.
    virtual void RequestShow(std::uint32_t eventId, std::uint32_t startDate,
                             const std::shared_ptr<events_core::PackageTemplate>& view) = 0;
    virtual void RequestHide(std::uint32_t eventId) = 0;
};

class IMapSimpleUiController {
public:
    virtual ~IMapSimpleUiController() = default;
    // The asset is shared and const: an implementation can keep it alive by copying the pointer
    // but cannot change it through that pointer.
    virtual void AddSceneSettings(std::uint32_t eventId, const MapSimpleAsset& sceneSettings) = 0;
    virtual void RemoveSceneSettings(std::uint32_t eventId) = 0;
    virtual bool TryOpenEventScreen(MapSimpleEvent& ev, bool isFromWinScreen, const std::string& placement) = 0;
    // Shows the event's finish popup at the next start screen.
    virtual void RequestShowPopup(MapSimpleEvent& ev) = 0;
    // The callbacks come by value, so an implementation can move them into its own storage and run
    // them after this call has returned.
    virtual bool ShowFinishPopup(MapSimpleEvent& ev, bool isWin, const std::string& placement,
                                 std::function<void()> onOpen, std::function<void()> onClosed, bool animated) = 0;
    virtual void CloseFinishPopup(MapSimpleEvent& ev) = 0;
    virtual void CloseEventScreen(MapSimpleEvent& ev) = 0;
    virtual void OpenStartScreen() = 0;
    // The rewards are a reference to the caller's vector and must be copied if the popup reads
    // them later. An absent awardId is distinct from an award id of 0.
    virtual bool ShowRewardsPopup(MapSimpleEvent& ev, const std::string& placement,
                                  std::optional<std::uint32_t> awardId,
                                  const std::vector<events_core::EventsReward>& rewards, std::function<void()> onClosed,
                                  bool animated, std::uint32_t page) = 0;
    // The event's screen opener forgets the event.
    virtual void OnEventTerminated(std::uint32_t eventId) = 0;
};

// Banner texts and full texts are added by separate calls, but one removal by event id covers the
// event.
class IMapSimpleLocalization {
public:
    virtual ~IMapSimpleLocalization() = default;
    virtual void AddEventLocalizationBanner(std::uint32_t eventId, const MapSimpleAsset& files) = 0;
    virtual void AddEventLocalizationFull(std::uint32_t eventId, const MapSimpleAsset& files) = 0;
    virtual void RemoveEventLocalization(std::uint32_t eventId) = 0;
    // The title and body of a notification for the event.
    virtual std::pair<std::string, std::string> GetNotification(const std::string& titleKey, const std::string& textKey,
                                                                std::uint32_t eventId) = 0;
};

class IMapSimpleSounds {
public:
    virtual ~IMapSimpleSounds() = default;
    // Takes no event id, unlike the two calls below, so the click sound is not tied to a single
    // event.
    virtual void SetClickSoundId(const std::string& soundId) = 0;
    virtual void AddSettings(std::uint32_t eventId, const MapSimpleAsset& sounds) = 0;
    virtual void RemoveSettings(std::uint32_t eventId) = 0;
};

// Holds no state, so hiding an event that was never shown has no effect.
class MapSimpleNoBanner final : public IMapSimpleBannerController {
public:
    void RequestShow(std::uint32_t, std::uint32_t, const std::shared_ptr<events_core::PackageTemplate>&) override {}
    void RequestHide(std::uint32_t) override {}
};

// The callbacks passed to the popups are dropped without being run. Code that continues from
// onClosed must go on by itself when it gets false, or its flow stops there.
class MapSimpleNoUi final : public IMapSimpleUiController {
public:
    void AddSceneSettings(std::uint32_t, const MapSimpleAsset&) override {}
    void RemoveSceneSettings(std::uint32_t) override {}
    bool TryOpenEventScreen(MapSimpleEvent&, bool, const std::string&) override { return false; }
    void RequestShowPopup(MapSimpleEvent&) override {}
    bool ShowFinishPopup(MapSimpleEvent&, bool, const std::string&, std::function<void()>, std::function<void()>,
                         bool) override {
        return false;
    }
    void CloseFinishPopup(MapSimpleEvent&) override {}
    void CloseEventScreen(MapSimpleEvent&) override {}
    void OpenStartScreen() override {}
    bool ShowRewardsPopup(MapSimpleEvent&, const std::string&, std::optional<std::uint32_t>,
                          const std::vector<events_core::EventsReward>&, std::function<void()>, bool,
                          std::uint32_t) override {
        return false;
    }
    void OnEventTerminated(std::uint32_t) override {}
};

// Texts of a notification are their keys until the event texts are there.
class MapSimpleNoLocalization final : public IMapSimpleLocalization {
public:
    void AddEventLocalizationBanner(std::uint32_t, const MapSimpleAsset&) override {}
    void AddEventLocalizationFull(std::uint32_t, const MapSimpleAsset&) override {}
    void RemoveEventLocalization(std::uint32_t) override {}
    // The returned pair holds copies of the keys, so it does not depend on the lifetime of the
    // arguments.
    std::pair<std::string, std::string> GetNotification(const std::string& titleKey, const std::string& textKey,
                                                        std::uint32_t) override {
        return {titleKey, textKey};
    }
};

// Keeps no pointer to the sounds asset, so adding settings here does not prolong its life.
class MapSimpleNoSounds final : public IMapSimpleSounds {
public:
    void SetClickSoundId(const std::string&) override {}
    void AddSettings(std::uint32_t, const MapSimpleAsset&) override {}
    void RemoveSettings(std::uint32_t) override {}
};

}  // namespace events_map
