/*
 * Checks how the daily challenge talks to the awards module, from claims and progress values to
 * cup sprites, with a recorder in the module's place. The fixture starts a real controller, the
 * tests write months and content entries straight into its data, raise the events that announce a
 * change, and compare what the recorder collected. Sprite requests stay open until a test answers
 * them, which lets it choose early, late, empty or failed answers. The cup image tests add a small
 * object tree and step the engine frame by frame, since fades, toasts and the connection check
 * depend on time. May 2026 is the current month throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"

#include <fstream>
#include <iterator>
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeAwardsManager.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeCupsProvider.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;

// Records what the daily challenge asks of the awards module; sprite requests wait for the test.
class DcAwardsRecorder final : public IDailyChallengeAwardsModule {
public:
    // Compared as a whole; the tests expect sync to be true for a completed month and false for
    // one still in progress.
    struct Claim {
        std::uint32_t id;
        awards::AwardType type;
        bool sync;
        bool operator==(const Claim&) const = default;
    };
    struct Values {
        std::uint32_t id;
        int current, required;
        bool operator==(const Values&) const = default;
    };
    struct Request {
        std::uint32_t id;
        awards::AwardResourceType type;
        SpriteCallback onSprite;
        std::function<void()> onFailed;
    };

    // Ready by default. A test that needs a module which comes up late sets the flag to false
    // before Start and later raises the matching event itself, because changing the flag notifies
    // nobody.
    bool initialized = true, actualized = true;
    std::vector<Claim> claims;
    std::vector<Values> values;
    std::vector<std::pair<std::uint32_t, awards::AwardResourceType>> cached;
    std::vector<Request> requests;
    // Sprites handed back, in order; the tests compare these pointers to prove that the very
    // sprite they delivered was returned.
    std::vector<awards::SpritePtr> released;
    int claimCalls = 0;
    base::Event<> initializedEvent, actualizedEvent, retryEvent;
    base::Event<bool> catalogEvent;

    bool IsInitialized() const override { return initialized; }
    bool DataActualized() const override { return actualized; }
    void ClaimAward(const awards::ClaimAwardModel& c) override {
        ++claimCalls;
        claims.push_back({c.AwardId(), c.AwardType(), c.IsSyncRequired()});
    }
    // A batch is flattened into the same list as single claims, so the expectations hold whichever
    // of the two calls the manager uses.
    void ClaimAwards(const std::vector<awards::ClaimAwardModel>& list, bool) override {
        ++claimCalls;
        for (auto& c : list) claims.push_back({c.AwardId(), c.AwardType(), c.IsSyncRequired()});
    }
    void SetChallengeAwardValues(const awards::ChallengeAwardValueModel& v) override {
        values.push_back({v.AwardId, v.CurrentValue, v.RequiredValue});
    }
    void SetChallengeAwardsValues(const std::vector<awards::ChallengeAwardValueModel>& list) override {
        for (auto& v : list) values.push_back({v.AwardId, v.CurrentValue, v.RequiredValue});
    }
    void CacheSprite(std::uint32_t id, awards::AwardResourceType type) override { cached.emplace_back(id, type); }
    void ProvideSprite(std::uint32_t id, awards::AwardResourceType type, SpriteCallback onSprite,
                       std::function<void()> onFailed) override {
        // Nothing is answered here. Both callbacks are stored, so they can outlive the object that
        // asked, which the tests on late sprites rely on.
        requests.push_back({id, type, std::move(onSprite), std::move(onFailed)});
    }
    void ReleaseSprite(const awards::SpritePtr& sprite) override { released.push_back(sprite); }
    void UpdateAwardsCatalog() override {}
    base::Event<>& OnInitialized() override { return initializedEvent; }
    base::Event<>& OnDataActualized() override { return actualizedEvent; }
    base::Event<bool>& OnCatalogUpdated() override { return catalogEvent; }
    base::Event<>& OnShowChallengesAwardsRetry() override { return retryEvent; }
};

std::uint32_t MonthKey(int year, int month) { return DT::ToUnixTimestamp(DateTime::FromFields(year, month, 1)); }

// Builds a month with one value per calendar day: the first doneDays are 1 and the rest otherDays.
// For April 2026 with 12 and 0.99 that is twelve values of 1 followed by eighteen of 0.99. The
// completed flag is set separately and isn't derived from the days.
DailyChallengeMonthDataModel MonthOf(int year, int month, int doneDays, bool completed, float otherDays = 0) {
    DailyChallengeMonthDataModel record;
    record.Key = MonthKey(year, month);
    record.IsCompletedMonth = completed;
    std::vector<float> days(static_cast<std::size_t>(DT::DaysInMonth(year, month)), otherDays);
    for (int i = 0; i < doneDays; ++i) days[static_cast<std::size_t>(i)] = 1.0f;
    record.Days = days;
    return record;
}

// Each test calls Start itself, so it can first change the recorder or the connection that the
// controller will meet.
class DcAwardsBridge : public dc_test::DcFixture {
protected:
    DailyChallengeController* Start() {
        engine::GameObject* object = engine::GameObject::Create("DailyChallengeController");
        engine::DontDestroyOnLoad(object);
        controller = object->AddComponent<DailyChallengeController>();
        DailyChallengeInitializationData data;
        data.Settings = std::make_shared<DailyChallengeSettings>();
        // The controller shares the recorder with the fixture, so the test still reads and answers
        // it while the controller runs.
        data.AwardsManager = awards;
        controller->Initialize(std::move(data));
        return controller;
    }
    DailyChallengeDataController& Data() { return *controller->DataController(); }
    // Writes the entry without raising an event, so the test decides when the change is noticed. A
    // second call for the same month replaces its entry, which is how a test takes a cup away by
    // passing 0.
    void AddEntry(int year, int month, std::uint32_t awardId) {
        auto& cached = Data().CacheManagerData().CachedContent;
        if (!cached) cached.emplace();
        DailyChallengeBackendContentModel entry;
        entry.Date = MonthKey(year, month);
        entry.AwardId = awardId;
        (*cached)[entry.Date] = entry;
    }
    // Like AddEntry, it changes the data silently and creates the table on first use; a month with
    // the same key is replaced.
    void AddMonth(const DailyChallengeMonthDataModel& month) {
        auto& months = Data().Data().Months;
        if (!months) months.emplace();
        (*months)[month.Key] = month;
    }
    // Raises the content event by hand, so the listeners run without any download.
    void ContentUpdated() { controller->ResourceManager()->OnContentUpdated.Raise(); }
    std::shared_ptr<DailyChallengeCupsProvider> Cups() {
        return DailyChallengeContext::GetInstance<DailyChallengeCupsProvider>();
    }

    std::shared_ptr<DcAwardsRecorder> awards = std::make_shared<DcAwardsRecorder>();
    DailyChallengeController* controller = nullptr;
};

TEST_F(DcAwardsBridge, AContentUpdateClaimsEveryMonthWithProgressAndACupAndCountsItsDoneDays) {
    Start();
    // Cleared after Start so that the comparison below covers the content update alone.
    awards->claims.clear();
    awards->values.clear();
    // April 2026 (30 days): 12 done, the rest just short of done. March (31): complete.
    // January: a cup but no progress. February: progress but no cup.
    AddMonth(MonthOf(2026, 4, 12, false, 0.99f));
    // Months and entries are added newest first, so the ascending order expected below can't come
    // from the order of insertion.
    AddMonth(MonthOf(2026, 3, 31, true));
    AddMonth(MonthOf(2026, 2, 5, false));
    AddEntry(2026, 4, 404);
    AddEntry(2026, 3, 303);
    AddEntry(2026, 2, 0);
    AddEntry(2026, 1, 101);
    ContentUpdated();
    using C = DcAwardsRecorder::Claim;
    using V = DcAwardsRecorder::Values;
    // In table order: ascending month key.
    EXPECT_EQ(awards->claims,
              (std::vector<C>{{303, awards::AwardType::Challenge, true}, {404, awards::AwardType::Challenge, false}}));
    // April counts 12 of 30, which shows that its eighteen days at 0.99 add nothing, neither as
    // whole days nor as a sum of fractions.
    EXPECT_EQ(awards->values, (std::vector<V>{{303, 31, 31}, {404, 12, 30}}));

    // A month that only gets its cup later is claimed with the next update.
    AddEntry(2026, 2, 202);
    awards->claims.clear();
    awards->values.clear();
    // The end of a migration triggers the same claim pass as a content update. All months are
    // claimed again, not just the changed one: February now comes first with 5 of its 28 days.
    Data().MigrationCompleted.Raise();
    EXPECT_EQ(awards->values, (std::vector<V>{{202, 5, 28}, {303, 31, 31}, {404, 12, 30}}));
}

TEST_F(DcAwardsBridge, ADayJustShortOfOneCountsAsDoneButNotOneAtNinetyNinePercent) {
    DailyChallengeMonthDataModel month = MonthOf(2026, 4, 0, false);
    (*month.Days)[0] = 0.9999995f;
    (*month.Days)[1] = 0.99f;
    const auto values = DailyChallengeAwardsManager::ValuesOf(month, 7);
    EXPECT_EQ(values.CurrentValue, 1);
    EXPECT_EQ(values.RequiredValue, 30);
    // Without a month there is no claim at all, rather than a claim with zero values.
    EXPECT_FALSE(DailyChallengeAwardsManager::GetClaimAwardModel(nullptr, {}).has_value());
}

TEST_F(DcAwardsBridge, APlayedDayReClaimsItsMonthWithTheNewCount) {
    Start();
    AddEntry(2026, 5, 505);
    // No content event is raised here: storing a day's progress must be enough to claim its month.
    // One finished day in May gives 1 of 31.
    Data().UpdateProgressForDay(DateTime::FromFields(2026, 5, 3), 1.0f);
    ASSERT_FALSE(awards->values.empty());
    EXPECT_EQ(awards->claims.back(), (DcAwardsRecorder::Claim{505, awards::AwardType::Challenge, false}));
    EXPECT_EQ(awards->values.back(), (DcAwardsRecorder::Values{505, 1, 31}));

    // A month whose cup is 0 is never claimed.
    AddEntry(2026, 5, 0);
    awards->claims.clear();
    Data().UpdateProgressForDay(DateTime::FromFields(2026, 5, 4), 1.0f);
    EXPECT_TRUE(awards->claims.empty());
}

// A failure carries a flag that tells whether trying again makes sense. A month with no entry, or
// with cup 0, fails at once without a retry and without asking the awards module, while a request
// that went out and came back empty may be retried.
TEST_F(DcAwardsBridge, CupImagesAnswerByWhatTheMonthHas) {
    Start();
    AddEntry(2026, 4, 404);
    AddEntry(2026, 3, 0);
    auto cups = Cups();
    ASSERT_TRUE(cups);
    std::vector<std::string> answers;
    auto onSuccess = [&](const awards::SpritePtr& s, DateTime d) {
        answers.push_back("sprite " + std::to_string(d.Month()) + (s ? "" : " null"));
    };
    auto onFailed = [&](bool retry) { answers.push_back(retry ? "failed retry" : "failed none"); };

    cups->LoadCupSprite(DateTime::FromFields(2026, 9, 1), onSuccess, onFailed, awards::AwardResourceType::Thumbnail);
    cups->LoadCupSprite(DateTime::FromFields(2026, 3, 1), onSuccess, onFailed, awards::AwardResourceType::Thumbnail);
    EXPECT_EQ(answers, (std::vector<std::string>{"failed none", "failed none"}));
    // Two loads failed above, yet a single error event is expected.
    const auto errors = analytics->Named("dc_error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].params.value("message", ""), "9:9");
    EXPECT_EQ(errors[0].params.value("type", ""), "cup");

    answers.clear();
    // Three loads of the same month make three separate requests, each answered in its own way
    // below.
    for (int i = 0; i < 3; ++i)
        cups->LoadCupSprite(DateTime::FromFields(2026, 4, 1), onSuccess, onFailed,
                            awards::AwardResourceType::Fullscreen);
    ASSERT_EQ(awards->requests.size(), 3u);
    EXPECT_EQ(awards->requests[0].id, 404u);
    EXPECT_EQ(awards->requests[0].type, awards::AwardResourceType::Fullscreen);
    auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
    awards->requests[0].onSprite(sprite);
    awards->requests[0].onFailed();  // a second answer of one request is ignored
    // A null sprite counts as a failure that can be retried, so the success callback never has to
    // deal with null.
    awards->requests[1].onSprite(nullptr);
    awards->requests[2].onFailed();
    EXPECT_EQ(answers, (std::vector<std::string>{"sprite 4", "failed retry", "failed retry"}));
}

TEST_F(DcAwardsBridge, ASpriteArrivingAfterTheProviderIsGoneIsGivenBack) {
    // Uses its own data controller and provider instead of Start, so the provider's lifetime can
    // end at the inner block while its request is still open.
    DailyChallengeDataController data(std::make_shared<DailyChallengeSettings>());
    data.Initialize();
    auto& cached = data.CacheManagerData().CachedContent.emplace();
    cached[MonthKey(2026, 4)] = DailyChallengeBackendContentModel{MonthKey(2026, 4), 1, 404, 0};
    bool called = false;
    {
        DailyChallengeCupsProvider cups(data, nullptr, awards);
        // Either callback sets the flag, so the check below covers success and failure alike.
        cups.LoadCupSprite(
            DateTime::FromFields(2026, 4, 1), [&](const awards::SpritePtr&, DateTime) { called = true; },
            [&](bool) { called = true; }, awards::AwardResourceType::Thumbnail);
    }
    ASSERT_EQ(awards->requests.size(), 1u);
    auto sprite = engine::Sprite::Create(engine::Texture::Create(2, 2));
    // The stored callback runs after its provider was destroyed. It mustn't touch the provider or
    // the caller, but it still has to return the sprite, or nobody would release it.
    awards->requests[0].onSprite(sprite);
    EXPECT_FALSE(called);
    ASSERT_EQ(awards->released.size(), 1u);
    EXPECT_EQ(awards->released[0], sprite);
}

// The current month's cups are cached once both the awards module and the content are there.
using R = awards::AwardResourceType;
// Order counts in the comparison: the thumbnail is cached before the full-size picture. The id 505
// is the cup that the tests below give to May 2026.
const std::vector<std::pair<std::uint32_t, R>> kBothCups = {{505, R::Thumbnail}, {505, R::Fullscreen}};

TEST_F(DcAwardsBridge, TheCurrentMonthsCupsAreCachedAtTheFirstContentWhenTheAwardsModuleIsReady) {
    Start();
    EXPECT_TRUE(awards->cached.empty());
    // The awards module is ready but there are no entries, so the provider waits for content
    // instead of caching nothing for good.
    EXPECT_TRUE(Cups()->WaitsForContent());
    AddEntry(2026, 5, 505);
    ContentUpdated();
    EXPECT_EQ(awards->cached, kBothCups);
    // A further update adds no second pair, so the caching happens once and not per update.
    ContentUpdated();
    EXPECT_EQ(awards->cached, kBothCups);
    // The full-size cup of a month the calendar moved to.
    AddEntry(2026, 4, 404);
    // Asks for the full-size picture alone; the thumbnail isn't cached with it.
    Cups()->CacheHResCupForMonth(DateTime::FromFields(2026, 4, 1));
    EXPECT_EQ(awards->cached.back(), (std::pair<std::uint32_t, R>{404, R::Fullscreen}));
    bool forwarded = false;
    // The connection lasts until the end of the test, which also keeps the reference to the local
    // flag valid while the event is raised.
    base::ScopedConnection c = Cups()->CatalogUpdated.Connect([&](bool ok) { forwarded = ok; });
    awards->catalogEvent.Raise(true);
    EXPECT_TRUE(forwarded);
}

TEST_F(DcAwardsBridge, TheCurrentMonthsCupsWaitForTheAwardsModuleWhenTheContentCameFirst) {
    // Must come before Start, so the module isn't ready when the content arrives.
    awards->initialized = false;
    Start();
    AddEntry(2026, 5, 505);
    ContentUpdated();
    EXPECT_TRUE(awards->cached.empty());
    EXPECT_TRUE(Cups()->WaitsForAwards());
    // While the module isn't ready, even a direct request caches nothing. The pair expected below
    // also shows that this request isn't queued and replayed, as a third item would then appear.
    Cups()->CacheHResCupForMonth(DateTime::FromFields(2026, 5, 1));
    EXPECT_TRUE(awards->cached.empty());
    // The flag changes before the event, so a listener that checks IsInitialized again finds the
    // module ready.
    awards->initialized = true;
    awards->initializedEvent.Raise();
    EXPECT_EQ(awards->cached, kBothCups);
    EXPECT_FALSE(Cups()->WaitsForAwards());
    // A later event from the awards module must not cache the pair a second time.
    awards->actualizedEvent.Raise();
    EXPECT_EQ(awards->cached, kBothCups);
}

TEST_F(DcAwardsBridge, TheAwardsScreensRetryAsksForTheContentOnlyWhileThereIsNone) {
    Start();
    // Counts content requests by the analytics event each one leaves behind; comparing with the
    // count taken after Start keeps earlier requests out of the result.
    const auto asked = [&] { return analytics->Named("dc_download_catalog_finish").size(); };
    const auto before = asked();
    awards->retryEvent.Raise();
    EXPECT_EQ(asked(), before + 1) << "no content yet: the month list is asked for again";
    // With content entries saved, a retry asks for nothing.
    DailyChallengeBackendContentModel entry;
    entry.Date = MonthKey(2026, 5);
    // One entry with nothing but a date is enough to count as content, even though it names no
    // cup.
    Data().BackendData().Response.Content = std::vector<DailyChallengeBackendContentModel>{entry};
    awards->retryEvent.Raise();
    EXPECT_EQ(asked(), before + 1);
    Data().BackendData().Response.Content = std::vector<DailyChallengeBackendContentModel>{};
    awards->retryEvent.Raise();
    EXPECT_EQ(asked(), before + 2) << "an empty list is no content";
}

// Passing true finishes the tween while killing it: no frame runs, yet the value jumps from 0 to
// its end value 1. A tween that was never started and one already finished are both accepted and
// left as they are.
TEST(DcUtils, SafeKillLeavesFinishedTweensAloneAndNormalizesTimes) {
    engine::Tween empty;
    DailyChallengeUtils::SafeKill(empty, true);
    float value = 0;
    auto tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    DailyChallengeUtils::SafeKill(tween, true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    DailyChallengeUtils::SafeKill(tween, true);
    // Colons become underscores.
    EXPECT_EQ(DailyChallengeUtils::ToDateTimeStringNormalized("12:30:05"), "12_30_05");
}

// A font set with one style, standing in for the language's fonts.
class DcTestFonts final : public localization::LabelFontsControllerBase {
public:
    // Registers itself as the global font controller while it lives. The font member is built
    // before this body runs, so its fields can be filled here.
    DcTestFonts() {
        font->style = localization::ProjectFontStyle::BodyBold;
        font->asset = engine::Font::Default();
        font->fontSize = 34;
        font->lineSpace = 4;
        font->charSpace = 1.5f;
        SetInstance(this);
    }
    std::shared_ptr<localization::ILabelFont> GetFont(localization::ProjectFontStyle style) const override {
        // Knows one style and answers null for others, which lets a test ask for a style the set
        // lacks.
        return style == font->style ? font : nullptr;
    }
    std::shared_ptr<localization::LabelFont> font = std::make_shared<localization::LabelFont>();
};

TEST(DcUtils, AFontStyleTakesTheLanguagesFontScaledOrLeavesTheLabelAlone) {
    engine::GameObject* object = engine::GameObject::Create("Text");
    auto* label = object->AddComponent<engine::Label>();
    // Known starting sizes, so the refused calls below can be shown to leave the label untouched.
    label->SetFontSize(20);
    label->SetFontSizeMax(20);
    EXPECT_FALSE(DailyChallengeUtils::ApplyFontStyle(label, localization::ProjectFontStyle::BodyBold, 1.5f))
        << "no font controller";
    EXPECT_EQ(label->fontSize(), 20);
    {
        // The inner block limits how long the font controller exists: before and after it there is
        // none.
        DcTestFonts fonts;
        EXPECT_FALSE(DailyChallengeUtils::ApplyFontStyle(label, localization::ProjectFontStyle::FootnoteDefault, 1.5f))
            << "a style the set lacks";
        EXPECT_EQ(label->fontSize(), 20);
        ASSERT_TRUE(DailyChallengeUtils::ApplyFontStyle(label, localization::ProjectFontStyle::BodyBold, 1.5f));
        EXPECT_EQ(label->font(), fonts.font->asset);
        // The factor applies to the size only: 34 times 1.5 gives 51 for both the size and its
        // maximum, while line spacing stays 4 and character spacing 1.5.
        EXPECT_FLOAT_EQ(label->fontSize(), 51);
        EXPECT_FLOAT_EQ(label->fontSizeMax(), 51);
        EXPECT_FLOAT_EQ(label->lineSpacing(), 4);
        EXPECT_FLOAT_EQ(label->characterSpacing(), 1.5f);
        EXPECT_FALSE(DailyChallengeUtils::ApplyFontStyle(nullptr, localization::ProjectFontStyle::BodyBold, 1));
    }
    EXPECT_EQ(localization::LabelFontsControllerBase::Instance(), nullptr) << "the set is gone with its controller";
    engine::DestroyImmediate(object);
}

TEST(DcUtils, ImageBytesBecomeSpritesOnlyWhenTheyAreSoundAndSmallEnough) {
    // Produces real PNG bytes by saving a texture to a temporary file and reading it back. The
    // process id in the name keeps test processes running side by side from overwriting each
    // other's file, and the file is removed once read.
    auto png = [](int w, int h) {
        auto texture = engine::Texture::Create(w, h, engine::Color(0, 0, 1, 1));
        const auto file = std::filesystem::temp_directory_path() /
                          ("dc-utils-" + std::to_string(::getpid()) + "-" + std::to_string(w) + ".png");
        EXPECT_TRUE(texture->SavePng(file).has_value());
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        return bytes;
    };
    auto sprite = DailyChallengeUtils::ToSprite(png(6, 4), false, 50);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 6);
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50);
    // A well-formed picture is refused purely for its width of 4097; the two inputs after it fail
    // because their bytes are no picture.
    EXPECT_FALSE(DailyChallengeUtils::ToSprite(png(4097, 1), false, 100));
    EXPECT_FALSE(DailyChallengeUtils::ToSprite(std::vector<std::uint8_t>{1, 2, 3}, false, 100));
    EXPECT_FALSE(DailyChallengeUtils::ToSprite(std::vector<std::uint8_t>(40, 0), true, 100));
}

}  // namespace

// ---- the cup image ------------------------------------------------------------------------------

namespace {

// Inherits the started controller and recorder, and adds an image object, a clock that follows the
// frames, and records of the toasts and state changes the image raises.
class DcCupImage : public DcAwardsBridge {
protected:
    // Builds by hand the tree the component expects, with the loader and offline icon under the
    // placeholder, and assigns its references before a cup is loaded. Calling it again starts a
    // new toast list and moves both connections to the new image.
    DailyChallengeCupImage* Make() {
        engine::GameObject* object = engine::GameObject::Create("Cup");
        object->AddComponent<engine::RectTransform>();
        auto child = [](const char* name, engine::GameObject* parent) {
            engine::GameObject* made = engine::GameObject::Create(name, parent);
            made->AddComponent<engine::RectTransform>();
            return made;
        };
        auto* image = child("Image", object)->AddComponent<engine::Image>();
        engine::GameObject* placeholder = child("Placeholder", object);
        auto* group = placeholder->AddComponent<engine::CanvasGroup>();
        auto* loader = child("Loader", placeholder)->AddComponent<engine::Image>();
        auto* offline = child("Offline", placeholder)->AddComponent<engine::Image>();
        // Starts hidden, so finding it active later proves that the component switched it on.
        offline->gameObject()->SetActive(false);
        auto* cup = object->AddComponent<DailyChallengeCupImage>();
        cup->_image = image;
        cup->_cupPlaceholder = group;
        cup->_cupPlaceholderLoader = loader;
        cup->_offlineIcon = offline;
        toasts.clear();
        toastConnection = cup->ToastRequest.Connect([this](DailyChallengeToastType t) {
            // Notes the toast with its time in tenths of a second, rounded because the clock adds
            // up floats: 0.6 s gives 6, so an offline toast then reads "offline@6".
            toasts.push_back(std::string(NameOf(t)) + "@" + std::to_string(static_cast<int>(elapsed * 10 + 0.5f)));
        });
        stateConnection = cup->CupImageStateChanged.Connect([this](bool shown, bool) { states.push_back(shown); });
        return cup;
    }
    // Steps whole frames of 0.05 s. The small margin stops float drift from adding a frame, so 0.2
    // s is four frames. The clock moves on after each frame, so a toast raised within a frame
    // carries the time at which that frame began.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            engine::Engine::Frame(0.05f);
            elapsed += 0.05f;
        }
    }
    // Changes the application's reachability, which is global and outlasts a test; TearDown
    // therefore puts it back online.
    static void Online(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }
    void TearDown() override {
        Online(true);
        DcAwardsBridge::TearDown();
    }

    float elapsed = 0;
    std::vector<std::string> toasts;
    std::vector<bool> states;
    base::ScopedConnection toastConnection, stateConnection;
};

TEST_F(DcCupImage, AQuickCupShowsAtOnceNamedByItsMonthAndAShownCupIsNotLoadedAgain) {
    Online(true);
    Start();
    AddEntry(2026, 5, 505);
    auto* cup = Make();
    cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
    ASSERT_EQ(awards->requests.size(), 1u);
    auto sprite = engine::Sprite::Create(engine::Texture::Create(8, 8));
    // Answered before any frame has run, so the cup arrives at time 0 and must appear fully opaque
    // at once.
    awards->requests[0].onSprite(sprite);
    EXPECT_TRUE(cup->HasSprite());
    EXPECT_EQ(cup->_image->sprite(), sprite);
    EXPECT_EQ(sprite->texture()->name(), "dc_sprite_2026_05");
    // Starting the load reports "not shown" and the arrival reports "shown", one event each.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_EQ(cup->_image->color().a, 1.0f) << "no fade for a cup within 0.3 s";
    // The month is already on display, so the request count stays at 1.
    cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
    EXPECT_EQ(awards->requests.size(), 1u);
    // Another month releases the shown cup first.
    cup->LoadCupSprite(DateTime::FromFields(2026, 4, 1));
    ASSERT_EQ(awards->released.size(), 1u);
    EXPECT_EQ(awards->released[0], sprite);
}

// Follows the image through a lost connection: a failed request puts it into waiting, a toast
// comes once, and the return of the connection alone starts a new request.
TEST_F(DcCupImage, OfflineItShowsTheOfflineIconAsksForItsToastAndReloadsWhenTheConnectionReturns) {
    Online(false);
    Start();
    AddEntry(2026, 5, 505);
    auto* cup = Make();
    cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
    ASSERT_EQ(awards->requests.size(), 1u);
    awards->requests[0].onFailed();
    EXPECT_TRUE(cup->WaitsForInternet());
    EXPECT_TRUE(cup->_offlineIcon->gameObject()->activeSelf());
    Run(1.0f);
    EXPECT_EQ(toasts, (std::vector<std::string>{"offline@6"})) << "0.3 s after the 0.3 s fade";
    // While offline it doesn't keep asking: the failed request is still the only one.
    EXPECT_EQ(awards->requests.size(), 1u);
    Online(true);
    // Slightly more than a second, so at least one of the once-a-second checks falls within it.
    Run(1.05f);
    EXPECT_EQ(awards->requests.size(), 2u) << "the connection is looked at once a second";
    EXPECT_FALSE(cup->WaitsForInternet());
}

TEST_F(DcCupImage, OnlineWithoutACupAfterFiveSlidesItAsksForTheErrorToast) {
    Online(true);
    Start();
    AddEntry(2026, 5, 505);
    auto* cup = Make();
    cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
    // The request is left open on purpose: it's the elapsed time, not a failed answer, that brings
    // the error. Nothing may show at 5.9 s, and the toast is due at 6.0 s.
    Run(5.9f);
    EXPECT_TRUE(toasts.empty());
    Run(0.2f);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts[0], "error@60");
    // The same icon marks a cup that couldn't be loaded, even though the connection is up.
    EXPECT_TRUE(cup->_offlineIcon->gameObject()->activeSelf());
    // The late cup still shows.
    awards->requests[0].onSprite(engine::Sprite::Create(engine::Texture::Create(4, 4)));
    EXPECT_TRUE(cup->HasSprite());
}

// Stopping the loader early (the cup came, the connection went) is no failure: only five whole
// slides without a cup ask for the error toast.
TEST_F(DcCupImage, ACupThatComesOrAConnectionThatGoesWhileTheLoaderSlidesAsksForNoErrorToast) {
    struct Case {
        const char* name;
        float cupAfter;      // seconds; below 0: the cup never comes
        float offlineAfter;  // seconds; below 0: the connection stays
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"a cup at once", 0, -1, {}},
        {"a cup during the third slide", 3, -1, {}},
        {"the connection lost during the second slide", -1, 2, {"offline"}},
        {"the connection lost, then the cup", 4, 2, {"offline"}},
    };
    // One controller serves all cases, and the entry for May stays, so each case needs only a new
    // image and an empty request list.
    Start();
    AddEntry(2026, 5, 505);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the lost connection of an earlier case before the new image starts loading.
        Online(true);
        elapsed = 0;
        auto* cup = Make();
        cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
        ASSERT_EQ(awards->requests.size(), 1u);
        // A copy, because a further request would grow the vector and could move the element a
        // reference points to.
        const auto request = awards->requests[0];
        bool cameOrGone = false;
        // 160 steps of 0.05 s cover 8 s, well past the 6 s at which an error toast would appear if
        // the loader weren't stopped.
        for (int step = 0; step < 160; ++step) {
            const float at = static_cast<float>(step) * 0.05f;
            // The time is computed from the step number, so no drift builds up, and a tolerance of
            // 0.01 s against steps of 0.05 s lets exactly one step match: 2 s is step 40.
            if (c.offlineAfter >= 0 && std::abs(at - c.offlineAfter) < 0.01f) Online(false);
            if (c.cupAfter >= 0 && std::abs(at - c.cupAfter) < 0.01f) {
                request.onSprite(engine::Sprite::Create(engine::Texture::Create(4, 4)));
                cameOrGone = true;
            }
            Run(0.05f);
        }
        // Guards the table itself: a case without a lost connection must really have delivered its
        // cup.
        EXPECT_TRUE(cameOrGone || c.offlineAfter >= 0);
        std::vector<std::string> kinds;
        // Cuts the time off, so "offline@26" compares as "offline"; only the kind and number of
        // toasts matter here.
        for (const std::string& toast : toasts) kinds.push_back(toast.substr(0, toast.find('@')));
        EXPECT_EQ(kinds, c.toasts);
        EXPECT_EQ(cup->HasSprite(), c.cupAfter >= 0);
        // The old image goes before the next case comes online, so it can't ask again, and the
        // cleared list makes index 0 the next case's own request.
        engine::DestroyImmediate(cup->gameObject());
        awards->requests.clear();
    }
}

TEST_F(DcCupImage, AMonthWithoutContentWaitsForItAndALateCupAfterDestructionIsReleased) {
    Online(true);
    Start();
    auto* cup = Make();
    cup->LoadCupSprite(DateTime::FromFields(2026, 5, 1));
    // With no entry for the month there is no cup id to ask for, so the image waits and sends its
    // request only once the content update has brought one.
    EXPECT_TRUE(awards->requests.empty());
    EXPECT_TRUE(cup->WaitsForContent());
    AddEntry(2026, 5, 505);
    ContentUpdated();
    ASSERT_EQ(awards->requests.size(), 1u);
    // Destroyed with its request still open; the sprite that arrives afterwards must go back to
    // the awards module, since no image is left to show or release it.
    engine::DestroyImmediate(cup->gameObject());
    auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
    awards->requests[0].onSprite(sprite);
    ASSERT_EQ(awards->released.size(), 1u);
    EXPECT_EQ(awards->released[0], sprite);
}

}  // namespace
