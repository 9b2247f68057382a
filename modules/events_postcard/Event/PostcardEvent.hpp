#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/CommonEventsProcessorBase.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/ICommonEventInstance.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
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
class PostcardEvent final : public events_core::ICommonEventInstance {
public:
    PostcardEvent(events_core::MasterConfigEvent config, PostcardController& controller);

    std::uint32_t EventId() const override { return Config_.Meta.EventId; }
    bool IsLevelsValid() const override { return false; }
    bool IsCanShowBanner() const override;
    bool IsCanShowFullUi() const override;
    void Initialize() override;
    void UpdateConfig(const events_core::MasterConfigEvent& config) override;

    const events_core::MasterConfigEvent& Config() const { return Config_; }
    const events_core::AnalyticsEventMeta& AnalyticsEventMeta() const { return AnalyticsEventMeta_; }
    // The record in the module lists; a detached copy once the lists no longer hold it.
    PostcardEventMetaData& MetaData();
    PostcardGeneralState GeneralState() { return MetaData().GeneralStateEnum(); }
    std::uint64_t FinishDate() { return MetaData().FinishDate(); }
    bool IsTerminated() const { return isTerminated_; }
    PostcardEventStateController& StateController() { return *StateController_; }
    // Raised by the state controller when the stored state changes.
    base::Event<> EventStateChanged;
    void SetTerminated() { isTerminated_ = true; }
    // Fixed on first use from the framework's segment for the type.
    std::uint8_t GetSegment();

private:
    PostcardController& controller_;
    events_core::MasterConfigEvent Config_;
    events_core::AnalyticsEventMeta AnalyticsEventMeta_;
    PostcardEventMetaData detached_;
    bool isTerminated_ = false;
    std::unique_ptr<PostcardEventStateController> StateController_;
};

// The processor's answers for the postcard type: each one call into the module lists or the
// event object.
class SubControllerProcessor final : public events_core::CommonEventsProcessorBase<PostcardEvent> {
public:
    explicit SubControllerProcessor(PostcardController& controller);
    void Initialize() {}
    std::uint32_t GetFinishedEventsCount(events_core::EventFinishFilter filter) override;
    void EasyFinishEvent(const EventPtr& ev);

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
