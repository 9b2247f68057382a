#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFactory.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"

namespace tournaments {
namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// A host's avatar store that answers when told to, and records what the module asks of it.
class AvatarStoreDouble final : public IPlayerAvatarController {
public:
    bool AreAvatarsEnabled() const override { return avatarsOn; }
    bool AreSpecialAvatarsEnabled() const override { return specialOn; }
    std::string AvatarViewTemplate() const override { return "host_avatar_view"; }
    SpritePtr DefaultAvatarSprite() const override { return defaultSprite; }
    // Both overloads put their callback in the same queue but log to different lists, so Answer
    // serves them in the order asked while a test can still tell which overload was used.
    void LoadAvatar(std::uint32_t avatarId, LoadCallback callback) override {
        loads.push_back(avatarId);
        pending.push_back({avatarId, std::move(callback)});
    }
    void LoadAvatar(const std::string& userName, bool, std::uint32_t avatarId, LoadCallback callback) override {
        userLoads.push_back(userName);
        pending.push_back({avatarId, std::move(callback)});
    }
    std::int32_t GetUserStage(const std::string&, bool) const override { return 2; }
    void ReleaseAvatar(const SpritePtr& sprite) override { released.push_back(sprite); }
    void CacheAvatars(const std::vector<std::uint32_t>& ids) override { cached.push_back(ids); }
    // Id and source are joined into one string, so claiming 8 for "Tournaments" is recorded as
    // "8:Tournaments" and one comparison checks both.
    void ClaimAvatar(std::uint32_t id, const std::string& source) override {
        claims.push_back(std::to_string(id) + ":" + source);
    }
    void SetAvatar(std::uint32_t id) override { selected.push_back(id); }

    // Answers the oldest load.
    void Answer(bool success, SpritePtr sprite) {
        // Needs at least one pending load, as front() on an empty vector is undefined. The entry
        // is moved out and erased before its callback runs, so a callback that queues another load
        // cannot disturb the one being answered.
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next.second(success, std::move(sprite));
    }

