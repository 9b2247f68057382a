/*
 * Declares a component that holds a key, the event it belongs to and the label to write to. A key
 * set before Initialize is kept and first drawn by it; afterwards SetNewKey redraws, unless the
 * key is the same.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"

namespace events_core {

// A label showing one key of one event's texts, refreshed on every language change.
class CommonEventsLocalizedLabelText : public engine::Component {
public:
    engine::Ref<engine::Label> _textField;
    engine::Ref<engine::RectTransform> _rectTransform;
    std::string _key;
    bool _needFixLinesOrder = false;
    // Takes effect only with _needFixLinesOrder: the line fix then waits one frame instead of
    // forcing a mesh update at once.
    bool _useFrameDelayToFixLinesOrder = false;
    std::shared_ptr<IEventsUiTexts> EventsLocalization;
    // Raised after the text is set; a frame-delayed line fix comes later than this.
    base::Event<> Changed;

    bool IsPreInitialized() const noexcept { return isPreInitialized_; }
    bool IsInitialized() const noexcept { return isInitialized_; }
    std::uint32_t EventType() const noexcept { return eventType_; }
    std::uint32_t EventId() const noexcept { return eventId_; }

    void PreInitialize();
    // Once: later calls are ignored.
    void Initialize(std::uint32_t eventType, std::uint32_t eventId);
    void SetNewKey(const std::string& newKey);
    void ManualUpdateLocalization();
    virtual void UpdateLocalization();

protected:
    void Awake() override { PreInitialize(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine DelayedFix();
    static std::string CurrentLanguage();

    // The language of the last refresh, unset until the first one.
    std::optional<std::string> _lastLanguage;
    engine::RoutineHandle frameDelayedRoutine_;
    bool isPreInitialized_ = false;
    bool isInitialized_ = false;
    std::uint32_t eventType_ = 0;
    std::uint32_t eventId_ = 0;
    base::ScopedConnection language_;
};

}  // namespace events_core
