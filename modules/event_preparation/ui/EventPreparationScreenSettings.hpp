#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/event_preparation/Settings/EventPreparationFieldSettings.hpp"
#include "modules/event_preparation/Settings/EventPreparationSpritesSettings.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackageAssets.hpp"

namespace event_preparation {

class PreparationEvent;

// What one opening of the event screen is given, built by the UI provider.
struct EventPreparationScreenSettings {
    PreparationEvent* Event = nullptr;
    std::shared_ptr<EventPreparationFieldSettings> FieldSettings;
    // None on phones.
    std::shared_ptr<EventPreparationFieldTabletSettings> FieldTabletSettings;
    // The sprite settings of the groups the screen needs; empty when the items carry their pictures.
    std::vector<std::shared_ptr<EventPreparationSpritesSettings>> ItemsSpritesSettings;
    std::shared_ptr<events_core::PackageTemplate> FinishWinContent;
    std::vector<std::shared_ptr<events_core::PackageTemplate>> TutorialPages;
    bool IsOverrideSortingOrder = false;
    int SortingOrder = 0;
    bool IsOverrideParticlesSortingLayer = false;
    int ParticlesSortingLayer = 0;
    bool IsNewAnimation = false;
    std::optional<std::string> Placement;
    bool ReturnToWinScreen = false;
    // Runs once when the screen window unloads (or at once when it did not open).
    std::function<void()> OnUnload;
};

}  // namespace event_preparation
