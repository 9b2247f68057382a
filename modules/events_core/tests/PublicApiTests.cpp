// The game's entry points into the live events: each call finds its event types and forwards, and
// answers empty while the framework is off or the type is unknown or disabled.
#include <gtest/gtest.h>

#include "modules/events_core/Core/_SubControllers/PublicApi/EventsPublicApiCore.hpp"
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetByName.hpp"
#include "modules/qvr/HashValue.hpp"

namespace events_core {
namespace {

// Stands in for one event type's level provider and writes each call down as a short text. The
// overrides would hide the base overloads of the same name, so the using declarations keep those
// callable on this class.
class ApiLevels final : public IEventTypeProviderLevels {
public:
    using IEventTypeProviderLevels::EventLevelCompleted;
    using IEventTypeProviderLevels::EventLevelLose;
    // Tests fill this with HashValue::Hash of a file name, so a look-up by name succeeds only if
    // the API hashes the name the same way before it asks.
    std::map<std::uint32_t, std::vector<std::uint8_t>> files;  // by name hash
    std::vector<std::string> calls;
    // An unknown hash answers nullopt, which is different from a file that exists and has no
    // bytes.
    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t, std::uint32_t hash) override {
        const auto it = files.find(hash);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // LevelId is dereferenced without a check, here and in the calls below, so a request must
    // carry one. Request() sets it each time, even if to an empty string.
    void EventLevelStarted(const EventPlayRequest& r) override { calls.push_back("started " + *r.LevelId); }
    void EventLevelCompleted(const EventPlayRequest& r, std::uint32_t time,
                             const std::optional<Boosters>& boosters) override {
        // With level "a", time 30 and hint "2" this records "completed a 30 2"; without boosters
        // the last part is "-". Boosters that lack a "hint" entry would make at() throw.
        calls.push_back("completed " + *r.LevelId + " " + std::to_string(time) + " " +
                        (boosters ? boosters->at("hint") : "-"));
    }
    void EventLevelLose(const EventPlayRequest& r, std::uint32_t time) override {
        calls.push_back("lose " + *r.LevelId + " " + std::to_string(time));
    }
    void EventLevelProgressChanged(const EventPlayRequest& r, float) override {
        calls.push_back("progress " + *r.LevelId);
    }
};

// A UI provider whose popup answer is fixed at construction. It counts how often it was asked, so
// a test can see where a walk over the types stopped.
class ApiUi final : public IEventTypeProviderUi {
public:
    explicit ApiUi(bool popup) : popup_(popup) {}
    std::vector<std::string> opened;
    int popupsAsked = 0;
    std::optional<std::string> GetEventTitle(std::uint32_t eventId) override {
        return "title " + std::to_string(eventId);
    }
    std::shared_ptr<EventWinScreenData> GetWinScreenData(std::uint32_t) override { return nullptr; }
    std::shared_ptr<EventActionSheetData> GetActionSheetData(std::uint32_t) override { return nullptr; }
    bool TryShowPopup(std::function<void()>) override {
        ++popupsAsked;
        return popup_;
    }
    // Shares the recording of the longer overload, with back set to false.
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) override {
        return OpenEventScreen(eventId, placement, false);
    }
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement, bool back) override {
        // Event 9 with placement "g_event_winscreen" and back set gives "9 g_event_winscreen
        // back"; a missing placement shows as "-".
        opened.push_back(std::to_string(eventId) + " " + placement.value_or("-") + (back ? " back" : ""));
        return true;
    }

private:
    bool popup_;
};

// Records the levels announced to types that listen to any level, not only their own.
class ApiAnyLevels final : public IEventTypeFeatureAnyLevels {
public:
    using IEventTypeFeatureAnyLevels::AnyLevelCompleted;
    std::vector<std::string> heard;
    void AnyLevelCompleted(const Id& id, int mode, int, const std::any& data) override {
        // The payload must hold exactly a std::string, or any_cast throws. Id "12", mode 0 and
        // payload "extra" give "12 0 extra"; an empty payload adds nothing.
        heard.push_back(id.value_or("-") + " " + std::to_string(mode) +
                        (data.has_value() ? " " + std::any_cast<std::string>(data) : ""));
    }
};

