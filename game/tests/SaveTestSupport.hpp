/*
 * Gives a test a throwaway save environment: construction wipes and recreates a folder, loads the
 * level content and brings up a local storage with the save service on top. MakeSaves may be
 * called again in mid-test to put a new storage and service over the files already written. Each
 * of these storages shares one hand-driven main queue, so work posted there waits until it is run.
 * SaveFiles and Events read back what reached the disk and the analytics host.
 */
#pragma once

// A save folder of its own per test, a local storage over it and the game's save service, plus
// readers of what the game reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "game/Game/Levels/LevelsContent.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace gametest {

// Free space aplenty (the fake's default).
using PlentyOfSpace = wrappers::testing::FakeZellUtils;

// One sent analytics event: its id and parameters.
struct SentEvent {
    std::string id;
    nlohmann::json params;
};

class SavesFixture {
public:
    SavesFixture() {
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        // The event list belongs to the host class, so an earlier test's events would otherwise
        // turn up in Events().
        engine::android::DesktopAnalyticsHost::Clear();
        root = engine::testing::TestFolderPath("game-saves");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        saveFolder = root / "save";
        auto content = game::LevelsContent::Load(engine::Application::ContentPath());
        if (!content) throw std::runtime_error(content.error().message);
        levels = std::move(*content);
        MakeSaves();
    }
    ~SavesFixture() {
        // The service is built over the storage and goes first; callbacks still queued then run
        // while the folder exists.
        saves.reset();
        storage.reset();
        mainQueue->RunPending();
        std::filesystem::remove_all(root);
    }

    // A new storage and save service over the same folder, as after a restart of the app.
    void MakeSaves(std::shared_ptr<const game::LevelsDifficultyBlocksSettings> blocks = nullptr) {
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(
            localdatastorage::LocalStorageConfig::Create(2), std::make_shared<PlentyOfSpace>(), std::move(environment));
        // Null blocks stand for those of the loaded content, so levels must be filled before the
        // first call.
        saves = std::make_shared<game::SaveDataManager>(blocks ? blocks : levels.Blocks, storage, saveFolder);
        saves->Initialize();
    }

    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        // The constructor creates only root, so before the first save there may be no folder to
        // list.
        if (!std::filesystem::exists(saveFolder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // An empty id selects every event; an event without JSON gets null params.
    static std::vector<SentEvent> Events(const std::string& id = {}) {
        std::vector<SentEvent> events;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
            if (!id.empty() && event.eventId != id) continue;
            events.push_back(
                {event.eventId, event.json.empty() ? nlohmann::json{} : nlohmann::json::parse(event.json)});
        }
        return events;
    }

    std::filesystem::path root;
    std::filesystem::path saveFolder;
    game::LevelsContent levels;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::SaveDataManager> saves;
};

}  // namespace gametest