    // Both switches start on, so a test gets a working store by default and turns off just what it
    // examines.
    bool avatarsOn = true;
    bool specialOn = true;
    SpritePtr defaultSprite = engine::SpriteFactory::Circle(4, engine::Color::White());
    std::vector<std::pair<std::uint32_t, LoadCallback>> pending;
    std::vector<std::uint32_t> loads;
    std::vector<std::string> userLoads;
    std::vector<SpritePtr> released;
    std::vector<std::vector<std::uint32_t>> cached;
    std::vector<std::string> claims;
    std::vector<std::uint32_t> selected;
};

SpritePtr NewSprite() { return engine::SpriteFactory::Circle(4, engine::Color::White()); }

// The argument order differs from the order in the braces: maxPlace is the third value there and
// the give type the last.
TournamentsAvatarInfo Offer(std::uint32_t id, LeaderboardType board, TournamentsAvatarGiveType give,
                            std::int32_t maxPlace) {
    return {id, board, maxPlace, 0, give};
}

// GoogleTest builds a new fixture for each test, so offers, switches and recorded calls do not
// carry over from one test to the next.
class TournamentsAvatarsTest : public ::testing::Test {
protected:
    std::shared_ptr<AvatarStoreDouble> store = std::make_shared<AvatarStoreDouble>();
    TournamentsAvatarController::OfferedAvatars offered;
    bool hasTournament = true;
    // The lambda reads hasTournament and offered when it is called, not when it is made, so a test
    // may change either after building its controller. It captures the fixture by pointer and must
    // not outlive it.
    TournamentsAvatarController::OfferedSource Source() {
        return [this]() -> const TournamentsAvatarController::OfferedAvatars* {
            return hasTournament ? &offered : nullptr;
        };
    }
};

// Runs the same calls against a null store, a store with avatars off and one with just the special
// avatars off. All three must give the same empty answers, so special avatars being off is enough
// to silence ordinary loads too.
TEST_F(TournamentsAvatarsTest, WithoutAStoreEveryRoadIsInert) {
    struct Case {
        std::string name;
        std::shared_ptr<AvatarStoreDouble> store;
    };
    auto off = std::make_shared<AvatarStoreDouble>();
    off->avatarsOn = false;
    auto noSpecial = std::make_shared<AvatarStoreDouble>();
    noSpecial->specialOn = false;
    // A winning offer is in place on purpose: with PrizePlace and a limit of 3, place 0 would win
    // it, so the refusals below come from the store's state and not from a lack of offers.
    offered[LeaderboardType::total_score] = {
        Offer(7, LeaderboardType::total_score, TournamentsAvatarGiveType::PrizePlace, 3)};
    for (const Case& c : std::vector<Case>{{"no store", nullptr}, {"avatars off", off}, {"special off", noSpecial}}) {
        TournamentsAvatarController avatars(Source(), c.store);
        EXPECT_FALSE(avatars.HasAvatars()) << c.name;
        int failures = 0, successes = 0;
        auto page = std::make_shared<TournamentsAvatarSubscriberToken>();
        avatars.LoadAvatar(
            7, [&](SpritePtr) { ++successes; }, page, [&] { ++failures; });
        EXPECT_EQ(failures, 1) << c.name << ": an award page hears the failure at once";
        // This overload takes no failure callback, so the test can check only that success is not
        // reported.
        avatars.LoadAvatar("rival", false, 7, page, [&](SpritePtr) { ++successes; });
        EXPECT_EQ(successes, 0) << c.name;
        TournamentsAvatarInfo info;
        EXPECT_FALSE(avatars.TryGetAvatarForLeaderboard(LeaderboardType::total_score, info)) << c.name;
        EXPECT_FALSE(avatars.TryGetAvatarToReceiveForUser(LeaderboardType::total_score, 0, info)) << c.name;
        EXPECT_EQ(avatars.GetDefaultAvatarSprite(), nullptr) << c.name;
        EXPECT_EQ(avatars.GetAvatarViewTemplate(), "") << c.name;
        EXPECT_EQ(avatars.GetUserStage("rival", false), 0) << c.name;
        avatars.ClaimAvatar(7);
        avatars.SetAvatar(7);
        avatars.CacheSpecialAvatars();
        EXPECT_TRUE(avatars.CachedAvatars().empty()) << c.name;
        // The null case has no records to inspect; for the other two, no load, claim, selection or
        // cache request may have reached the store.
        if (c.store) {
            EXPECT_TRUE(c.store->loads.empty() && c.store->userLoads.empty()) << c.name;
            EXPECT_TRUE(c.store->claims.empty() && c.store->selected.empty() && c.store->cached.empty()) << c.name;
        }
    }
}

// Places count from zero, so a PrizePlace limit of 3 covers places 0, 1 and 2, and place 3 is the
// first to miss. FirstPlace is given the same limit of 3 yet wins at place 0 alone, which shows
// that the limit does not widen it. MinScore and None win nothing by place.
TEST_F(TournamentsAvatarsTest, PlacesWinTheAvatarTheirGiveTypeSays) {
    struct Case {
        TournamentsAvatarGiveType give;
        std::int32_t maxPlace;
        std::vector<bool> wins;  // places 0..4
    };
    const std::vector<Case> cases = {
        {TournamentsAvatarGiveType::PrizePlace, 3, {true, true, true, false, false}},
        {TournamentsAvatarGiveType::FirstPlace, 3, {true, false, false, false, false}},
        {TournamentsAvatarGiveType::MinScore, 3, {false, false, false, false, false}},
        {TournamentsAvatarGiveType::None, 3, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The assignment replaces the previous case's offer, so each controller sees exactly one
        // offer, on the max_score board.
        offered[LeaderboardType::max_score] = {Offer(9, LeaderboardType::max_score, c.give, c.maxPlace)};
        TournamentsAvatarController avatars(Source(), store);
        for (std::int32_t place = 0; place < 5; ++place) {
            TournamentsAvatarInfo info;
            EXPECT_EQ(avatars.TryGetAvatarToReceiveForUser(LeaderboardType::max_score, place, info),
                      c.wins[static_cast<std::size_t>(place)])
                << static_cast<int>(c.give) << " place " << place;
            EXPECT_FALSE(avatars.TryGetAvatarToReceiveForUser(LeaderboardType::total_score, place, info))
                << "the other board offers nothing";
        }
        TournamentsAvatarInfo unranked;
        EXPECT_FALSE(avatars.TryGetAvatarToReceiveForUser(LeaderboardType::max_score, -1, unranked))
            << "a player without a place wins nothing";
    }
    // The map still holds the last case's offer; the source now returns null instead of the map,
    // which the controller has to accept.
    hasTournament = false;
    TournamentsAvatarController avatars(Source(), store);
    TournamentsAvatarInfo info;
    EXPECT_FALSE(avatars.TryGetAvatarForLeaderboard(LeaderboardType::max_score, info)) << "no tournament";
}

// Follows one sprite through its count of users: one after the first load, two after the second,
// one after the first unload, none after the next. The store gets it back at that last step.
TEST_F(TournamentsAvatarsTest, ASpriteGoesBackOnceWhenItsLastViewLetsGo) {
    TournamentsAvatarController avatars(Source(), store);
    auto first = std::make_shared<TournamentsAvatarSubscriberToken>();
    auto second = std::make_shared<TournamentsAvatarSubscriberToken>();
    SpritePtr shownFirst, shownSecond;
    avatars.LoadAvatar(5, [&](SpritePtr s) { shownFirst = s; }, first, {});
    const SpritePtr sprite = NewSprite();
    store->Answer(true, sprite);
    EXPECT_EQ(shownFirst, sprite);
    // The second view is served from what is loaded, without asking the store.
    avatars.LoadAvatar(5, [&](SpritePtr s) { shownSecond = s; }, second, {});
    // No Answer is given for the second load, so this holds only if the callback has already run
    // inside LoadAvatar.
    EXPECT_EQ(shownSecond, sprite);
    EXPECT_EQ(store->loads.size(), 1u);
    EXPECT_EQ(avatars.Repository().UsersOf(sprite), 2u);

    avatars.UnloadAvatarSprite(5, first, sprite);
    EXPECT_TRUE(store->released.empty()) << "the second view still shows it";
    avatars.UnloadAvatarSprite(5, second, sprite);
    // The repeated unload is deliberate: the sprite is already back with the store, and a second
    // release would make the size checked below 2.
    avatars.UnloadAvatarSprite(5, second, sprite);
    ASSERT_EQ(store->released.size(), 1u);
    EXPECT_EQ(store->released[0], sprite);
    EXPECT_EQ(avatars.Repository().LoadedCount(), 0u);
}

// A token shows one avatar at a time, so loading another id for it gives up the earlier one
// without an explicit unload. The empty callbacks also require the controller to cope with a
// caller that passes none.
TEST_F(TournamentsAvatarsTest, AViewSwitchingAvatarsLetsGoOfTheOldOne) {
    TournamentsAvatarController avatars(Source(), store);
    auto view = std::make_shared<TournamentsAvatarSubscriberToken>();
    auto other = std::make_shared<TournamentsAvatarSubscriberToken>();
    const SpritePtr a = NewSprite(), b = NewSprite(), c = NewSprite();
    avatars.LoadAvatar(1, {}, view, {});
    store->Answer(true, a);
    avatars.LoadAvatar(2, {}, other, {});
    store->Answer(true, b);
    // To an avatar already loaded: served, and A (its last user gone) goes back.
    avatars.LoadAvatar(2, {}, view, {});
    ASSERT_EQ(store->released, (std::vector<SpritePtr>{a}));
    // To a freshly loaded one: B stays, as the other view still shows it.
    avatars.LoadAvatar(3, {}, view, {});
    store->Answer(true, c);
    EXPECT_EQ(store->released, (std::vector<SpritePtr>{a}));
    EXPECT_EQ(avatars.Repository().UsersOf(b), 1u);
    // Two sprites are still loaded at this point, b and c; with a released earlier, the store's
    // total becomes three.
    avatars.UnloadAllAvatars();
    EXPECT_EQ(store->released.size(), 3u) << "b and c go back too";
}

TEST_F(TournamentsAvatarsTest, AnswersForDestroyedViewsAndFailuresAreHandled) {
    TournamentsAvatarController avatars(Source(), store);
    auto view = std::make_shared<TournamentsAvatarSubscriberToken>();
    int shown = 0, failed = 0;
    avatars.LoadAvatar(
        4, [&](SpritePtr) { ++shown; }, view, [&] { ++failed; });
    // The view goes away between request and answer. Neither callback may run then, since what
    // they capture could be gone along with the view.
    view->MarkDestroyed();
    const SpritePtr late = NewSprite();
    store->Answer(true, late);
    EXPECT_EQ(shown + failed, 0);
    EXPECT_EQ(store->released, (std::vector<SpritePtr>{late})) << "a sprite nobody shows goes back";
    EXPECT_EQ(avatars.Repository().LoadedCount(), 0u);

    auto page = std::make_shared<TournamentsAvatarSubscriberToken>();
    avatars.LoadAvatar(
        4, [&](SpritePtr) { ++shown; }, page, [&] { ++failed; });
    // A failed answer counts as a failure even though it carries a sprite, and the next one, a
    // success with a null sprite, counts as a failure too. Together they give the two failures
    // expected below.
    store->Answer(false, NewSprite());
    avatars.LoadAvatar(
        4, [&](SpritePtr) { ++shown; }, page, [&] { ++failed; });
    store->Answer(true, nullptr);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(shown, 0);

    // Rows: the player's own avatar is never kept, rivals' are shared.
    auto row = std::make_shared<TournamentsAvatarSubscriberToken>();
    // Both row loads use the same token and avatar id and differ in the name and the own-player
    // flag. The loaded count stays at 0 after the player's own answer and rises to 1 after the
    // rival's, while both callbacks show their sprite.
    avatars.LoadAvatar("me", true, 8, row, [&](SpritePtr) { ++shown; });
    store->Answer(true, NewSprite());
    EXPECT_EQ(avatars.Repository().LoadedCount(), 0u);
    avatars.LoadAvatar("rival", false, 8, row, [&](SpritePtr) { ++shown; });
    store->Answer(true, NewSprite());
    EXPECT_EQ(avatars.Repository().LoadedCount(), 1u);
    EXPECT_EQ(shown, 2);
    avatars.ClaimAvatar(8);
    avatars.SetAvatar(8);
    EXPECT_EQ(store->claims, (std::vector<std::string>{"8:Tournaments"}));
    EXPECT_EQ(store->selected, (std::vector<std::uint32_t>{8}));
}

// The controller is built before any offer exists, so the ids must be read when caching is asked
// for and not at construction.
TEST_F(TournamentsAvatarsTest, OnlyNewlyOfferedIdsAreCachedAgain) {
    TournamentsAvatarController avatars(Source(), store);
    offered[LeaderboardType::total_score] = {
        Offer(3, LeaderboardType::total_score, TournamentsAvatarGiveType::FirstPlace, 1)};
    // Id 3 is offered on both boards and has to appear once in the request, giving 3 and 4.
    offered[LeaderboardType::max_score] = {
        Offer(4, LeaderboardType::max_score, TournamentsAvatarGiveType::PrizePlace, 3),
        Offer(3, LeaderboardType::max_score, TournamentsAvatarGiveType::PrizePlace, 3)};
    avatars.CacheSpecialAvatars();
    avatars.CacheSpecialAvatars();
    ASSERT_EQ(store->cached.size(), 1u) << "no new id, no second call";
    EXPECT_EQ(store->cached[0], (std::vector<std::uint32_t>{3, 4}));
    // Ids 3 and 4 are no longer offered, yet the next request repeats them along with 6: the store
    // is sent the whole accumulated list, not just the new id.
    offered.clear();
    offered[LeaderboardType::total_score] = {
        Offer(6, LeaderboardType::total_score, TournamentsAvatarGiveType::FirstPlace, 1)};
    avatars.CacheSpecialAvatars();
    ASSERT_EQ(store->cached.size(), 2u);
    EXPECT_EQ(store->cached[1], (std::vector<std::uint32_t>{3, 4, 6})) << "the list only grows";
    // Without a tournament there are no offers to read, so the call adds nothing and the store is
    // not asked a third time.
    hasTournament = false;
    avatars.CacheSpecialAvatars();
    EXPECT_EQ(store->cached.size(), 2u);
}

}  // namespace
}  // namespace tournaments
