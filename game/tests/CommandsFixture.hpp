/*
 * Prepares a world in which menu commands can really open their windows, on a phone or a tablet as
 * the test asks. OpenWorld does the whole set-up in a fixed order: the device class, then the
 * window templates, then the root that uses both. StandInWindow supplies a bare window that
 * carries the wanted view type, and the small accessors let checks look at the window stack
 * afterwards.
 */
#pragma once

// The settings-window world (a windows manager over a host window, the shipped English texts,
// recorded analytics) with stand-in templates for the windows the menu's commands open before
// their screens exist, and the device class chosen per test.

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/ModulesImplementation/Awards/AwardsScreen.hpp"
#include "game/UI/Windows/PopUps/CommonPopupsTemplates.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyWindowController.hpp"
#include "game/tests/MenuWindowFixture.hpp"
#include "modules/awards/Templates/AwardsTemplates.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace gametest {

// Answers with the class chosen at construction and ignores the value it is asked about, so the
// size of the test screen plays no part.
class FixedDeviceType final : public core::IDeviceTypeDetector {
public:
    explicit FixedDeviceType(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

template <class TView>
engine::GameObject* StandInWindow(const std::string& name) {
    auto* root = engine::GameObject::Create(name);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors at (0, 0) and (1, 1) with a zero size delta stretch the window over its whole
    // parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.3f});
    root->AddComponent<TView>();
    return root;
}

// The using lines make inherited members public, because the case tables work from free lambdas
// that hold only a CommandsTest reference.
class CommandsTest : public MenuWindowTest {
public:
    // Tables of cases reach the world through these.
    using MenuWindowTest::analytics;
    using MenuWindowTest::host;
    using MenuWindowTest::Settle;
    using MenuWindowTest::Step;
    using MenuWindowTest::Top;
    using MenuWindowTest::ui;

    // Call once at the start of a test, before using the manager. The detector goes in first,
    // through a static call, and the templates are in `settings` before MakeRoot runs.
    void OpenWorld(bool tablet) {
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDeviceType>(tablet));
        ui::RegisterWindow<game::SelectDifficultyWindowView>(
            settings, {.phone = [] { return StandInWindow<game::SelectDifficultyWindowView>("SelectDifficulty"); },
                       .tablet = [] { return StandInWindow<game::SelectDifficultyWindowView>("SelectDifficulty"); }});
        awards::AwardsTemplates::Register(settings);
        uielements::UiElementsTemplates::Register(settings);
        game::CommonPopupsTemplates::Register(settings);
        MakeRoot(tablet);
    }

    ui::WindowsManager* Manager() { return ui.Manager(); }
    std::size_t StackCount() { return ui.Manager()->Stack()->Count(); }
    // Null when the top window is of another type.
    uielements::ZellPopupController* TopPopup() { return dynamic_cast<uielements::ZellPopupController*>(Top()); }
};

}  // namespace gametest
