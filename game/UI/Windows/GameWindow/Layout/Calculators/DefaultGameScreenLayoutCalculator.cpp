/*
 * Works out the height left for the grid and the flexible gaps, and creates the band calculators
 * of the single-player screen. Initialize in the base must run first: it makes the banner that the
 * free space depends on, then calls InitializeInternal here.
 */
#include "game/UI/Windows/GameWindow/Layout/Calculators/DefaultGameScreenLayoutCalculator.hpp"

namespace game {

float DefaultGameScreenLayoutCalculator::GetFreeSpace() const {
    using Config = GameScreenLayoutConfig;
    // Before Initialize there is no banner and it counts as 0. On a phone 800 high the result is
    // 800 - 44 - 28 - 50 - 50 - 64 = 564.
    const float banner = Banner() ? static_cast<float>(Banner()->BannerContainerHeight) : 0.0f;
    return LayoutHeight() - Config::NavigationPanelHeight - Config::ScorePanelHeight - Config::NumbersHandHeight -
           Config::ButtonPanelHeight - banner;
}

float DefaultGameScreenLayoutCalculator::GetFlexibleHeightPerUnit(float freeSpace, float gridHeight) const {
    const float unit = (freeSpace - gridHeight) / SpaceCalculator::TotalFlexibleUnits;
    // A grid as tall as the free space or taller gives 0, so the gaps never turn negative.
    return unit > 0 ? unit : 0.0f;
}

// The virtual factories let a subclass replace one band and keep the others.
void DefaultGameScreenLayoutCalculator::InitializeInternal() {
    _space = CreateSpaceCalculator();
    _navigationPanel = CreateNavigationPanelCalculator();
    _userHand = CreateUserHandCalculator();
    _scorePanel = CreateScorePanelCalculator();
}

std::unique_ptr<SpaceCalculator> DefaultGameScreenLayoutCalculator::CreateSpaceCalculator() {
    return std::make_unique<SpaceCalculator>(LayoutWidth(), IsTutorial());
}

std::unique_ptr<NavigationPanelCalculator> DefaultGameScreenLayoutCalculator::CreateNavigationPanelCalculator() {
    return std::make_unique<NavigationPanelCalculator>(LayoutCenterX(), LayoutWidth());
}

std::unique_ptr<UserHandCalculator> DefaultGameScreenLayoutCalculator::CreateUserHandCalculator() {
    return std::make_unique<UserHandCalculator>(LayoutWidth(), LetterHandSize());
}

std::unique_ptr<ScorePanelCalculator> DefaultGameScreenLayoutCalculator::CreateScorePanelCalculator() {
    return std::make_unique<ScorePanelCalculator>(LayoutWidth(), LayoutCenterX());
}

}  // namespace game
