/*
 * Checks how a window or template class is matched to a registered template, first on single
 * registries and then through the window manager. A lookup combines the class, the device list and
 * the orientation, and the tests identify the winner by its template name. Plain, lazy and
 * aggregate registries are asked the same kinds of question, so their differences show: the lazy
 * one matches by a recorded type name, the aggregate by the order of its members. Lookups may fall
 * back to another device list or orientation, whereas a replacement must find its entry in the
 * list it names.
 */
#include <gmock/gmock.h>

#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsLazy.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

// Template classes of the registry tests: a view, one derived from it, another view and a plain
// template.
class BaseView : public TestView {};
// Names its base in WindowBases as well as in the C++ inheritance. The tests expect the relation
// to work one way: a request for BaseView accepts this class, but a request for this class does
// not accept a BaseView template.
class DerivedView : public BaseView {
public:
    using WindowBases = base::TypeList<BaseView>;
};
class OtherView : public TestView {};
class Banner : public engine::Component {};
class DerivedBanner : public Banner {
public:
    using WindowBases = base::TypeList<Banner>;
};

const auto P = ZellScreenOrientation::Portrait;
const auto L = ZellScreenOrientation::Landscape;

class RegistryTest : public ::testing::Test {
protected:
    // A template is found only if its name has a builder, so the names used below are registered
    // first. Empty objects are enough, since these tests compare names and never look inside what
    // is built.
    void SetUp() override {
        for (const char* name : {"phone-portrait", "phone-landscape", "tablet", "nothing", "derived", "other", "banner",
                                 "derived-banner", "replacement"})
            engine::Resources::RegisterTemplate(name, [] { return engine::GameObject::Create(); });
    }
};

TEST_F(RegistryTest, ViewsAreChosenByDeviceClassThenOrientationThenAnyMask) {
    UiSceneSettings settings;
    // Landscape comes before portrait, so a portrait request that simply took the first BaseView
    // entry would fail.
    settings.Phone().Windows = {WindowTemplate::Of<BaseView>("phone-landscape", L),
                                WindowTemplate::Of<BaseView>("phone-portrait", P),
                                WindowTemplate::Of<OtherView>("nothing", ZellScreenOrientation::Nothing)};
    settings.Tablet().Windows = {WindowTemplate::Of<OtherView>("tablet", ZellScreenOrientation::Everything)};
    const auto base = WindowTypes::Register<BaseView>();
    const auto other = WindowTypes::Register<OtherView>();

    struct Case {
        base::TypeKey type;
        bool tablet;
        ZellScreenOrientation orientation;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {base, false, P, "phone-portrait"},
        {base, false, L, "phone-landscape"},
        {base, true, P, "phone-portrait"},  // no tablet template: the phone one serves
        {other, true, L, "tablet"},
        {other, false, P, "nothing"},  // a view with mask Nothing is found by the fallback scan
        {WindowTypes::Register<DerivedView>(), false, P, ""},
    };
    // Two rows show the fallbacks: BaseView on a tablet finds no tablet entry and gets
    // phone-portrait, and OtherView on a phone has a mask that shares no flag with portrait but is
    // still used for want of a better one. The DerivedView row expects an empty name, because a
    // base template cannot stand in for a derived class.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.ShortName() + (c.tablet ? " tablet " : " phone ") + ToString(c.orientation));
        EXPECT_EQ(settings.GetView(c.type, c.tablet, c.orientation).name, c.expected);
    }
}

TEST_F(RegistryTest, DerivedTemplatesAnswerForTheirBaseButReplaceTemplateWantsTheExactClass) {
    UiSceneSettings settings;
    settings.Phone().Windows = {WindowTemplate::Of<DerivedView>("derived")};
    settings.Phone().UiTemplates = {WindowTemplate::Of<DerivedBanner>("derived-banner")};
    EXPECT_EQ(settings.GetView(WindowTypes::Register<BaseView>(), false, P).name, "derived");
    EXPECT_EQ(settings.GetTemplate<Banner>(false).name, "derived-banner");

    // The only entry is a DerivedBanner. A lookup for Banner accepts it, but replacing under
    // Banner is refused; replacing under DerivedBanner works, even though the new template is a
    // plain Banner.
    EXPECT_FALSE(settings.ReplaceTemplate<Banner>(WindowTemplate::Of<Banner>("banner"), false));
    EXPECT_TRUE(settings.ReplaceTemplate<DerivedBanner>(WindowTemplate::Of<Banner>("banner"), false));
    EXPECT_EQ(settings.GetTemplate<Banner>(false).name, "banner");

    // Views are looser than templates here: the DerivedView entry is found by asking for its base
    // class. The same request for the tablet list fails because that list is empty.
    EXPECT_TRUE(settings.ReplaceView<BaseView>(WindowTemplate::Of<DerivedView>("replacement"), false));
    EXPECT_EQ(settings.GetView(WindowTypes::Register<DerivedView>(), false, P).name, "replacement");
    EXPECT_FALSE(settings.ReplaceView<BaseView>(WindowTemplate::Of<DerivedView>("other"), true))
        << "replacing never falls back to the other device list";
}

