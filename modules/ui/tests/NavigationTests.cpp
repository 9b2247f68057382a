/*
 * Drives the windows manager through opening, closing, going back, unloading and a scene change,
 * and pins the order in which windows react. Windows write their steps to a journal that
 * TakeJournal reads and empties, the manager's events fill the lists of opened and closed ids, and
 * `errors` gathers the logged messages. An operation does part of its work at once, while steps
 * that wait for an animation run in FinishAnimations. Many tests therefore read the journal both
 * before and after that call to show which step belongs to which half.
 */
#include <gmock/gmock.h>

#include "engine/core/Input.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records the screen ids the manager announces, in the order of its events. Unlike the journal,
// these lists are not emptied by reading, so a later expectation still includes earlier ids unless
// OpenSettled or the test cleared them.
class NavigationTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        opened_ = manager->OpenWindow.Connect([this](IWindowController* w) { opened.push_back(w->ScreenId()); });
        closed_ = manager->WindowClosed.Connect([this](IWindowController* w) { closed.push_back(w->ScreenId()); });
    }

    // Opens and lets every animation end, then forgets what happened so far.
    template <class T>
    IWindowController* OpenSettled(bool isPopup) {
        IWindowController* window = manager->Open<T>(isPopup);
        FinishAnimations();
        // Called only to empty the journal; the two id lists have to be cleared by hand.
        TakeJournal();
        opened.clear();
        closed.clear();
        return window;
    }

    static bool Visible(IWindowController* window) { return window->GetView()->activeInHierarchy(); }

    std::vector<std::string> opened, closed;

private:
    // Members are destroyed in reverse order, so the connections go before the lists their
    // handlers push into.
    base::ScopedConnection opened_, closed_;
};

TEST_F(NavigationTest, PageOverPageHidesTheOldPageBeforeShowingTheNewOne) {
    IWindowController* a = manager->Open<PageA>(false);
    ASSERT_NE(a, nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.init"));
    EXPECT_FALSE(a->IsSubscribed()) << "input only once the show has ended";
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.shown", "A.subscribe"));

    IWindowController* b = manager->Open<PageB>(false);
    // A loses input at once, yet B gets it only when its own show has ended, so neither page takes
    // input in between.
    EXPECT_THAT(TakeJournal(), ElementsAre("B.init", "A.unsubscribe"));
    EXPECT_EQ(b->GetView()->GetSiblingIndex(), 0u) << "the new page is drawn below while the old one hides";
    // The closed event waits for the hide to end; the call to Open alone does not raise it.
    EXPECT_TRUE(closed.empty());
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.hidden", "B.shown", "B.subscribe"));
    EXPECT_THAT(opened, ElementsAre("A", "B"));
    EXPECT_THAT(closed, ElementsAre("A"));
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(manager->GetTop(), b);
    EXPECT_THAT(StackTypes(), ElementsAre("PageA", "PageB"));
}

TEST_F(NavigationTest, PopupOverPageKeepsThePageVisibleAndBackResubscribesIt) {
    IWindowController* b = OpenSettled<PageB>(false);
    IWindowController* p = manager->Open<Popup>(true);
    // Under a popup the page's hide step ends at once, without waiting for an animation, and
    // leaves the view active and IsShown true. Only its input is taken away.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.init", "B.unsubscribe", "B.hidden"));
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("P.shown", "P.subscribe"));
    EXPECT_TRUE(b->IsShown());
    EXPECT_TRUE(Visible(b));
    EXPECT_TRUE(manager->IsTopPopup());
    EXPECT_TRUE(closed.empty()) << "a page under a popup is not closed";

    EXPECT_EQ(manager->Back(nullptr), b);
    EXPECT_THAT(TakeJournal(), ElementsAre("B.shown", "P.unsubscribe"));
    // Null alone would not prove the refusal, since a back from the only window returns null as
    // well. The unchanged stack and B's later subscribe show that nothing was popped.
    EXPECT_EQ(manager->Back(nullptr), nullptr) << "a back during the transition does nothing";
    EXPECT_THAT(StackTypes(), ElementsAre("PageB"));
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("P.hidden", "B.subscribe"));
    EXPECT_THAT(closed, ElementsAre("P"));
    // The open event is also raised for a window that a back reveals, which is where B comes from.
    EXPECT_THAT(opened, ElementsAre("P", "B"));
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(Visible(p));
}

