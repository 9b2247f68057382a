/*
 * Checks how themed UI elements take colours, sprites and active states from an event's own theme,
 * and how event sound sets are registered under marked ids. The theme tests register one fake
 * provider for a type and event pair, then initialize components with the same pair so that their
 * keys resolve through it. Switching the theme on the manager afterwards must repaint components
 * that are already initialized. The button tests build on the same fixture and drive state changes
 * and frames by hand to watch fades. The sound tests stand apart: they reset the engine around
 * each test, build silent sets and compare the ids that come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Sounds/CommonEventSoundsController.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedStatesButton.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/themes/tests/ThemeTestSupport.hpp"

namespace events_core {
namespace {

using themes::Color;
using State = engine::Selectable::SelectionState;

// Alpha is 1 in these colours, so an alpha other than 1 in a result must come from the image or
// from the state data.
constexpr Color kEventLight{0.9f, 0.8f, 0.6f, 1};
constexpr Color kEventDark{0.2f, 0.1f, 0.3f, 1};
constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1};

// The event's theme: one colour per global theme, a pressed colour, a sprite with ppu 0 and a
// state that only the dark theme turns on.
class EventThemeFixture final : public IEventThemesProvider {
public:
    explicit EventThemeFixture(std::shared_ptr<engine::Sprite> sprite) : sprite_(std::move(sprite)) {}
    // Any name other than "Dark" selects the light values, and those also apply before the first
    // call because dark_ starts as false.
    void SetTheme(const std::string& themeName) override { dark_ = themeName == "Dark"; }
    bool GetColor(const std::string& key, Color& color) override {
        // Only the two event keys are answered. For another key, such as "MainColor", the result
        // is false and color stays untouched, which leaves room for the global theme to supply it.
        if (key == "ev_bg") color = dark_ ? kEventDark : kEventLight;
        else if (key == "ev_pressed") color = kPressed;
        else return false;
        return true;
    }
    bool GetSprite(const std::string& key, themes::SpritePtr& sprite) override {
        float ppu = 1;
        // The key check lives in the extended version alone; the ppu it reports is dropped here.
        return GetSpriteExtended(key, sprite, ppu);
    }
    bool GetSpriteExtended(const std::string& key, themes::SpritePtr& sprite, float& ppu) override {
        if (key != "ev_icon") return false;
        sprite = sprite_;
        // Zero is reported on purpose: the sprite test expects it to end up as a multiplier of 1
        // and not as 0.
        ppu = 0;
        return true;
    }
    bool GetState(const std::string& key, bool& state) override {
        if (key != "ev_snow") return false;
        // False in the light theme and true in the dark one, so a theme switch has a visible
        // effect on the object bound to this key.
        state = dark_;
        return true;
    }

private:
    std::shared_ptr<engine::Sprite> sprite_;
    bool dark_ = false;
};

// Fixture with a running theme manager and one event provider, registered under type 108 and event
// 5. Components must be initialized with that same pair to reach the event's keys.
class ThemedEventComponents : public themes::testing::ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        manager = Start();
        eventThemes->Initialize();
        // The width of 20 is the number the native size check divides later.
        sprite = engine::Sprite::Create(engine::Texture::Create(20, 10));
        eventThemes->AddThemesProvider(108, 5, std::make_shared<EventThemeFixture>(sprite));
    }
    std::shared_ptr<themes::ThemeManager> manager;
    std::shared_ptr<SubControllerThemes> eventThemes = std::make_shared<SubControllerThemes>();
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(ThemedEventComponents, ListsWaitForTheirEventThenFollowTheTheme) {
    engine::GameObject* object = engine::GameObject::Create("Banner");
    auto* background = engine::GameObject::Create("Bg", object)->AddComponent<engine::Image>();
    auto* global = engine::GameObject::Create("Global", object)->AddComponent<engine::Image>();
    // Half alpha differs from the theme's 1, so the test can tell a kept alpha from an overwritten
    // one.
    background->SetColor({1, 1, 1, 0.5f});
    auto* colours = object->AddComponent<CommonEventsThemedColorList>();
    // The flag is false here, and the image keeps its own alpha of 0.5 while red, green and blue
    // come from the theme.
    colours->Add({background, false, "ev_bg"});
    // The event provider does not know this key, so the colour has to come from the global theme.
    colours->Add({global, true, "MainColor"});
    EXPECT_EQ(background->color(), (Color{1, 1, 1, 0.5f})) << "enabled before Initialize: unchanged";
    colours->Initialize(108, 5);
    EXPECT_EQ(background->color(), (Color{kEventLight.r, kEventLight.g, kEventLight.b, 0.5f}))
        << "the event's colour, keeping the alpha";
    EXPECT_EQ(global->color(), themes::testing::kRed) << "the global fallback";
    // No provider was added for event 6. Taking the new pair would cut the list off from its
    // colours, so the first pair has to stay.
    colours->Initialize(108, 6);
    EXPECT_EQ(colours->EventId(), 5u) << "a second Initialize is ignored";

    engine::GameObject* snow = engine::GameObject::Create("Snow", object);
    auto* states = object->AddComponent<CommonEventsThemedStateList>();
    states->Add({snow, "ev_snow"});
    states->Initialize(108, 5);
    // The light theme reports false for "ev_snow", and Initialize applies that to the object at
    // once.
    EXPECT_FALSE(snow->activeSelf());

    // The provider turns dark only when it is handed the name "Dark", so the dark colours below
    // show that the switch reached it. Neither list is initialized again: both must follow by
    // themselves, and the background still keeps its alpha of 0.5.
    manager->SetTheme(1);
    EXPECT_EQ(background->color(), (Color{kEventDark.r, kEventDark.g, kEventDark.b, 0.5f}));
    EXPECT_EQ(global->color(), themes::testing::kBlue);
    EXPECT_TRUE(snow->activeSelf());
}

TEST_F(ThemedEventComponents, AThemedSpriteWithPpuZeroGetsMultiplierOne) {
    engine::GameObject* object = engine::GameObject::Create("Icon");
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    // Starts at 4 so that the later value of 1 can only come from applying the theme.
    image->SetPixelsPerUnitMultiplier(4);
    auto* sprites = object->AddComponent<CommonEventsThemedSpriteList>();
    sprites->Add({image, true, true, "ev_icon"});
    // An entry without an image must be passed over without disturbing the valid entry before it.
    sprites->Add({nullptr, false, false, "ev_icon"});
    sprites->Initialize(108, 5, eventThemes);
    EXPECT_EQ(image->sprite(), sprite);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 1);
    // The sprite is 20 wide, so the native width is 20 divided by the image's pixels per unit.
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 20.0f / image->pixelsPerUnit()) << "native size";
}

// The button as a template makes it, with its state hook reachable by the test.
class ProbeButton final : public CommonEventsThemedStatesButton {
public:
    using CommonEventsThemedStatesButton::DoStateTransition;
};

class ThemedStatesButton : public ThemedEventComponents {
protected:
    // Returns the button before Initialize, so a test can check that stage too. The interactable
    // flag is set here because it decides the first state: false leads to Disabled.
    ProbeButton* MakeButton(bool interactable, bool animated) {
        engine::GameObject* object = engine::GameObject::Create("Button");
        object->AddComponent<engine::RectTransform>();
        graphic = engine::GameObject::Create("Face", object)->AddComponent<engine::Image>();
        auto* button = object->AddComponent<ProbeButton>();
        button->SetInteractable(interactable);
        button->ChangeStateWithAnimation = animated;
        // Normal data doubles as the fallback for a state without an entry. Only Disabled and
        // Highlighted get one below, so Pressed ends up with "ev_bg".
        button->NormalStateData() = {1, {{graphic, true, "ev_bg"}}};
        // With the element's flag false, the state's 0.4 becomes the alpha; with true, as in the
        // other entries, the theme colour's own alpha is used.
        button->StatesData().push_back({State::Disabled, 0.4f, {{graphic, false, "ev_bg"}}});
        button->StatesData().push_back({State::Highlighted, 1, {{graphic, true, "ev_pressed"}}});
        return button;
    }
    static void Transition(ProbeButton* button, State state, bool instant) {
        button->DoStateTransition(state, instant);
    }
    // Set by MakeButton to the face of the latest button; the tests read the visible colour from
    // it.
    engine::Image* graphic = nullptr;
};

TEST_F(ThemedStatesButton, StatesPickTheirDataOrTheNormalOnesAndJumpRunningFades) {
    auto* button = MakeButton(true, true);
    Transition(button, State::Pressed, false);
    EXPECT_EQ(button->State(), -1) << "nothing before Initialize";
    button->Initialize(108, 5);
    EXPECT_EQ(button->State(), static_cast<int>(State::Normal));
    EXPECT_EQ(graphic->color(), kEventLight) << "the first look is set at once";
    // No target graphic and no built-in transition: the engine's own tinting stays out of the way
    // of the themed colours.
    EXPECT_EQ(button->targetGraphic(), nullptr);
    EXPECT_EQ(button->transition(), engine::Selectable::Transition::None);

    Transition(button, State::Highlighted, false);
    EXPECT_TRUE(button->IsAnimating());
    // A single frame of 0.1 s is shorter than the fade, so the colour cannot have arrived at
    // kPressed yet.
    engine::Engine::Frame(0.1f);
    EXPECT_NE(graphic->color(), kPressed) << "fading";
    // Pressed has no data of its own: the normal data, after the running fade jumps to its end.
    Transition(button, State::Pressed, false);
    EXPECT_EQ(button->State(), static_cast<int>(State::Pressed));
    // Thirty frames of 0.02 s make 0.6 s, enough for the new fade to finish.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(0.02f);
    EXPECT_EQ(graphic->color(), kEventLight);
    EXPECT_FALSE(button->IsAnimating());

    Transition(button, State::Pressed, false);
    EXPECT_FALSE(button->IsAnimating()) << "the same state does nothing";
}

TEST_F(ThemedStatesButton, ANotInteractableButtonStartsDisabledWithoutAnimation) {
    auto* button = MakeButton(false, true);
    button->Initialize(108, 5);
    EXPECT_EQ(button->State(), static_cast<int>(State::Disabled));
    // Animation is switched on for this button, yet the first state is applied directly, so there
    // is no fade to wait for.
    EXPECT_FALSE(button->IsAnimating());
    EXPECT_EQ(graphic->color(), (Color{kEventLight.r, kEventLight.g, kEventLight.b, 0.4f}))
        << "the state's alpha where the element does not use the theme's";
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->IsAnimating());
}

// Registered sets are the engine's; every test leaves none behind.
class EventSounds : public ::testing::Test {
protected:
    // Resetting before the test as well keeps sets registered by earlier tests out of the id and
    // playback checks.
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    // Builds a settings object with one silent half-second clip per id. An empty list gives a set
    // without sounds, which the registration test needs.
    static std::shared_ptr<const soundengine::ISoundEngineSettings> Set(std::vector<std::string> ids) {
        std::vector<soundengine::SoundModel> models;
        for (auto& id : ids) {
            soundengine::SoundModel model;
            model.Id = std::move(id);
            soundengine::AudioClipModel clip;
            // Reads model.Id because id was moved from two lines up and no longer holds a
            // dependable value.
            clip.AudioClip = engine::AudioClip::CreateSilent(model.Id, 0.5f);
            model.AudioClipModels.push_back(clip);
            models.push_back(std::move(model));
        }
        return std::make_shared<soundengine::SoundEngineSettingsDynamic>(
            std::move(models), std::vector<soundengine::MusicPlaylist>{}, 127);
    }
    static std::vector<std::string> Ids(const std::shared_ptr<const soundengine::ISoundEngineSettings>& set) {
        std::vector<std::string> ids;
        // A missing set reads as an empty list, so a comparison fails with a message where a null
        // access would crash.
        if (set)
            for (const auto& model : set->SoundsModels()) ids.push_back(model.Id);
        return ids;
    }
};

TEST_F(EventSounds, IdsCarryTheEventMarkerOnce) {
    const auto settings = Set({"win", "tap"});
    CommonEventSoundsControllerSimple simple;
    simple.Initialize("click");
    simple.AddSettings(7, settings);
    EXPECT_EQ(Ids(simple.GetRegistered(7)), (std::vector<std::string>{"win_7", "tap_7"}));
    // The marker goes onto a copy. Renaming in place would change the ids for other users of the
    // same set.
    EXPECT_EQ(Ids(settings), (std::vector<std::string>{"win", "tap"})) << "the shared set is left as it is";
    const auto first = simple.GetRegistered(7);
    simple.AddSettings(7, settings);
    // Pointers are compared here, so rebuilding an equal set would also fail.
    EXPECT_EQ(simple.GetRegistered(7), first) << "a second registration changes nothing";

    CommonEventSoundsControllerParted parted;
    parted.AddSettings(7, 2, settings);
    // The parted controller keys a set by two numbers and both enter the marker: "win" under 7 and
    // 2 becomes "win_7_2".
    EXPECT_EQ(Ids(parted.GetRegistered(7, 2)), (std::vector<std::string>{"win_7_2", "tap_7_2"}));

    // Ids that already carry the marker (a set registered twice elsewhere) keep it once.
    CommonEventSoundsControllerSimple other;
    other.AddSettings(7, Set({"win_7"}));
    EXPECT_EQ(Ids(other.GetRegistered(7)), std::vector<std::string>{"win_7"});

    other.AddSettings(8, Set({}));
    EXPECT_EQ(other.GetRegistered(8), nullptr) << "a set without sounds is not registered";
    simple.RemoveSettings(7);
    // Removing a set that is already gone must do no harm; the same holds for 8 below, which never
    // got registered.
    simple.RemoveSettings(7);
    EXPECT_EQ(simple.GetRegistered(7), nullptr);
    parted.RemoveSettings(7, 2);
    other.RemoveSettings(7);
    other.RemoveSettings(8);
    EXPECT_EQ(CommonEventSoundsControllerSimple::GetMarker(7), "_7");
    EXPECT_EQ(CommonEventSoundsControllerParted::GetMarker(7, 2), "_7_2");
}

TEST_F(EventSounds, TheClickPlaysThePlainId) {
    CommonEventSoundsControllerSimple simple;
    simple.Initialize("click");
    const auto clicks = Set({"click"});
    soundengine::PlaybackController::AddSettings(clicks);
    // Now "click" and "click_7" are both registered, so the counts below tell which of the two the
    // click really plays.
    simple.AddSettings(7, Set({"click"}));
    const int before = soundengine::PlaybackController::GetPlayingSounds("click");
    simple.SoundClick();
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("click"), before + 1);
    EXPECT_EQ(soundengine::PlaybackController::GetPlayingSounds("click_7"), 0);
    // Playback ends before the sets that supplied the clips are removed.
    soundengine::PlaybackController::StopAllSounds();
    simple.RemoveSettings(7);
    soundengine::PlaybackController::RemoveSettings(clicks);
}

}  // namespace
}  // namespace events_core
