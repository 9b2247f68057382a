/*
 * Follows an award image from its catalog entry to a sprite: the entry gives a path and a CRC, the
 * archive at that path is downloaded into a disk cache, and requests for the same image share one
 * sprite with a use count. A preload stops at the disk cache, and one that the current catalog
 * cannot serve is tried again after a catalog update. Downloads come from a loopback server whose
 * knobs cut, hang or replace answers, and its request log shows whether the cache was used.
 * Results arrive while RunUntil or Settle runs, unless a test expects them at once. The last
 * fixture starts its manager itself, since its tests depend on the server's state at that moment.
 */
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "modules/awards/tests/AwardsManagerTestKit.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qvcs/QVCSContentProvider.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"

namespace awards {
namespace {

using namespace awards::testing;

// Award images served from the loopback CDN, one archive per image.
class AwardsImagesTest : public AwardsManagerTest {
protected:
    // The log is cleared last, after the catalog traffic, so the requests counted in a test come
    // from the images alone.
    void SetUp() override {
        AwardsManagerTest::SetUp();
        NoUserId();
        StartWithCatalog();
        server.ClearLog();
    }
    // The catalog places trophy 2000's images under "events/2000".
    void Serve(const std::string& path, const Bytes& archive) {
        // Replaces the body served for this path until the knob is set again or cleared.
        server.SetKnobs("/cdn/awards/" + path, {.body = AsString(archive)});
    }
    // The smallest usable answer: an archive with exactly one picture. Archives with two assets,
    // or without a picture, are refused.
    static Bytes OneSprite() {
        return qvr::testing::ArchiveOf({{"thumb.png", qvr::testing::PngBytes(6, 4, engine::Color(1, 0, 0, 1))}});
    }
    // Counts every request that reached the server, repeated sends included, not only the
    // successful ones.
    std::size_t Downloads(const std::string& path) const { return server.RequestsTo("/cdn/awards/" + path).size(); }

