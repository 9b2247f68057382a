/*
 * Declares the sub-controllers that stand between the events framework and the postcard module:
 * level traffic, banner requests, and one owner that holds these beside the localization, sound,
 * theme and UI parts. The level and banner classes each implement a framework interface and a
 * postcard interface, so one object answers both sides. Both work through a reference to a
 * PostcardController, which has to outlive them. The owner is constructed first and initialized
 * later, and the level class likewise has no packages service until its own Initialize has run.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Ui/Banner/BannerRequestMeta.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/Packages/PostcardEventPackages.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/SubControllers/PostcardLocalizationSubController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSoundsSubController.hpp"
#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"

namespace events_core {
// A forward declaration is enough here, because a shared_ptr to an incomplete type can be held,
// copied and moved.
class SubControllerPackages;
}

namespace events_postcard {

// These two appear below only as references and as shared_ptr targets, so their full definitions
// need not be included.
class PostcardController;
class PostcardEvent;

// The parts this module gives an event, found through the event.
struct PostcardEventLookup {
    static PostcardEventProgressController* Progress(PostcardEvent& ev);
    static PostcardEventPackages* Packages(PostcardEvent& ev);
};

// Level requests out to the game and level results back into the events' progress.
class SubControllerLevels final : public events_core::IEventTypeProviderLevels, public IPostcardLevels {
public:
    // Binds the reference and nothing else, so packages_ is still null after construction.
    explicit SubControllerLevels(PostcardController& controller) : controller_(controller) {}
    using IEventTypeProviderLevels::EventLevelCompleted;
    using IEventTypeProviderLevels::EventLevelLose;

    // Takes the pointer by value and moves it in, which saves a reference count change. A second
    // call replaces the earlier service.
    void Initialize(std::shared_ptr<events_core::SubControllerPackages> packages) { packages_ = std::move(packages); }

    // The result can tell "no bytes" (an empty optional) from "a file of zero length" (an empty
    // vector), so test the optional before using the bytes.
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventId,
                                                                   std::uint32_t fileHash) override;
    // Fills the event's identity in and raises RequestLevelStart.
    void InvokeRequestLevelStart(PostcardEvent& ev, events_core::EventPlayRequest request) override;
    void EventLevelStarted(const events_core::EventPlayRequest& request) override;
    // An override hides the base class's other overloads of the same name. The using-declarations
    // at the top of the class bring them back, so removing those could break callers that use
    // another overload.
    void EventLevelCompleted(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                             const std::optional<events_core::Boosters>& boosters) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec) override;
    void EventLevelLose(const events_core::EventPlayRequest& request, std::uint32_t timeSec,
                        const std::optional<events_core::Boosters>& boosters, const std::any& additionalData) override;
    void EventLevelProgressChanged(const events_core::EventPlayRequest& request, float progress) override;
    void ClearEventsLevelsProgress(bool onlyLevelsInProgress) override;

private:
    // Returns a shared_ptr, so the event stays alive while the caller works on it, even if its
    // other owners let go meanwhile.
    std::shared_ptr<PostcardEvent> Find(std::uint32_t eventId) const;

    PostcardController& controller_;
    // Null until Initialize is called.
    std::shared_ptr<events_core::SubControllerPackages> packages_;
};

// Asks the app to show or hide the postcard banners.
class SubControllerBanner final : public events_core::IEventTypeProviderBanner, public IPostcardBanners {
public:
    // Keeps a reference, so the controller must live at least as long as this object.
    explicit SubControllerBanner(PostcardController& controller) : controller_(controller) {}
    void RequestShowBanner(std::uint32_t eventId, std::uint32_t startDate,
                           const std::shared_ptr<base::Object>& banner) override;
    void RequestHideBanner(std::uint32_t eventId) override;
    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> GetVisibleBanners() override;

private:
    PostcardController& controller_;
};

// The postcard type's sub-controllers, and how its events get their parts.
class PostcardSubControllers {
public:
    explicit PostcardSubControllers(PostcardController& controller);
    ~PostcardSubControllers();

    // Hands the framework's services over once the type is initialized.
    void Initialize();
    // The factories and type-wide parts for `PostcardController::SetEventParts`.
    PostcardEventParts EventParts();
    PostcardRegistrarServices RegistrarServices();

    // The getters return a reference to the member pointer. Copy the shared_ptr when the part has
    // to be kept longer than this owner.
    const std::shared_ptr<SubControllerLocalization>& Localization() const { return localization_; }
    const std::shared_ptr<PostcardCommonSubControllerSounds>& Sounds() const { return sounds_; }
    const std::shared_ptr<events_core::CommonEventThemesController>& Themes() const { return themes_; }
    const std::shared_ptr<SubControllerLevels>& Levels() const { return levels_; }
    const std::shared_ptr<SubControllerBanner>& Banner() const { return banner_; }
    const std::shared_ptr<SubControllerUi>& Ui() const { return ui_; }
    // Called with the scene settings a resources package registers, and with their removal.
    std::function<void(std::uint32_t, std::shared_ptr<ui::UiSceneSettingsBase>)> AddSceneSettings;
    // Both callbacks are empty until somebody assigns them, and calling an empty std::function
    // throws std::bad_function_call. Removal passes just the number, without the settings object.
    std::function<void(std::uint32_t)> RemoveSceneSettings;

private:
    PostcardController& controller_;
    // Members are destroyed in reverse order of declaration, so this owner lets go of ui_ first
    // and localization_ last. Keep that in mind when reordering them.
    std::shared_ptr<SubControllerLocalization> localization_;
    std::shared_ptr<PostcardCommonSubControllerSounds> sounds_;
    std::shared_ptr<events_core::CommonEventThemesController> themes_;
    std::shared_ptr<SubControllerLevels> levels_;
    std::shared_ptr<SubControllerBanner> banner_;
    std::shared_ptr<SubControllerUi> ui_;
};

}  // namespace events_postcard
