/*
 * Checks how a master configuration is split by event type and then applied event by event. Router
 * joins a real master configuration sub-controller and a real events processor to recording
 * RoutedType objects, and the routing tests compare the lists each type was handed. The cache
 * tests first write the configuration into a profile folder and read it back from there.
 * FakeProcessor covers the second half: it drives CommonEventsProcessorBase through hooks that log
 * their calls, so order is compared as well as outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/ScratchProfile.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/CommonEventsProcessorBase.hpp"
#include "modules/events_core/Core/_SubControllers/EventsProcessor/SubControllerEventsProcessor.hpp"
#include "modules/events_core/Core/_SubControllers/MasterConfig/SubControllerMasterConfig.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Application.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

namespace events_core {
namespace {

// The analytics id depends on the event id alone: Ev(107, 1) and Ev(108, 1) both get "a1".
// StartConditions is left absent, which the cache tests rely on when they look for added
// conditions.
MasterConfigEvent Ev(std::uint32_t type, std::uint32_t id) {
    MasterConfigEvent ev;
    ev.Meta.EventType = type;
    ev.Meta.EventId = id;
    ev.Meta.AnalyticsId = "a" + std::to_string(id);
    return ev;
}

// An event type that notes every list it is handed.
class RoutedType final : public IEventTypeController {
public:
    RoutedType(std::uint32_t id, bool enabled) : id_(id), enabled_(enabled) {}
    std::optional<std::string> EventTypeName() const override { return "type" + std::to_string(id_); }
    std::uint32_t EventTypeId() const override { return id_; }
    std::optional<std::string> Version() const override { return "1.0.0"; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void Initialize(const EventInitializationData&, bool& needClearConfig) override { needClearConfig = false; }
    // An absent list is stored as an entry too, so the size of received counts calls while each
    // entry still tells an absent list from an empty one.
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>& events) override { received.push_back(events); }
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }

    std::vector<std::optional<std::vector<MasterConfigEvent>>> received;

private:
    std::uint32_t id_;
    bool enabled_;
};

struct Router {
    // Built with a null network pointer, so a configuration arrives only through the cache file or
    // by a direct call on the processor.
    std::shared_ptr<SubControllerMasterConfig> master =
        std::make_shared<SubControllerMasterConfig>(std::shared_ptr<SubControllerNetwork>());
    // Must stay below master, because members are initialized in declaration order and this one is
    // built from it.
    SubControllerEventsProcessor processor{master};
    // Holds the same objects the processor gets, but by their concrete class, so tests can read
    // received.
    std::vector<std::shared_ptr<RoutedType>> types;

    // Each pair in spec is a type id and its enabled flag. The types keep the order of spec, which
    // matters to tests that pick them by index.
    explicit Router(std::vector<std::pair<std::uint32_t, bool>> spec,
                    std::optional<std::vector<std::uint32_t>> disabled = std::nullopt) {
        std::vector<std::shared_ptr<IEventTypeController>> subs;
        for (auto [id, enabled] : spec) {
            types.push_back(std::make_shared<RoutedType>(id, enabled));
            subs.push_back(types.back());
        }
        processor.Initialize(subs, disabled);
    }
    RoutedType& Type(std::uint32_t id) {
        for (auto& t : types)
            if (t->EventTypeId() == id) return *t;
        // Throwing makes a wrong id in a test show up as a failure, where a null result would be
        // dereferenced.
        throw std::out_of_range("type");
    }
};

// Passing std::nullopt leaves the content absent, which is a different input from an empty list;
// the routing cases use both.
MasterConfig Config(std::optional<std::vector<MasterConfigEvent>> events) {
    MasterConfig config;
    config.Success = true;
    config.Content = std::move(events);
    return config;
}

// An absent list and an empty one both come back as an empty vector, so a caller that cares about
// the difference has to check has_value() first.
std::vector<std::uint32_t> Ids(const std::optional<std::vector<MasterConfigEvent>>& list) {
    std::vector<std::uint32_t> ids;
    if (list)
        for (const auto& ev : *list) ids.push_back(ev.Meta.EventId);
    return ids;
}

TEST(EventRouting, EachTypeReceivesItsEventsOrAnAbsentList) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, bool>> types;
        std::optional<std::vector<MasterConfigEvent>> content;
        // Per type id: nothing received (-1), an absent list (0), or the ids it received.
        std::map<std::uint32_t, std::optional<std::vector<std::uint32_t>>> expected;
    };
    // In the expected map std::nullopt means the type is not called at all, and an empty vector
    // means one call with an absent list. In the first case 101 and 108 therefore expect an empty
    // vector: they are enabled but have no events, while 107 gets ids 1 and 2.
    const std::vector<Case> cases = {
        {"only 107 events",
         {{101, true}, {107, true}, {108, true}},
         std::vector{Ev(107, 1), Ev(107, 2)},
         {{101, std::vector<std::uint32_t>{}},
          {107, std::vector<std::uint32_t>{1, 2}},
          {108, std::vector<std::uint32_t>{}}}},
        {"empty configuration, 101 disabled",
         {{101, false}, {107, true}, {108, true}},
         std::vector<MasterConfigEvent>{},
         {{101, std::nullopt}, {107, std::vector<std::uint32_t>{}}, {108, std::vector<std::uint32_t>{}}}},
        {"absent content", {{107, true}}, std::nullopt, {{107, std::vector<std::uint32_t>{}}}},
        {"unknown type dropped, order kept",
         {{108, true}},
         std::vector{Ev(105, 9), Ev(108, 3), Ev(108, 1)},
         {{108, std::vector<std::uint32_t>{3, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        livetest::LiveScopedAnalytics analytics;
        // A new router for each case starts received empty, so the check for exactly one delivery
        // is not upset by earlier cases.
        Router router(c.types);
        // Hands the configuration straight to the processor, so neither the cache file nor the
        // network takes part.
        router.processor.OnMasterConfigReceived(Config(c.content), false, true);
        for (const auto& [id, expected] : c.expected) {
            auto& type = router.Type(id);
            if (!expected) {
                EXPECT_TRUE(type.received.empty()) << id << " is disabled and receives nothing";
                continue;
            }
            // Has to be an ASSERT, since the next lines index received[0].
            ASSERT_EQ(type.received.size(), 1u) << id;
            // Ids() cannot tell an absent list from an empty one, so this case is checked with
            // has_value() instead.
            if (expected->empty()) EXPECT_FALSE(type.received[0].has_value()) << id << " gets an absent list";
            else EXPECT_EQ(Ids(type.received[0]), *expected) << id;
        }
        // The last case contains Ev(105, 9), for which no type is registered; it must vanish
        // without an exception event being sent.
        EXPECT_TRUE(analytics.capture->Named("game_handled_exception").empty()) << "unknown types are not reported";
    }
}

TEST(EventRouting, DuplicateTypeIdsFailAtInitialization) {
    auto master = std::make_shared<SubControllerMasterConfig>(std::shared_ptr<SubControllerNetwork>());
    SubControllerEventsProcessor processor(master);
    std::vector<std::shared_ptr<IEventTypeController>> subs = {std::make_shared<RoutedType>(108, true),
                                                               std::make_shared<RoutedType>(108, true)};
    EXPECT_THROW(processor.Initialize(subs, std::nullopt), base::ArgumentException);
    // A null entry is refused with the same exception type as a duplicate id.
    EXPECT_THROW(processor.Initialize({nullptr}, std::nullopt), base::ArgumentException);
    // The failed calls leave nothing registered, not even the first of the two types with id 108.
    EXPECT_EQ(processor.GetSub(108), nullptr);
}

// The master configuration sub-controller reads its current configuration from the cache file
// of a profile of this process.
class EventRoutingWithCache : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-core-routing");
        // Clears whatever an interrupted run may have left, since an old cache file would be read
        // as the current configuration. A missing folder is no error for remove_all.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
    }
    void TearDown() override { std::filesystem::remove_all(profile_); }
    // Call this before ReadCachedMasterConfig(), which takes its data from the file written here.
    // A failing ASSERT_TRUE returns only from this helper, so the calling test goes on after the
    // failure is recorded.
    void Cache(const MasterConfig& config) {
        std::vector<std::uint8_t> bytes;
        std::optional<base::Error> failure;
        ASSERT_TRUE(EventsCoreSerializer::TrySerializeGenericStatic(config, bytes, failure));
        PathFilesUtils::Error error;
        ASSERT_TRUE(PathFilesUtils::TrySaveFileDownloadable(std::string("master_config"), bytes, error));
    }
    std::filesystem::path profile_;
};

TEST_F(EventRoutingWithCache, DisabledNewEventsGetImpossibleCopiesAndTheConfigurationStaysUnchanged) {
    livetest::LiveScopedAnalytics analytics;
    Router router({{101, true}, {108, true}});
    auto withConditions = Ev(108, 5);
    // Gives one of the two 108 events a condition of its own, so the test can tell adding a
    // condition from replacing the whole map.
    withConditions.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, 77}};
    Cache(Config(std::vector{Ev(108, 4), withConditions, Ev(101, 2)}));
    router.master->ReadCachedMasterConfig();
    // Reading only loads the configuration; this request is what hands it to the types. The next
    // test relies on that split, as it reads without requesting and finds nothing delivered.
    router.master->RequestCachedMasterConfig();
    ASSERT_EQ(router.Type(108).received.size(), 1u);
    EXPECT_FALSE(router.Type(108).received[0]->at(0).Meta.StartConditions.has_value());

    // The first call changes the state, sends one analytics event and resends the events of type
    // 108. The second finds the state already set and does neither, so the counts below are 1 and
    // 2, not 2 and 3.
    router.processor.SetSubDisabledNewEventsState(108, false);
    router.processor.SetSubDisabledNewEventsState(108, false);
    ASSERT_EQ(analytics.capture->Named("lo_availability").size(), 1u) << "a repeated call sends once";
    EXPECT_EQ(analytics.capture->Named("lo_availability")[0].params["result"], "off");
    ASSERT_EQ(router.Type(108).received.size(), 2u) << "resent once, at the change";
    // This reference points into received and may dangle after the next delivery, because
    // push_back can move the entries. Use it only before the state is changed again.
    const auto& copies = *router.Type(108).received[1];
    ASSERT_EQ(copies.size(), 2u);
    // Event 4 had no conditions and now has just the added pair {100, 0}. Event 5 keeps its {1,
    // 77} and gains the same pair, so the addition is merged into the existing map.
    EXPECT_EQ(*copies[0].Meta.StartConditions, (std::map<std::uint32_t, std::uint32_t>{{100, 0}}));
    EXPECT_EQ(*copies[1].Meta.StartConditions, (std::map<std::uint32_t, std::uint32_t>{{1, 77}, {100, 0}}));
    // The additions must live in copies. If they were written into the current configuration,
    // event 5 would have two conditions here, and enabling the type again could not deliver the
    // original events.
    const auto& current = *router.master->CurrentMasterConfig()->Content;
    EXPECT_FALSE(current[0].Meta.StartConditions.has_value()) << "the configuration is not changed";
    EXPECT_EQ(current[1].Meta.StartConditions->size(), 1u);
    EXPECT_EQ(router.Type(101).received.size(), 1u) << "other types are not resent";

    router.processor.SetSubDisabledNewEventsState(108, true);
    ASSERT_EQ(router.Type(108).received.size(), 3u);
    EXPECT_FALSE(router.Type(108).received[2]->at(0).Meta.StartConditions.has_value()) << "unchanged events again";
    EXPECT_EQ(router.Type(108).received[2]->at(1).Meta.StartConditions->size(), 1u);

    // Empties the capture so the count below covers only the initial availability events: two
    // types are registered and two events are expected.
    analytics.capture->sent.clear();
    router.processor.SendAnalyticsInitialAvailability();
    ASSERT_EQ(analytics.capture->Named("lo_availability").size(), 2u);
    router.processor.SetSubDisabledNewEventsState(999, false);
    // The count is still the 2 from before, so the call for type 999 added nothing.
    EXPECT_EQ(analytics.capture->Named("lo_availability").size(), 2u) << "an unknown type sends nothing";
}

TEST_F(EventRoutingWithCache, ResendingATypeWithoutEventsCallsNothing) {
    livetest::LiveScopedAnalytics analytics;
    Router router({{101, true}, {108, true}});
    Cache(Config(std::vector{Ev(108, 4)}));
    router.master->ReadCachedMasterConfig();
    // Type 101 has no events in this configuration, and a resend then skips the type. That differs
    // from a received configuration, where an enabled type without events is still called with an
    // absent list.
    router.processor.ReSendEventsToSub(router.types[0]);
    EXPECT_TRUE(router.Type(101).received.empty());
    router.processor.ReSendEventsToSub(router.types[1]);
    // Type 108 does have an event, so the same call delivers once, with no request to the master
    // configuration beforehand.
    EXPECT_EQ(router.Type(108).received.size(), 1u);
}

// A type's processor over fake events: what it was asked to do is noted in order.
struct FakeEvent final : ICommonEventInstance {
    explicit FakeEvent(MasterConfigEvent initial) : config(std::move(initial)) {}
    std::uint32_t EventId() const override { return config.Meta.EventId; }
    bool IsLevelsValid() const override { return levelsValid; }
    bool IsCanShowBanner() const override { return false; }
    bool IsCanShowFullUi() const override { return false; }
    void Initialize() override { ++initialized; }
    void UpdateConfig(const MasterConfigEvent& c) override {
        config = c;
        ++updates;
    }
    // EventId() is read from here, so an update carrying another id would also change the id the
    // event reports.
    MasterConfigEvent config;
    int initialized = 0;
    // Counts UpdateConfig() calls only; creation does not add to it.
    int updates = 0;
    bool levelsValid = false;
};

class FakeProcessor final : public CommonEventsProcessorBase<FakeEvent> {
public:
    FakeProcessor() : CommonEventsProcessorBase<FakeEvent>(108) {}
    // Updates leave no entry here, so a repeated id shows up as a missing second "create".
    std::vector<std::string> log;
    // Event ids that are finished: by removal (true) or fully (false).
    std::map<std::uint32_t, bool> finished;
    std::vector<std::uint32_t> invalid;

    using CommonEventsProcessorBase<FakeEvent>::EventsMap;

protected:
    // Odd ids get an info and even ids get none, so holding events 1 and 2 together exercises the
    // filtering of absent infos.
    std::optional<EventPlayInfo> GetEventInfo(const FakeEvent& ev) override {
        if (ev.EventId() % 2 == 0) return std::nullopt;
        EventPlayInfo info;
        info.EventId = ev.EventId();
        return info;
    }
    void MarkEventsFinishedAsRemoved() override { log.push_back("removed all"); }
    bool IsConfigValid(const MasterConfigEvent& config) override {
        return std::ranges::find(invalid, config.Meta.EventId) == invalid.end();
    }
    void WorkWithInvalidConfig(const MasterConfigEvent& config) override {
        log.push_back("invalid " + std::to_string(config.Meta.EventId));
    }
    // Logs the size of the list as it was presented, before invalid, finished or repeated entries
    // are sorted out: two configs with id 3 still give "presented 2".
    void MarkEventsFinishedAsRemoved(const std::vector<MasterConfigEvent>& presented) override {
        log.push_back("presented " + std::to_string(presented.size()));
    }
    // The outputs are written only when the event is finished, and then exactly one of them is
    // true. A stored true sets byRemove and leads to a restore; a stored false sets fully and
    // leads to a skip.
    bool IsEventFinished(const MasterConfigEvent& config, bool& byRemove, bool& fully) override {
        const auto found = finished.find(config.Meta.EventId);
        if (found == finished.end()) return false;
        byRemove = found->second;
        fully = !found->second;
        return true;
    }
    void RestoreRemovedEvent(const MasterConfigEvent& config) override {
        log.push_back("restore " + std::to_string(config.Meta.EventId));
    }
    // Returns the event without initializing it. That is left to the base class, and the test
    // below expects each held event to have been initialized once.
    EventPtr CreateEventInstance(const MasterConfigEvent& config) override {
        log.push_back("create " + std::to_string(config.Meta.EventId));
        return std::make_shared<FakeEvent>(config);
    }
    // Only logs. Taking the event out of the collection is the base class's part, as the last test
    // shows.
    void MoveEventToFullyFinished(const EventPtr& ev) override {
        log.push_back("fully " + std::to_string(ev->EventId()));
    }
};

TEST(EventsProcessorBase, ConfigsCreateUpdateRestoreOrSkipEvents) {
    struct Case {
        const char* name;
        std::vector<MasterConfigEvent> configs;
        std::map<std::uint32_t, bool> finished;
        std::vector<std::uint32_t> invalid;
        std::vector<std::string> log;
        std::vector<std::uint32_t> held;
    };
    // The expected logs fix the order of steps: the presented list is handled first, then each
    // config in turn. A config that is finished by removal is restored before it is created, as
    // with "restore 4" and then "create 4".
    const std::vector<Case> cases = {
        {"new events are created in order",
         {Ev(108, 1), Ev(108, 2)},
         {},
         {},
         {"presented 2", "create 1", "create 2"},
         {1, 2}},
        {"the same id twice: created, then updated",
         {Ev(108, 3), Ev(108, 3)},
         {},
         {},
         {"presented 2", "create 3"},
         {3}},
        {"id 0 twice keeps one event", {Ev(108, 0), Ev(108, 0)}, {}, {}, {"presented 2", "create 0"}, {0}},
        {"finished by removal is restored, then created",
         {Ev(108, 4)},
         {{4, true}},
         {},
         {"presented 1", "restore 4", "create 4"},
         {4}},
        {"fully finished is skipped", {Ev(108, 5), Ev(108, 6)}, {{5, false}}, {}, {"presented 2", "create 6"}, {6}},
        {"invalid goes to its handler",
         {Ev(108, 7), Ev(108, 8)},
         {},
         {7},
         {"presented 2", "invalid 7", "create 8"},
         {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProcessor processor;
        // Both lists must be filled before SetEvents(), because the hooks consult them during that
        // call.
        processor.finished = c.finished;
        processor.invalid = c.invalid;
        int modified = 0;
        auto connection = processor.OnEventCollectionModified.Connect([&] { ++modified; });
        processor.SetEvents(c.configs);
        EXPECT_EQ(processor.log, c.log);
        std::vector<std::uint32_t> held;
        for (const auto& ev : processor.Events()) {
            held.push_back(ev->EventId());
            // Also holds for a repeated id: the second config updates the existing event and does
            // not initialize it again.
            EXPECT_EQ(ev->initialized, 1);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(processor.EventsMap.size(), c.held.size());
        // The signal is raised once for each event added. For id 3 given twice that is 1, since
        // the update raises nothing, and skipped or invalid configs raise nothing either.
        EXPECT_EQ(modified, static_cast<int>(c.held.size()));
    }
}

TEST(EventsProcessorBase, LookupsInfosAndFullyFinished) {
    FakeProcessor processor;
    EXPECT_FALSE(processor.GetEventsInfos().has_value()) << "no events: absent";
    processor.SetEvents(std::nullopt);
    // An absent list takes the overload without arguments and logs no "presented" entry.
    EXPECT_EQ(processor.log, (std::vector<std::string>{"removed all"}));
    processor.SetEvents(std::vector{Ev(108, 1), Ev(108, 2)});
    // Event 2 is missing from this second list but stays in the collection. The steps below depend
    // on that, since they dereference GetEvent(2).
    processor.SetEvents(std::vector{Ev(108, 1)});
    EXPECT_EQ(processor.GetEvent(1)->updates, 1);
    EXPECT_EQ(processor.GetEvent(9), nullptr);
    processor.GetEvent(2)->levelsValid = true;
    EXPECT_TRUE(processor.IsLevelsValidated(2));
    EXPECT_FALSE(processor.IsLevelsValidated(9));
    const auto infos = processor.GetEventsInfos();
    ASSERT_TRUE(infos.has_value());
    // Events 1 and 2 are both held, but the even id yields no info, which leaves one entry.
    ASSERT_EQ(infos->size(), 1u) << "absent infos are left out";
    EXPECT_EQ(infos->at(0).EventId, 1u);

    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> launched;
    auto connection = processor.EventLaunched.Connect(
        [&](std::uint32_t type, std::uint32_t id, std::uint32_t segment) { launched.emplace_back(type, id, segment); });
    // The caller passes only the event id and the segment; the processor puts its own type id 108
    // in front, giving {108, 2, 3}.
    processor.InvokeLaunched(2, 3);
    EXPECT_EQ(launched, (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{{108, 2, 3}}));

    int modified = 0;
    // Connected only now, so the signals from creating events 1 and 2 are not counted and the
    // expected value is 1.
    auto modifiedConnection = processor.OnEventCollectionModified.Connect([&] { ++modified; });
    // Calls the hook, removes event 1 and raises the modified signal once. Event 2 is untouched,
    // so one event remains.
    processor.MoveToFullyFinished(processor.GetEvent(1));
    EXPECT_EQ(processor.log.back(), "fully 1");
    EXPECT_EQ(processor.GetEvent(1), nullptr);
    EXPECT_EQ(processor.Events().size(), 1u);
    EXPECT_EQ(modified, 1);
}

}  // namespace
}  // namespace events_core