    struct Got {
        std::vector<SpritePtr> sprites;
        int failed = 0;
    };
    // The callbacks keep a reference to got, so it has to outlive the request. Tests therefore
    // wait for the outcome before got leaves its scope.
    void Provide(std::uint32_t id, AwardResourceType type, Got& got) {
        manager->ProvideSprite(
            id, type, [&got](const SpritePtr& s) { got.sprites.push_back(s); }, [&got] { ++got.failed; });
    }
};

TEST_F(AwardsImagesTest, OneDownloadAndOneSharedSpriteWithAUseCount) {
    // The committed archive, checked against the catalog's CRC.
    ASSERT_NE(manager->MetaManager()->ProvideResponseAwardModel(2000)->GetCrc(0), 0u);
    Got got;
    // Both requests are made before any result can arrive, so the second has to join the first
    // one's download.
    Provide(2000, AwardResourceType::Thumbnail, got);
    Provide(2000, AwardResourceType::Thumbnail, got);
    ASSERT_TRUE(RunUntil([&] { return got.sprites.size() == 2; }));
    EXPECT_EQ(got.failed, 0);
    EXPECT_EQ(got.sprites[0], got.sprites[1]);
    EXPECT_EQ(got.sprites[0]->name(), "events/2000/thumbnail");
    EXPECT_EQ(got.sprites[0]->texture()->width(), 64);
    // Two callbacks, two uses: each delivery counts once, even though both callers hold the same
    // sprite.
    EXPECT_EQ(manager->SpriteUseCount(got.sprites[0]), 2);
    EXPECT_EQ(Downloads("events/2000/thumbnail"), 1u);

    // A loaded image calls back at once.
    Provide(2000, AwardResourceType::Thumbnail, got);
    // Nothing is run between the request and this check, so the callback must have come from
    // inside the call.
    ASSERT_EQ(got.sprites.size(), 3u);
    EXPECT_EQ(manager->SpriteUseCount(got.sprites[0]), 3);

    // Watches the sprite without owning it; a shared pointer here would keep it alive and spoil
    // the check below.
    std::weak_ptr<engine::Sprite> first = got.sprites[0];
    // Three uses and four releases: the count goes 3, 2, 1, 0 and stays at 0 instead of becoming
    // negative.
    for (int i = 0; i < 4; ++i) manager->ReleaseSprite(got.sprites[0]);  // one more than provided
    EXPECT_EQ(manager->SpriteUseCount(got.sprites[0]), 0);
    // The copies in this list own the sprite too, so it can only go away once they are dropped.
    got.sprites.clear();
    EXPECT_TRUE(first.expired()) << "the last release destroys the sprite";

    // The next request loads a new sprite, from the disk cache.
    Settle(5);
    Provide(2000, AwardResourceType::Thumbnail, got);
    ASSERT_TRUE(RunUntil([&] { return got.sprites.size() == 1; }));
    EXPECT_EQ(manager->SpriteUseCount(got.sprites[0]), 1);
    // Still the one download from the beginning, although the sprite was destroyed: the archive
    // came from disk.
    EXPECT_EQ(Downloads("events/2000/thumbnail"), 1u) << "no second download";
}

TEST_F(AwardsImagesTest, APreloadJoinedByARequestGivesItTheSprite) {
    manager->CacheSprite(2001, AwardResourceType::Fullscreen);
    manager->CacheSprite(2001, AwardResourceType::Fullscreen);  // already running: nothing
    Got got;
    Provide(2001, AwardResourceType::Fullscreen, got);
    ASSERT_TRUE(RunUntil([&] { return got.sprites.size() == 1; }));
    // Only the request counts as a use; the two preloads before it add none.
    EXPECT_EQ(manager->SpriteUseCount(got.sprites[0]), 1);
    // The full-screen picture is 256 wide and the thumbnail 64, so the width shows that the right
    // kind was loaded.
    EXPECT_EQ(got.sprites[0]->texture()->width(), 256);
    EXPECT_EQ(Downloads("events/2001/full_screen"), 1u);

    // A preload alone fills the disk cache and makes no sprite.
    manager->CacheSprite(2002, AwardResourceType::Thumbnail);
    // This only tells that the server has seen the request. Settle then leaves time for the
    // archive to be stored before it is asked for.
    ASSERT_TRUE(RunUntil([&] { return Downloads("events/2002/thumbnail") == 1; }));
    Settle(10);
    Got later;
    Provide(2002, AwardResourceType::Thumbnail, later);
    ASSERT_TRUE(RunUntil([&] { return later.sprites.size() == 1; }));
    EXPECT_EQ(Downloads("events/2002/thumbnail"), 1u);
}

TEST_F(AwardsImagesTest, BrokenArchivesFailEveryCallerOnceAndAreFetchedAgain) {
    struct Case {
        const char* name;
        Bytes archive;
    };
    const std::vector<Case> cases = {
        {"two assets", qvr::testing::ArchiveOf({{"a.png", qvr::testing::PngBytes(2, 2, engine::Color(1, 1, 1, 1))},
                                                {"b.png", qvr::testing::PngBytes(2, 2, engine::Color(1, 1, 1, 1))}})},
        {"no picture", qvr::testing::ArchiveOf({{"a.png", qvr::testing::TextBytes("not a png")}})},
        {"not an archive", AsBytes("garbage")},
    };
    // These entries carry no CRC, so the broken bodies reach the archive reader.
    auto& entries =
        const_cast<std::map<std::uint32_t, AwardsCatalogResponseAwardModel>&>(manager->MetaManager()->CachedAwards());
    // Awards 2003, 2004 and 2005 serve one case each, so no case meets an image that an earlier
    // one cached. The edit goes straight into the manager's own catalog.
    for (std::uint32_t i = 2003; i < 2003 + cases.size(); ++i) entries[i].crc.reset();
    std::uint32_t id = 2003;
    for (const Case& c : cases) {
        const std::string path = "events/" + std::to_string(id) + "/thumbnail";
        Serve(path, c.archive);
        Got got;
        std::vector<std::pair<AwardType, std::uint32_t>> loadFails;
        // The handler uses locals of this pass. The connection is declared after loadFails and is
        // therefore destroyed before it.
        auto conn = manager->AwardLoadFail.Connect(
            [&](AwardType type, std::uint32_t award) { loadFails.emplace_back(type, award); });
        Provide(id, AwardResourceType::Thumbnail, got);
        AwardEventModel trophy;
        trophy.SetType(AwardType::Event);
        trophy.SetAwardId(id);
        int asyncCalls = 0;
        // A second caller for the same image through the other interface. It has no separate
        // failure callback: failure arrives as a null sprite.
        manager->GetAwardSpriteAsync(trophy, AwardResourceType::Thumbnail,
                                     [&](const AwardsManager::AwardKey& key, const SpritePtr& sprite) {
                                         ++asyncCalls;
                                         EXPECT_EQ(key.AwardId, id);
                                         EXPECT_EQ(sprite, nullptr);
                                     });
        ASSERT_TRUE(RunUntil([&] { return got.failed == 1 && asyncCalls == 1; })) << c.name;
        // Leaves time for a second, unwanted failure callback to show up before the counts are
        // checked.
        Settle(5);
        EXPECT_TRUE(got.sprites.empty()) << c.name;
        EXPECT_EQ(got.failed, 1) << c.name;
        // Two callers failed, but the signal is raised once, for the image and not for each
        // caller.
        EXPECT_EQ(loadFails, (std::vector<std::pair<AwardType, std::uint32_t>>{{AwardType::Event, id}})) << c.name;
        // Nothing usable was kept: the next request downloads again.
        Serve(path, OneSprite());
        Got again;
        Provide(id, AwardResourceType::Thumbnail, again);
        ASSERT_TRUE(RunUntil([&] { return again.sprites.size() == 1; })) << c.name;
        // One download of the broken archive, shared by both callers, and one of the good archive.
        EXPECT_EQ(Downloads(path), 2u) << c.name;
        ++id;
    }
}

TEST_F(AwardsImagesTest, UnknownAwardsAndBadPathsFailAtOnceWithoutTraffic) {
    Got got;
    Provide(424242, AwardResourceType::Thumbnail, got);
    EXPECT_EQ(got.failed, 1) << "not in the catalog";
    // The overload that takes the path part and CRC index directly, here with an empty part. It
    // fails inside the call, as nothing runs before the check.
    manager->ProvideSprite(
        2000, std::string_view(), 0, [&got](const SpritePtr& s) { got.sprites.push_back(s); }, [&got] { ++got.failed; },
        true);
    EXPECT_EQ(got.failed, 2) << "no path part";
    // The value 7 names no resource kind. The failure count stays at 2, so the failure callback is
    // not called for it.
    Provide(2000, static_cast<AwardResourceType>(7), got);
    EXPECT_EQ(got.failed, 2) << "a kind outside the table does nothing";

    // A catalog entry whose resource path leaves the cache folder.
    auto& entries =
        const_cast<std::map<std::uint32_t, AwardsCatalogResponseAwardModel>&>(manager->MetaManager()->CachedAwards());
    // The path would climb out of the cache folder through its dot-dot parts, so it has to fail
    // before anything is requested or written.
    entries[2000].res = "../../outside";
    Provide(2000, AwardResourceType::Thumbnail, got);
    Settle(5);
    EXPECT_EQ(got.failed, 3);
    // Holds for the whole test, since the log was cleared at the end of SetUp.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AwardsImagesTest, CellsGetThumbnailsThroughTheSpriteProvider) {
    auto provider = manager->SpriteProvider();
    auto trophy = std::make_shared<AwardEventModel>();
    trophy->SetType(AwardType::Event);
    trophy->SetAwardId(2002);
    std::vector<std::pair<std::shared_ptr<AbstractAwardModel>, SpritePtr>> got;
    provider->RequestThumbnail(trophy, [&](const auto& award, SpritePtr sprite) { got.emplace_back(award, sprite); });
    ASSERT_TRUE(RunUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0].first, trophy);
    ASSERT_NE(got[0].second, nullptr);
    EXPECT_EQ(got[0].second->name(), "events/2002/thumbnail");
    EXPECT_EQ(manager->SpriteUseCount(got[0].second), 1);
    // A release through the provider lowers the same count that the manager keeps.
    provider->ReleaseSprite(got[0].second);
    EXPECT_EQ(manager->SpriteUseCount(got[0].second), 0);

