/*
 * Checks the arithmetic that turns layout settings, a viewport width and a count of active banners
 * into banner width, side padding, content width and positions along the row. Make wires a data
 * provider to those three inputs and puts a position provider on top, and the tests then compare
 * the numbers. The remaining tests cover when values are recomputed, how padding follows the
 * screen's density, and how settings are parsed from JSON, ending with the asset shipped with the
 * application.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.hpp"

#include "modules/zellbanners/tests/CarouselFixture.hpp"

namespace zellbannerstest {
namespace {

// A fixed-count count provider, and a viewport of a given width.
class Count final : public zellbanners::IBannersCountProvider {
public:
    // Writing this directly changes the count silently; Set also tells the listeners.
    int count = 0;
    std::int32_t ActiveBannersCount() const override { return count; }
    void Set(int value) {
        count = value;
        // The new count is stored before the event goes out, so a listener that calls
        // ActiveBannersCount while handling it reads the same value as it was passed.
        ActiveBannersCountChanged.Raise(value);
    }
};

class Layout : public EngineFixture {
protected:
    // Can be called repeatedly in one test: each call replaces the providers and adds another
    // viewport object to the scene.
    void Make(const zellbanners::BannersLayoutSettings& s, float width, int active) {
        settings = Everywhere(s);
        auto* object = engine::GameObject::Create("Viewport");
        viewport = object->AddComponent<engine::RectTransform>();
        // The size has to be set before the provider is initialised, because the banner width is
        // measured then and not again until an orientation change.
        viewport->SetSizeDelta({width, 100});
        // No event is raised, since the new provider is not listening yet and one from an earlier
        // call may still be.
        counts->count = active;
        provider = std::make_shared<zellbanners::BannersLayoutDataProvider>();
        // The provider receives the address of the fixture's settings member, so the settings have
        // to outlive it and must not be a local of this method.
        provider->Initialize(&settings, counts, viewport);
        positions = std::make_shared<zellbanners::BannersPositionProvider>(provider);
    }

    zellbanners::DeviceSpecificBannersLayoutSettings settings;
    std::shared_ptr<Count> counts = std::make_shared<Count>();
    engine::RectTransform* viewport = nullptr;
    std::shared_ptr<zellbanners::BannersLayoutDataProvider> provider;
    std::shared_ptr<zellbanners::BannersPositionProvider> positions;
};

TEST_F(Layout, FixedCountsSizeAndCentreTheRow) {
    struct Case {
        const char* name;
        int reference;
        float width, preferred;
        int active;
        float bannerWidth, padding, content;
        std::vector<float> centres;
    };
    // The first row by hand, with side padding 16 and spacing 8: the width is (360 - 32 - 8) / 2 =
    // 160, the content 2 * 16 + 3 * 160 + 2 * 8 = 528, and the first centre 16 + 80 = 96, with the
    // next ones 168 apart. With a single active banner the padding grows to (360 - 160) / 2 = 100,
    // which centres it. A preferred width that fits, such as 80 in the row of four, is used as it
    // is.
    const std::vector<Case> cases = {
        {"two of 300 on 360, three active", 2, 360, 300, 3, 160, 16, 528, {96, 264, 432}},
        {"two of 300 on 360, one active: centred", 2, 360, 300, 1, 160, 100, 360, {180}},
        {"none active: half the viewport", 2, 360, 300, 0, 160, 180, 352, {}},
        {"one banner, preferred width fits", 1, 360, 200, 1, 200, 80, 360, {180}},
        {"one banner on a narrow strip", 1, 200, 300, 2, 160, 20, 368, {100, 268}},
        {"four of 80 on 400, four active", 4, 400, 80, 4, 80, 28, 400, {68, 156, 244, 332}},
        {"four of 120 on 400, two active", 4, 400, 120, 2, 90, 106, 400, {151, 249}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(Fixed(c.reference, c.preferred), c.width, c.active);
        EXPECT_FLOAT_EQ(provider->BannerSize().x, c.bannerWidth);
        EXPECT_FLOAT_EQ(provider->BannerSize().y, 100);
        EXPECT_FLOAT_EQ(provider->DynamicPadding(), c.padding);
        EXPECT_FLOAT_EQ(provider->ContentSize(), c.content);
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const int index = static_cast<int>(i);
            EXPECT_FLOAT_EQ(positions->GetCenterPosition(index), c.centres[i]) << i;
            EXPECT_FLOAT_EQ(positions->GetLeftCornerPosition(index), c.centres[i] - c.bannerWidth / 2);
            EXPECT_FLOAT_EQ(positions->GetRightCornerPosition(index), c.centres[i] + c.bannerWidth / 2);
        }
        // An index below zero is treated as index 0 instead of giving a position left of the row.
        EXPECT_FLOAT_EQ(positions->GetCenterPosition(-3), positions->GetCenterPosition(0));
    }
}

TEST_F(Layout, DefaultsGiveNoWidthAndEveryOddSettingStaysFinite) {
    Make(zellbanners::BannersLayoutSettings(), 360, 2);
    EXPECT_EQ(provider->BannerSize().x, 0) << "the constructor's defaults";
    // The setting itself defaults to 0, but the provider reports at least 1, so a width can be
    // divided by the count.
    EXPECT_EQ(provider->ReferencedBannersCount(), 1);

    struct Case {
        const char* name;
        zellbanners::BannersLayoutSettings s;
        float width;
    };
    // Count by division with a divisor of nothing: preferred width 0 plus spacing 0.
    zellbanners::BannersLayoutSettings zeroPitch;
    zeroPitch._dynamicReferencedBannersCount = true;
    zeroPitch._maxReferencedBannersCount = 3;
    zeroPitch._spacing = 0;
    zeroPitch._preferredSize = {0, 50};
    // The first row leaves 20 - 32 = -12 units between the paddings, which must not turn into a
    // negative banner width.
    const std::vector<Case> cases = {
        {"no count on a strip narrower than its paddings", Fixed(0, 300), 20},
        {"preferred width plus spacing of 0", zeroPitch, 360},
        {"a viewport of no width", Fixed(3, 100), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.s, c.width, 3);
        EXPECT_GE(provider->ReferencedBannersCount(), 1);
        EXPECT_GE(provider->BannerSize().x, 0);
        // isfinite rejects NaN as well as infinity, so a division by zero is caught in either
        // form.
        EXPECT_TRUE(std::isfinite(provider->BannerSize().x));
        EXPECT_TRUE(std::isfinite(provider->DynamicPadding()));
        EXPECT_TRUE(std::isfinite(provider->ContentSize()));
    }
}

TEST_F(Layout, DynamicCountUsesTheMaximumsGaps) {
    // The fixed count of 0 plays no part once the dynamic count is on. The number of gaps comes
    // from the maximum: 3 banners have 2 gaps, which is the 16 in the sum below.
    zellbanners::BannersLayoutSettings s = Fixed(0, 150);
    s._dynamicReferencedBannersCount = true;
    s._maxReferencedBannersCount = 3;
    Make(s, 400, 2);
    // floor((400 - 32 - 16) / 158) = 2
    EXPECT_EQ(provider->ReferencedBannersCount(), 2);
    s._maxReferencedBannersCount = 2;
    // The width alone would allow floor((2000 - 32 - 8) / 158) = 12 banners, so the maximum is
    // what limits the count here.
    Make(s, 2000, 2);
    EXPECT_EQ(provider->ReferencedBannersCount(), 2) << "never above the maximum";
}

TEST_F(Layout, AlternativePaddingOnNarrowScreens) {
    struct Case {
        float widthDp;
        float padding;
    };
    // The limit is inclusive: a screen of exactly 320, set below as 960 pixels, still gets the
    // small padding.
    const std::vector<Case> cases = {{300, 8}, {320, 8}, {400, 16}};
    zellbanners::BannersLayoutSettings s;
    s._allowAlternativePadding = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthDp);
        // 480 dots per inch: three pixels per density-independent pixel.
        engine::Screen::SetDpi(480);
        engine::Screen::SetResolution(static_cast<int>(c.widthDp * 3), 1920);
        EXPECT_FLOAT_EQ(s.HorizontalPadding(), c.padding);
    }
    // The resolution is still 1200 pixels from the last case; without a density it cannot be
    // turned into a width in density-independent pixels.
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(s.HorizontalPadding(), 16) << "no density: the normal padding";
    s._allowAlternativePadding = false;
    engine::Screen::SetDpi(480);
    // 900 pixels are 300 density-independent ones, narrow enough for the small padding if the
    // switch were on.
    engine::Screen::SetResolution(900, 1920);
    EXPECT_FLOAT_EQ(s.HorizontalPadding(), 16);
}

TEST_F(Layout, ACountChangeRecomputesOnlyPaddingAndContent) {
    Make(Fixed(2, 300), 360, 3);
    EXPECT_FLOAT_EQ(provider->BannerSize().x, 160);
    viewport->SetSizeDelta({500, 100});
    // The new viewport width of 500 is used for the padding, (500 - 160) / 2 = 170, while the
    // banner keeps the width worked out for 360.
    counts->Set(1);
    EXPECT_FLOAT_EQ(provider->BannerSize().x, 160) << "the width waits for an orientation change";
    EXPECT_FLOAT_EQ(provider->DynamicPadding(), 170);
    EXPECT_FLOAT_EQ(provider->ContentSize(), 340 + 168 - 8);
    provider->OnOrientationChanged();
    EXPECT_FLOAT_EQ(provider->BannerSize().x, 230);

    // Disposed, it listens no more.
    provider->Dispose();
    counts->Set(2);
    // The content size is written in terms of the padding on purpose. One banner of 230 has a
    // padding of 135 and two have 16, yet both give a content size of 500, so a bare 500 would not
    // show whether the new count was taken.
    EXPECT_FLOAT_EQ(provider->ContentSize(), 2 * provider->DynamicPadding() + 238 - 8);
}

TEST_F(Layout, SettingsAssetReadsEveryDeviceAndRefusesBadValues) {
    const auto parsed = zellbanners::DeviceSpecificBannersLayoutSettings::Parse(
        R"({"Phone": {"ReferencedBannersCount": 2, "PreferredSize": [300, 200], "Spacing": 12},
            "TabletLandscape": {"DynamicReferencedBannersCount": true, "MaxReferencedBannersCount": 4}})",
        "test.json");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->_phoneValue.ReferencedBannersCount(), 2);
    EXPECT_EQ(parsed->_phoneValue.PreferredSize(), (engine::Vector2{300, 200}));
    EXPECT_FLOAT_EQ(parsed->_phoneValue.Spacing(), 12);
    EXPECT_FLOAT_EQ(parsed->_phoneValue.ScrollSpeed(), 220) << "absent fields keep their defaults";
    // A device missing from the JSON is no error; it gets the defaults, here a count of 0.
    EXPECT_EQ(parsed->_tabletPortraitValue.ReferencedBannersCount(), 0);
    EXPECT_EQ(parsed->_tabletLandscapeValue.MaxReferencedBannersCount(), 4);

    // A single bad value refuses the document. Some rows are valid numbers that do not fit their
    // target: 99999999999 exceeds a 32-bit integer, and 1e300 is finite as a double but not as a
    // float.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"not json", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"Phone": 3})", "is not an object"},
        {R"({"Phone": {"Spacing": "8"}})", "\"Spacing\" is not a number"},
        {R"({"Phone": {"Spacing": -1}})", "\"Spacing\" is out of range"},
        {R"({"Phone": {"ReferencedBannersCount": 2.5}})", "is not an integer"},
        {R"({"Phone": {"MaxReferencedBannersCount": 99999999999}})", "is out of range"},
        {R"({"Phone": {"PreferredSize": [1]}})", "is not [width, height]"},
        {R"({"Phone": {"PreferredSize": [1e300, 2]}})", "is out of range"},
        {R"({"Phone": {"AllowAlternativePadding": 1}})", "is not true or false"},
    };
    for (const auto& [json, message] : bad) {
        SCOPED_TRACE(json);
        const auto result = zellbanners::DeviceSpecificBannersLayoutSettings::Parse(json, "test.json");
        // Stops the test on an unexpected success, since the lines below read an error that would
        // not exist.
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find("test.json"), std::string::npos);
        EXPECT_NE(result.error().message.find(message), std::string::npos) << result.error().message;
    }
}

TEST_F(Layout, TheShippedAssetLaysTwoToThreeBannersOnAPhoneAndThreeToFourOnATablet) {
    const auto shipped = zellbanners::DeviceSpecificBannersLayoutSettings::Load(
        engine::Application::ContentPath() / "settings" / "DeviceSpecificBannersLayoutSettings.json");
    ASSERT_TRUE(shipped) << shipped.error().message;
    struct Case {
        const char* name;
        const zellbanners::BannersLayoutSettings* s;
        float width;
        float minVisible, maxVisible;
    };
    // The menu's banner strip is 1080 of the canvas's units wide on a phone and an upright tablet,
    // and about 1440 on a turned tablet, whose canvas keeps the upright one's height.
    const std::vector<Case> cases = {
        {"phone", &shipped->_phoneValue, 1080, 2, 3},
        {"tablet portrait", &shipped->_tabletPortraitValue, 1080, 3, 4},
        {"tablet landscape", &shipped->_tabletLandscapeValue, 1440, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(*c.s, c.width, 6);
        const float pitch = provider->BannerSize().x + provider->Spacing();
        // A row of n banners takes n pitches less one spacing, so one spacing is added before
        // dividing. With width 160, padding 16 and spacing 8 on 360 this gives (360 - 32 + 8) /
        // 168 = 2.
        const float visible = (c.width - 2 * c.s->HorizontalPadding() + provider->Spacing()) / pitch;
        EXPECT_GE(visible, c.minVisible);
        // Strictly less, as reaching the upper number would mean that many whole banners fit.
        EXPECT_LT(visible, c.maxVisible);
    }
}

}  // namespace
}  // namespace zellbannerstest
