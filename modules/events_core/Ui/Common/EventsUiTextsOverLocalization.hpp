/*
 * Adapts the localization sub-controller to the text interface of the common components, passing
 * arguments on unchanged. It shares ownership of the sub-controller, and without one there are no
 * translations and both script flags are false.
 */
#pragma once

#include <memory>

#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Ui/Common/EventsUiHost.hpp"

namespace events_core {

// The framework's event texts as the common components read them.
class EventsUiTextsOverLocalization final : public IEventsUiTexts {
public:
    explicit EventsUiTextsOverLocalization(std::shared_ptr<SubControllerLocalization> localization)
        : localization_(std::move(localization)) {}

    std::optional<std::string> GetTranslation(const std::string& key, std::uint32_t eventType, std::uint32_t eventId,
                                              bool withFix, bool useGeneralAsFallback) override {
        // The same answer as for an unknown key, so callers such as TimerFormatter::Translate need
        // no separate case for a missing sub-controller.
        if (!localization_) return std::nullopt;
        return localization_->GetTranslation(key, eventType, eventId, withFix, useGeneralAsFallback);
    }
    bool IsArabic() override { return localization_ && localization_->IsArabic(); }
    bool UseHindu() override { return localization_ && localization_->UseHindu(); }

private:
    std::shared_ptr<SubControllerLocalization> localization_;
};

}  // namespace events_core