    // Without its manager the provider answers at once with no image.
    manager.reset();
    provider->RequestThumbnail(trophy, [&](const auto& award, SpritePtr sprite) { got.emplace_back(award, sprite); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].second, nullptr);
    provider->ReleaseSprite(got[0].second);
}

TEST(AwardImageTables, PathsCrcsAndCrowns) {
    AwardsCatalogResponseAwardModel entry;
    entry.res = "cups/2026_3";
    EXPECT_EQ(AwardsManager::GetContentRelativePath(entry, *ResourcePathPart(AwardResourceType::Thumbnail)),
              "cups/2026_3/thumbnail");
    EXPECT_EQ(AwardsManager::GetContentRelativePath(entry, *ResourcePathPart(AwardResourceType::Fullscreen)),
              "cups/2026_3/full_screen");
    // A list with only the thumbnail's CRC. The full-screen index lies past its end and gives 0,
    // which means that the download is not checked.
    entry.crc = std::vector<std::uint32_t>{77};
    EXPECT_EQ(entry.GetCrc(*ResourceCrcIndex(AwardResourceType::Thumbnail)), 77u);
    EXPECT_EQ(entry.GetCrc(*ResourceCrcIndex(AwardResourceType::Fullscreen)), 0u) << "short list: no check";

    struct Convert {
        std::uint32_t value;
        bool ok;
        MedalSubType type;
    };
    // 65636 is 65536 + 100: cut to 16 bits it would turn into 100 and pass as Gold. 150 lies
    // between valid values and must not be rounded to one.
    for (const Convert& c : {Convert{0, true, MedalSubType::None}, Convert{100, true, MedalSubType::Gold},
                             Convert{400, true, MedalSubType::White}, Convert{150, false, MedalSubType::None},
                             Convert{65636, false, MedalSubType::None}}) {
        // Starts with a value that no row expects, so a None afterwards proves that the output is
        // written on failure too.
        MedalSubType type = MedalSubType::Silver;
        EXPECT_EQ(AdditionalParamsExtensions::TryConvertToMedalSubType(c.value, type), c.ok) << c.value;
        EXPECT_EQ(type, c.type) << c.value;
    }

    auto crowns = CrownAwardSettings::Parse(
        R"({"Crowns":[{"CrownType":100,"RankColor":"#102030"},{"CrownType":100,"RankColor":"#FFFFFF"},
            {"CrownType":300,"RankColor":"#00000080"}]})",
        "crowns");
    ASSERT_TRUE(crowns) << crowns.error().message;
    std::optional<CrownSettings> found;
    ASSERT_TRUE(crowns->TryGetSettingsByMedalType(MedalSubType::Gold, found));
    // Two entries have type 100. Green is 0x20, or 32 / 255, about 0.125, in the first and 1.0 in
    // the second, so this tells which one was found.
    EXPECT_NEAR(found->RankColor.g, 0x20 / 255.0f, 1e-4) << "the first entry of a type";
    ASSERT_NE(found->CrownSprite, nullptr);
    // The fourth pair of digits is the alpha: 0x80 is 128, so 128 / 255, about 0.5. Index 2 also
    // shows that the duplicate before it is kept in the list.
    EXPECT_EQ(crowns->Crowns()[2].RankColor.a, 0x80 / 255.0f);
    // The variable still holds the Gold entry from the lookup above, so finding it empty
    // afterwards shows that a failed lookup clears it.
    EXPECT_FALSE(crowns->TryGetSettingsByMedalType(MedalSubType::Silver, found));
    EXPECT_FALSE(found);
    // Broken JSON, an unknown type, a color given by name, and an object where the list belongs.
    // Each makes the whole parse fail instead of skipping the entry.
    for (const char* bad : {"[", R"({"Crowns":[{"CrownType":150}]})",
                            R"({"Crowns":[{"CrownType":100,"RankColor":"red"}]})", R"({"Crowns":{}})"})
        EXPECT_FALSE(CrownAwardSettings::Parse(bad, "crowns")) << bad;
}