TEST_F(NavigationTest, BackFromTheOnlyWindowLeavesNoTopAndTheNextOpenHidesNothing) {
    OpenSettled<PageA>(false);
    // Null here does not mean refused. Back returns the window that came back, and there is none,
    // but A is still hidden and reported as closed.
    EXPECT_EQ(manager->Back(nullptr), nullptr);
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.unsubscribe", "A.hidden"));
    EXPECT_THAT(closed, ElementsAre("A"));
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(manager->Back(nullptr), nullptr) << "nothing on top";

    manager->Open<PageB>(false);
    FinishAnimations();
    // No step of A appears, because the open found no old top to hide.
    EXPECT_THAT(TakeJournal(), ElementsAre("B.init", "B.shown", "B.subscribe"));
}

TEST_F(NavigationTest, OneOffPageIsUnloadedWhenCoveredAndMadeAgainOnBack) {
    OpenSettled<PageA>(false);
    IWindowController* first = OpenSettled<OneOff>(false);
    // A Ref turns false once its object is destroyed, so it can be tested later, when a raw
    // pointer would dangle. The destruction takes effect only after a frame, hence the Step before
    // that check.
    engine::Ref<engine::GameObject> firstView = first->GetView();
    manager->Open<PageB>(false);
    FinishAnimations();
    // The unload follows the one-off's own hide and comes before the new page is shown.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("B.init", "O.unsubscribe", "O.hidden", "O.unload", "B.shown", "B.subscribe"));
    EXPECT_THAT(closed, ElementsAre("O"));
    EXPECT_FALSE(manager->IsOpened<OneOff>()) << "the entry stays, without a controller";
    EXPECT_THAT(StackTypes(), ElementsAre("PageA", "OneOff", "PageB"));
    Step();
    EXPECT_FALSE(firstView) << "its view is destroyed";

    // The entry has no controller left, so Back makes one before it touches B, and O.init leads
    // the journal.
    IWindowController* again = manager->Back(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(manager->IsOpened<OneOff>());
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("O.init", "B.unsubscribe", "B.hidden", "O.shown", "O.subscribe"));
    EXPECT_EQ(manager->GetTop(), again);
    EXPECT_TRUE(Visible(again));
}

// A popup does not close the page below it, so the one-off rule does not apply. The top after the
// back is the same pointer, not a newly made controller.
TEST_F(NavigationTest, OneOffUnderAPopupStaysLoaded) {
    IWindowController* o = OpenSettled<OneOff>(false);
    manager->Open<Popup>(true);
    FinishAnimations();
    manager->Back(nullptr);
    FinishAnimations();
    EXPECT_THAT(closed, ElementsAre("P"));
    EXPECT_EQ(manager->GetTop(), o);
    EXPECT_TRUE(o->IsSubscribed());
}

TEST_F(NavigationTest, CloseAllHidesAndReportsEveryWindowTopFirst) {
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    OpenSettled<Popup>(true);
    manager->Open<PageA>(false);  // a second entry of A, still in transition
    // The entries from the bottom are A, B, P, A. Taken from the top they give A, P, B, and the
    // lower A is skipped because its type was already reported. No FinishAnimations follows, so
    // the reports and the empty stack must not depend on animations ending.
    manager->CloseAll();
    EXPECT_THAT(closed, ElementsAre("A", "P", "B")) << "one report per type, the last entry's";
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_EQ(manager->Stack()->Count(), 0u);
    EXPECT_FALSE(manager->Stack()->IsInTransition()) << "so back works again";
}