TEST_F(RegistryTest, EmptyRegistriesAnswerNothingAndMissingTemplatesAreSkipped) {
    UiSceneSettings empty;
    const auto base = WindowTypes::Register<BaseView>();
    EXPECT_FALSE(empty.GetView(base, false, P));
    EXPECT_FALSE(empty.GetViewController(WindowTypes::Register<SelfWindow>(), true));
    EXPECT_FALSE(empty.GetTemplate<Banner>(false));
    EXPECT_FALSE(empty.ReplaceView<BaseView>(WindowTemplate::Of<BaseView>("phone-portrait"), false));
    EXPECT_FALSE(empty.ReplaceTemplate<Banner>(WindowTemplate::Of<Banner>("banner"), false));

    UiSceneSettings withGap;
    // The first entry has no builder and the second is default constructed. Both are passed over,
    // so the lookup reaches the third entry and the full list counts one view, not three.
    withGap.Phone().Windows = {WindowTemplate::Of<BaseView>("no-such-builder"), WindowTemplate{},
                               WindowTemplate::Of<BaseView>("phone-portrait")};
    EXPECT_EQ(withGap.GetView(base, false, P).name, "phone-portrait");
    EXPECT_EQ(withGap.GetAllView(false).size(), 1u);
}

TEST_F(RegistryTest, AnAggregateAnswersFromItsFirstMemberThatCan) {
    UiSceneSettings first, second;
    first.Phone().Windows = {WindowTemplate::Of<BaseView>("phone-portrait")};
    second.Phone().Windows = {WindowTemplate::Of<BaseView>("phone-landscape"), WindowTemplate::Of<OtherView>("other")};
    // The leading null member must be skipped. Members are asked in the order given, which the
    // following checks depend on.
    UiSceneSettingsAggregate aggregate({nullptr, &first, &second});
    EXPECT_EQ(aggregate.GetView(WindowTypes::Register<BaseView>(), false, L).name, "phone-portrait")
        << "the first member shadows later ones, whatever their masks";
    EXPECT_EQ(aggregate.GetView(WindowTypes::Register<OtherView>(), false, P).name, "other");
    // One view from the first member plus two from the second: the full list joins the members and
    // does not drop the shadowed BaseView entry.
    EXPECT_EQ(aggregate.GetAllView(false).size(), 3u);

    EXPECT_TRUE(aggregate.ReplaceView<BaseView>(WindowTemplate::Of<BaseView>("replacement"), false));
    EXPECT_EQ(first.GetView(WindowTypes::Register<BaseView>(), false, P).name, "replacement");
    EXPECT_EQ(second.GetView(WindowTypes::Register<BaseView>(), false, P).name, "phone-landscape")
        << "later members are left alone";
}

TEST_F(RegistryTest, LazyEntriesMatchByTheirRecordedTypeName) {
    UiSceneSettingsLazy lazy;
    ViewDataWindow landscape, portrait;
    landscape.SetObject(WindowTemplate::Of<BaseView>("phone-landscape", L));
    portrait.SetObject(WindowTemplate::Of<BaseView>("phone-portrait", P));
    // The list stores copies, so each entry has to be given its object before this line.
    lazy.Phone().Views = {landscape, portrait};
    ViewDataObject banner;
    banner.SetObject(WindowTemplate::Of<DerivedBanner>("derived-banner"));
    lazy.Phone().Objects = {banner};
    const auto base = WindowTypes::Register<BaseView>();
    // The tablet list is empty, so the answer comes from the phone list, and the orientation still
    // selects the portrait entry there.
    EXPECT_EQ(lazy.GetView(base, true, P).name, "phone-portrait") << "from the other device list";
    EXPECT_EQ(lazy.GetView(base, false, L).name, "phone-landscape");
    EXPECT_EQ(lazy.GetTemplate<Banner>(false).name, "derived-banner");

    // Repointing keeps the recorded name until the data is collected again.
    lazy.Phone().ReplaceObject(WindowTemplate::Of<OtherView>("other"), 0);
    EXPECT_EQ(lazy.Phone().FindObjectIndex(WindowTypes::Register<Banner>()), 0);
    EXPECT_FALSE(lazy.GetTemplate<Banner>(false)) << "the referenced object is no banner";
    // Collecting records the type of the object now referenced, so the search for Banner goes from
    // 0 to -1 and OtherView becomes findable.
    lazy.Phone().CollectData();
    EXPECT_EQ(lazy.Phone().FindObjectIndex(WindowTypes::Register<Banner>()), -1);
    EXPECT_EQ(lazy.GetTemplate<OtherView>(false).name, "other");

    // A recorded name that names no known type matches nothing.
    lazy.Phone().Views[1].TypeStr = "ui::NoSuchView";
    EXPECT_EQ(lazy.GetView(base, false, P).name, "phone-landscape") << "only the fallback entry is left";
    EXPECT_TRUE(lazy.ReplaceView<BaseView>(WindowTemplate::Of<BaseView>("replacement", L), false));
    EXPECT_EQ(lazy.Phone().Views[0].View().name, "replacement");
    // A lookup for tablets would fall back to the phone list, but a replacement does not, and the
    // tablet list holds nothing to replace.
    EXPECT_FALSE(lazy.ReplaceView<BaseView>(WindowTemplate::Of<BaseView>("replacement"), true));
}

