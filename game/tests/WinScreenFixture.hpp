/*
 * Drives the result page without a match behind it. SetUp makes new doubles and binds them into an
 * asset context, MakeRoot registers the window templates and opens the splash window, and Open
 * puts the result page on top with the scores the test asks for. That order has to be kept: Open
 * goes through the manager of the root that MakeRoot creates. What the page does comes back
 * through the shared doubles and through the clicks list, which the page's button callback fills.
 */
#pragma once

// The result page opened as the game opens it: through a windows manager with the shipped English
// texts, over a window below it, with a sound manager that notes what it plays, a rate-us double
// that is due or not as the test says, and an ads double.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindowTemplates.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenTemplates.hpp"
#include "game/UI/Windows/WinScreen/WinScreenUtils.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace gametest {

// Makes no sound. The list keeps order and repeats, so a sound asked for twice gives a Count of 2
// and one never asked for gives 0.
class NotedSounds final : public game::SoundManager {
public:
    std::vector<game::SoundType> played;
    void PlaySound(game::SoundType soundId) override { played.push_back(soundId); }
    int Count(game::SoundType type) const { return static_cast<int>(std::count(played.begin(), played.end(), type)); }
};

class ScriptedRateUs final : public game::IRateUsController {
public:
    // One switch answers both questions below: whether a dialog is due and whether it was shown.
    bool due = false;
    std::vector<game::RateUsPlacement> dialogs;
    // Counts the NeedShowRateUs calls, also those answered with false; ShowRateDialog leaves it
    // alone.
    int dueQuestions = 0;

    // The placement is noted before the answer, so a request made while due is false still appears
    // in dialogs.
    bool ShowRateDialog(game::RateUsPlacement placement) override {
        dialogs.push_back(placement);
        return due;
    }
    void RegisterEvent(game::RateUsEventType) override {}
    bool NeedShowRateUs() override {
        ++dueQuestions;
        return due;
    }
};

// Shares its three doubles with the test, so what the page does to them can be read from the
// fixture's own members.
class WinScreenServices final : public core::AssetContext {
public:
    WinScreenServices(std::shared_ptr<NotedSounds> sounds, std::shared_ptr<ScriptedRateUs> rateUs,
                      std::shared_ptr<FakeAds> ads)
        : sounds_(std::move(sounds)), rateUs_(std::move(rateUs)), ads_(std::move(ads)) {}

protected:
    // Each double is bound under its interface type, not its own, because the interface is what
    // game code can ask for.
    void InitContainer() override {
        Bind<game::SoundManager>(sounds_);
        Bind<game::IRateUsController>(rateUs_);
        Bind<game::IAdsManager>(ads_);
    }

private:
    std::shared_ptr<NotedSounds> sounds_;
    std::shared_ptr<ScriptedRateUs> rateUs_;
    std::shared_ptr<FakeAds> ads_;
};

// Adds no bindings; it gives the "ProjectContext" template in SetUp a context component to carry.
class WinScreenProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

// The answer is fixed at construction, so a test chooses between phone and tablet when it calls
// MakeRoot.
class PhoneOrTablet final : public core::IDeviceTypeProvider {
public:
    explicit PhoneOrTablet(bool tablet) : tablet_(tablet) {}
    bool IsTablet() override { return tablet_; }

private:
    bool tablet_;
};

// A page the player can open over the result and come back from.
class CoverView final : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class CoverController final : public ui::AbstractWindowController<CoverView> {
public:
    std::string ScreenId() const override { return "cover"; }

protected:
    void OnSubscribe() override {}
};

// The match window as the mode sees it, over the screens' manager.
class ScreensOfMatch final : public game::IWindowsManager {
public:
    explicit ScreensOfMatch(ui::IWindowsManager* manager) : manager_(manager) {}
    // Fixed answer: the manager is not asked which window is on top.
    bool IsGameWindowOnTop() const override { return false; }
    std::function<void()> OnEscape() const override { return manager_->OnEscape(); }
    void SetOnEscape(std::function<void()> handler) override { manager_->SetOnEscape(std::move(handler)); }
    ui::IWindowsManager* UiManager() const override { return manager_; }

private:
    // Not owned. It comes from a UiRoot, which has to outlive this adapter.
    ui::IWindowsManager* manager_;
};

class WinScreenTest : public KitTest {
protected:
    // The screen id is stored as text at the moment of the click, so the record stays readable
    // after the page has closed.
    struct Click {
        std::string screen;
        game::WinScreenButton button;
    };