TEST_F(NavigationTest, BackToSelectWindowClosesEverythingAbove) {
    IWindowController* a = OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    OpenSettled<Popup>(true);
    EXPECT_EQ(manager->BackToSelectWindow<PageA>(nullptr), a);
    // B lies between the top and the target and is hidden at once, while the popup on top animates
    // out. B has no unsubscribe here because it lost its input when the popup opened. A waits for
    // the popup to hide before it is shown.
    EXPECT_THAT(TakeJournal(), ElementsAre("B.hidden", "P.unsubscribe"));
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("P.hidden", "A.shown", "A.subscribe"));
    EXPECT_THAT(closed, ElementsAre("B", "P"));
    EXPECT_THAT(opened, ElementsAre("A"));
    EXPECT_THAT(StackTypes(), ElementsAre("PageA"));

    // Two different refusals, each logged and each leaving the stack as it was: B is no longer in
    // the list, and A is in it but already on top. `errors` is never cleared, so the second
    // expectation repeats the first message.
    EXPECT_EQ(manager->BackToSelectWindow<PageB>(nullptr), nullptr);
    EXPECT_THAT(errors, ElementsAre("No window in navigation stack"));
    EXPECT_EQ(manager->BackToSelectWindow<PageA>(nullptr), nullptr) << "nothing below the top to return to";
    EXPECT_THAT(errors, ElementsAre("No window in navigation stack", "Attempt to return to the top window"));
    EXPECT_EQ(TopId(), "A");
}

TEST_F(NavigationTest, BackWithCountRevealsTheEntryBelowThemAll) {
    IWindowController* a = OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    OpenSettled<Popup>(true);
    // A count above the list's size is refused as a whole rather than cut down, so the next call
    // still finds all three entries.
    EXPECT_EQ(manager->Back(5, nullptr), nullptr);
    EXPECT_THAT(errors, ElementsAre("[NavigationStack] Pop with count error : count in list : 3, count : 5"));
    // With A, B and P in the list, a count of 3 closes only P and B, and A becomes the top.
    EXPECT_EQ(manager->Back(3, nullptr), a) << "a count of the list's size keeps the bottom entry";
    FinishAnimations();
    EXPECT_THAT(closed, ElementsAre("B", "P"));
    EXPECT_EQ(manager->GetTop(), a);
    EXPECT_TRUE(a->IsSubscribed());
}

TEST_F(NavigationTest, CloseOfALowerWindowLeavesTheTopAlone) {
    OpenSettled<PageA>(false);
    IWindowController* p = OpenSettled<Popup>(true);
    // Close can take an entry out of the middle or bottom of the list. P keeps its place and
    // nothing is revealed.
    EXPECT_TRUE(manager->Close<PageA>(true));
    FinishAnimations();
    EXPECT_THAT(closed, ElementsAre("A"));
    EXPECT_EQ(manager->GetTop(), p);
    EXPECT_THAT(StackTypes(), ElementsAre("Popup"));
    // PageB has no entry, so there is nothing to close and the result is false.
    EXPECT_FALSE(manager->Close<PageB>(true));
}

TEST_F(NavigationTest, CloseOfTheTopIsRefusedDuringATransition) {
    manager->Open<PageA>(false);
    EXPECT_FALSE(manager->Close<PageA>(true)) << "the show is still under way";
    FinishAnimations();
    // The refused call was not kept for later; it has to be made again once the show has ended.
    EXPECT_TRUE(manager->Close<PageA>(true));
    FinishAnimations();
    EXPECT_THAT(closed, ElementsAre("A"));
}

// Steps that finish after a later operation changed the top leave that top alone.
TEST_F(NavigationTest, OnlyTheLatestTopIsShownAndTakesInputWhenOperationsOverlap) {
    IWindowController* a = OpenSettled<PageA>(false);
    IWindowController* b = manager->Open<PageB>(false);  // waits for A to hide
    // Open is accepted during a transition, unlike Back. O is now the top, so when A's hide ends,
    // the step that was to show B must notice that B is no longer the top and leave it hidden.
    IWindowController* o = manager->Open<OneOff>(false);
    FinishAnimations();
    EXPECT_EQ(manager->GetTop(), o);
    EXPECT_TRUE(o->IsSubscribed());
    EXPECT_TRUE(Visible(o));
    EXPECT_FALSE(b->IsSubscribed());
    EXPECT_FALSE(b->IsShown()) << "the page opened in between is not shown over the top";
    // A sibling with a higher index is drawn later, so O has to come after B to lie over it.
    EXPECT_LT(b->GetView()->GetSiblingIndex(), o->GetView()->GetSiblingIndex());
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(manager->Stack()->IsInTransition());

    manager->Open<PageA>(false);  // O is hiding
    // A's show is still waiting for O to hide. When that hide ends, the step must find that A is
    // no longer the top.
    manager->CloseAll();
    FinishAnimations();
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_FALSE(a->IsShown()) << "nothing comes back after closing everything";
    EXPECT_FALSE(a->IsSubscribed());
}