TEST(WindowTypesTest, OutsideNamesFindOnlyRegisteredTypes) {
    const auto key = WindowTypes::Register<DerivedView>();
    EXPECT_EQ(WindowTypes::Find(key.FullName()), key);
    EXPECT_FALSE(WindowTypes::Find("std::string"));
    EXPECT_FALSE(WindowTypes::Find(""));
    // The first argument is the class being tested and the second the base it should have;
    // swapping them turns the answer to false.
    EXPECT_TRUE(WindowTypes::IsA(key, WindowTypes::Register<BaseView>()));
    EXPECT_FALSE(WindowTypes::IsA(WindowTypes::Register<BaseView>(), key));
}

TEST(OrientationFlagsTest, ValuesMatchWhenTheyShareAFlag) {
    EXPECT_TRUE(SharesFlag(ZellScreenOrientation::Everything, P));
    EXPECT_TRUE(SharesFlag(ZellScreenOrientation::Everything, L));
    EXPECT_FALSE(SharesFlag(P, L));
    // Nothing has no flag to share, even with Everything, so a view with that mask can be reached
    // only by the fallback that ignores masks.
    EXPECT_FALSE(SharesFlag(ZellScreenOrientation::Nothing, ZellScreenOrientation::Everything));
}

// The manager asks its registries in order, by its device class and orientation.
class ManagerRegistryTest : public WindowsFixture {};

TEST_F(ManagerRegistryTest, TabletTemplatesAreUsedOnTabletsAndRegistriesCanBeAddedAndRemoved) {
    RegisterViewTemplate<ViewA>("ViewA-tablet");
    UiSceneSettings tablet;
    tablet.Tablet().Windows = {WindowTemplate::Of<ViewA>("ViewA-tablet")};
    device->tablet = true;
    // The tablet registry comes first and the device already reports a tablet, so its ViewA
    // template wins over the one in the fixture's settings.
    manager->Initialize(std::vector<UiSceneSettingsBase*>{&tablet, &settings}, device, localization);
    IWindowController* a = manager->Open<PageA>(false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetView()->name(), "ViewA-tablet");

    // Adding a registry that is already present, or a null one, changes nothing: the count stays
    // at two.
    manager->AddUiSceneSettings(&tablet);
    manager->AddUiSceneSettings(nullptr);
    EXPECT_EQ(manager->Settings().size(), 2u);

    std::vector<std::string> closed;
    auto connection = manager->WindowClosed.Connect([&](IWindowController* w) { closed.push_back(w->ScreenId()); });
    // Removing a registry also closes the open window whose view came from it, leaving no top
    // window. The registry is a local whose address the manager was given, so it is taken out
    // before the test ends.
    manager->RemoveSceneSettings(&tablet);
    EXPECT_THAT(closed, ::testing::ElementsAre("A"));
    EXPECT_EQ(manager->GetTop(), nullptr);
    IWindowController* again = manager->Open<PageA>(false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetView()->name(), "ViewA") << "now from the remaining registry";
}

TEST_F(ManagerRegistryTest, ReplacedViewsServeWindowsMadeAfterwards) {
    RegisterViewTemplate<ViewB>("ViewB-new");
    IWindowController* b = manager->Open<PageB>(false);
    EXPECT_TRUE(manager->ReplaceView<ViewB>(WindowTemplate::Of<ViewB>("ViewB-new"), false));
    EXPECT_EQ(b->GetView()->name(), "ViewB") << "windows already made keep their view";
    // Until the unload, the window already made keeps its old view. Afterwards, opening the same
    // page builds a new view from the replaced template.
    manager->Unload();
    EXPECT_EQ(manager->Open<PageB>(false)->GetView()->name(), "ViewB-new");
    // Nothing in the fixture's settings is a BaseView, so there is no entry to replace.
    EXPECT_FALSE(manager->ReplaceView<BaseView>(WindowTemplate::Of<ViewB>("ViewB-new"), false));
}

}  // namespace
}  // namespace ui::testing
