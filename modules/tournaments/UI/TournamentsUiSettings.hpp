#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/tournaments/ResourceManager/TournamentsBundleData.hpp"
#include "modules/uielements/UI/Tutorial/SlidedPages.hpp"

namespace engine {
class Sprite;
}

namespace tournaments {

class TournamentEvent;

// What the leaderboards and calibration screens and the single-button popups open with.
struct TournamentUISettings {
    std::shared_ptr<TournamentEvent> Tournament;
    // The screen id of the window on top when the screen was asked for (analytics).
    std::string Placement;
    // Ask the service for fresh data when shown.
    bool SendRequest = false;
    // Runs one frame after the window has hidden.
    std::function<void()> OnClose;
    bool OverrideSorting = false;
    std::int32_t SortingOrder = 0;
};

// What the tutorial popup opens with: one slide template per page of the bundle (`Pages`), and
// the bundle's pages themselves for their titles.
struct TournamentWithStepsSettings : uielements::PagesSettings {
    std::vector<TournamentsTutorialPage> BundlePages;
    std::shared_ptr<TournamentEvent> Tournament;
    std::string Placement;
    bool OverrideSorting = false;
    std::int32_t SortingOrder = 0;
};

// The award popups' settings: one page template per award, in display order.
struct TournamentAwardsPopUpSettings {
    virtual ~TournamentAwardsPopUpSettings() = default;
    std::vector<std::string> Pages;
    std::shared_ptr<TournamentEvent> Tournament;
    std::string Placement;
    bool OverrideSorting = false;
    std::int32_t SortingOrder = 0;
    std::function<void()> OnClose;

    virtual bool HasAwards() const = 0;
    virtual std::int32_t GetAwardsCount() const = 0;
    bool IsValid() const { return Tournament != nullptr && HasAwards(); }
};

struct TournamentMedalsPopUpSettings : TournamentAwardsPopUpSettings {
    std::vector<std::uint32_t> Medals;
    // A medal's thumbnail, and its hand-back once no page shows it (the awards sub-controller's).
    std::function<void(std::uint32_t medalId, std::function<void(std::shared_ptr<engine::Sprite>)> done)> LoadMedal;
    std::function<void(const std::shared_ptr<engine::Sprite>& sprite)> UnloadMedal;

    bool HasAwards() const override { return !Medals.empty(); }
    std::int32_t GetAwardsCount() const override { return static_cast<std::int32_t>(Medals.size()); }
};

}  // namespace tournaments
