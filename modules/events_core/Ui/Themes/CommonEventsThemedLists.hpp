#pragma once

#include <cstdint>
#include <memory>

#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/themes/Components/ThemedLists.hpp"

namespace events_core {

// What the three event lists share: the event they are bound to and its themes. Before
// Initialize, applying does nothing; Initialize applies every entry at once, and from then on the
// entries follow enabling and every theme change as themed components do.
template <class Base>
class CommonEventsThemedListBase : public Base {
public:
    // Binds the list once; later calls are ignored. Without `themes`, the framework's themes
    // sub-controller is used.
    void Initialize(std::uint32_t eventType, std::uint32_t eventId,
                    std::shared_ptr<SubControllerThemes> themes = nullptr) {
        if (isInitialized_) return;
        eventType_ = eventType;
        eventId_ = eventId;
        themes_ = themes;
        hasOwnThemes_ = themes != nullptr;
        isInitialized_ = true;
        for (const auto& element : this->Elements()) this->Apply(element);
    }

    bool IsInitialized() const { return isInitialized_; }
    std::uint32_t EventType() const { return eventType_; }
    std::uint32_t EventId() const { return eventId_; }
    // None once the sub-controller is gone.
    SubControllerThemes* Themes() const {
        if (hasOwnThemes_) return themes_.lock().get();
        return SubControllerThemes::Current();
    }

protected:
    void OnApply() override {
        if (isInitialized_) Base::OnApply();
    }

private:
    bool isInitialized_ = false;
    bool hasOwnThemes_ = false;
    std::uint32_t eventType_ = 0;
    std::uint32_t eventId_ = 0;
    std::weak_ptr<SubControllerThemes> themes_;
};

class CommonEventsThemedColorList : public CommonEventsThemedListBase<themes::ThemedColorList> {
protected:
    void Apply(const themes::ThemedColorData& element) override;
};

class CommonEventsThemedSpriteList : public CommonEventsThemedListBase<themes::ThemedSpriteList> {
protected:
    void Apply(const themes::ThemedSpriteData& element) override;
};

class CommonEventsThemedStateList : public CommonEventsThemedListBase<themes::ThemedStateList> {
protected:
    void Apply(const themes::ThemedStateData& element) override;
};

}  // namespace events_core
