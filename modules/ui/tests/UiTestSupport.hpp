/*
 * Supplies the windows, fakes and fixture for tests of the window manager. The test controllers
 * write their hook calls to one shared journal, and HeldAnimation keeps transitions open until
 * told to finish, so a test can check both the order of events and the state in the middle of a
 * transition. WindowsFixture registers the templates, creates a UiRoot with the fake services and
 * keeps pointers to the parts tests use. A typical test opens or closes a window, calls Step or
 * FinishAnimations, then compares the journal, the stack or the recorded errors.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ISafeAreaDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace ui::testing {

// Everything the test windows do, in order.
inline std::vector<std::string>& Journal() {
    // A static local of an inline function is one object for the whole program, so every source
    // file that includes this header writes to the same journal. It also outlives a single test,
    // which is why the fixture empties it.
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }
// Returns the lines and leaves the journal empty, so the next call reports just what happened in
// between.
inline std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

// Show and hide animations that end only when the test says so, to hold a transition open.
class HeldAnimation : public engine::Component, public virtual IShowAnimation, public virtual IHideAnimation {
public:
    // Shows at once and holds back the completion alone: the window is visible while its
    // transition counts as unfinished. showLogic has to be callable; onComplete may be empty.
    void PlayShow(Action showLogic, Action onComplete) override {
        showLogic();
        pending_.push_back(std::move(onComplete));
    }
    // Holds back the hiding as well, so the window stays up until FinishAll, which then hides it
    // first and reports completion second.
    void PlayHide(Action hideLogic, Action onComplete) override {
        pending_.push_back([hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
            hideLogic();
            if (onComplete) onComplete();
        });
    }
    bool Pending() const { return !pending_.empty(); }
    // Ends every animation under way, and those they start in turn.
    void FinishAll() {
        while (!pending_.empty()) {
            // Takes the callback out of the list before calling it, because the call may start
            // another animation here and grow the vector. The oldest goes first, and the loop also
            // ends those added meanwhile.
            auto next = std::move(pending_.front());
            pending_.erase(pending_.begin());
            if (next) next();
        }
    }

private:
    std::vector<Action> pending_;
};

class TestView : public AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
// The number makes each view a type of its own, so that templates and controllers, which are
// matched by view type, stay apart without a class body for each.
template <int N>
class NumberedView : public TestView {};
using ViewA = NumberedView<1>;
using ViewB = NumberedView<2>;
using ViewPopup = NumberedView<3>;
using ViewOneOff = NumberedView<4>;
// Shows the text its window was opened with.
class ViewTurning : public TestView {
public:
    std::string shown;
};

// A plain controller that notes its hooks as "<name>.<hook>".
template <class TView>
class NotingController : public AbstractWindowController<TView> {
public:
    // The screen id equals the journal prefix, so TopId() gives "A" for the window whose lines
    // read "A.shown".
    std::string ScreenId() const override { return Name(); }
    virtual std::string Name() const = 0;
    // Language codes in the order received; they are kept here and not written to the journal.
    std::vector<std::string> languages;

protected:
    void OnInit() override { Note(Name() + ".init"); }
    void OnSubscribe() override { Note(Name() + ".subscribe"); }
    void OnUnsubscribe() override { Note(Name() + ".unsubscribe"); }
    void AfterShow() override { Note(Name() + ".shown"); }
    void AfterHide() override { Note(Name() + ".hidden"); }
    void OnUnload() override { Note(Name() + ".unload"); }
    void OnLanguageChanged(const std::string& code) override { languages.push_back(code); }
    void OnViewChange(TView*, TView*) override { Note(Name() + ".viewChange"); }
};

class PageA : public NotingController<ViewA> {
public:
    std::string Name() const override { return "A"; }
};
class PageB : public NotingController<ViewB> {
public:
    std::string Name() const override { return "B"; }
};
// Shares the view type of PageA.
class PageA2 : public NotingController<ViewA> {
public:
    std::string Name() const override { return "A2"; }
};
class Popup : public NotingController<ViewPopup>, public virtual IOpen<std::string> {
public:
    std::string Name() const override { return "P"; }
    // The value becomes part of the line: opening with "hi" notes "P.open:hi". The text is kept
    // when the popup hides, unlike in Turning.
    void Open(std::string value) override {
        text = value;
        Note("P.open:" + value);
    }
    std::string text;
};
class OneOff : public NotingController<ViewOneOff> {
public:
    std::string Name() const override { return "O"; }
};
// Drops its opening text when it hides, as a popup drops its data, except for a view swap.
class Turning : public NotingController<ViewTurning>, public virtual IOpen<std::string> {
public:
    std::string Name() const override { return "T"; }
    void Open(std::string value) override { text = value; }
    std::string text;

protected:
    void OnShow(bool playAnimation, Action onComplete) override {
        // Copied before the base class shows the view, so the text is in place when the show
        // animation starts.
        View()->shown = text;
        NotingController::OnShow(playAnimation, std::move(onComplete));
    }
    void OnHide(bool playAnimation, Action onComplete) override {
        // Opened with "hi", a view swap hides the old view, keeps "hi", and the new view shows it
        // again. An ordinary hide clears it, so showing the window again without Open gives an
        // empty text.
        if (!IsViewChanging()) text.clear();
        NotingController::OnHide(playAnimation, std::move(onComplete));
    }
};
// No template is registered for its view.
class Missing : public NotingController<NumberedView<9>> {
public:
    std::string Name() const override { return "M"; }
};
// No parameterless constructor.
class NeedsArgument : public NotingController<ViewA> {
public:
    explicit NeedsArgument(int) {}
    std::string Name() const override { return "N"; }
};

// A window that is its own view.
class SelfWindow : public AbstractWindowViewController {
public:
    std::string ScreenId() const override { return "S"; }
    void AfterShow() override { Note("S.shown"); }
    void AfterHide() override { Note("S.hidden"); }

protected:
    void OnInit() override { Note("S.init"); }
    void OnSubscribe() override { Note("S.subscribe"); }
    void OnUnsubscribe() override { Note("S.unsubscribe"); }
    void OnUnload() override { Note("S.unload"); }
};

// The localization stand-in until the real listener exists.
class FakeLocalization : public ILocalizationListener {
public:
    std::string code = "en";
    bool arabic = false;
    std::string GetLanguageCode() override { return code; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return arabic; }
    // Both fields change before the event is raised, so a handler that asks for the language code
    // or IsArabic gets the new values.
    void Switch(std::string next, bool rightToLeft) {
        code = std::move(next);
        arabic = rightToLeft;
        LocalizationChanged.Raise(code);
    }
};

class FixedDevice : public core::IDeviceTypeProvider {
public:
    // A test keeps a pointer to the same object it hands over, so a change here is seen at the
    // next IsTablet call.
    bool tablet = false;
    bool IsTablet() override { return tablet; }
};

class FixedSafeArea : public core::ISafeAreaDetector {
public:
    // Covers the whole 1080 x 1920 screen, so there are no insets until a test sets a smaller
    // area. Both queries return it, with or without a keyboard.
    engine::Rect area{0, 0, 1080, 1920};
    bool PauseSafeAreaUpdate() const override { return false; }
    void SetPauseSafeAreaUpdate(bool) override {}
    engine::Rect SafeArea(bool) override { return area; }
    engine::Rect SafeAreaWithoutKeyboard() override { return area; }
};

// A full-screen element, by default with show and hide animations that the test ends.
inline engine::GameObject* MakeWindowRoot(const std::string& name, bool withAnimation = true) {
    auto* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    if (withAnimation) object->AddComponent<HeldAnimation>();
    return object;
}

template <class TView>
void RegisterViewTemplate(const std::string& name, bool oneOff = false,
                          ZellScreenOrientation orientation = ZellScreenOrientation::Everything) {
    // The builder runs later and perhaps more than once, so it holds copies of the arguments and
    // sets the flags on each view it makes. The root comes with a HeldAnimation.
    engine::Resources::RegisterTemplate(name, [name, oneOff, orientation] {
        auto* root = MakeWindowRoot(name);
        auto* view = root->AddComponent<TView>();
        view->SetIsOneOff(oneOff);
        view->SetOrientation(orientation);
        return root;
    });
}

// A fresh engine, a 1080x1920 screen, a root canvas with a manager and a back listener, and the
// test windows' templates in one registry.
class WindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::android::JavaHosts::Reset();
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        safeArea = std::make_shared<FixedSafeArea>();
        // Installed before the root is created, so that problems during its setup are recorded
        // too. The lambda holds this fixture, so TearDown has to put the previous sink back.
        // Everything above plain log level counts as an error, warnings included.
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view line) {
            if (type != engine::LogType::Log) errors.emplace_back(line);
        });
        TakeJournal();
        RegisterViewTemplate<ViewA>("ViewA");
        RegisterViewTemplate<ViewB>("ViewB");
        RegisterViewTemplate<ViewPopup>("ViewPopup");
        RegisterViewTemplate<ViewOneOff>("ViewOneOff", true);
        engine::Resources::RegisterTemplate("SelfWindow", [] {
            auto* window = MakeWindowRoot("SelfWindow");
            window->AddComponent<SelfWindow>();
            return window;
        });
        // The names here are those the templates were registered under above. Just the phone lists
        // are filled; a test that switches the device to tablet has to fill the others.
        settings.Phone().Windows = {WindowTemplate::Of<ViewA>("ViewA"), WindowTemplate::Of<ViewB>("ViewB"),
                                    WindowTemplate::Of<ViewPopup>("ViewPopup"),
                                    WindowTemplate::Of<ViewOneOff>("ViewOneOff")};
        // SelfWindow is its own controller, so it goes in the list of view controllers and not
        // among the views.
        settings.Phone().ViewControllers = {WindowTemplate::Of<SelfWindow>("SelfWindow")};

        device = std::make_shared<FixedDevice>();
        localization = std::make_shared<FakeLocalization>();
        const UiRoot ui = UiRoot::Create({.name = "Root",
                                          .device = device,
                                          .safeArea = safeArea,
                                          .localization = localization,
                                          .settings = {&settings}});
        // The UiRoot value ends with this function, while the tests go on using these three
        // pointers until TearDown resets the engine.
        root = ui.Object();
        back = ui.BackListener();
        manager = ui.Manager();
    }

    void TearDown() override {
        // The engine is reset while the fixture's sink is still in place, so messages from the
        // teardown go to a live object. The journal is emptied last, because windows may note
        // their unloading during the reset.
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
        engine::android::JavaHosts::Reset();
        engine::Debug::SetSink(std::move(previous_));
        TakeJournal();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }

    // Ends the animations of every window the manager made.
    void FinishAnimations() {
        // FinishAll empties one animation, but its callbacks may start one in a window this round
        // has already passed or has not listed. Each round looks the animations up again, so such
        // chains end in a later round; one longer than four rounds may stay pending.
        for (int round = 0; round < 4; ++round)
            for (auto* animation : root->GetComponentsInChildren<HeldAnimation>(true)) animation->FinishAll();
    }

    template <class T>
    T* Window() {
        // Gives null when the manager's controller is not a T or when there is none.
        return dynamic_cast<T*>(manager->GetController<T>());
    }

    // The screen id of the top window, or "" when there is none.
    std::string TopId() const { return manager->GetTop() ? manager->GetTop()->ScreenId() : std::string(); }

    // The entries' controller types, bottom first.
    std::vector<std::string> StackTypes() const {
        std::vector<std::string> names;
        for (auto type : manager->Stack()->Types()) names.push_back(type.ShortName());
        return names;
    }

    UiSceneSettings settings;
    engine::GameObject* root = nullptr;
    WindowsManager* manager = nullptr;
    DefaultBackButtonListener* back = nullptr;
    std::shared_ptr<FixedDevice> device;
    std::shared_ptr<FakeLocalization> localization;
    std::shared_ptr<FixedSafeArea> safeArea;
    // Lines logged above plain log level since SetUp, so a test can require that there were none
    // or look for one it expects.
    std::vector<std::string> errors;

private:
    engine::Debug::Sink previous_;
};

}  // namespace ui::testing
