/*
 * Checks how the sound manager mutes and plays once it is bound into the project context, together
 * with the profile's switches and the ads silencer. A channel is muted as long as at least one
 * reason is held on it, and the sound channel starts with a NotAvailable reason that most tests
 * lift first. The profile and the ads manager are bound by small contexts of their own, so a test
 * decides when they arrive relative to the sound context. The engine and the project context are
 * global, and the fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Task.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "game/ModulesImplementation/Ads/AdsAudioSilencer.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeAdsProvider.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using game::MuteReasonType;
using game::SoundType;
using soundengine::PlaybackController;

// Binds a started user profile, as the project context does once the app controller is ready.
class ProfileAsset final : public core::AssetContext {
public:
    explicit ProfileAsset(std::shared_ptr<game::UserProfileManager> profile) : profile_(std::move(profile)) {}

protected:
    void InitContainer() override { Bind<game::UserProfileManager>(profile_); }

private:
    std::shared_ptr<game::UserProfileManager> profile_;
};

// Binds the app controller and the game's ads manager, as the project context does.
class AdsAsset final : public core::AssetContext {
public:
    explicit AdsAsset(std::shared_ptr<game::PendraAdsManager> ads) : ads_(std::move(ads)) {}

protected:
    void InitContainer() override {
        // A fresh fake, separate from the app controller that the fixture's profile was built
        // with.
        Bind<wrappers::IZellAppController>(std::make_shared<wrappers::testing::FakeZellAppController>());
        BindWithImplementation<wrappers::IAdsManager>(ads_);
    }

private:
    std::shared_ptr<game::PendraAdsManager> ads_;
};

// The app's project context with nothing of its own, so the static look-ups have one.
class EmptyProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

// Prepares a profile that is started but not yet bound, and no sound context. A test adds these
// with StartSound and BindProfile, in the order it wants to try.
class Sound : public ::testing::Test {
protected:
    Sound() {
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<EmptyProjectContext>();
            return object;
        });
        // A fixed seed makes whatever draws from the engine's random numbers repeat in every run.
        engine::Random::InitState(7);
        // Process id and test name in the folder name keep parallel runs apart. The folder is
        // still cleared first, in case an earlier run with the same name left files behind.
        root =
            std::filesystem::temp_directory_path() / ("game-sound-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        localdatastorage::LocalStorageEnvironment environment;
        // Work for the main thread waits in this queue until someone runs it, which in this
        // fixture is the destructor.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        profile = std::make_shared<game::UserProfileManager>(
            storage, std::make_shared<wrappers::testing::FakeZellAppController>(), root / "save");
        profile->Initialize();
    }
    // Takes things down against the order of set-up: the contexts that use the profile, the
    // profile, then the storage beneath it. The wait in the middle lets queued writes of the save
    // file finish before the storage goes and the folder is deleted.
    ~Sound() override {
        context.reset();
        profileAsset.reset();
        profile.reset();
        // The path has to match the "save" folder given to the profile in the constructor; change
        // the two together.
        storage->GetIO()->Queue().WaitQueueSync((root / "save" / "UserProfileSaveData").string());
        storage.reset();
        // Repeated until nothing is left, since a task that runs may post another.
        while (mainQueue->RunPending() > 0) {}
        core::ProjectContext::ResetForTests();
        engine::Engine::Reset();
        std::filesystem::remove_all(root);
    }

    // The game's context over a set that knows only the "Win" sound.
    void StartSound() {
        soundengine::SoundModel win;
        win.Id = "Win";
        win.MaxCountSameTime = 1;
        soundengine::AudioClipModel clip;
        // One second of silence needs no audio file and is long enough to still be playing when a
        // test asks right after the start.
        clip.AudioClip = engine::AudioClip::CreateSilent("win", 1.0f);
        win.AudioClipModels.push_back(clip);
        auto settings = std::make_shared<soundengine::SoundEngineSettingsDynamic>(
            std::vector<soundengine::SoundModel>{win}, std::vector<soundengine::MusicPlaylist>{}, 127);
        // Settings passed in here stand in for the shipped ones, which the last test gets by
        // leaving the argument out.
        context = core::AssetContext::Create<game::SoundEngineContext>(settings);
        context->Initialize();
    }
    void BindProfile() {
        profileAsset = core::AssetContext::Create<ProfileAsset>(profile);
        profileAsset->Initialize();
    }
    // Follows the look-up without a check, so StartSound has to run first.
    game::SoundManager& Manager() { return *core::ProjectContext::GetInstance<game::SoundManager>(); }

    std::filesystem::path root;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::UserProfileManager> profile;
    std::shared_ptr<ProfileAsset> profileAsset;
    std::shared_ptr<game::SoundEngineContext> context;
};

// NotAvailable is held from the start and no switch owns it, so switching sound on can never open
// the channel.
TEST_F(Sound, TheSoundChannelStaysMutedWhateverTheSwitchesSay) {
    StartSound();
    BindProfile();
    ASSERT_TRUE(core::ProjectContext::GetInstance<game::SoundManager>());
    EXPECT_TRUE(Manager().SoundMute());
    for (bool enabled : {false, true, false, true}) {
        profile->SetIsSound(enabled);
        EXPECT_TRUE(Manager().SoundMute()) << "sound switched " << enabled;
    }
    // With a single mute flag in place of separate reasons, the removal would open the channel
    // here.
    Manager().AddSoundMuteReason(MuteReasonType::ShowingAds);
    Manager().RemoveSoundMuteReason(MuteReasonType::ShowingAds);
    EXPECT_TRUE(Manager().SoundMute());
}

// With the permanent reason lifted, the channels show which reasons the switches hold.
TEST_F(Sound, TheSwitchesAddAndRemoveOnlyTheirOwnReasonOnTheirOwnChannel) {
    StartSound();
    BindProfile();
    Manager().RemoveSoundMuteReason(MuteReasonType::NotAvailable);
    ASSERT_FALSE(PlaybackController::SoundMute());

    profile->SetIsSound(false);
    EXPECT_TRUE(PlaybackController::SoundMute());
    // Nothing was lifted on the music channel, so finding it open shows that the permanent reason
    // sits on sound alone.
    EXPECT_FALSE(PlaybackController::MusicMute());
    // Two reasons now hold the sound channel, the switch and the ad. Each removal takes away one,
    // and the channel opens only after the second.
    Manager().AddSoundMuteReason(MuteReasonType::ShowingAds);
    profile->SetIsSound(true);
    EXPECT_TRUE(PlaybackController::SoundMute()) << "the ad's reason went with the switch";
    Manager().RemoveSoundMuteReason(MuteReasonType::ShowingAds);
    EXPECT_FALSE(PlaybackController::SoundMute());

    profile->SetIsMusic(false);
    EXPECT_TRUE(PlaybackController::MusicMute());
    EXPECT_FALSE(PlaybackController::SoundMute());
    profile->SetIsMusic(true);
    EXPECT_FALSE(PlaybackController::MusicMute());
}

TEST_F(Sound, SwitchesAlreadyOffWhenTheProfileArrivesMuteTheirChannels) {
    // Both switches change before anything listens, and no change event follows the binding. The
    // sound side therefore has to read the current values when the profile arrives.
    profile->SetIsSound(false);
    profile->SetIsMusic(false);
    StartSound();
    // Without this the sound channel would be muted in any case, and the next check could not tell
    // whether the profile had been read.
    Manager().RemoveSoundMuteReason(MuteReasonType::NotAvailable);
    EXPECT_FALSE(PlaybackController::SoundMute()) << "muted before the profile was there";
    BindProfile();
    EXPECT_TRUE(PlaybackController::SoundMute());
    EXPECT_TRUE(PlaybackController::MusicMute());
    profile->SetIsSound(true);
    profile->SetIsMusic(true);
    EXPECT_FALSE(PlaybackController::SoundMute());
    EXPECT_FALSE(PlaybackController::MusicMute());
}

TEST_F(Sound, TheAdsSilencerStartsWhenTheAdsAreReadyAndMutesBothChannelsWhileOneShows) {
    // The wrapper context is static and the fixture does not reset it, so this test does so at
    // both ends.
    wrappers::WrapperContext::Reset();
    auto provider = std::make_shared<wrappers::testing::FakeAdsProvider>();
    auto ads = game::PendraAdsManager::Create(provider);
    StartSound();
    // The silencer exists as soon as the sound context has started, but it takes three more steps
    // to initialise: binding the ads, binding the profile and the provider's ready signal. The
    // checks in between show that the earlier steps are not enough.
    ASSERT_TRUE(context->Silencer());
    EXPECT_FALSE(context->Silencer()->IsInitialized());
    Manager().RemoveSoundMuteReason(MuteReasonType::NotAvailable);

    auto adsAsset = core::AssetContext::Create<AdsAsset>(ads);
    adsAsset->Initialize();
    EXPECT_FALSE(ads->IsInitialized()) << "the ads manager waits for the user profile too";
    BindProfile();
    EXPECT_FALSE(context->Silencer()->IsInitialized()) << "started, but the native module is not ready";
    provider->Ready();
    ASSERT_TRUE(context->Silencer()->IsInitialized());

    // Both channels are open at this point, so the mute can only come from the ad.
    provider->SendRewarded(wrappers::AdState::showing);
    EXPECT_TRUE(PlaybackController::SoundMute());
    EXPECT_TRUE(PlaybackController::MusicMute());
    provider->SendRewarded(wrappers::AdState::closed);
    EXPECT_FALSE(PlaybackController::SoundMute());
    EXPECT_FALSE(PlaybackController::MusicMute());
    adsAsset.reset();
    ads.reset();
    wrappers::WrapperContext::Reset();
}

TEST_F(Sound, OnlyASoundWithAModelPlays) {
    StartSound();
    Manager().RemoveSoundMuteReason(MuteReasonType::NotAvailable);
    Manager().PlayWin();
    EXPECT_EQ(PlaybackController::GetPlayingSounds("Win"), 1);
    // Neither has a model in the test's settings: Lose is a named sound, 99 a bare number cast to
    // the type. Both calls have to return quietly with nothing playing.
    Manager().PlayLose();
    Manager().PlaySound(static_cast<SoundType>(99));
    EXPECT_EQ(PlaybackController::GetPlayingSounds("Lose"), 0);
    EXPECT_EQ(PlaybackController::GetPlayingSounds("99"), 0);
    Manager().StopAllSounds();
    EXPECT_EQ(PlaybackController::GetPlayingSounds("Win"), 0);
}

TEST_F(Sound, TheShippedSettingsNameAModelForEverySound) {
    // Reads the shipped asset itself, unlike the tests that go through StartSound, so it needs
    // that file to be reachable where the tests run.
    auto asset = soundengine::SoundEngineSettingsAsset::Load(game::SoundEngineContext::SettingsAssetPath);
    ASSERT_TRUE(asset) << asset.error().message;
    // Walks the enum by number, which relies on values without gaps and on DeckBonus being the
    // last. A sound added after it is not covered until this bound moves.
    for (int id = 0; id <= static_cast<int>(SoundType::DeckBonus); ++id) {
        const std::string name(game::ToString(static_cast<SoundType>(id)));
        SCOPED_TRACE(name);
        bool found = false;
        // Names are matched exactly, so renaming a sound in the enum or in the asset alone fails
        // here.
        for (const auto& model : (*asset)->SoundsModels()) found = found || model.Id == name;
        EXPECT_TRUE(found);
    }
    // Created but not initialised: a load error is already available after Create.
    auto shipped = core::AssetContext::Create<game::SoundEngineContext>();
    EXPECT_FALSE(shipped->SettingsError());
}

}  // namespace
