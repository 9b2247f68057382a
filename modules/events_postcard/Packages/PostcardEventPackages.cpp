/*
 * Joins an event's package set with the registrar that puts downloaded packages to use. What the
 * registrar delivers is remembered here, as the banner view and the bundle data, and then passed
 * to the callbacks given to Wire. New configurations go through the event's stored package record
 * before they reach the package set.
 */
#include "modules/events_postcard/Packages/PostcardEventPackages.hpp"

#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace events_postcard {

PostcardEventPackages::PostcardEventPackages(PostcardController& controller, PostcardEvent& ev,
                                             PostcardRegistrarServices services)
    : controller_(controller),
      ev_(ev),
      registrar_(std::make_unique<PostcardEventPackagesRegistrar>(std::move(services), ev.EventId())),
      packages_(std::make_unique<PostcardEventPackagesController>(controller, ev, *registrar_)) {
    // Wired with empty callbacks from the start, so the view and the bundle are recorded even
    // before the event supplies its own.
    Wire({});
}

PostcardEventPackages::~PostcardEventPackages() = default;

void PostcardEventPackages::Wire(PostcardRegistrarCallbacks callbacks) {
    // The five handlers share one set of callbacks, and each tests its own for being empty before
    // the call.
    auto shared = std::make_shared<PostcardRegistrarCallbacks>(std::move(callbacks));
    registrar_->Initialize(
        [this, shared](const ui::WindowTemplate& view) {
            bannerView_ = view;
            if (shared->SetBanner) shared->SetBanner(std::make_shared<PostcardBannerView>(view));
        },
        [this, shared](std::shared_ptr<PostcardEventBundleData> bundle) {
            bundle_ = bundle;
            if (shared->SetBundle) shared->SetBundle(std::move(bundle));
        },
        [shared](const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment) {
            if (shared->SetBalance) shared->SetBalance(balance, isSegmentChanged, newSegment);
        },
        [shared] {
            if (shared->Registered) shared->Registered();
        },
        [this, shared] {
            // Cleared before the callback, so whoever it tells no longer finds the old view or
            // bundle here.
            bannerView_ = {};
            bundle_.reset();
            if (shared->Unregistered) shared->Unregistered();
        });
}

void PostcardEventPackages::UpdatePackages(const events_core::MasterConfigEvent& config) {
    PostcardEventMetaData& meta = ev_.MetaData();
    if (!meta.PackagesData) meta.PackagesData.emplace();
    PostcardEventPackagesUpdatesPreparer::Prepare(*meta.PackagesData, config.Packages, controller_);
    std::optional<std::vector<events_core::MasterConfigEventPackage>> pending;
    // Without an update in the record, an empty optional is handed on.
    if (meta.PackagesData->Update)
        pending.emplace(meta.PackagesData->Update->begin(), meta.PackagesData->Update->end());
    packages_->SetNewUpdates(pending);
}

std::optional<events_core::MasterConfigEventPackage> PostcardEventPackages::Package(
    events_core::EventPackageType type) const {
    if (const auto* file = packages_->GetPackageFileController(type)) return file->MainPackage();
    return std::nullopt;
}

std::optional<std::vector<PostcardQualityAward>> PostcardEventPackages::LoadPostcardSprites() {
    const auto resources = Package(events_core::EventPackageType::Resources);
    if (!bundle_ || !resources) return std::nullopt;
    const PostcardPackageArchive archive(*resources, ev_.EventId());
    const auto sprites = archive.Load<PostcardSpritesAsset>(bundle_->PostcardsPath);
    if (!sprites) return std::nullopt;
    std::vector<PostcardQualityAward> awards;
    for (const auto& award : sprites->Awards)
        if (auto sprite = archive.LoadSprite(award.Sprite)) awards.push_back({award.Quality, std::move(sprite)});
    if (awards.empty()) return std::nullopt;
    return awards;
}

}  // namespace events_postcard
