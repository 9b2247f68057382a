/*
 * Builds the objects that belong to one postcard event and ties them to the package registrar
 * through callbacks. Construction follows the dependencies: awards and avatars come before
 * progress, which takes pointers to both, and the registrar comes before the package controller
 * and the opener. Registered data then flows back here: the banner view and the bundle are stored,
 * while the balance goes to the stored event data and to progress. The callbacks capture this
 * object, so it must outlive their use.
 */
#include "modules/events_postcard/SubControllers/PostcardEventParts.hpp"

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"

namespace events_postcard {

namespace {

// Gives null when the controller has no local storage, so callers have to check the result before
// touching the stored data.
std::shared_ptr<PostcardEventDataProvider> DataOf(PostcardController& controller, std::uint32_t eventId) {
    const auto& storage = controller.InitializationData().LocalStorage;
    if (!storage) return nullptr;
    return PostcardEventDataProvider::GetOrCreate(*storage, eventId, controller.AppController());
}

}  // namespace

PostcardEventParts::PostcardEventParts(PostcardController& controller, const std::shared_ptr<PostcardEvent>& ev,
                                       PostcardRegistrarServices services)
    : controller_(controller), ev_(ev) {
    PostcardEvent& event = *ev_;
    awards_ = std::make_unique<PostcardEventAwardsController>(controller.CoreInitializationData().Awards,
                                                              event.Config().Awards);
    avatars_ = std::make_unique<PostcardEventAvatarsController>(event.Config().Avatars);
    // Progress receives raw pointers to the awards and avatars. Both are declared before it in the
    // class, so they are destroyed after it.
    progress_ = std::make_unique<PostcardEventProgressController>(
        PostcardProgressContext::Of(controller, event, awards_.get(), avatars_.get()));
    const std::uint32_t eventId = event.EventId();
    auto data = DataOf(controller, eventId);
    // Without stored data, onboarding starts from 0 and its later values are dropped. The callback
    // keeps its own shared pointer to the provider, so it stays usable after this constructor
    // returns.
    onboarding_ = std::make_unique<PostcardEventOnboarding>(
        event.AnalyticsEventMeta(), data ? data->Data().Onboarding : 0, [data](std::uint32_t value) {
            if (data) data->SetOnboarding(value);
        });
    registrar_ = std::make_unique<PostcardEventPackagesRegistrar>(std::move(services), eventId);
    packages_ = std::make_unique<PostcardEventPackagesController>(controller, event, *registrar_);
    opener_ = std::make_shared<PostcardEventScreenOpener>(ev_, *packages_);
    // Called once every member is built, because the callbacks use progress_ and registrar_ and
    // would dereference null if they ran earlier.
    registrar_->Initialize(
        [this](const ui::WindowTemplate& view) { bannerView_ = view; },
        [this](std::shared_ptr<PostcardEventBundleData> bundle) { bundle_ = std::move(bundle); },
        [this, data](const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment) {
            PostcardEventMetaData& meta = ev_->MetaData();
            // The new segment is written and saved before the balance is applied, so the
            // InvokeLevelsValidated call below reports the new segment, not the previous one.
            if (isSegmentChanged) {
                meta.Segment = newSegment;
                controller_.CommonData().SaveCommon();
            }
            // The stage count an Active event must keep is the one it first validated.
            if (data && data->Data().StagesCount == 0 && balance.Stages) {
                // Only a stored 0 is replaced. If the first balance has 5 stages, 5 is stored, and
                // a later balance with 7 leaves it at 5. A balance without Stages stores nothing,
                // so a later one can still set the count.
                data->Data().StagesCount = static_cast<std::uint32_t>(balance.Stages->size());
                (void)data->WriteAsync();
            }
            progress_->ApplyBalance(balance, false);
            controller_.Processor().InvokeLevelsValidated(ev_->EventId(), meta.Segment);
        },
        [this] {
            // The state is read before TryLaunch so that only a change from false to true raises
            // the signal. When the full UI was already allowed, another pass raises nothing.
            const bool before = ev_->IsCanShowFullUi();
            ev_->StateController().TryLaunch(registrar_->IsRegisteredBanner(), registrar_->IsAllRegistered());
            // A loading screen waiting on the event opens its screen now.
            if (!before && ev_->IsCanShowFullUi()) ev_->CanShowFullUi.Raise();
        },
        [this] {
            // Drops the banner view and this object's hold on the bundle; other holders of the
            // shared pointer keep theirs. The balance already applied to progress is not touched
            // here.
            bannerView_ = {};
            bundle_.reset();
        });
}

PostcardEventParts::~PostcardEventParts() = default;

std::optional<events_core::MasterConfigEventPackage> PostcardEventParts::LevelsPackage() const {
    // The file controller is only borrowed from packages_. When there is none for this type, the
    // result is nullopt.
    if (const auto* file = packages_->GetPackageFileController(events_core::EventPackageType::Levels))
        return file->MainPackage();
    return std::nullopt;
}

std::optional<events_core::MasterConfigEventPackage> PostcardEventParts::ResourcesPackage() const {
    if (const auto* file = packages_->GetPackageFileController(events_core::EventPackageType::Resources))
        return file->MainPackage();
    return std::nullopt;
}

}  // namespace events_postcard