TEST_F(NavigationTest, CloseTopmostIsTrueOnlyWhenAWindowCameBack) {
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    // The argument decides whether the window below comes back. With false, B closes and there is
    // no top, although A's entry stays in the list; with true, as at the end of the test, A
    // returns.
    EXPECT_FALSE(manager->CloseTopmost(false));
    FinishAnimations();
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_THAT(closed, ElementsAre("B"));

    // Removes A's leftover entry so the second half starts from an empty stack.
    manager->CloseAll();
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    EXPECT_TRUE(manager->CloseTopmost(true));
}

TEST_F(NavigationTest, OpeningWithAValueHandsItOverUnlessTheWindowIsOnTop) {
    auto* p = dynamic_cast<Popup*>(manager->Open<Popup, std::string>(std::string("hello"), true));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text, "hello");
    FinishAnimations();
    // The popup is already on top, so this open adds no entry and drops the value; only the open
    // event is raised again.
    IWindowController* second = manager->Open<Popup, std::string>(std::string("again"), true);
    EXPECT_EQ(second, p);
    EXPECT_EQ(p->text, "hello");
    EXPECT_THAT(opened, ElementsAre("P", "P")) << "announced again";
    EXPECT_EQ(manager->Stack()->Count(), 1u);

    try {
        manager->Open<PageB, std::string>(std::string("x"), false);
        FAIL() << "PageB takes no value";
    } catch (const base::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "This window need to inherited from IOpen<T> class for open");
    }
    // The exception comes before anything is pushed, so the popup's single entry is all there is.
    EXPECT_EQ(manager->Stack()->Count(), 1u);
}

TEST_F(NavigationTest, PushOfALowerWindowAddsAnEntryForTheSameController) {
    IWindowController* a = OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    // Entries and controllers are not one to one: the list becomes A, B, A while a single PageA
    // controller serves both of its entries.
    EXPECT_EQ(manager->Open<PageA>(false), a);
    FinishAnimations();
    EXPECT_THAT(StackTypes(), ElementsAre("PageA", "PageB", "PageA"));
    // Pops only the upper entry of A, which leaves B on top and the lower A in the list.
    ASSERT_NE(manager->Back(nullptr), nullptr);
    EXPECT_EQ(TopId(), "B");
}

// A view-controller whose template no registry lists.
class LostWindow : public AbstractWindowViewController {
public:
    std::string ScreenId() const override { return "L"; }
};

TEST_F(NavigationTest, FailuresToMakeAWindowAreLoggedAndPushNothing) {
    EXPECT_EQ(manager->Open<Missing>(false), nullptr);
    EXPECT_EQ(manager->Open<NeedsArgument>(false), nullptr);
    EXPECT_EQ(manager->Open<LostWindow>(true), nullptr);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(errors.size(), 3u);
    // The lookup of a view's template depends on the orientation and names it in the message; the
    // one for a view-controller, in the third message, does not.
    EXPECT_EQ(errors[0], "[ZellUI] No template of type: NumberedView<9> for orientation: Portrait");
    EXPECT_EQ(errors[1], "[ZellUI] IWindowController: NeedsArgument hasn't public parameterless constructor");
    EXPECT_EQ(errors[2], "[ZellUI] No template of type: LostWindow");
    EXPECT_EQ(manager->Stack()->Count(), 0u);

    try {
        // A type that is no window controller throws, whereas the windows above that could not be
        // made were logged and gave null.
        manager->Open(base::TypeKey::Of<FakeLocalization>(), false);
        FAIL();
    } catch (const base::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "[ZellUI] FakeLocalization not implements IWindowController");
    }
    // Opening by key works like opening by template argument. Register returns the key and makes
    // sure the type is in the WindowTypes set.
    ASSERT_NE(manager->Open(WindowTypes::Register<PageB>(), false), nullptr);
    EXPECT_EQ(TopId(), "B");
}

