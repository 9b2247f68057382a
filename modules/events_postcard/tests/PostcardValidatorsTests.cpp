// The postcard packages' checks, over archives laid out where the downloads leave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"
#include "modules/events_postcard/Packages/PostcardValidators.hpp"
#include "modules/events_postcard/tests/support/PostcardTestPackages.hpp"

namespace events_postcard {
namespace {

namespace fs = std::filesystem;
namespace tp = testpackages;
using Type = events_core::EventPackageType;

// Holds the state that the validators read through their context. Tests change the plain members
// below to pick the device, the segment or the expected stage count. GoogleTest builds a new
// fixture for each test, so these values and the captured analytics start afresh.
class PostcardValidators : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is emptied first, so archives left by an interrupted run can't turn a
        // missing-file case into a passing one. The profile directory has to be set before a test
        // places any archive.
        profile_ = engine::testing::TestFolderPath("events-postcard-validators");
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        meta.EventId = 9;
        meta.AnalyticsId = "pc9";
    }
    void TearDown() override { fs::remove_all(profile_); }

    // The callbacks capture the fixture and read its members when called, so a test may change
    // tablet, segment or expectedStages after building a validator. A validator must not outlive
    // the fixture.
    PostcardValidatorContext Context() {
        PostcardValidatorContext context;
        context.EventId = 9;
        context.Packages = packages;
        // The written return type keeps this a reference. With a deduced one the lambda would
        // return a copy of meta.
        context.Meta = [this]() -> const PostcardEventMetaData& { return meta; };
        context.IsTablet = [this] { return tablet; };
        context.Segment = [this] { return segment; };
        context.ExpectedStagesCount = [this] { return expectedStages; };
        return context;
    }
    // The version is always 1, so packages made here differ only by type and id.
    static events_core::MasterConfigEventPackage Package(Type type, std::uint32_t id) {
        events_core::MasterConfigEventPackage package;
        package.PackageType = static_cast<std::uint32_t>(type);
        package.PackageId = id;
        package.UpdatedAtUnix = 1;
        return package;
    }
    // Picks the messages reported for one package object. Reports of earlier cases stay in the
    // capture, so the object name, which ends in the package id, is what keeps cases apart. A
    // report without an object reads as an empty string and matches no package.
    std::vector<std::string> Errors(const std::string& object) const {
        std::vector<std::string> messages;
        for (const auto& sent : analytics.capture->Named("lo_validation_error"))
            if (sent.params.value("object", "") == object) messages.push_back(sent.params.value("message", ""));
        return messages;
    }

    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<events_core::SubControllerPackages> packages =
        std::make_shared<events_core::SubControllerPackages>(nullptr);
    PostcardEventMetaData meta;
    bool tablet = false;
    std::uint8_t segment = 0;
    // Zero sets no expectation: the two-stage balance used below passes with 0 and with 2, and
    // fails with 3.
    std::uint32_t expectedStages = 0;

private:
    fs::path profile_;
};

