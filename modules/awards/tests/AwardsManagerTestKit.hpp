/*
 * Puts an AwardsManager in front of loopback servers that answer with the shipped content for a
 * seeded player. SetUp fills the settings but starts nothing, so a test can still change them, the
 * user id or the stored prefs before Start. Start hands them to Init and logs the order of the two
 * start signals in `events`. Afterwards a test can compare the manager's memory, the requests the
 * server logged and the record that Saved reads from disk.
 */
#pragma once

#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/awards/tests/AwardsTestKit.hpp"
#include "tools/devserver/AwardsService.hpp"

namespace awards::testing {

// 2026-03-10 12:00:00 UTC.
inline constexpr std::int64_t kNow = 1773144000;

inline std::uint32_t Cup(int year, int month) { return devserver::AwardsService::CupId(year, month); }

// The manager started against the loopback servers with their shipped content.
class AwardsManagerTest : public AwardsServerFixture {
protected:
    void SetUp() override {
        AwardsServerFixture::SetUp();
        // The seeded player: the manager is tested on a player who already owns awards.
        service = devserver::AwardsService::WithDefaultContent([this] { return now.load(); },
                                                               devserver::AwardsService::Players::Seeded);
        service->Install(server);
        settings.Options = ActiveOptions::Challenges | ActiveOptions::Events;
        settings.EnabledSwipes = true;
        settings.ShowNewAwardsBadges = true;
        settings.Servers = Servers();
    }
    void TearDown() override {
        // The manager goes first, since it was set up with the store, queue and app of the base
        // fixture.
        manager.reset();
        AwardsServerFixture::TearDown();
    }

    AwardsManager& Start() {
        // A second start needs manager.reset() beforehand: make_unique builds the new manager
        // before the assignment ends the old one.
        manager = std::make_unique<AwardsManager>();
        AwardsManagerSetup setup(prefs, json, app, nullptr, queue, nullptr, nullptr, nullptr);
        setup.Language = language;
        events.clear();
        // Connected before Init, because both signals can fire inside it.
        dataConn = manager->OnDataActualized.Connect([this] { events.push_back("data"); });
        initConn = manager->OnInitialized.Connect([this] { events.push_back("init"); });
        manager->Init(setup, settings);
        return *manager;
    }
    // A start with a catalog in place, so the lists and counts see the awards.
    AwardsManager& StartWithCatalog() {
        Start();
        EXPECT_TRUE(RunUntil([this] { return !manager->MetaManager()->CachedAwards().empty(); }));
        return *manager;
    }
    std::vector<devserver::LoggedRequest> ProfileRequests(const std::string& method) const {
        std::vector<devserver::LoggedRequest> out;
        // GET and POST share one path, so the method tells a sync from a post.
        for (auto& r : server.RequestsTo(devserver::AwardsService::kProfilePath))
            if (r.method == method) out.push_back(r);
        return out;
    }
    std::optional<AwardsDataModel> Saved() const {
        std::optional<AwardsDataModel> record;
        // Read from disk at each call, so a test sees what was written, not what the manager
        // holds.
        const auto bytes = ReadFile(ModuleFolder() / "ModuleData");
        if (!AwardsDataModelsSerializer::TryDeserialize(bytes, record)) return std::nullopt;
        return record;
    }
    void NoUserId() { app->SetQuid(""); }

    std::atomic<std::int64_t> now{kNow};
    std::shared_ptr<devserver::AwardsService> service;
    AwardsManagerSettings settings;
    std::unique_ptr<AwardsManager> manager;
    std::vector<std::string> events;
    base::ScopedConnection dataConn, initConn;
};

}  // namespace awards::testing
