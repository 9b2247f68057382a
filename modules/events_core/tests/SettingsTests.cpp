/*
 * Checks how the events settings are read and what they answer, together with the ordered
 * dictionary helpers and the package look-ups of the development settings. Settings come either
 * from the shipped asset or from JSON given in the test, and the loader returns a result that
 * holds the asset or an error message naming the offending field. The tests are independent of
 * each other and need no fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "modules/events_core/Core/Extensions/DictionaryExt.hpp"
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"
#include "modules/events_core/tests/support/EventCoreSettingsDevAsset.hpp"

namespace events_core {
namespace {

TEST(EventCoreSettings, NetworkAnswersReleaseWhateverTheTarget) {
    EventCoreSettingsNetworkAsset network;
    EXPECT_EQ(network.TimeoutConfig(), 15);
    EXPECT_EQ(network.TimeoutPackage(), 180);
    // Stores each target in turn and expects the same answers, so the stored field has no
    // influence on the target or the addresses.
    for (auto target : {EventsCoreTarget::Release, EventsCoreTarget::Develop, EventsCoreTarget::Stage}) {
        network._target = target;
        EXPECT_EQ(network.Target(), EventsCoreTarget::Release);
        EXPECT_EQ(network.ConfigUrl(), "https://liveops.quorvanta.example/api/v2/event_core");
        EXPECT_EQ(network.CdnUrl(), "https://liveops.quorvanta.example/api/v2/coord");
    }
}

TEST(EventCoreSettings, ShippedAssetLoadsAllFourParts) {
    auto asset = EventCoreSettingsAsset::LoadShipped();
    ASSERT_TRUE(asset) << asset.error().message;
    // An ASSERT, because the lines below dereference the parts.
    ASSERT_TRUE(asset->Network() && asset->Scene() && asset->Ui() && asset->Avatars());
    EXPECT_EQ(asset->Network()->ConfigUrl(), "https://liveops.quorvanta.example/api/v2/event_core");
    EXPECT_EQ(asset->Network()->CdnUrl(), "https://liveops.quorvanta.example/api/v2/coord");
    EXPECT_EQ(asset->Network()->TimeoutConfig(), 15);
    EXPECT_EQ(asset->Network()->TimeoutPackage(), 180);
    // Nothing answers window look-ups before the UI sub-controller links its processor.
    EXPECT_TRUE(asset->Scene()->GetAllVc(false).empty());
    // Starts out non-empty, so the check below proves that IsValid clears the text on success.
    std::string error = "x";
    EXPECT_TRUE(asset->Avatars()->IsValid(error));
    EXPECT_TRUE(error.empty());
}

TEST(EventCoreSettings, MalformedAssetsAreRefusedWithTheirName) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each input breaks one rule, and the fragment names the field at fault. The large integers
    // guard against silent narrowing: 4294967311 is 2^32 + 15 and would wrap to a plausible 15 in
    // 32 bits, and 18446744073709551615 is 2^64 - 1, which would turn into -1 as a signed number.
    // 1e40 lies beyond the range of a float.
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {R"({"_network": 3})", "_network is not an object"},
        {R"({"_network": {"_timeoutConfig": "15"}})", "_network._timeoutConfig"},
        {R"({"_network": {"_timeoutPackage": 0}})", "_network._timeoutPackage must be positive"},
        {R"({"_network": {"_target": 7}})", "_target is out of range"},
        {R"({"_network": {"_configUrlRelease": null}})", "_network._configUrlRelease"},
        {R"({"_ui": {"_sortingIndex": 1e40}})", "_ui._sortingIndex"},
        {R"({"_ui": {"_sortingIndex": 18446744073709551615}})", "_ui._sortingIndex has the wrong type"},
        {R"({"_ui": {"_sortingIndex": 2.5}})", "_ui._sortingIndex has the wrong type"},
        {R"({"_network": {"_timeoutConfig": 4294967311}})", "_network._timeoutConfig has the wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result = EventCoreSettingsAsset::FromJson(nlohmann::json::parse(c.json));
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find(c.fragment), std::string::npos) << result.error().message;
    }
    // A part missing from the JSON stays null, while an empty object is enough to create one.
    // Callers therefore have to check a part before using it.
    const auto partial = EventCoreSettingsAsset::FromJson(nlohmann::json::parse(R"({"_ui": {}})"));
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->Network());
    EXPECT_TRUE(partial->Ui());
}

TEST(DictionaryExtensions, FormatAndAddRangeKeepInsertionOrderAndOwnValues) {
    // The zero amount must be written out as "swap:0", not skipped. In the next dictionary "b"
    // comes before "a", so a sorted output would fail.
    const OrderedDictionary<std::uint32_t> numbers{{"hint", 2}, {"swap", 0}};
    EXPECT_EQ(DictionaryExt::FormatToString(&numbers), "hint:2,swap:0");
    const OrderedDictionary<std::string> texts{{"b", "1"}, {"a", "x"}};
    EXPECT_EQ(DictionaryExt::FormatToString(&texts), "b:1,a:x");
    const OrderedDictionary<std::string> empty;
    EXPECT_EQ(DictionaryExt::FormatToString(&empty), "");
    // The cast gives the bare nullptr a value type, without which the template argument could not
    // be deduced.
    EXPECT_EQ(DictionaryExt::FormatToString(static_cast<const OrderedDictionary<std::string>*>(nullptr)), "");

    wrappers::AnalyticsArgs own{{"id", std::string("mine")}, {"uid", std::uint64_t{4}}};
    const wrappers::AnalyticsArgs range{
        {"id", std::string("theirs")}, {"extra", std::int64_t{1}}, {"extra", std::int64_t{2}}};
    // The result is id, uid, extra: the existing "id" keeps "mine", and of the two "extra" entries
    // the first is added and the second then counts as already present.
    DictionaryExt::AddRange(&own, &range);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(std::get<std::string>(own[0].second), "mine");
    EXPECT_EQ(own[2].first, "extra");
    EXPECT_EQ(std::get<std::int64_t>(own[2].second), 1);
    // A null target gives null back, and a null range returns the target itself, so the result can
    // be used in a chain.
    EXPECT_EQ(DictionaryExt::AddRange(nullptr, &range), nullptr);
    EXPECT_EQ(DictionaryExt::AddRange(&own, nullptr), &own);
}

TEST(EventCoreSettingsDev, PackagesAreFoundByTypeAndId) {
    using namespace testsupport;
    // Two packages share type 2 and id 6, and the first in the list must win.
    const std::vector<InternalQvrPackageDev> packages{
        {2, 5, std::nullopt}, {2, 6, std::vector<std::uint8_t>{1}}, {2, 6, std::vector<std::uint8_t>{2}}};
    const auto* found = InternalQvrPackageDevExt::GetPackage(packages, 2, 6);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Asset, std::vector<std::uint8_t>{1});
    // Id 5 exists, but under type 2: both keys have to match.
    EXPECT_EQ(InternalQvrPackageDevExt::GetPackage(packages, 3, 5), nullptr);
    EXPECT_EQ(InternalArchivePackageDevExt::GetPackage({}, 1, 1), nullptr);
}

}  // namespace
}  // namespace events_core