// Each row starts from a valid set of files and breaks it, then checks the flags, the callbacks
// and the reported message together. The valid rows show that the untouched sets pass, so a
// failure comes from the change in its row.
TEST_F(PostcardValidators, EachArchiveFailureHasItsMessageAndObject) {
    struct Case {
        const char* name;
        Type type;
        // Edits a fresh copy of the files before they are packed, so no change carries over to the
        // next row.
        std::function<void(tp::Files&)> change;
        std::string message;  // empty: valid
    };
    // Returns a reference so that edits reach the file set itself. Without the written return type
    // the lambda would return a copy and the changes would be lost.
    auto bundle = [](tp::Files& f) -> nlohmann::json& { return f["PostcardEventBundleData.asset"]; };
    const std::vector<Case> cases{
        {"banner valid", Type::Banner, [](tp::Files&) {}, ""},
        {"no banner data", Type::Banner, [](tp::Files& f) { f.erase("PostcardEventBannerData.asset"); },
         "Has no BannerData"},
        {"no banner path", Type::Banner,
         [](tp::Files& f) { f["PostcardEventBannerData.asset"]["BannerPhonePath"] = ""; }, "Has no BannerView path"},
        {"no banner view", Type::Banner, [](tp::Files& f) { f.erase("Banner/Phone"); }, "Has no BannerView"},
        {"no banner texts", Type::Banner, [](tp::Files& f) { f.erase("Banner/Texts"); }, "Has no Localization"},
        {"no banner themes", Type::Banner, [](tp::Files& f) { f.erase("Banner/Themes"); }, "Has no Themes"},
        {"resources valid", Type::Resources, [](tp::Files&) {}, ""},
        {"empty win content validates", Type::Resources,
         [&](tp::Files& f) {
             // The win content is the one path here that may be empty. Its asset is removed as
             // well, to show that nothing looks for it when no path is given.
             bundle(f)["FinishContentWinPath"] = "";
             f.erase("Res/Win");
         },
         ""},
        {"no bundle data", Type::Resources, [](tp::Files& f) { f.erase("PostcardEventBundleData.asset"); },
         "Has no BundleData"},
        {"no scene path", Type::Resources, [&](tp::Files& f) { bundle(f)["UiSceneSettingsPath"] = ""; },
         "Has no UiSceneSettingsPath"},
        {"no themes path", Type::Resources, [&](tp::Files& f) { bundle(f)["ThemesPath"] = ""; }, "Has no ThemesPath"},
        {"no sounds path", Type::Resources, [&](tp::Files& f) { bundle(f)["SoundsPath"] = ""; }, "Has no SoundsPath"},
        {"no tutorials path", Type::Resources, [&](tp::Files& f) { bundle(f)["TutorialsPath"] = ""; },
         "Has no TutorialsPath"},
        {"no screen path", Type::Resources, [&](tp::Files& f) { bundle(f)["EventScreenSettingsPath"] = ""; },
         "Has no EventScreenPath"},
        {"no rewards path", Type::Resources, [&](tp::Files& f) { bundle(f)["RewardsPath"] = ""; },
         "Has no RewardsPath"},
        {"no lose path", Type::Resources, [&](tp::Files& f) { bundle(f)["FinishContentLosePath"] = ""; },
         "Has no FinishContentLosePath"},
        {"no postcards path", Type::Resources, [&](tp::Files& f) { bundle(f)["PostcardsPath"] = ""; },
         "Has no postcards path"},
        {"first missing asset in check order", Type::Resources,
         [](tp::Files& f) {
             // Two assets are gone but only Res/Rewards is reported, although Res/Screen was
             // removed first. The validator's own order decides, and it stops at the first
             // failure.
             f.erase("Res/Screen");
             f.erase("Res/Rewards");
         },
         "Res/Rewards is not exist"},
        {"scene settings of another type", Type::Resources, [](tp::Files& f) { f["Res/Scene"] = tp::Template(); },
         "Has no SceneSettings"},
        {"themes of another type", Type::Resources, [](tp::Files& f) { f["Res/Themes"] = tp::Template(); },
         "Has no Themes"},
        {"sounds of another type", Type::Resources, [](tp::Files& f) { f["Res/Sounds"] = tp::Template(); },
         "Has no Sounds"},
        {"localization valid", Type::Localization, [](tp::Files&) {}, ""},
        {"no texts", Type::Localization, [](tp::Files& f) { f.erase("PostcardLocalizationFiles_Full.asset"); },
         "Has no Localization"},
        {"texts without files", Type::Localization,
         [](tp::Files& f) { f["PostcardLocalizationFiles_Full.asset"]["Files"] = nlohmann::json::array(); },
         "Has no Localization"},
        {"no swap dictionary", Type::Localization,
         [](tp::Files& f) { f.erase("PostcardLocalizationSwapDictData.asset"); }, "Has no swap dict"},
        {"swap dictionary without items", Type::Localization,
         [](tp::Files& f) { f["PostcardLocalizationSwapDictData.asset"].erase("Items"); },
         "swap dict error: array is null"},
    };
    // Raised before use, so the first case gets 21. A separate id gives each case its own archive
    // and its own object name in the reports.
    std::uint32_t id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        tp::Files files = c.type == Type::Banner      ? tp::Banner()
                          : c.type == Type::Resources ? tp::Resources()
                                                      : tp::Localization();
        c.change(files);
        // The archive must be in place before Validate runs, since the validator is given only the
        // package's type and id and finds the bytes itself.
        tp::Place(static_cast<std::uint32_t>(c.type), id, tp::ArchiveOf(files));
        // Counters rather than flags, so that a callback fired twice is caught too.
        int delivered = 0, failed = 0;
        std::shared_ptr<PostcardValidatorBase> validator;
        if (c.type == Type::Banner)
            validator = std::make_shared<PostcardValidatorBanner>(Package(c.type, id), Context(),
                                                                  [&](auto view, auto texts, auto themes) {
                                                                      EXPECT_EQ(view.name, tp::BannerBuilder());
                                                                      EXPECT_TRUE(texts && themes);
                                                                      ++delivered;
                                                                  });
        else if (c.type == Type::Resources)
            validator = std::make_shared<PostcardValidatorResources>(
                Package(c.type, id), Context(), [&](auto bundleData, auto scene, auto themes, auto sounds) {
                    // Delivery hands over the loaded parts, and none of them may be null. The
                    // callback is not expected to run at all for a broken archive.
                    EXPECT_TRUE(bundleData && scene && themes && sounds);
                    ++delivered;
                });
        else
            validator = std::make_shared<PostcardValidatorLocalization>(Package(c.type, id), Context(),
                                                                        [&](auto texts, auto swap) {
                                                                            EXPECT_TRUE(texts && swap);
                                                                            ++delivered;
                                                                        });
        // Connected before Validate because the outcome arrives during that call: the counters are
        // checked straight after it, with no waiting.
        auto connection = validator->Fail.Connect([&] { ++failed; });
        validator->Validate();
        // Validated means only that the check has run, so it is true for broken packages as well.
        // The result is in IsPackageValid.
        EXPECT_TRUE(validator->IsPackageValidated());
        EXPECT_EQ(validator->IsPackageValid(), c.message.empty());
        // Each run ends in exactly one of two ways: a valid package gives one delivery and no
        // failure, a broken one gives no delivery and one failure.
        EXPECT_EQ(delivered, c.message.empty() ? 1 : 0);
        EXPECT_EQ(failed, c.message.empty() ? 0 : 1);
        const std::string kind = c.type == Type::Banner      ? "banner"
                                 : c.type == Type::Resources ? "resources"
                                                             : "localization";
        // For the first case, a banner with id 21, this looks up "package_banner_21".
        const auto errors = Errors("package_" + kind + "_" + std::to_string(id));
        if (c.message.empty()) EXPECT_TRUE(errors.empty());
        else EXPECT_EQ(errors, std::vector<std::string>{c.message});
        // Reset clears both flags, so a package that was valid counts as neither validated nor
        // valid until it is checked again.
        validator->ResetFlags();
        EXPECT_FALSE(validator->IsPackageValidated());
        EXPECT_FALSE(validator->IsPackageValid());
    }
}