TEST_F(NavigationTest, AWindowThatCannotBeMadeAgainEndsThePopCleanly) {
    OpenSettled<OneOff>(false);
    OpenSettled<PageB>(false);  // the one-off is unloaded now
    // An empty template leaves the one-off's view with nothing to be made from, so the back below
    // reaches an entry it cannot restore.
    ASSERT_TRUE(manager->ReplaceView<ViewOneOff>(WindowTemplate{}, false));
    EXPECT_EQ(manager->Back(nullptr), nullptr);
    // The flag must be cleared on this failure path as well, or every later Back would be refused.
    EXPECT_FALSE(manager->Stack()->IsInTransition());
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_THAT(closed, ElementsAre("B"));
    EXPECT_NE(manager->Open<PageA>(false), nullptr) << "the stack is usable again";
}

TEST_F(NavigationTest, BackToAWindowThatCannotBeMadeAgainEndsCleanly) {
    OpenSettled<OneOff>(false);
    OpenSettled<PageA>(false);  // the one-off is unloaded now
    OpenSettled<PageB>(false);
    ASSERT_TRUE(manager->ReplaceView<ViewOneOff>(WindowTemplate{}, false));
    EXPECT_EQ(manager->BackToSelectWindow<OneOff>(nullptr), nullptr);
    EXPECT_FALSE(manager->Stack()->IsInTransition());
    EXPECT_EQ(manager->GetTop(), nullptr);
    // Both windows above the target are reported even though the target could not be made, the one
    // in between first and the old top last.
    EXPECT_THAT(closed, ElementsAre("A", "B"));
    EXPECT_NE(manager->Open<PageA>(false), nullptr);
}

// Steps under way when their windows go away end without touching them.
TEST_F(NavigationTest, AnimationsThatEndAfterTheirWindowsWereUnloadedReachNothing) {
    OpenSettled<PageA>(false);
    manager->Open<PageB>(false);  // A is hiding, B waits for it
    manager->Unload();
    // Unload reports the closed windows itself, so the lists are emptied after it. Anything found
    // later could come only from callbacks of the animations still under way.
    closed.clear();
    TakeJournal();
    FinishAnimations();
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(TakeJournal().empty()) << "nothing is shown again after the unload";
    EXPECT_EQ(manager->GetTop(), nullptr);
    Step();
}

TEST_F(NavigationTest, AnEntryLeftBelowARemovedRegistrysWindowIsMadeAgainOrEndsCleanly) {
    UiSceneSettings own;
    own.Phone().Windows = {WindowTemplate::Of<ViewA>("ViewA")};
    manager->Initialize(std::vector<UiSceneSettingsBase*>{&own, &settings}, device, localization);
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    manager->CloseTopmost(false);  // B closes, A stays in the list with no top
    FinishAnimations();
    // The manager was given a pointer to the local `own`, so it is taken out before the test's
    // scope ends.
    manager->RemoveSceneSettings(&own);
    // Relies on the fixture listing A's template first.
    settings.Phone().Windows.erase(settings.Phone().Windows.begin());  // no template of A is left
    // Puts B above A's leftover entry. The back then reaches that entry, whose window has no
    // template any more, and must end with no top and no transition.
    OpenSettled<PageB>(false);
    EXPECT_EQ(manager->Back(nullptr), nullptr);
    FinishAnimations();
    EXPECT_EQ(manager->GetTop(), nullptr);
    EXPECT_FALSE(manager->Stack()->IsInTransition());
}

// A transition that ends when the test says so, noting the windows it ran between.
class HeldTransition : public IWindowTransition {
public:
    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override {
        // Writes a missing side as a dash, so an open with no old window would read "->ViewB".
        runs.emplace_back((oldWindow ? oldWindow->name() : "-") + ">" + (newWindow ? newWindow->name() : "-"));
        // Replaces a callback that is still pending, so each run has to be finished before the
        // next one starts.
        pending = std::move(onComplete);
    }
    // Empties `pending` before the call, so a callback that starts another transition can store
    // its own without having it wiped afterwards. Calling this with nothing pending throws
    // std::bad_function_call.
    void Finish() { std::exchange(pending, {})(); }
    std::vector<std::string> runs;
    Action pending;
};

