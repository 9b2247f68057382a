/*
 * Owns the parts of one postcard event and lends them out by reference, so callers must not keep
 * those references beyond this object's life. The banner view and the bundle differ from the other
 * parts: they are filled by registrar callbacks after construction and can become empty again.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;
class PostcardEventScreenOpener;

// What this module builds beside one postcard event: its awards, progress and onboarding, its
// package set with the registrar, its screen opener, and what the registered packages brought.
class PostcardEventParts {
public:
    // The event pointer must not be null, since the constructor dereferences it at once. The
    // controller is kept by reference and has to outlive this object.
    PostcardEventParts(PostcardController& controller, const std::shared_ptr<PostcardEvent>& ev,
                       PostcardRegistrarServices services);
    ~PostcardEventParts();
    // Copying is ruled out because the registrar's callbacks hold the address of this very object.
    PostcardEventParts(const PostcardEventParts&) = delete;
    PostcardEventParts& operator=(const PostcardEventParts&) = delete;

    PostcardEvent& Event() const { return *ev_; }
    const std::shared_ptr<PostcardEvent>& EventPtr() const { return ev_; }
    PostcardEventAwardsController& Awards() { return *awards_; }
    PostcardEventAvatarsController& Avatars() { return *avatars_; }
    PostcardEventProgressController& Progress() { return *progress_; }
    PostcardEventOnboarding& Onboarding() { return *onboarding_; }
    PostcardEventPackagesRegistrar& Registrar() { return *registrar_; }
    PostcardEventPackagesController& Packages() { return *packages_; }
    PostcardEventScreenOpener& ScreenOpener() { return *opener_; }

    // A default template until the banner has been registered, and again after the registrar's
    // reset callback.
    const ui::WindowTemplate& BannerView() const { return bannerView_; }
    // Null until a bundle arrives and after a reset, so check it before use.
    const std::shared_ptr<PostcardEventBundleData>& BundleData() const { return bundle_; }
    // The event's Levels package, the one registered.
    std::optional<events_core::MasterConfigEventPackage> LevelsPackage() const;
    std::optional<events_core::MasterConfigEventPackage> ResourcesPackage() const;

private:
    PostcardController& controller_;
    // Shared ownership keeps the event alive for as long as its parts exist.
    std::shared_ptr<PostcardEvent> ev_;
    // Declaration order matters from here on: members are destroyed in reverse, so each part goes
    // before the ones it was built from.
    std::unique_ptr<PostcardEventAwardsController> awards_;
    std::unique_ptr<PostcardEventAvatarsController> avatars_;
    std::unique_ptr<PostcardEventProgressController> progress_;
    std::unique_ptr<PostcardEventOnboarding> onboarding_;
    std::unique_ptr<PostcardEventPackagesRegistrar> registrar_;
    std::unique_ptr<PostcardEventPackagesController> packages_;
    std::shared_ptr<PostcardEventScreenOpener> opener_;
    ui::WindowTemplate bannerView_;
    std::shared_ptr<PostcardEventBundleData> bundle_;
};

}  // namespace events_postcard
