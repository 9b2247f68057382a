// The postcard package set over the loopback back-end: a package whose download is sound but
// whose content is not is fetched once more (at the next session start), then stays failed for
// the rest of the run.
#include <gtest/gtest.h>

#include "modules/events_core/tests/LiveDownloadsFixture.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/Packages/PostcardEventPackagesController.hpp"

namespace events_postcard {
namespace {

class PostcardPackagesLive : public events_core::livetest::LiveDownloads {
protected:
    void TearDown() override {
        PostcardPackagesRedownloadCap::Reset();
        LiveDownloads::TearDown();
    }
};

TEST_F(PostcardPackagesLive, ABrokenPackageIsFetchedAgainOnceAndThenStaysFailed) {
    PostcardPackagesRedownloadCap::Reset();
    Start();
    ASSERT_TRUE(CdnAnswered());
    // Unchecked by checksum, and answered with bytes that are no archive.
    auto broken = Package(events_core::EventPackageType::Banner, 71);
    const std::string body = "no postcard archive here";
    broken.Crc = 0;
    broken.SizeBytes = static_cast<std::uint32_t>(body.size());
    server.SetKnobs(CdnFile(broken), devserver::Knobs{.body = body});
    PostcardEventPackagesData data;
    data.Current = std::vector<events_core::MasterConfigEventPackage>{broken};
    PostcardEventMetaData meta;
    meta.EventId = 5;
    PostcardValidatorContext context;
    context.EventId = 5;
    context.Packages = packages;
    context.Meta = [&]() -> const PostcardEventMetaData& { return meta; };
    PostcardEventPackagesRegistrar registrar({}, 5);
    PostcardEventPackagesController set(context, Meta(), data, registrar);
    int failures = 0;
    auto failed = set.ValidationFailReceived.Connect([&] { ++failures; });
    set.AllowValidations();
    set.StartDownload();
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }))
        << server.RequestsTo(CdnFile(broken)).size() << " requests, " << set.DownloadHasOtherError() << " other error";
    // The broken package is fetched again when the next app session starts.
    Frames(30);
    EXPECT_EQ(server.RequestsTo(CdnFile(broken)).size(), 1u);
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    ASSERT_TRUE(RunUntil([&] { return failures == 2; }));
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    Frames(120);
    EXPECT_EQ(failures, 2) << "no third download";
    EXPECT_EQ(server.RequestsTo(CdnFile(broken)).size(), 2u);
    EXPECT_TRUE(set.ValidatorsHaveInvalid());
    EXPECT_TRUE(set.ValidatorBanner()->IsPackageValidated()) << "kept failed, so the opener shows SomethingWrong";
    EXPECT_FALSE(set.ValidatorBanner()->IsPackageValid());
    EXPECT_FALSE(registrar.IsRegisteredBanner());
    EXPECT_EQ(analytics.capture->Named("lo_validation_error").size(), 2u);
}

}  // namespace
}  // namespace events_postcard
