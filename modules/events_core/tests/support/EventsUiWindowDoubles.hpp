#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

// The game's side of the framework's windows in tests: the device, the language, the windows
// manager with its start and win screens, the support desk and the page windows open over.
namespace events_core::uitest {

class UiFixedDevice final : public core::IDeviceTypeProvider {
public:
    bool tablet = false;
    bool IsTablet() override { return tablet; }
};

class UiListener final : public ui::ILocalizationListener {
public:
    bool arabic = false;
    std::string GetLanguageCode() override { return arabic ? "ar" : "en"; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return arabic; }
};

// The game's side: its windows manager, start and win screens.
class UiFakeAdapter final : public IEventsAdapterUi {
public:
    ui::WindowsManager* manager = nullptr;
    int startScreens = 0, winScreens = 0;
    std::shared_ptr<ui::IWindowsManager> GetWindowsManager() override {
        if (!manager) return nullptr;
        return std::shared_ptr<ui::IWindowsManager>(std::shared_ptr<void>(), manager);
    }
    void OpenStartScreen() override { ++startScreens; }
    void ReturnToWinScreen() override { ++winScreens; }
};

// A support desk that throws its not-initialized error until it is initialized.
class UiFakeDesk final : public wrappers::IZellZendesk {
public:
    bool initialized = true;
    std::vector<std::int32_t> tickets;
    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    std::int32_t MessagesCount() const override { return 0; }
    void ShowUserTickets(std::int32_t themeId) override {
        if (!initialized) throw core::QNotInitializedException("ZellZendesk");
        tickets.push_back(themeId);
    }
    void ShowHelpCenter(std::int32_t) override {}
    void SetCustomParameter(std::string_view, std::string_view) override {}
    void RequestUnreadMessagesCount() override {}
    void StartNewRequest(std::int32_t) override {}
    void SendTicketWithoutUI(std::int32_t, const std::optional<std::string>&) override {}
};

// The page the framework's windows open over, as the main menu is in the game.
class UiBasePage final : public ui::AbstractWindowViewController {
public:
    std::string ScreenId() const override { return "base_page"; }
    static engine::GameObject* Build() {
        auto* root = engine::GameObject::Create("UiBasePage");
        auto* rect = root->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        root->AddComponent<UiBasePage>();
        return root;
    }
};

}  // namespace events_core::uitest