TEST_F(NavigationTest, ATransitionShowsTheNewWindowAtOnceAndFinishesTheStepWhenItEnds) {
    HeldTransition transition;
    IWindowController* a = OpenSettled<PageA>(false);
    IWindowController* b = manager->Open<PageB>(&transition, false);
    // Without a transition B would wait until A had hidden. Here B is shown at once, so both
    // windows are there for the transition to work on, and A hides when it ends.
    EXPECT_THAT(TakeJournal(), ElementsAre("B.init", "A.unsubscribe", "B.shown"));
    EXPECT_THAT(transition.runs, ElementsAre("ViewA>ViewB"));
    EXPECT_EQ(manager->Back(nullptr), nullptr) << "refused while the transition runs";
    transition.Finish();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.hidden", "B.subscribe"));
    EXPECT_THAT(closed, ElementsAre("A"));
    EXPECT_FALSE(Visible(a));

    // Over a popup's transition the page stays visible and is not closed.
    IWindowController* p = manager->Open<Popup>(&transition, true);
    transition.Finish();
    // Read only after Finish, so it holds both halves, in the same order as the run from A to B:
    // the new window is shown first, the old one hides after.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.init", "B.unsubscribe", "P.shown", "B.hidden", "P.subscribe"));
    EXPECT_TRUE(Visible(b));
    EXPECT_THAT(closed, ElementsAre("A"));

    // The windows passed on are the one that goes and the one that comes, so this run is noted as
    // ViewPopup>ViewB.
    EXPECT_EQ(manager->Back(&transition), b);
    EXPECT_THAT(TakeJournal(), ElementsAre("P.unsubscribe", "B.shown"));
    transition.Finish();
    EXPECT_THAT(TakeJournal(), ElementsAre("P.hidden", "B.subscribe"));
    EXPECT_THAT(closed, ElementsAre("A", "P"));
    EXPECT_FALSE(Visible(p));
    EXPECT_THAT(transition.runs, ElementsAre("ViewA>ViewB", "ViewB>ViewPopup", "ViewPopup>ViewB"));
    EXPECT_FALSE(manager->Stack()->IsInTransition());
}

TEST_F(NavigationTest, EveryNavigationOperationGivesTheBackKeyBackToTheDefault) {
    // Close takes the lower page here, so even an operation that leaves the top window alone has
    // to drop the override.
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"Open", [&] { manager->Open<Popup>(true); }},
        {"Back", [&] { manager->Back(nullptr); }},
        {"Back(count)", [&] { manager->Back(1, nullptr); }},
        {"Close", [&] { manager->Close<PageA>(true); }},
        {"CloseTopmost", [&] { manager->CloseTopmost(true); }},
        {"CloseAll", [&] { manager->CloseAll(); }},
        {"BackToSelectWindow", [&] { manager->BackToSelectWindow<PageA>(nullptr); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // The operations leave different stacks behind, so each round starts again from A below B.
        manager->CloseAll();
        OpenSettled<PageA>(false);
        OpenSettled<PageB>(false);
        int overrides = 0;
        manager->SetOnEscape([&] { ++overrides; });
        operation();
        FinishAnimations();
        EXPECT_FALSE(manager->OnEscape());
        // The back handler takes one press per frame, so a new frame makes sure the press below is
        // not ignored for that reason.
        Step();
        back->BackClick()();
        EXPECT_EQ(overrides, 0);
    }
    manager->CloseAll();
    manager->SetOnEscape([] {});
    EXPECT_EQ(manager->Back(nullptr), nullptr) << "nothing on top";
    EXPECT_FALSE(manager->OnEscape()) << "cleared all the same";
}

