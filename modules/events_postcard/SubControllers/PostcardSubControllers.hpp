#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventParts.hpp"
#include "modules/events_postcard/SubControllers/PostcardLocalizationSubController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSoundsSubController.hpp"

namespace events_core {
class SubControllerPackages;
}

namespace events_postcard {

class PostcardController;

// Finds the parts of the events of the collection.
struct PostcardEventsLookup {
    std::function<PostcardEventParts*(std::uint32_t eventId)> Find;
    std::function<std::vector<PostcardEventParts*>()> All;
};

// Level requests out to the game and level results back into the events' progress.
class SubControllerLevels final : public events_core::IEventTypeProviderLevels {
public:
    explicit SubControllerLevels(PostcardEventsLookup events) : events_(std::move(events)) {}
    using IEventTypeProviderLevels::EventLevelCompleted;
    using IEventTypeProviderLevels::EventLevelLose;

    void Initialize(std::shared_ptr<events_core::SubControllerPackages> packages) { packages_ = std::move(packages); }

    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventId,
                                                                   std::uint32_t fileHash) override;
    // Fills the event's identity in and raises RequestLevelStart.
    void InvokeRequestLevelStart(PostcardEventParts& ev, events_core::EventPlayRequest request);
    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                             const std::optional<events_core::Boosters>& boosters) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                        const std::optional<events_core::Boosters>& boosters, const std::any& additionalData) override;
    void EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) override;
    void ClearEventsLevelsProgress(bool onlyLevelsInProgress) override;

private:
    PostcardEventParts* Find(const events_core::EventPlayRequest& request) const;

    PostcardEventsLookup events_;
    std::shared_ptr<events_core::SubControllerPackages> packages_;
};

// Asks the app to show or hide the postcard banners.
class SubControllerBanner final : public events_core::IEventTypeProviderBanner {
public:
    explicit SubControllerBanner(PostcardEventsLookup events) : events_(std::move(events)) {}
    void RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate, const ui::WindowTemplate& banner);
    void RequestHideBanner(std::uint32_t eventId);
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> GetVisibleBanners() override;

private:
    PostcardEventsLookup events_;
};

// The postcard type's sub-controllers, and the parts of each of its events, kept by event id.
class PostcardSubControllers {
public:
    explicit PostcardSubControllers(PostcardController& controller);
    ~PostcardSubControllers();

    // Hands the framework's services over once the type is initialized.
    void Initialize();

    // Builds the parts of an event of the collection (once); none for an unknown id.
    PostcardEventParts* Attach(const std::shared_ptr<PostcardEvent>& ev);
    void Detach(std::uint32_t eventId);
    PostcardEventParts* Find(std::uint32_t eventId) const;
    std::vector<PostcardEventParts*> All() const;
    PostcardEventsLookup Lookup();
    PostcardRegistrarServices RegistrarServices();

    const std::shared_ptr<SubControllerLocalization>& Localization() const { return localization_; }
    const std::shared_ptr<PostcardCommonSubControllerSounds>& Sounds() const { return sounds_; }
    const std::shared_ptr<events_core::CommonEventThemesController>& Themes() const { return themes_; }
    const std::shared_ptr<SubControllerLevels>& Levels() const { return levels_; }
    const std::shared_ptr<SubControllerBanner>& Banner() const { return banner_; }
    // Called with the scene settings a resources package registers, and with its removal.
    std::function<void(std::uint32_t, std::shared_ptr<ui::UiSceneSettingsBase>)> AddSceneSettings;
    std::function<void(std::uint32_t)> RemoveSceneSettings;

private:
    PostcardController& controller_;
    std::shared_ptr<SubControllerLocalization> localization_;
    std::shared_ptr<PostcardCommonSubControllerSounds> sounds_;
    std::shared_ptr<events_core::CommonEventThemesController> themes_;
    std::shared_ptr<SubControllerLevels> levels_;
    std::shared_ptr<SubControllerBanner> banner_;
    // In the order the events were attached.
    std::vector<std::pair<std::uint32_t, std::unique_ptr<PostcardEventParts>>> parts_;
};

}  // namespace events_postcard
