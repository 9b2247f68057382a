/*
 * Declares the registrar between the package validators and the event, along with the set of
 * services it feeds. The services come in through the constructor and the event's callbacks later
 * through Initialize, and each of them may be empty. A flag per package records what was
 * registered, and together they tell whether the event has all its content.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_postcard/Packages/PostcardValidators.hpp"

namespace events_postcard {

// Forward declarations are enough here because the classes are held through shared_ptr; the source
// file that calls them includes their headers.
class SubControllerLocalization;
class PostcardCommonSubControllerSounds;

// The banner view a registered banner package gives its event.
struct PostcardBannerView : public base::Object {
    explicit PostcardBannerView(ui::WindowTemplate view) : View(std::move(view)) {}
    ui::WindowTemplate View;
};

// The module's holders a registered package hands its contents to.
struct PostcardRegistrarServices {
    std::shared_ptr<SubControllerLocalization> Localization;
    std::shared_ptr<events_core::CommonEventThemesController> Themes;
    std::shared_ptr<PostcardCommonSubControllerSounds> Sounds;
    // Plain functions in place of a holder object; like the pointers above, each is tested before
    // use and skipped when empty.
    std::function<void(std::uint32_t eventId, std::shared_ptr<ui::UiSceneSettingsBase>)> AddSceneSettings;
    std::function<void(std::uint32_t eventId)> RemoveSceneSettings;
};

// Registers what each valid package brings, then asks the event to try to launch; unregisters
// it all when the event ends.
class PostcardEventPackagesRegistrar {
public:
    using SetBanner = std::function<void(const ui::WindowTemplate&)>;
    using SetBundle = std::function<void(std::shared_ptr<PostcardEventBundleData>)>;
    using SetBalance = PostcardValidLevelsDelegate;

    PostcardEventPackagesRegistrar(PostcardRegistrarServices services, std::uint32_t eventId);

    // Kept apart from the constructor so the registrar can exist before its callbacks do. Calling
    // it again replaces all five.
    void Initialize(SetBanner setBanner, SetBundle setBundle, SetBalance setBalance, std::function<void()> tryLaunch,
                    std::function<void()> unregisterAll);

    void RegisterBanner(ui::WindowTemplate bannerView,
                        std::shared_ptr<localization::LocalizationTextFiles> localization,
                        std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> themes);
    void RegisterResources(std::shared_ptr<PostcardEventBundleData> bundle,
                           std::shared_ptr<ui::UiSceneSettingsBase> sceneSettings,
                           std::shared_ptr<events_core::CommonEventThemesProviderSimpleAssetStrings> themes,
                           std::shared_ptr<const soundengine::ISoundEngineSettings> sounds);
    void RegisterLocalization(std::shared_ptr<localization::LocalizationTextFiles> localization,
                              std::shared_ptr<PostcardLocalizationKeysSwapDictionary> swapDictionary);
    void RegisterLevels(const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment);
    // The registered flags keep their values.
    void UnregisterAll();

    bool IsRegisteredBanner() const { return IsRegisteredBanner_; }
    bool IsRegisteredResources() const { return IsRegisteredResources_; }
    bool IsRegisteredLocalization() const { return IsRegisteredLocalization_; }
    bool IsRegisteredLevels() const { return IsRegisteredLevels_; }
    // True once all four packages were registered, in whatever order they came. With banner,
    // resources and levels in but localization missing it is false.
    bool IsAllRegistered() const {
        return IsRegisteredBanner_ && IsRegisteredResources_ && IsRegisteredLocalization_ && IsRegisteredLevels_;
    }
    std::uint32_t EventId() const { return eventId_; }

private:
    // Called after each registration, so the callback runs before the content is complete and has
    // to decide by itself whether the event can start.
    void TryLaunch() {
        if (tryLaunch_) tryLaunch_();
    }

    PostcardRegistrarServices services_;
    // The key under which contents are added to and removed from the services; it does not change
    // after construction.
    std::uint32_t eventId_;
    SetBanner setBanner_;
    SetBundle setBundle_;
    SetBalance setBalance_;
    std::function<void()> tryLaunch_;
    std::function<void()> unregisterAll_;
    // Set by the matching Register method and cleared nowhere in this class, so they mean "was
    // registered", not "is registered now".
    bool IsRegisteredBanner_ = false;
    bool IsRegisteredResources_ = false;
    bool IsRegisteredLocalization_ = false;
    bool IsRegisteredLevels_ = false;
};

}  // namespace events_postcard