TEST_F(NavigationTest, UnloadReportsEveryWindowAndEndsATransition) {
    OpenSettled<PageA>(false);
    manager->Open<Popup>(true);
    manager->Unload();
    // The popup is still showing and no FinishAnimations follows, so the reports do not wait for
    // it. They come top first.
    EXPECT_THAT(closed, ElementsAre("P", "A"));
    EXPECT_FALSE(manager->Stack()->IsInTransition());
    EXPECT_EQ(manager->GetTop(), nullptr);
    // The journal is searched rather than compared whole, which leaves the order of the unload
    // steps open.
    const auto journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A.unload"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "P.unload"), journal.end());

    // The manager keeps its settings through an unload, so a window can be opened without another
    // Initialize.
    IWindowController* fresh = manager->Open<PageA>(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.init")) << "made anew";
    EXPECT_NE(fresh, nullptr);
}

TEST_F(NavigationTest, InitializingAgainClosesTheFirstSetOfWindows) {
    OpenSettled<PageA>(false);
    // The earlier windows are closed and reported by this call itself; no Unload is needed before
    // it.
    manager->Initialize(std::vector<UiSceneSettingsBase*>{&settings}, device, localization);
    EXPECT_THAT(closed, ElementsAre("A"));
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(NavigationTest, TheBackKeyStepsBackOrRunsTheOverrideUntilTheNextOperation) {
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    int overrides = 0;
    manager->SetOnEscape([&] { ++overrides; });
    // The override is not used up by a press. Each key press is handled in its own frame, so two
    // rounds run it twice and B stays on top.
    for (int press = 0; press < 2; ++press) {
        engine::InputFeed::KeyDown(engine::Key::Escape);
        Step();
    }
    EXPECT_EQ(overrides, 2);
    EXPECT_EQ(TopId(), "B");

    manager->Open<Popup>(true);
    EXPECT_FALSE(manager->OnEscape()) << "any navigation resets the override";
    FinishAnimations();
    // With the override gone, the same key takes the default path and closes the popup.
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Step();
    FinishAnimations();
    EXPECT_EQ(overrides, 2);
    EXPECT_EQ(TopId(), "B");
    EXPECT_THAT(closed, ElementsAre("P"));
}

TEST_F(NavigationTest, OnePressTakesOneStepEvenWhenTwoListenersPassItOn) {
    OpenSettled<PageA>(false);
    OpenSettled<PageB>(false);
    OpenSettled<Popup>(true);
    // The scene's listener and the shell's resolver both run the same handler on one press.
    back->BackClick()();
    FinishAnimations();
    // The first step's transition has already ended, so the transition check cannot be what
    // refuses this call. Only the limit of one press per frame keeps PageB in the stack.
    back->BackClick()();
    FinishAnimations();
    EXPECT_THAT(StackTypes(), ElementsAre("PageA", "PageB"));
    // Starts a new frame, after which a press counts again.
    Step();
    back->BackClick()();
    FinishAnimations();
    EXPECT_THAT(StackTypes(), ElementsAre("PageA"));
}

TEST_F(NavigationTest, ProcessWideEventsNameTheManager) {
    std::vector<IWindowsManager*> managers;
    auto openedConnection = WindowsManager::OpenWindowStatic.Connect(
        [&](IWindowController*, IWindowsManager* m) { managers.push_back(m); });
    auto closedConnection = WindowsManager::WindowClosedStatic.Connect(
        [&](IWindowController*, IWindowsManager* m) { managers.push_back(m); });
    OpenSettled<PageA>(false);
    manager->CloseAll();
    // One call comes from the open and one from the close, and both carry the fixture's manager.
    EXPECT_THAT(managers, ElementsAre(manager, manager));
}

TEST_F(NavigationTest, PlainControllersWithOneViewTypeShareTheViewObject) {
    IWindowController* a = manager->Open<PageA>(false);
    // PageA2 was never opened: GetController gives its controller without pushing an entry. It
    // receives the view PageA already uses, so a change made to the view through one is seen
    // through the other.
    IWindowController* a2 = manager->GetController<PageA2>();
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a->GetView(), a2->GetView());
}

TEST_F(NavigationTest, AViewControllerIsMadeFromItsOwnTemplate) {
    IWindowController* s = manager->Open<SelfWindow>(false);
    ASSERT_NE(s, nullptr);
    // The controller is a component on its own view object rather than a separate object that
    // points to a view.
    EXPECT_EQ(s->GetView()->GetComponent<SelfWindow>(), s);
    EXPECT_EQ(s->GetView()->parent(), root);
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("S.init", "S.shown", "S.subscribe"));
    manager->Back(nullptr);
    FinishAnimations();
    EXPECT_THAT(TakeJournal(), ElementsAre("S.unsubscribe", "S.hidden"));
    // Checks activeSelf, so the object itself must be switched off and not merely sit under an
    // inactive parent.
    EXPECT_FALSE(s->GetView()->activeSelf());
}

