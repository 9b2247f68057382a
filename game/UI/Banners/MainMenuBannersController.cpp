/*
 * Builds the menu's banners from the registered providers and passes the menu's calls on to them.
 * CreateBanners sets up the carousel's manager first, then collects the controllers, then attaches
 * each to the scroll controller. Processing, orientation and disposal go to the manager alone, and
 * each of those calls is skipped when there is none.
 */
#include "game/UI/Banners/MainMenuBannersController.hpp"

#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void MainMenuBannersController::CreateBanners(const std::shared_ptr<BannersProviderController>& bannersProvider) {
    // Stays null without a project context; the manager is then initialized with a null observer.
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer;
    if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(observer);
    auto* manager = _bannersManager.Get();
    if (manager) {
        manager->Initialize(observer, nullptr);
        manager->OnOrientationChanged();
    }
    // Emptied first, so a repeated call replaces the controllers instead of adding to them.
    _banners.clear();
    if (bannersProvider)
        for (const auto& provider : bannersProvider->GetProviders())
            if (auto banner = provider->ProvideBannersController()) _banners.push_back(std::move(banner));
    // Null without a manager; the banners are still created and receive that null.
    auto* scrollController = manager ? manager->ScrollController() : nullptr;
    for (const auto& banner : _banners) {
        banner->CreateAndInit(scrollController);
        banner->Hide(false);
    }
}

void MainMenuBannersController::StartProcessing(bool startAnimated) {
    if (auto* manager = _bannersManager.Get()) manager->StartProcessing(startAnimated);
}

void MainMenuBannersController::PauseProcessing() {
    if (auto* manager = _bannersManager.Get()) manager->StopProcessing();
}

void MainMenuBannersController::ShowBanners(std::optional<bool> withAnimation) {
    // The flag is passed on unchanged, so an empty one leaves the choice to each banner.
    for (const auto& banner : _banners) banner->Show(withAnimation);
}

void MainMenuBannersController::HideBanners(std::optional<bool> withAnimation) {
    for (const auto& banner : _banners) banner->Hide(withAnimation);
}

void MainMenuBannersController::Subscribe() {
    for (const auto& banner : _banners) banner->Subscribe();
}

void MainMenuBannersController::Unsubscribe() {
    for (const auto& banner : _banners) banner->Unsubscribe();
}

void MainMenuBannersController::OnOrientationChanged() {
    if (auto* manager = _bannersManager.Get()) manager->OnOrientationChanged();
}

void MainMenuBannersController::OnUnload() {
    // Hiding comes before Dispose, while the manager has not yet been disposed of.
    HideBanners(false);
    Dispose();
}

// Also reached from OnDestroy. Only the manager is disposed of; the list of banners stays filled.
void MainMenuBannersController::Dispose() {
    if (auto* manager = _bannersManager.Get()) manager->Dispose();
}

}  // namespace game