// Preloads the catalog cannot serve when they are asked for: none came yet, the one kept from an
// earlier start names that start's CDN, or the picture's download failed. Each is asked for again
// once the catalog has been updated, and comes.
class AwardsPreloadTest : public AwardsManagerTest {
protected:
    void SetUp() override {
        AwardsManagerTest::SetUp();
        NoUserId();
    }
    // The manager goes first, while both servers still exist, as it may have a request open to
    // either of them.
    void TearDown() override {
        manager.reset();
        earlier.Stop();
        AwardsManagerTest::TearDown();
    }

    static constexpr const char* kPicture = "/cdn/awards/events/2000/thumbnail";

    // A first start against `earlier`, another server, whose catalog (naming its CDN) is kept.
    void StartOnceAgainstAnEarlierServer() {
        service->Install(earlier);
        ASSERT_TRUE(earlier.Start());
        settings.Servers = {earlier.Url("/profile/api/v2/awards"), earlier.Url("/awards/api/v1/")};
        StartWithCatalog();
        // Waits for the update to end, so that the kept catalog is complete before this start is
        // over.
        ASSERT_TRUE(RunUntil([this] { return !manager->MetaManager()->IsUpdating(); }));
        // Ending the manager and opening the store again stands for a restart. From here on only
        // the kept catalog still points to the earlier server.
        manager.reset();
        OpenStore();
        settings.Servers = Servers();
    }
    bool CatalogNamesThisServersCdn() const {
        const auto cdns = manager->MetaManager()->ProvideCdns();
        return !cdns.empty() && cdns.front().starts_with(server.BaseUrl());
    }
    // Asks the disk cache directly. A preload makes no sprite, so there is no callback to wait
    // for.
    bool PictureCached() const {
        return manager->QvcsContentProvider()->CacheController().IsCached("events/2000/thumbnail");
    }