TEST_F(NavigationTest, RightToLeftLanguagesMirrorAShownWindow) {
    auto* a = dynamic_cast<PageA*>(manager->Open<PageA>(false));
    FinishAnimations();
    EXPECT_EQ(a->GetView()->transform()->localScale().x, 1.0f);
    localization->Switch("ar", true);
    // Mirroring is done by turning the horizontal scale of the view negative, and switching to a
    // left-to-right language turns it back.
    EXPECT_EQ(a->GetView()->transform()->localScale().x, -1.0f);
    localization->Switch("en", false);
    EXPECT_EQ(a->GetView()->transform()->localScale().x, 1.0f);
    // The first "en" arrived without any Switch, when the window was shown; the other two come
    // from the calls above.
    EXPECT_THAT(a->languages, ElementsAre("en", "ar", "en"));
    // PageA is not a one-off, so its controller stays loaded and `a` can still be read after the
    // back.
    manager->Back(nullptr);
    FinishAnimations();
    localization->Switch("ar", true);
    EXPECT_EQ(a->languages.size(), 3u) << "a hidden window stops following the language";
}

TEST_F(NavigationTest, AWindowAppliesItsMultiTouchWishOnlyWhileItTakesInput) {
    SetMultiTouchEnabled(true);
    auto* a = manager->GetController<PageA>();
    a->GetView()->GetComponent<ViewA>()->SetMultiTouch(ZellUiMultiTouch::Disabled);
    // Called directly, without opening the window, to test the flag alone. Subscribe saves the
    // current value, here true, and switches it off; Unsubscribe puts the saved value back.
    a->Subscribe();
    EXPECT_FALSE(IsMultiTouchEnabled());
    a->Subscribe();  // a second subscribe must not save the switched-off flag
    a->Unsubscribe();
    EXPECT_TRUE(IsMultiTouchEnabled());

    a->GetView()->GetComponent<ViewA>()->SetMultiTouch(ZellUiMultiTouch::Ignore);
    a->Subscribe();
    // Changed while the window is subscribed: had the window saved true in spite of its Ignore
    // wish, the unsubscribe would bring it back.
    SetMultiTouchEnabled(false);
    a->Unsubscribe();
    EXPECT_FALSE(IsMultiTouchEnabled()) << "an Ignore wish leaves the flag alone";
}

}  // namespace
}  // namespace ui::testing

#include "engine/core/SceneManager.hpp"

namespace ui::testing {
namespace {

// The scene goes away with windows shown, animating and listening to the language.
TEST_F(NavigationTest, WindowsGoAwayWithTheirScene) {
    // Registration lasts beyond one test, so it is skipped when the scene is already known, as
    // when the test is repeated in one process.
    if (!engine::SceneManager::IsRegistered("ui-tests-next")) engine::SceneManager::Register("ui-tests-next", [] {});
    OpenSettled<SelfWindow>(false);
    OpenSettled<PageA>(false);
    manager->Open<Popup>(true);  // still showing
    // Becomes false when the manager is destroyed with its scene, which a raw pointer could not
    // tell.
    engine::Ref<WindowsManager> alive(manager);
    engine::SceneManager::LoadScene("ui-tests-next");
    Step(2);
    EXPECT_FALSE(alive);
    // No expectation follows. The switch would call into destroyed windows if their language
    // subscriptions had outlived them.
    localization->Switch("ar", true);
}

}  // namespace
}  // namespace ui::testing