// Both ways of having no readable archive end in the message that an archive without its main data
// asset gives, so reports alone don't tell these cases apart.
TEST_F(PostcardValidators, AMissingArchiveFailsLikeAnEmptyOne) {
    // Nothing is placed under id 77.
    PostcardValidatorBanner banner(Package(Type::Banner, 77), Context(), nullptr);
    banner.Validate();
    EXPECT_FALSE(banner.IsPackageValid());
    EXPECT_EQ(Errors("package_banner_77"), std::vector<std::string>{"Has no BannerData"});
    // Bytes that are no archive at all.
    tp::Place(2, 78, tp::Bytes{'n', 'o', 't', ' ', 'q', 'v', 'r'});
    // The type number passed to Place above has to match the package type here, or the validator
    // would look elsewhere and the test would pass for the missing file instead of the bad bytes.
    PostcardValidatorResources resources(Package(Type::Resources, 78), Context(), nullptr);
    resources.Validate();
    EXPECT_FALSE(resources.IsPackageValid());
    EXPECT_EQ(Errors("package_resources_78"), std::vector<std::string>{"Has no BundleData"});
}

TEST_F(PostcardValidators, TheTabletBannerIsUsedWhenGiven) {
    auto files = tp::Banner();
    // Names an entry that the archive does not contain, so the result shows which of the two paths
    // was followed.
    files["PostcardEventBannerData.asset"]["BannerTabletPath"] = "Banner/Tablet";
    tp::Place(1, 31, tp::ArchiveOf(files));
    tablet = true;
    PostcardValidatorBanner banner(Package(Type::Banner, 31), Context(), nullptr);
    banner.Validate();
    // A tablet path that is given but leads nowhere is an error. The validator does not fall back
    // to the phone view.
    EXPECT_EQ(Errors("package_banner_31"), std::vector<std::string>{"Has no BannerView"}) << "the tablet's is missing";
    // The same validator and archive serve both runs. The context asks for the device on each
    // check, so changing this member is enough.
    tablet = false;
    banner.ResetFlags();
    // Also shows that a null delivery callback is accepted when the package is valid.
    banner.Validate();
    EXPECT_TRUE(banner.IsPackageValid()) << "the phone's is there";
}

