/*
 * Declares the strip item's component: the template wiring, the calls the strip makes on it, and
 * the records and timeline it keeps between them. The strip sets Position and calls Configure,
 * then asks for an instant or an animated view. Awake has to run before Subscribe can connect, and
 * Start before anything is drawn.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelData.hpp"
#include "modules/event_preparation/ui/RadialProgressBar.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsGiftBox.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"

namespace event_preparation {

// One reward group in the levels strip: its number label, ring, gift box and the graphics of its
// state. Pooled by the strip: configured again on every placement.
class EventPreparationLevelItem : public engine::Component {
public:
    // Wiring of the item template.
    engine::Ref<events_core::CommonEventsThemedColorList> _commonEventsThemedColorList;
    engine::Ref<engine::Label> _number;
    engine::Ref<RadialProgressBar> _radialProgressBar;
    engine::Ref<events_core::CommonEventsGiftBox> _giftBox;
    // A graphic may stand under several states; it stays shown when the item moves between two of
    // them.
    std::vector<EventPreparationLevelItemStateData> _statesData;

    void Configure(std::uint32_t eventId, EventPreparationLevelDataPtr levelData);
    void Subscribe(std::function<void(EventPreparationLevelItem*)> onClick);
    void UpdateView();
    void UpdateViewWithAnimation();
    void UpdateProgress();
    // None when the record's progress is 0.01 or less.
    std::optional<engine::Sequence> GetChangeProgressSequence();
    engine::Sequence GetShowGiftSequence();
    void UpdateGiftScale(float scale);
    void StopAnimation();

    const EventPreparationLevelDataPtr& Data() const noexcept { return _levelData; }
    engine::Button* Button() const { return _button.Get(); }
    events_core::CommonEventsGiftBox* GiftBox() const { return _giftBox.Get(); }
    // Index in the strip, written on placement; a pooled item keeps its old value until it is
    // placed again.
    int Position = 0;
    bool IsStarted() const noexcept { return _isStarted; }
    bool IsAnimating() const { return _sequence && _sequence->IsActive(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateViewForce();
    void UpdateGiftShown();
    engine::Transform* GiftTransform() const;

    bool _isInitialized = false;
    bool _isStarted = false;
    EventPreparationLevelDataPtr _levelData;
    // The record last drawn; it differs from _levelData while a new record waits to be shown.
    EventPreparationLevelDataPtr _lastLevelData;
    // Only the state fade lives here; empty again once it completes or is stopped.
    std::optional<engine::Sequence> _sequence;
    engine::Ref<engine::Button> _button;
    base::ScopedConnection clickConnection_;
};

}  // namespace event_preparation