    // The base goes first, because LoadShippedEnglish writes into the texts it provides. A test
    // may call TearDown and SetUp again to start over within one test body.
    void SetUp() override {
        KitTest::SetUp();
        LoadShippedEnglish();
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<WinScreenProjectContext>();
            return object;
        });
        // Fresh doubles for each start, so a table of cases can start over.
        sounds = std::make_shared<NotedSounds>();
        rateUs = std::make_shared<ScriptedRateUs>();
        ads = std::make_shared<FakeAds>();
        clicks.clear();
        // Has to follow the replacement of the doubles: the services keep the pointers given here
        // and would otherwise bind those of the previous start.
        services = core::AssetContext::Create<WinScreenServices>(sounds, rateUs, ads);
        services->Initialize();
    }

    // Undoes SetUp in reverse: the services go while the base fixture still stands.
    void TearDown() override {
        services.reset();
        KitTest::TearDown();
    }

    void LoadShippedEnglish() {
        auto text = engine::ContentFile::ReadText(engine::Application::ContentPath() / "localization/Source/en.json",
                                                  engine::ContentFile::kSettingsBytes);
        ASSERT_TRUE(text) << text.error().message;
        // A malformed file or an entry without "Key" or "Value" throws here or in the loop, so a
        // broken text file ends the test instead of showing up later as a missing text.
        const auto json = nlohmann::json::parse(*text);
        for (const auto& entry : json.at("LocalizationList"))
            english[entry.at("Key").get<std::string>()] = entry.at("Value").get<std::string>();
        // The texts go on top of what the provider already holds and replace equal keys; the copy
        // in english stays for comparing what a page shows with its source.
        for (const auto& [key, value] : english) texts->texts[key] = value;
    }

    // Run it once per start and before Open. The device type is settled here, so a test that wants
    // the tablet layout has to say so now.
    void MakeRoot(bool tablet = false) {
        game::SplashWindowTemplates::Register(settings, false);
        game::WinScreenTemplates::Register(settings);
        ui::RegisterWindow<CoverView>(settings, {.phone = [] { return CoverPage("CoverView"); },
                                                 .tablet = [] { return CoverPage("CoverView-tablet"); }});
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        ui = ui::UiRoot::Create(
            {.device = std::make_shared<PhoneOrTablet>(tablet), .localization = listener, .settings = {&settings}});
        ui.Manager()->Open<game::SplashWindowController>(false);
        Step(2);
    }

    // Built inactive and switched on last, so that all components are in place when the object
    // becomes active.
    static engine::GameObject* CoverPage(const char* name) {
        auto* root = game::GameUiKit::Child(name, nullptr);
        root->SetActive(false);
        game::GameUiKit::Stretch(root);
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        root->AddComponent<engine::CanvasGroup>();
        root->AddComponent<CoverView>();
        root->SetActive(true);
        return root;
    }

    // Only the scores differ between calls. The callback captures the fixture and merely notes the
    // click; it opens and closes nothing.
    game::WinScreenSettings SettingsFor(int user, int opponent) {
        game::WinScreenSettings value;
        value.UserScore = user;
        value.OpponentScore = opponent;
        value.EventData = game::WinScreenUtils::GetEventData();
        value.OnButtonClick = [this](game::IWinScreenWindow& window, game::WinScreenButton button) {
            clicks.push_back({window.ScreenId(), button});
        };
        return value;
    }

    // Returns null when the opened window is not a WinScreenController, so tests check the result
    // before using it. One frame has passed by the time it returns.
    game::WinScreenController* Open(int user, int opponent) {
        auto* controller = dynamic_cast<game::WinScreenController*>(
            game::WinScreenController::OpenWindow(*ui.Manager(), SettingsFor(user, opponent)));
        Step(1);
        return controller;
    }

    // Looks the page up anew on each call, so it gives null once the page is gone. PageAlpha and
    // FirstParticles use the result unchecked and need an open page.
    game::WinScreenView* View() const {
        auto* controller = ui.Manager()->GetController<game::WinScreenController>();
        engine::GameObject* object = controller ? controller->GetView() : nullptr;
        return object ? object->GetComponent<game::WinScreenView>() : nullptr;
    }
    // Frames of 10 ms until the entrance, with its 0.6 s wait, is over.
    static void SettleEntrance() { Advance(1.0f); }
    float PageAlpha() const { return View()->_mainCanvasGroup->alpha(); }
    // Null when the particles have no instance yet or the instance holds no systems.
    engine::ParticleSystem* FirstParticles() const {
        auto* setter = View()->_particles->_particlesInstance.Get();
        return setter && !setter->ParticleSystems().empty() ? setter->ParticleSystems().front() : nullptr;
    }

    std::map<std::string, std::string> english;
    std::shared_ptr<NotedSounds> sounds;
    std::shared_ptr<ScriptedRateUs> rateUs;
    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<WinScreenServices> services;
    ui::UiSceneSettings settings;
    std::shared_ptr<localization::LocalizationListener> listener;
    // Declared after settings and listener, so it is destroyed before them; the root was given the
    // address of settings.
    ui::UiRoot ui;
    engine::UiTestDriver driver;
    std::vector<Click> clicks;
};

}  // namespace gametest
