#pragma once

// The kit's fixture with the shipped English texts and a running match wired to doubles, for the
// game screen's widgets around the board.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameInstanceSetupCommand.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/MatchTestDoubles.hpp"

namespace gametest {

class HudTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        const auto text =
            engine::ContentFile::ReadText(engine::Application::ContentPath() / "localization" / "Source" / "en.json",
                                          engine::ContentFile::kSettingsBytes);
        ASSERT_TRUE(text) << text.error().message;
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(json.is_object());
        for (const auto& entry : json["LocalizationList"])
            texts->texts[entry.value("Key", "")] = entry.value("Value", "");
        localization.reset();
        localization = std::make_unique<localization::LocalizationController>(texts);
        localization->Initialize();
    }

    // The screen goes first, as the game scene takes it down before the match.
    void TearDown() override {
        Clean();
        match.reset();
        KitTest::TearDown();
    }

    // A match over the solution with `open` cells left to fill, set up as the game window does
    // it, with `bag` as its bag button.
    void BuildMatch(const std::set<Cell>& open, std::shared_ptr<game::IBagRemainingTiles> bag = nullptr) {
        // The hands are drawn from the shared generator: seeded, every run deals the same.
        engine::Random::InitState(27);
        game::GameInstanceSetup setup;
        setup.LevelData = LevelWithOpenCells(open);
        setup.BotConfig = setup.BalanceConfig.BotsConfig.GetBotConfig(game::BotType::Medium);
        setup.InstanceSaver = saver;
        game::MatchServices services;
        services.AdsManager = ads;
        services.Progress = progress;
        services.Analytics = analytics;
        services.GameModeController = mode;
        services.CreateGsInterController = [this] { return gsInter; };
        hand = std::make_shared<FakeHand>(setup.LetterHandSize);
        match = std::make_unique<game::GameInstance>(std::move(setup), gridView, windows, std::move(services));
        saver->Init(*match);
        game::GameInstanceUiDependencies ui;
        ui.UserHand = hand;
        ui.BagRemainingTiles = std::move(bag);
        match->SetUiDependencies(std::move(ui));
        game::GameInstanceSetupCommand(*match, &windowView).Execute();
    }

    // The first `count` cells of the board in reading order.
    static std::set<Cell> FirstCells(int count) {
        std::set<Cell> cells;
        for (int i = 0; i < count; ++i) cells.emplace(i % 9, i / 9);
        return cells;
    }

    EventLog events;
    std::shared_ptr<FakeGridView> gridView = std::make_shared<FakeGridView>();
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    std::shared_ptr<FakeSaver> saver = std::make_shared<FakeSaver>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeModeController> mode = std::make_shared<FakeModeController>(events);
    std::shared_ptr<FakeGsInter> gsInter = std::make_shared<FakeGsInter>(events);
    FakeWindowView windowView;
    std::shared_ptr<FakeHand> hand;
    std::shared_ptr<game::GameInstance> match;
};

}  // namespace gametest