// Answers the cards it was given for one game mode, none for the others.
class ApiWidgets final : public IEventTypeFeatureWinScreenWidgets {
public:
    int mode = 2;
    std::vector<std::string> names;
    std::vector<int> asked;
    std::vector<WinScreenWidgetPair> GetWidgets(int gameMode) override {
        // Noted before the mode is compared, so an empty asked list means the type was not called
        // at all, not merely that it had no cards for the mode.
        asked.push_back(gameMode);
        std::vector<WinScreenWidgetPair> pairs;
        if (gameMode != mode) return pairs;
        for (const auto& name : names)
            pairs.emplace_back(nullptr, std::any(EventWinScreenWidgetByName{name, std::any(name + " data")}));
        // Data that names no template is no card.
        pairs.emplace_back(nullptr, std::any(std::string("unnamed")));
        return pairs;
    }
};

// An event type put together from the recorders above. The recorders are public, so tests can fill
// them beforehand and read them afterwards. widgets starts out null, which makes the type one
// without result screen cards until a test sets it.
class ApiType final : public IEventTypeController {
public:
    ApiType(std::uint32_t id, bool enabled, bool popup)
        : ui(std::make_shared<ApiUi>(popup)), id_(id), enabled_(enabled) {}
    std::shared_ptr<ApiLevels> levels = std::make_shared<ApiLevels>();
    std::shared_ptr<ApiUi> ui;
    std::shared_ptr<ApiAnyLevels> anyLevels = std::make_shared<ApiAnyLevels>();
    std::shared_ptr<ApiWidgets> widgets;

    std::optional<std::string> EventTypeName() const override { return "t" + std::to_string(id_); }
    std::uint32_t EventTypeId() const override { return id_; }
    std::optional<std::string> Version() const override { return "1"; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return ui; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return levels; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void Initialize(const EventInitializationData&, bool& needClearConfig) override { needClearConfig = false; }
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
    // Features are looked up by type key. Null means the type does not have the feature, and that
    // is also the answer for widgets while no test has set it.
    std::shared_ptr<base::Object> GetFeature(const base::TypeKey& type) const override {
        if (type == base::TypeKey::Of<IEventTypeFeatureWinScreenWidgets>()) return widgets;
        return type == base::TypeKey::Of<IEventTypeFeatureAnyLevels>() ? anyLevels : nullptr;
    }

private:
    std::uint32_t id_;
    bool enabled_;
};

// The switchboard behind the API: tests flip enabled after the API has been built and expect the
// next call to follow it.
class ApiHost final : public IEventsPublicApiHost {
public:
    bool enabled = true;
    std::vector<std::shared_ptr<IEventTypeController>> subs;
    bool IsEnabled() const override { return enabled; }
    std::vector<std::shared_ptr<IEventTypeController>> Subs() const override { return subs; }
};

// Plays the game's side of level starts and keeps the event type of each request in order of
// arrival.
class LevelStarts final : public IEventsAdapterLevels {
public:
    std::vector<std::uint32_t> requested;
    std::uint32_t CompletedLevelsCount() const override { return 0; }
    int GetSegment() override { return 0; }
    int GetSegmentationParameter(std::uint32_t) override { return 0; }
    void RequestLevelStart(const EventPlayRequest& r) override { requested.push_back(r.EventType); }
};

// The event id is fixed at 9, which is where "title 9" and the leading 9 of the opened screens
// come from.
EventPlayRequest Request(std::uint32_t type, std::string level) {
    EventPlayRequest request;
    request.EventType = type;
    request.EventId = 9;
    request.LevelId = std::move(level);
    return request;
}

// Builds the API over three types, of which 108 (map) is disabled. The members are constructed
// before SetUp runs, so the host and the types exist when the API is made.
class PublicApi : public ::testing::Test {
protected:
    void SetUp() override {
        // The null entry is deliberate: a walk or look-up over the types has to step over it. The
        // order matters too, as the walks are expected to follow it.
        host->subs = {preparation, nullptr, postcard, map};
        api = MakeCorePublicApi(host);
        // Has to follow MakeCorePublicApi, which creates the object that levels() points to. It
        // hands over the receiver of the level start requests.
        levels()->Initialize(starts);
    }
    // GetStringFromLevelPack and Initialize are reached through the concrete class. The
    // static_cast is unchecked, so it holds only as long as MakeCorePublicApi puts a
    // CoreEventsPublicApiLevels there.
    CoreEventsPublicApiLevels* levels() { return static_cast<CoreEventsPublicApiLevels*>(api.Levels.get()); }