    devserver::DevServer earlier;
};

class AwardsPreloadFromAnEarlierStart : public AwardsPreloadTest, public ::testing::WithParamInterface<bool> {};

TEST_F(AwardsPreloadTest, APreloadAskedBeforeAnyCatalogCameRunsWhenItComes) {
    // Cuts the catalog after 10 bytes, and does so for many answers in a row so that repeated
    // sends fail as well.
    server.SetKnobs(devserver::AwardsService::kCatalogPath, {.truncateAfterBytes = 10, .chunked = true, .repeat = 100});
    Start();
    ASSERT_TRUE(RunUntil([this] { return !manager->MetaManager()->IsUpdating(); }));
    ASSERT_TRUE(manager->MetaManager()->CachedAwards().empty());
    manager->CacheSprite(2000, AwardResourceType::Thumbnail);
    Settle(10);
    // Without a catalog there is no path to ask for, so the preload has to wait and must not send
    // anything.
    EXPECT_TRUE(server.RequestsTo(kPicture).empty());

    server.ClearKnobs();
    manager->UpdateAwardsCatalog();
    EXPECT_TRUE(RunUntil([this] { return PictureCached(); }));
    EXPECT_EQ(server.RequestsTo(kPicture).size(), 1u);
}

// The earlier server gone before the start, so the preload may fail before or after the update,
// and one still there that answers only once the update has come.
TEST_P(AwardsPreloadFromAnEarlierStart, RunsAgainWithTheUpdatedCatalogsCdn) {
    const bool goneFirst = GetParam();
    // A failed ASSERT inside the helper only leaves the helper. This wrapper ends the test as
    // well, instead of going on with half a setup.
    ASSERT_NO_FATAL_FAILURE(StartOnceAgainstAnEarlierServer());
    if (goneFirst) earlier.Stop();
    else earlier.SetKnobs(kPicture, {.hang = true});
    Start();
    // Has to be checked before anything else runs: as soon as the update arrives, the catalog
    // names this server.
    ASSERT_FALSE(CatalogNamesThisServersCdn()) << "the kept catalog names the earlier CDN";
    manager->CacheSprite(2000, AwardResourceType::Thumbnail);
    ASSERT_TRUE(RunUntil([this] { return CatalogNamesThisServersCdn(); }));
    // In the hanging case this ends the open request, so the preload fails only after the update
    // has come. In the other case the server is already stopped.
    earlier.Stop();
    EXPECT_TRUE(RunUntil([this] { return PictureCached(); }));
    EXPECT_EQ(server.RequestsTo(kPicture).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Earlier, AwardsPreloadFromAnEarlierStart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "GoneBeforeTheStart" : "AnsweringAfterTheUpdate");
                         });

TEST_F(AwardsPreloadTest, APreloadWhosePictureWasCutRunsAgainAfterTheNextUpdate) {
    StartWithCatalog();
    ASSERT_TRUE(RunUntil([this] { return !manager->MetaManager()->IsUpdating(); }));
    server.SetKnobs(kPicture, {.truncateAfterBytes = 100, .chunked = true});
    manager->CacheSprite(2000, AwardResourceType::Thumbnail);
    // Every send of the queue's request cut.
    const std::size_t sends = network::QNetwork::_RetryAttempts + 1u;
    ASSERT_TRUE(RunUntil([this, sends] { return server.RequestsTo(kPicture).size() == sends; }));
    Settle(30);
    EXPECT_FALSE(PictureCached());

    // An unchanged catalog counts as updated too.
    server.ClearKnobs();
    manager->MetaManager()->UpdateAwardsCatalog();
    EXPECT_TRUE(RunUntil([this] { return PictureCached(); }));
    // One more request than the failed ones: the update repeats the preload once, and that attempt
    // succeeds.
    EXPECT_EQ(server.RequestsTo(kPicture).size(), sends + 1);
}

}  // namespace
}  // namespace awards
