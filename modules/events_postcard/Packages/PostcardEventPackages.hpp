#pragma once

#include <memory>

#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"

namespace events_postcard {

// An event's four packages as the event sees them: the package set with its registrar, and the
// award images of its resources package.
class PostcardEventPackages final : public IPostcardEventPackages {
public:
    PostcardEventPackages(PostcardController& controller, PostcardEvent& ev, PostcardRegistrarServices services);
    ~PostcardEventPackages() override;

    void Wire(PostcardRegistrarCallbacks callbacks) override;
    void StartDownload() override { packages_->StartDownload(); }
    void StopDownload() override { packages_->StopDownload(); }
    void AllowValidations() override { packages_->AllowValidations(); }
    void UnregisterAll() override { registrar_->UnregisterAll(); }
    void UpdatePackages(const events_core::MasterConfigEvent& config) override;

    bool IsBannerRegistered() const override { return registrar_->IsRegisteredBanner(); }
    bool IsAllRegistered() const override { return registrar_->IsAllRegistered(); }
    bool IsAllDownloaded() const override { return packages_->IsAllDownloaded(); }
    std::array<bool, 4> Downloaded() const override { return packages_->WaitingState().Downloaded; }
    std::array<bool, 4> Valid() const override { return packages_->WaitingState().Valid; }
    std::optional<std::vector<PostcardQualityAward>> LoadPostcardSprites() override;

    PostcardEventPackagesController& Packages() { return *packages_; }
    PostcardEventPackagesRegistrar& Registrar() { return *registrar_; }
    // What the registered packages brought; none before.
    const std::shared_ptr<PostcardEventBundleData>& BundleData() const { return bundle_; }
    const ui::WindowTemplate& BannerView() const { return bannerView_; }
    // The package of a type of the event's current set.
    std::optional<events_core::MasterConfigEventPackage> Package(events_core::EventPackageType type) const;

private:
    PostcardController& controller_;
    PostcardEvent& ev_;
    std::unique_ptr<PostcardEventPackagesRegistrar> registrar_;
    std::unique_ptr<PostcardEventPackagesController> packages_;
    std::shared_ptr<PostcardEventBundleData> bundle_;
    ui::WindowTemplate bannerView_;
};

}  // namespace events_postcard
