#pragma once

#include <cstdint>

#include "modules/themes/Components/ThemedLists.hpp"

namespace events_postcard {

// Colours graphics from one postcard event's main theme.
class PostcardThemedColorList : public themes::ThemedListBase<themes::ThemedColorData> {
public:
    using ThemedListBase::Apply;
    void SetEventId(std::uint32_t eventId);
    std::uint32_t EventId() const noexcept { return _eventId; }
    // Nothing without an event, a graphic, or a colour for the key; without `UseAlpha` the
    // graphic keeps its own alpha.
    void Apply(const themes::ThemedColorData& entry) override;

private:
    std::uint32_t _eventId = 0;
};

}  // namespace events_postcard