// The segment's own file is tried first, then the default. A fallback still makes the package
// valid, but the delivery then says that the segment changed and that the new one is 0.
TEST_F(PostcardValidators, TheLevelsBalanceFollowsTheSegmentWithItsFallback) {
    const auto good = tp::BalanceBytes(tp::Balance({9, 16}));
    // Bytes that are present but can't be parsed, as opposed to an entry that is missing.
    const tp::Bytes broken{1, 2, 3};
    struct Case {
        const char* name;
        std::map<std::string, tp::Bytes> files;
        std::uint8_t segment;
        std::uint32_t expectedStages;
        bool valid;
        bool segmentChanged;
        // This and segmentChanged are compared inside the delivery callback, so they have no
        // effect in the rows that are not valid.
        std::uint8_t newSegment;
        std::vector<std::string> invalidReports;  // lo_validation_error messages
        int parseReports;                         // game_handled_exception with parse_error
    };
    // With segment 3 and only the default file, postcard_balance_3 is reported as null, then
    // postcard_balance is read and delivered as segment 0. If the segment file is there but
    // broken, the same fallback happens with one parse report and no validation error. Segment 0
    // already uses the default name, so its miss is reported once, not twice. The wrong stage
    // count is 3 expected against 2 in the file.
    const std::vector<Case> cases{
        {"segment 0 reads the default", {{"postcard_balance", good}}, 0, 0, true, false, 0, {}, 0},
        {"segment 3 reads its own", {{"postcard_balance_3", good}}, 3, 0, true, false, 3, {}, 0},
        {"segment 3 falls back to the default",
         {{"postcard_balance", good}},
         3,
         0,
         true,
         true,
         0,
         {"balance bytes are null. path: postcard_balance_3"},
         0},
        {"a broken segment file falls back",
         {{"postcard_balance", good}, {"postcard_balance_3", broken}},
         3,
         0,
         true,
         true,
         0,
         {},
         1},
        {"segment 0 tries one name", {}, 0, 0, false, false, 0, {"balance bytes are null. path: postcard_balance"}, 0},
        {"an Active event keeps its stage count",
         {{"postcard_balance", good}},
         0,
         3,
         false,
         false,
         0,
         {"path: postcard_balance. error: wrong-stages-count"},
         0},
        {"the stored count that matches", {{"postcard_balance", good}}, 0, 2, true, false, 0, {}, 0},
    };
    std::uint32_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        // Starts each case with an empty capture, so the counts below belong to this run alone.
        analytics.capture->sent.clear();
        // A row without files still gets an archive, holding a good balance under a name that is
        // not looked up. The failure then comes from the missing entry, not from a missing
        // archive.
        tp::Place(4, id, tp::LevelsOf(c.files.empty() ? std::map<std::string, tp::Bytes>{{"other", good}} : c.files));
        // Set before Validate, which reads both values through the context.
        segment = c.segment;
        expectedStages = c.expectedStages;
        int delivered = 0, failed = 0;
        PostcardValidatorLevels levels(
            Package(Type::Levels, id), Context(),
            [&](const PostcardEventBalanceData& balance, bool changed, std::uint8_t newSegment) {
                // Both the segment file and the default are built from the same two-stage balance,
                // so this holds whichever one was read.
                EXPECT_EQ(balance.Stages->size(), 2u);
                EXPECT_EQ(changed, c.segmentChanged);
                EXPECT_EQ(newSegment, c.newSegment);
                ++delivered;
            });
        auto connection = levels.Fail.Connect([&] { ++failed; });
        levels.Validate();
        EXPECT_EQ(levels.IsPackageValid(), c.valid);
        EXPECT_TRUE(levels.IsPackageValidated());
        EXPECT_EQ(delivered, c.valid ? 1 : 0);
        EXPECT_EQ(failed, c.valid ? 0 : 1);
        // The full list is compared, so an extra report fails the case as well as a missing one,
        // even where the package ends up valid.
        EXPECT_EQ(Errors("package_levels_" + std::to_string(id)), c.invalidReports);
        // Parse failures go out under another event name and name their object by event and
        // package, such as "ev_9_levels_44" for the fourth case, so Errors does not see them.
        int parse = 0;
        for (const auto& sent : analytics.capture->Named("game_handled_exception"))
            if (sent.params.value("reason", "") == "parse_error" &&
                sent.params.value("object", "") == "ev_9_levels_" + std::to_string(id))
                ++parse;
        EXPECT_EQ(parse, c.parseReports);
    }
}

