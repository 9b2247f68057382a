/*
 * Checks how a screen is sorted into a device class and when listeners hear about it. ScreenUtils
 * keeps the class and aspect in static state, works them out on the first query and then holds on
 * to them, so screen values have to be set before that query. The class comes from a replaceable
 * detector; the tests use the common one, the iOS one and a stub with a fixed answer. Setting a
 * different detector is what makes ScreenUtils classify again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "modules/core/Screen/DeviceTypeDetectorCommon.hpp"
#include "modules/core/Screen/DeviceTypeDetectorIos.hpp"
#include "modules/core/Screen/DeviceTypeProvider.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using engine::Screen;
using DeviceTypeTest = testing::EngineFixture;

struct ScreenCase {
    int width;
    int height;
    float dpi;
    TypeOfMobileDevice expected;
};

TEST_F(DeviceTypeTest, ClassifiesFromAspectAndPhysicalSize) {
    // Physical size is the pixel diagonal divided by dpi: 1080 by 1920 is about 2203 pixels, so
    // 5.2 inches at 420 dpi. With a dpi of 0 the same pixels count as a tablet.
    const ScreenCase cases[] = {
        {1080, 1920, 420, TypeOfMobileDevice::Phone5},  // aspect 1.7778 is not above 1.778; 5.2 in
        {1080, 2040, 400, TypeOfMobileDevice::Phone},   // aspect 1.889
        {1080, 2400, 400, TypeOfMobileDevice::PhoneX},  // aspect 2.22
        {1536, 2048, 160, TypeOfMobileDevice::Tablet},  // aspect 1.333 whatever the dpi
        {1536, 2048, 600, TypeOfMobileDevice::Tablet},
        {1200, 1920, 240, TypeOfMobileDevice::Tablet},  // aspect 1.6, 9.4 in
        {1080, 1920, 0, TypeOfMobileDevice::Tablet},    // no dpi reported
        {1920, 1080, 420, TypeOfMobileDevice::Phone5},  // landscape classifies as portrait
        {2400, 1080, 400, TypeOfMobileDevice::PhoneX},
    };
    for (const ScreenCase& c : cases) {
        // Without this reset the class from the first case would be kept for all the others.
        ScreenUtils::ResetForTests();
        Screen::SetResolution(c.width, c.height);
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(ScreenUtils::DeviceType(), c.expected) << c.width << "x" << c.height << " at " << c.dpi << " dpi";
        // The aspect is the long side over the short one, so it never drops below 1, even in
        // landscape.
        EXPECT_GE(ScreenUtils::ScreenAspect(), 1.0f);
        EXPECT_FLOAT_EQ(ScreenUtils::InverseScreenAspect() * ScreenUtils::ScreenAspect(), 1.0f);
    }
}

// The model decides first: iPad anywhere in the name means tablet, even at an aspect of 2.5. For
// other models only the aspect counts, so 1.33 gives Phone5 here although the common detector
// calls that shape a tablet.
TEST(DeviceTypeDetectorIosTest, ClassifiesTabletsByModelAndPhonesByAspect) {
    struct Case {
        const char* model;
        float aspect;
        TypeOfMobileDevice expected;
    };
    const Case cases[] = {
        {"iPad", 1.33f, TypeOfMobileDevice::Tablet},
        {"Large iPad", 2.5f, TypeOfMobileDevice::Tablet},
        {"Phone Tall", 2.16f, TypeOfMobileDevice::PhoneX},
        {"Phone Mid", 1920.0f / 1080.0f, TypeOfMobileDevice::Phone5},  // not above 1.778 in single precision
        {"Phone Mid", 1.8f, TypeOfMobileDevice::Phone},
        {"Phone Small", 1.33f, TypeOfMobileDevice::Phone5},  // no aspect rule for tablets here
    };
    for (const Case& c : cases) {
        DeviceTypeDetectorIos detector(c.model);
        EXPECT_EQ(detector.GetDeviceType(c.aspect), c.expected) << c.model << " at " << c.aspect;
    }
}

// Ignores the aspect and returns a set class. The call counter shows whether ScreenUtils really
// asked again or used its stored answer.
class FixedDetector : public IDeviceTypeDetector {
public:
    explicit FixedDetector(TypeOfMobileDevice type) : type_(type) {}
    TypeOfMobileDevice GetDeviceType(float) override {
        ++calls;
        return type_;
    }
    int calls = 0;

private:
    TypeOfMobileDevice type_;
};

class ClassificationEventsTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetDpi(420);
        // Subscribed before any query, because the first classification fires the events and would
        // otherwise be missed.
        ScreenUtils::DeviceTypeChanged.Add([this](TypeOfMobileDevice type) { types.push_back(type); });
        ScreenUtils::AspectChanged.Add([this](float aspect) { aspects.push_back(aspect); });
    }
    std::vector<TypeOfMobileDevice> types;
    std::vector<float> aspects;
};

TEST_F(ClassificationEventsTest, TheFirstQueryFiresEachEventOnceAndLaterQueriesNothing) {
    EXPECT_EQ(ScreenUtils::DeviceType(), TypeOfMobileDevice::Phone5);
    ScreenUtils::IsTablet();
    ScreenUtils::ScreenAspect();
    ScreenUtils::Init();
    // This shape would classify as Tablet if it were looked at again, so the unchanged Phone5
    // below proves that the stored class is used.
    Screen::SetResolution(1536, 2048);  // the class is fixed for the process
    EXPECT_EQ(ScreenUtils::DeviceType(), TypeOfMobileDevice::Phone5);

    EXPECT_EQ(types, std::vector<TypeOfMobileDevice>{TypeOfMobileDevice::Phone5});
    ASSERT_EQ(aspects.size(), 1u);
    EXPECT_FLOAT_EQ(aspects[0], 1920.0f / 1080.0f);
}

TEST_F(ClassificationEventsTest, AnotherDetectorReclassifiesAndFiresOnlyOnAChange) {
    auto phone5 = std::make_shared<FixedDetector>(TypeOfMobileDevice::Phone5);
    ScreenUtils::SetDeviceTypeDetector(phone5);
    // Setting a detector classifies at once, with no query needed. As this is the first
    // classification, it also fires the first event.
    EXPECT_EQ(phone5->calls, 1);
    EXPECT_EQ(types.size(), 1u);

    ScreenUtils::SetDeviceTypeDetector(phone5);  // the same one again: nothing
    EXPECT_EQ(phone5->calls, 1);

    // A new object with the same answer: being a different detector does not fire the event, only
    // a different class does.
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDetector>(TypeOfMobileDevice::Phone5));
    EXPECT_EQ(types.size(), 1u) << "same class: no event";

    auto tablet = std::make_shared<FixedDetector>(TypeOfMobileDevice::Tablet);
    ScreenUtils::SetDeviceTypeDetector(tablet);
    EXPECT_EQ(types, (std::vector<TypeOfMobileDevice>{TypeOfMobileDevice::Phone5, TypeOfMobileDevice::Tablet}));
    EXPECT_TRUE(ScreenUtils::IsTablet());
    EXPECT_EQ(ScreenUtils::DeviceTypeDetector(), tablet);
    EXPECT_EQ(aspects.size(), 1u) << "the aspect did not change";
}

// All contains the tablet bit, so the provider says yes, while ScreenUtils compares for equality
// and says no. The provider is created before either detector is set and still follows both, so it
// reads the class at each call.
TEST_F(DeviceTypeTest, TheProviderAsksForTheTabletBit) {
    DeviceTypeProvider provider;
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDetector>(TypeOfMobileDevice::All));
    EXPECT_TRUE(provider.IsTablet());
    EXPECT_FALSE(ScreenUtils::IsTablet()) << "IsTablet asks for exactly Tablet";
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDetector>(TypeOfMobileDevice::PhoneX));
    EXPECT_FALSE(provider.IsTablet());
}

}  // namespace
}  // namespace core
