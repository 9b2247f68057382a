#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/CommonEventsProcessorBase.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/ICommonEventInstance.hpp"
#include "modules/events_core/Core/_CommonSubmodules/StartConditions/EventStartConditions.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/events_postcard/Analytics/PostcardEventBannerAnalytics.hpp"
#include "modules/events_postcard/Data/PostcardDataProviders.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/Event/PostcardEventFinishConditions.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/Event/PostcardEventStateController.hpp"

namespace events_postcard {

class PostcardController;

struct MasterConfigEventExt {
    // False for a configuration without awards, packages or any of the four package kinds; each
    // missing kind is reported.
    static bool ValidatePostcard(const events_core::MasterConfigEvent* config);
};

// One configured postcard event. Its meta record lives in the module lists and is looked up by
// id, so a list change never leaves the event holding a moved record.
class PostcardEvent final : public events_core::ICommonEventInstance,
                            public std::enable_shared_from_this<PostcardEvent> {
public:
    PostcardEvent(events_core::MasterConfigEvent config, PostcardController& controller);
    ~PostcardEvent() override;

    std::uint32_t EventId() const override { return Config_.Meta.EventId; }
    // The levels validator's verdict.
    bool IsLevelsValid() const override;
    bool IsCanShowBanner() const override;
    bool IsCanShowFullUi() const override;
    void Initialize() override;
    void UpdateConfig(const events_core::MasterConfigEvent& config) override;

    const events_core::MasterConfigEvent& Config() const { return Config_; }
    const events_core::AnalyticsEventMeta& AnalyticsEventMeta() const { return *AnalyticsEventMeta_; }
    // The record in the module lists; a detached copy once the lists no longer hold it.
    PostcardEventMetaData& MetaData();
    PostcardGeneralState GeneralState() { return MetaData().GeneralStateEnum(); }
    std::uint64_t FinishDate() { return MetaData().FinishDate(); }
    // The teardown has run or the terminator has fired.
    bool IsTerminated() const;
    PostcardController& Controller() { return controller_; }
    PostcardEventStateController& StateController() { return *StateController_; }
    events_core::CommonEventStartConditions& StartConditions() { return *StartConditions_; }
    PostcardEventFinishConditions& FinishConditions() { return FinishConditions_; }
    events_core::CommonEventTerminator& Terminator() { return Terminator_; }
    PostcardEventBannerAnalytics& BannerAnalytics() { return *BannerAnalytics_; }
    // The event's parts; any may be absent.
    IPostcardEventProgress* Progress() { return Progress_.get(); }
    IPostcardEventPackages* PackagesController() { return PackagesController_.get(); }
    IPostcardEventScreenOpener* ScreenOpener() { return ScreenOpener_.get(); }
    // The event's progress record; none for a type running without storage.
    const std::shared_ptr<PostcardEventDataProvider>& DataProvider() const { return DataProvider_; }
    // What the banner and resources registrations set.
    const std::shared_ptr<base::Object>& Banner() const { return Banner_; }
    const std::shared_ptr<base::Object>& Bundle() const { return Bundle_; }

    // Raised by the state controller when the stored state changes.
    base::Event<> EventStateChanged;
    base::Event<> EventTerminated;
    // Fixed on first use from the framework's segment for the type.
    std::uint8_t GetSegment();
    // From the levels registration.
    void SetBalance(const PostcardEventBalanceData& balance, bool isSegmentChanged, std::uint8_t newSegment);
    // The award image of a stage, from the resources package; none when it has none.
    std::shared_ptr<engine::Sprite> GetCustomAward(std::uint32_t stageId);
    // Asks the game to play one level; false when the progress has no request for it.
    bool RequestStartLevel(std::uint32_t globalIndex, std::uint32_t stageIndex, std::uint32_t localIndex,
                           engine::Ref<engine::RectTransform> playButton);
    // After a step animation of the event screen; `onClosed` always runs once the step is watched.
    void ShowRewardsPopup(std::function<void()> onClosed);
    // False unless the event finished with its full UI and its finish popup could open.
    bool TryShowFinishPopupFromStartScreen(std::function<void()> onDone);
    void OnBannerShown(const std::optional<std::string>& bannerType);
    void OnBannerHide();
    void SetCanShowFullUi();
    void InvokeTerminated() { EventTerminated.Raise(); }
    // Aborts the start conditions and stops the terminator.
    void DoTerminate();

private:
    void WireRegistrar();
    std::optional<events_core::StartConditionsList> BuildConditions(const events_core::MasterConfigEvent& config);

    PostcardController& controller_;
    events_core::MasterConfigEvent Config_;
    std::shared_ptr<events_core::AnalyticsEventMeta> AnalyticsEventMeta_;
    PostcardEventMetaData detached_;
    std::shared_ptr<PostcardEventDataProvider> DataProvider_;
    std::unique_ptr<IPostcardEventProgress> Progress_;
    std::unique_ptr<IPostcardEventPackages> PackagesController_;
    std::unique_ptr<IPostcardEventAwards> EventAwardsController_;
    std::unique_ptr<IPostcardEventScreenOpener> ScreenOpener_;
    std::shared_ptr<base::Object> Banner_;
    std::shared_ptr<base::Object> Bundle_;
    std::unique_ptr<PostcardEventStateController> StateController_;
    std::unique_ptr<events_core::CommonEventStartConditions> StartConditions_;
    PostcardEventFinishConditions FinishConditions_;
    events_core::CommonEventTerminator Terminator_{static_cast<std::uint32_t>(PostcardEventTimes::TerminationGraceSec)};
    std::unique_ptr<PostcardEventBannerAnalytics> BannerAnalytics_;
};

// The processor's answers for the postcard type: each one call into the module lists or the
// event object.
class SubControllerProcessor final : public events_core::CommonEventsProcessorBase<PostcardEvent> {
public:
    explicit SubControllerProcessor(PostcardController& controller);
    void Initialize() {}
    std::uint32_t GetFinishedEventsCount(events_core::EventFinishFilter filter) override;
    void EasyFinishEvent(PostcardEvent& ev);
    using CommonEventsProcessorBase::InvokeFinished;
    using CommonEventsProcessorBase::InvokeLaunched;
    using CommonEventsProcessorBase::InvokeLevelsValidated;

protected:
    std::optional<events_core::EventPlayInfo> GetEventInfo(const PostcardEvent& ev) override;
    void MarkEventsFinishedAsRemoved() override;
    bool IsConfigValid(const events_core::MasterConfigEvent& config) override;
    void MarkEventsFinishedAsRemoved(const std::vector<events_core::MasterConfigEvent>& presentedConfigs) override;
    bool IsEventFinished(const events_core::MasterConfigEvent& config, bool& byRemove, bool& fully) override;
    void RestoreRemovedEvent(const events_core::MasterConfigEvent& config) override;
    EventPtr CreateEventInstance(const events_core::MasterConfigEvent& config) override;
    void MoveEventToFullyFinished(const EventPtr& ev) override;

private:
    PostcardController& controller_;
};

}  // namespace events_postcard
