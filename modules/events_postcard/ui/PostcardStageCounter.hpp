#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"

namespace events_postcard {

// A card's "solved of all" label.
class PostcardStageCounter : public engine::Component {
public:
    static constexpr const char* ProgressKey = "um_postcard_progress";

    engine::Ref<engine::GameObject> levelsCountPanel;
    engine::Ref<engine::Label> levelsCount;
    engine::Ref<engine::CanvasGroup> _counterCanvasGroup;

    void Initialize(std::uint32_t eventId);
    void SetActiveState(bool isActive);
    void Activate(std::uint32_t solvedCount, std::uint32_t totalCount);
    // The event's text of the progress key with {0} the count and {1} the total; the pattern
    // itself is never shaped, only the numbers are for Arabic.
    void SetupCountProgress(std::uint32_t count, std::uint32_t from);
    void SetupAlphaToCounter(bool isShow, bool withAnimation);

protected:
    void OnDestroy() override;

private:
    engine::Tween _tween;
    std::uint32_t _eventId = 0;
};

}  // namespace events_postcard