// Prepare returns whether the pending list changed, not whether it holds anything. The steps build
// on one another through the same data, so their order matters.
TEST(PostcardUpdatesPreparer, PendingUpdatesFollowTheConfiguration) {
    // The type doubles as the id, and the url contains the version, so a new version differs in
    // both its time and its url.
    auto package = [](std::uint32_t type, std::uint32_t version) {
        events_core::MasterConfigEventPackage p;
        p.PackageType = type;
        p.PackageId = type;
        p.UpdatedAtUnix = version;
        p.Url = "p" + std::to_string(type) + "_" + std::to_string(version);
        return p;
    };
    // Only the levels package changes version. The other three stay at 1 and so must never turn up
    // among the updates.
    auto config = [&](std::uint32_t levelsVersion) {
        return std::optional<std::vector<events_core::MasterConfigEventPackage>>(
            {package(1, 1), package(2, 1), package(3, 1), package(4, levelsVersion)});
    };
    PostcardEventPackagesData data;
    data.Current = *config(1);
    EXPECT_FALSE(PostcardEventPackagesUpdatesPreparer::Prepare(data, config(1))) << "the current set: nothing";
    // ASSERT, because the next line dereferences the list. It was unset before the first call,
    // which creates it even though it returns false.
    ASSERT_TRUE(data.Update);
    EXPECT_TRUE(data.Update->empty()) << "the pending list is made";

    EXPECT_TRUE(PostcardEventPackagesUpdatesPreparer::Prepare(data, config(2)));
    // One entry out of four: packages equal to the current ones are left out.
    ASSERT_EQ(data.Update->size(), 1u);
    EXPECT_EQ((*data.Update)[0].UpdatedAtUnix, 2u);
    EXPECT_FALSE(PostcardEventPackagesUpdatesPreparer::Prepare(data, config(2))) << "the same pending update again";

    EXPECT_TRUE(PostcardEventPackagesUpdatesPreparer::Prepare(data, config(3))) << "a newer one replaces it";
    // Still one entry, so version 3 took the place of version 2 instead of being added after it.
    ASSERT_EQ(data.Update->size(), 1u);
    EXPECT_EQ((*data.Update)[0].UpdatedAtUnix, 3u);

    // True although nothing is left to download, because the pending version 3 was dropped and the
    // list went from one entry to none.
    EXPECT_TRUE(PostcardEventPackagesUpdatesPreparer::Prepare(data, config(1))) << "back to the current one";
    EXPECT_TRUE(data.Update->empty());
    EXPECT_EQ(data.Current->size(), 4u) << "the current list is not touched";
}

TEST(PostcardRedownloadCap, OncePerVersionUntilReset) {
    // The cap is shared static state that outlives a test, so it is cleared here to make the first
    // take independent of what ran before.
    PostcardPackagesRedownloadCap::Reset();
    events_core::MasterConfigEventPackage package;
    package.PackageType = 4;
    package.PackageId = 7;
    package.UpdatedAtUnix = 1;
    EXPECT_TRUE(PostcardPackagesRedownloadCap::TryTake(package));
    // The same type, id and version has used up its single try.
    EXPECT_FALSE(PostcardPackagesRedownloadCap::TryTake(package));
    package.UpdatedAtUnix = 2;
    EXPECT_TRUE(PostcardPackagesRedownloadCap::TryTake(package)) << "a new version gets its own";
    PostcardPackagesRedownloadCap::Reset();
    package.UpdatedAtUnix = 1;
    // Version 1 was taken before the reset and can be taken again now, so the reset forgets
    // earlier versions too.
    EXPECT_TRUE(PostcardPackagesRedownloadCap::TryTake(package));
    // Leaves nothing taken for the tests that run later in the same process.
    PostcardPackagesRedownloadCap::Reset();
}

}  // namespace
}  // namespace events_postcard
