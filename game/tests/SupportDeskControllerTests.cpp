/*
 * Tests the controller that links the support desk, the player's profile, the language and the
 * app's events. The real desk runs over a native side that records every payload and lets a test
 * answer the unread count. Each test has its own folder on disk, so the profile is really saved
 * and read back. Saving and main thread work finish when Settle is called, so a test settles
 * before it relies on stored data. StartController is a separate step, which lets a test prepare
 * the desk before the controller exists.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "game/ModulesImplementation/SupportDesk/ProjectZendeskController.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"

namespace {

using wrappers::ZellZendesk;

// The desk's native side: keeps every payload and lets the test answer the unread count.
class RecordingDeskNative final : public wrappers::IZellZendeskImplementation {
public:
    struct Call {
        std::string method;
        // Empty for a count request, which carries no payload.
        std::optional<std::string> json;
    };
    // Keeps the count callback for Answer; the second callback is not used.
    void Initialize(wrappers::UnreadMessagesDelegate onCount, std::function<void()>) override {
        onCount_ = std::move(onCount);
    }
    void ShowUserTickets(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"ShowUserTickets", json});
    }
    void ShowHelpCenter(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"ShowHelpCenter", json});
    }
    // Recorded as "CheckTickets", not under the name of the function, and the tests look for that
    // text.
    void RequestUnreadMessagesCount() override { calls.push_back({"CheckTickets", std::nullopt}); }
    void StartNewRequest(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"StartNewRequest", json});
    }
    void SendTicketWithoutUI(const std::optional<std::string>& json, std::int32_t, const std::string&) override {
        calls.push_back({"SendTicketWithoutUI", json});
    }
    // Plays the native reply. The desk must have been initialized first, since that is when the
    // callback is stored.
    void Answer(std::int32_t count) const { onCount_(count); }
    // The field of the last payload sent by `method`.
    std::string FieldOf(const std::string& method, const std::string& field) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method && it->json) return nlohmann::json::parse(*it->json).value(field, "<absent>");
        return "<not sent>";
    }

    std::vector<Call> calls;

private:
    wrappers::UnreadMessagesDelegate onCount_;
};

// The language the player chose; the test changes it as the settings window would.
class FixedLocalization final : public localization::ILocalizationController {
public:
    // The new value is stored before the event is raised, so a listener that calls GetActual gets
    // the new language. No value means that no language is chosen.
    void Change(std::optional<std::string> language) {
        actual_ = std::move(language);
        OnLanguageChange.Raise();
    }
    std::optional<std::string> GetActual() const override { return actual_; }

    const std::shared_ptr<localization::ILocalizationFileProvider>& Provider() const override { return provider_; }
    localization::CultureNumberFormatter* NumberFormatter() const override { return nullptr; }
    void Initialize() override {}
    // Returns the key itself, so no language files are needed.
    std::string GetValueByKey(const std::string& key) const override { return key; }
    std::vector<std::string> GetLanguagesList() const override { return {}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    std::optional<std::string> GetDefault() const override { return "en"; }
    bool IsExist(const std::string&) const override { return true; }
    bool IsArabic() const override { return false; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    void SetLanguage(const std::string& languageCode) override { Change(languageCode); }

private:
    std::optional<std::string> actual_ = std::string("en");
    std::shared_ptr<localization::ILocalizationFileProvider> provider_;
};

// A profile folder and storage of its own, the real desk over a recording native side, and the
// controller made as the project context makes it.
class SupportDeskController : public ::testing::Test {
protected:
    // The folder name holds the process id and the test name, so tests running at the same time do
    // not share files, and leftovers under that name are deleted. The app controller is bound in
    // the wrapper context before the profile and the desk are made.
    SupportDeskController() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            std::filesystem::temp_directory_path() / ("game-desk-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        // Application-wide state, so the old value is kept and put back by the destructor.
        savedProfile_ = engine::Application::ProfileDirectory();
        engine::Application::SetProfileDirectory(root);
        wrappers::WrapperContext::Reset();
        wrappers::WrapperContext::Bind<wrappers::IZellAppController>(app);
        NewProfile();
        native = std::make_shared<RecordingDeskNative>();
        desk = ZellZendesk::Create(native);
        desk->Initialize();
    }
    // The controller goes first because it was given the desk, the profile and the app. Settle
    // needs the storage, so it runs after the profile manager is released and before the storage
    // is. The folder is deleted last, when pending saves are done.
    ~SupportDeskController() override {
        controller.reset();
        desk.reset();
        user.reset();
        Settle();
        storage.reset();
        wrappers::WrapperContext::Reset();
        engine::Application::SetProfileDirectory(savedProfile_);
        std::filesystem::remove_all(root);
    }

    // Acts as a restart of the game: storage and profile manager are new, but the folder is the
    // same, so what was saved earlier is loaded again.
    void NewProfile() {
        user.reset();
        localdatastorage::LocalStorageEnvironment environment;
        // Work for the main thread waits in this queue until Settle runs it, which keeps the order
        // of events in the test's hands.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        user = std::make_shared<game::UserProfileManager>(storage, app, root / "save");
        user->Initialize();
    }
    void StartController() {
        controller = std::make_shared<game::ProjectZendeskController>(desk, user, localization, app);
        controller->Initialize();
    }
    // Waits first for file work queued under the save file's path, which must match the folder
    // given in NewProfile, and then runs the main queue. The loop goes on until a round runs
    // nothing, because a task may queue another one.
    void Settle() {
        if (storage)
            storage->GetIO()->Queue().WaitQueueSync((root / "save" / game::UserProfileManager::FileName).string());
        while (mainQueue->RunPending() > 0) {}
    }

    std::filesystem::path root;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::UserProfileManager> user;
    std::shared_ptr<FixedLocalization> localization = std::make_shared<FixedLocalization>();
    std::shared_ptr<RecordingDeskNative> native;
    std::shared_ptr<ZellZendesk> desk;
    std::shared_ptr<game::ProjectZendeskController> controller;

private:
    std::filesystem::path savedProfile_;
};

TEST_F(SupportDeskController, StartingAsksForTheCountAndALanguageChangeIsInTheNextPayload) {
    StartController();
    EXPECT_TRUE(controller->IsInitialized());
    ASSERT_FALSE(native->calls.empty());
    EXPECT_EQ(native->calls.back().method, "CheckTickets");

    desk->SendTicketWithoutUI(0, "first");
    EXPECT_EQ(native->FieldOf("SendTicketWithoutUI", ZellZendesk::GameplayLanguage()), "en");
    localization->Change("de");
    // A different method is used from the one before, so the field read is that of this new
    // request and not of the earlier ticket.
    desk->StartNewRequest(0);
    EXPECT_EQ(native->FieldOf("StartNewRequest", ZellZendesk::GameplayLanguage()), "de");
    localization->Change(std::nullopt);
    desk->SendTicketWithoutUI(0, "second");
    // With no language chosen the field is sent blank; had it been left out, FieldOf would return
    // "<absent>".
    EXPECT_EQ(native->FieldOf("SendTicketWithoutUI", ZellZendesk::GameplayLanguage()), "");
}

TEST_F(SupportDeskController, OnlyACountAboveZeroMarksTheProfileAndNothingButADeletionClearsIt) {
    StartController();
    struct Step {
        std::int32_t count;
        bool marked;
    };
    // Zero and negative counts leave a clean profile unmarked. The first count above zero, 1, sets
    // the mark, and the later zeros show that reading all messages does not take it back.
    const Step steps[] = {{0, false}, {-1, false}, {1, true}, {0, true}, {4, true}, {0, true}};
    for (const Step& step : steps) {
        controller->OnMessageCountUpdated(step.count);
        EXPECT_EQ(user->HasAnyZendeskTickets(), step.marked) << "after " << step.count;
    }
    // The mark is kept across a restart.
    Settle();
    // Settle has written the mark to disk, and the old controller is released before the profile
    // is replaced. The native side never answered a count in this test, so the mark found after
    // the restart can come only from the saved file.
    controller.reset();
    NewProfile();
    StartController();
    EXPECT_TRUE(user->HasAnyZendeskTickets());

    int finished = 0;
    // Stands for the app asking to delete the player's data. The completion must be called exactly
    // once, even though the deletion may need the queues to run.
    app->RemoveUserData.Raise(wrappers::RemoveUserDataCompletion([&finished] { ++finished; }));
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(user->HasAnyZendeskTickets());
}

TEST_F(SupportDeskController, CountsFromTheDeskReachTheProfileIncludingTheOneKnownAtStart) {
    // The count arrives before there is a controller to hear it, so the controller has to ask the
    // desk for it when it starts.
    desk->RequestUnreadMessagesCount();
    native->Answer(2);
    ASSERT_EQ(desk->MessagesCount(), 2);
    StartController();
    EXPECT_TRUE(user->HasAnyZendeskTickets()) << "the count the desk already had";

    NewProfile();
    controller.reset();
    StartController();
    // The desk still holds the count of 2, which marks the new profile at the start as well.
    // Clearing after StartController removes that mark, so the one checked at the end must come
    // from the answer of 3.
    user->ClearAllUserData([] {});
    Settle();
    ASSERT_FALSE(user->HasAnyZendeskTickets());
    desk->ShowHelpCenter(0);  // lifts the desk's block on polling
    native->Answer(3);
    EXPECT_TRUE(user->HasAnyZendeskTickets()) << "an answer raised through the desk's event";
}

TEST_F(SupportDeskController, AContactSupportRequestOpensTheHelpCentreWithTheLatestUserId) {
    StartController();
    // The id is set after the controller has started, and changed once more below, so an id
    // remembered from the start would fail both checks.
    app->SetQuid("quid-2");
    app->ContactSupport.Raise();
    EXPECT_EQ(native->calls.back().method, "ShowHelpCenter");
    EXPECT_EQ(native->FieldOf("ShowHelpCenter", ZellZendesk::QuidKey()), "quid-2");
    app->SetQuid("quid-3");
    app->ContactSupport.Raise();
    EXPECT_EQ(native->FieldOf("ShowHelpCenter", ZellZendesk::QuidKey()), "quid-3");
    controller.reset();
    app->ContactSupport.Raise();
    EXPECT_EQ(native->FieldOf("ShowHelpCenter", ZellZendesk::QuidKey()), "quid-3") << "a gone controller opens nothing";
}

}  // namespace
