/*
 * Puts the engine and the game's static state into a known condition before each test and clears
 * them again afterwards. A test class derives from KitTest, lets its SetUp run first, then builds
 * a canvas with MakeCanvas and places templates on it with Make. Frames are run by hand through
 * Step and Advance, so animations and layout move by exact amounts of time and do not depend on
 * the clock.
 */
#pragma once

// A fresh engine for the game's kit and screens: a phone screen, the shipped themes, the game's
// texts in English held in memory, the kit's templates and an event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/EnglishTextsProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"

#ifndef DUEL_TEST_OUTPUT_DIR
// Used when the build does not name a folder: pictures then go to the working directory.
#define DUEL_TEST_OUTPUT_DIR "."
#endif

namespace gametest {

using MemoryTexts = localization::EnglishTextsProvider;

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics live as long as the process, so whatever an earlier test left is cleared before
        // anything new is built.
        Clean();
        profileFolder.emplace("game-kit");
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(1080, 1920);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        // The catalog has to be in place before a theme can be chosen by index.
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        texts = std::make_shared<MemoryTexts>();
        texts->texts = {{"common_puzzle", "Puzzle {0}"}, {"common_on", "On"}, {"common_off", "Off"}};
        localization = std::make_unique<localization::LocalizationController>(texts);
        localization->Initialize();
        game::GameUiKit::Register();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    void TearDown() override {
        // Comes before the members are released, because interface objects may still hold raw
        // pointers to them; the level label, for one, is set up with localization.get().
        Clean();
        localization.reset();
        themeManager.reset();
        profileFolder.reset();
    }

    // Touches static state and no members, so it can run before SetUp has built anything as well
    // as after a test.
    static void Clean() {
        engine::Time::SetTimeScale(1);
        engine::Tweens::SetTimeScale(1);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ProjectContext::ResetForTests();
        core::ScreenUtils::ResetForTests();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
    }

    // A root canvas over the screen in the game's units: 1080 wide on phones; taller screens
    // (tablets) match its height instead, so the column keeps its proportions.
    static engine::GameObject* MakeCanvas(bool matchHeight = false) {
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // At 0 the scale follows the width, so 720 pixels give 720 / 1080 = 0.667; at 1 it follows
        // the height, so 2048 pixels give 2048 / 1920 = 1.067.
        scaler->SetMatchWidthOrHeight(matchHeight ? 1.0f : 0.0f);
        root->AddComponent<engine::GraphicRaycaster>();
        // One frame lets the scaler work out the canvas's scale factor, which callers may read as
        // soon as they have the canvas.
        engine::Engine::Frame(0.01f);
        return root;
    }

    static void Step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(delta);
    }

    // Frames of 10 ms.
    static void Advance(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame, so a quotient just under a whole
        // number loses none: 0.25 s gives 25.5 and runs 25 frames.
        const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(0.01f);
    }

    template <class T>
    static T* Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = engine::Resources::Instantiate(name, parent);
        T* component = object ? object->GetComponent<T>() : nullptr;
        // gtest's ASSERT macros cannot be used in a function that returns a value, so a missing
        // template or component is recorded as a failure and null is still returned.
        EXPECT_NE(component, nullptr) << name;
        return component;
    }

    static engine::RectTransform* RectOf(const engine::Component* component) {
        return engine::RectTransform::Of(component->transform());
    }

    static std::filesystem::path OutputPath(const std::string& name) {
        return std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
    }

    // Optional so that the profile begins in SetUp and ends as the last step of TearDown, not with
    // the fixture's constructor and destructor.
    std::optional<engine::testing::ScratchProfile> profileFolder;
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<MemoryTexts> texts;
    std::unique_ptr<localization::LocalizationController> localization;
};

}  // namespace gametest