    std::shared_ptr<ApiHost> host = std::make_shared<ApiHost>();
    std::shared_ptr<ApiType> preparation = std::make_shared<ApiType>(101, true, true);
    std::shared_ptr<ApiType> postcard = std::make_shared<ApiType>(107, true, true);
    std::shared_ptr<ApiType> map = std::make_shared<ApiType>(108, false, true);
    std::shared_ptr<LevelStarts> starts = std::make_shared<LevelStarts>();
    SubControllerPublicApi api;
};

TEST_F(PublicApi, RequestsReachTheirTypeOnlyWhileItAndTheFrameworkRun) {
    // A two-byte UTF-8 character followed by 0xFF, a byte that cannot occur in valid UTF-8. The
    // space and the "!" also end the hex escapes: a letter from a to f in their place would be
    // read as part of the escape.
    const std::string text = "caf\xC3\xA9 \xFF!";
    postcard->levels->files[qvr::HashValue::Hash("level_1")] = {1, 2, 3};
    postcard->levels->files[qvr::HashValue::Hash("words")] = std::vector<std::uint8_t>(text.begin(), text.end());
    // The disabled type does have the file, so the nullopt expected for 108 below comes from its
    // being disabled and not from a missing entry.
    map->levels->files[qvr::HashValue::Hash("level_1")] = {7};

    EXPECT_EQ(api.Levels->GetBytesFromLevelPack(Request(107, ""), "level_1"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(api.Levels->GetBytesFromLevelPack(Request(108, ""), "level_1"), std::nullopt) << "a disabled type";
    EXPECT_EQ(api.Levels->GetBytesFromLevelPack(Request(55, ""), "level_1"), std::nullopt) << "an unknown type";
    // An enabled type without the file gives an empty string. Nullopt is kept for the case where
    // no type can be asked, as after the framework is switched off below.
    EXPECT_EQ(levels()->GetStringFromLevelPack(Request(107, ""), "missing"), std::optional<std::string>(""));
    // The single bad byte becomes EF BF BD, the UTF-8 form of U+FFFD, while the valid text around
    // it is kept.
    EXPECT_EQ(levels()->GetStringFromLevelPack(Request(107, ""), "words"),
              std::optional<std::string>("caf\xC3\xA9 \xEF\xBF\xBD!"))
        << "invalid UTF-8 is replaced";
    EXPECT_EQ(api.Ui->GetEventTitle(Request(107, "")), std::optional<std::string>("title 9"));
    EXPECT_TRUE(api.Ui->OpenEventScreen(Request(107, ""), "g_event_winscreen", true));
    EXPECT_EQ(postcard->ui->opened, (std::vector<std::string>{"9 g_event_winscreen back"}));

    api.Levels->EventLevelStarted(Request(107, "a"));
    api.Levels->EventLevelCompleted(Request(107, "a"), 30, std::map<std::string, std::string>{{"hint", "2"}}, {});
    api.Levels->EventLevelLose(Request(107, "b"), 12, {});
    // The recorder drops the progress value, so this checks only that the call arrives, not that
    // 0.5 does.
    api.Levels->EventsLevelProgressChanged(Request(107, "b"), 0.5f);
    api.Levels->EventLevelStarted(Request(108, "a"));
    EXPECT_EQ(postcard->levels->calls,
              (std::vector<std::string>{"started a", "completed a 30 2", "lose b 12", "progress b"}));
    EXPECT_TRUE(map->levels->calls.empty());

    // From here on the same requests to the same enabled type must come back empty, which shows
    // that the switch is read per call.
    host->enabled = false;
    EXPECT_EQ(levels()->GetStringFromLevelPack(Request(107, ""), "words"), std::nullopt);
    EXPECT_EQ(api.Ui->GetEventTitle(Request(107, "")), std::nullopt);
    EXPECT_FALSE(api.Ui->OpenEventScreen(Request(107, ""), "x", false));
    EXPECT_FALSE(api.Ui->TryShowPopup({}));
    // None while the framework is off, against an empty list while it is on, as the next test
    // expects.
    EXPECT_EQ(api.Events->GetNotifications(), std::nullopt);
    api.Levels->EventLevelStarted(Request(107, "c"));
    // Still the four calls from before the switch; the start of level "c" was dropped.
    EXPECT_EQ(postcard->levels->calls.size(), 4u);
}

TEST_F(PublicApi, WalksAskTheEnabledTypesInOrderAndStopAtTheFirstTrue) {
    // All three types would answer true, so the counts below show which of them was really asked.
    EXPECT_TRUE(api.Ui->TryShowPopup({}));
    EXPECT_EQ(preparation->ui->popupsAsked, 1);
    EXPECT_EQ(postcard->ui->popupsAsked, 0) << "the first type that shows ends the walk";
    EXPECT_EQ(map->ui->popupsAsked, 0);

    // Unlike the popup walk, this one is a broadcast: both enabled types hear it and only the
    // disabled one is left out.
    api.Levels->AnyLevelCompleted("12", 0, 0, std::string("extra"));
    EXPECT_EQ(preparation->anyLevels->heard, (std::vector<std::string>{"12 0 extra"}));
    EXPECT_EQ(postcard->anyLevels->heard, (std::vector<std::string>{"12 0 extra"}));
    EXPECT_TRUE(map->anyLevels->heard.empty());

    const auto notifications = api.Events->GetNotifications();
    ASSERT_TRUE(notifications.has_value()) << "no type has reminders: an empty list, not none";
    EXPECT_TRUE(notifications->empty());
    EXPECT_FALSE(api.Events->TryOpenByDeeplink("not a link"));
}

// Covers the opposite direction, from a type to the game. Being disabled closes a type to calls
// from the game, yet 108 can still ask for a level start.
TEST_F(PublicApi, EveryTypesLevelStartsReachTheGameEnabledOrNot) {
    for (const auto& type : {preparation, postcard, map})
        type->levels->RequestLevelStart.Raise(Request(type->EventTypeId(), "x"));
    EXPECT_EQ(starts->requested, (std::vector<std::uint32_t>{101, 107, 108}));
}

}  // namespace
}  // namespace events_core

namespace events_core {
namespace {

TEST_F(PublicApi, ResultScreenCardsComeFromEveryEnabledTypeStampedWithTheirType) {
    struct Case {
        const char* name;
        bool frameworkOn;
        int mode;
        std::vector<std::pair<std::uint32_t, std::string>> cards;
    };
    preparation->widgets = std::make_shared<ApiWidgets>();
    // The empty name in the middle must be dropped without ending the list: "promo" after it still
    // has to come through.
    preparation->widgets->names = {"progress", "", "promo"};
    postcard->widgets = std::make_shared<ApiWidgets>();
    postcard->widgets->names = {"stage"};
    map->widgets = std::make_shared<ApiWidgets>();
    map->widgets->names = {"road"};
    // Mode 2 is the one the ApiWidgets answer by default, so mode 0 shows enabled types that are
    // asked and have no cards.
    const Case cases[] = {
        // A card without a template cannot be made, the disabled type is not asked.
        {"the types' mode", true, 2, {{101, "progress"}, {101, "promo"}, {107, "stage"}}},
        {"another mode", true, 0, {}},
        {"framework off", false, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->enabled = c.frameworkOn;
        // With the framework off the answer is still a list, only an empty one, unlike
        // GetEventTitle, which answers none.
        const auto cards = api.Ui->GetWinScreenWidgets(c.mode);
        ASSERT_TRUE(cards.has_value()) << "a list, empty when no type has a card";
        std::vector<std::pair<std::uint32_t, std::string>> got;
        for (const auto& card : *cards) {
            got.emplace_back(card.EventTypeId, card.WidgetTemplate);
            // The card carries the inner data of the named widget, "progress data" for "progress",
            // and not the EventWinScreenWidgetByName wrapped around it.
            EXPECT_EQ(std::any_cast<std::string>(card.Data), card.WidgetTemplate + " data");
        }
        // Compares the order as well: types as the host lists them, and within a type the order of
        // its names.
        EXPECT_EQ(got, c.cards);
    }
    // Checked after all the cases, one of which used the disabled type's own mode with the
    // framework on.
    EXPECT_TRUE(map->widgets->asked.empty());
}

}  // namespace
}  // namespace events_core
