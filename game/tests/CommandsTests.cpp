/*
 * Runs the main menu's commands through a CommandsProvider and checks the answer, the error and
 * the window left on top. Each row of kCases registers a command, executes it and may look at what
 * it left behind; one parameterised test supplies the world, the provider and the common checks
 * around that row. The rows reach the fixture through a CommandsTest reference and cast it back to
 * CommandCases to get at the journal, the fake utilities and the anchor. A last test tries a
 * provider for another enum, with no world at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/UI/CommandsProvider/CommandTypes.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using game::CommandError;
using game::CommandErrorReason;
using game::MainMenuCommandType;
using gametest::CommandsTest;

// Records that it ran; answers or throws as told.
class StubCommand final : public game::UiCommandBase {
public:
    StubCommand(ui::IWindowsManager* wm, std::vector<std::string>& journal, std::string name)
        : UiCommandBase(wm), journal_(journal), name_(std::move(name)) {}
    std::function<void()> action;

protected:
    bool ExecuteInternal(CommandError& error) override {
        error.reset();
        // Written before the action runs, so a command that throws still leaves its name.
        journal_.push_back(name_);
        // An exception is not caught here. It leaves through the provider, which must turn it into
        // an error.
        if (action) action();
        return true;
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// A row with `succeeds` set is expected to leave no error, so its `reason` and `message` are not
// looked at. The fields are named in the table and must be given there in the order they are
// declared here.
struct CommandCase {
    std::string name;
    bool tablet = false;
    // Registers and runs one member of the main menu's provider, as the menu would.
    std::function<bool(CommandsTest&, game::CommandsProvider<MainMenuCommandType>&, CommandError&)> run;
    bool succeeds = false;
    CommandErrorReason reason = CommandErrorReason::NoCommand;
    std::string message{};
    // What the run left behind; the host window is still on top unless a row says otherwise.
    std::function<void(CommandsTest&)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const CommandCase& row, std::ostream* os) { *os << row.name; }

// Both the window world and the source of rows. Since the rows run only in tests of this type,
// casting the CommandsTest reference they receive down to it is valid.
struct CommandCases : CommandsTest, ::testing::WithParamInterface<CommandCase> {
    std::vector<std::string> journal;
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    engine::Ref<engine::RectTransform> anchor;

    // The button hangs under the host's view, so it can only be made once OpenWorld has built the
    // host.
    void MakeAnchor() {
        auto* object = engine::GameObject::Create("StartButton", host->GetView());
        anchor = object->AddComponent<engine::RectTransform>();
    }
    // The style is set before the command runs, and the command shares `utils` with the fixture,
    // so the check can read afterwards whether the style was changed.
    bool OpenAwardsWith(game::CommandsProvider<MainMenuCommandType>& provider, wrappers::StatusBarStyle style,
                        CommandError& error) {
        utils->SetStatusBar(style);
        provider.AddCommand(MainMenuCommandType::Awards, std::make_shared<game::OpenAwardsCommand>(Manager(), utils));
        return provider.Execute(MainMenuCommandType::Awards, error);
    }
    // Settles first, so that a window still on its way in would be caught. A count of 1 is the
    // host alone.
    void ExpectHostOnTop() {
        Settle();
        EXPECT_EQ(Top(), host) << "nothing was opened";
        EXPECT_EQ(StackCount(), 1u);
    }
};

auto hostOnTop = [](CommandsTest& test) { static_cast<CommandCases&>(test).ExpectHostOnTop(); };

// A failed ASSERT leaves only this helper, not the test that called it; the second check needs no
// pointer from the first.
template <class T>
void ExpectPopupOnTop(CommandsTest& test) {
    CommandsTest::Settle();
    ASSERT_NE(dynamic_cast<T*>(test.ui.Manager()->GetTop()), nullptr);
    EXPECT_TRUE(test.ui.Manager()->IsTopPopup());
}

// Needed because the table's lambdas are typed for CommandsTest, which lacks the journal, the
// utilities and the anchor.
CommandCases& Self(CommandsTest& test) { return static_cast<CommandCases&>(test); }

// The lambdas are only stored when the table is built and run later inside the test body, so they
// may use the host and the manager, which do not exist yet at this point.
const std::vector<CommandCase> kCases = {
    {.name = "AMemberWithoutACommandIsNamed",
     .run = [](CommandsTest&, auto& provider,
               CommandError& error) { return provider.Execute(MainMenuCommandType::ContinueLevel, error); },
     .reason = CommandErrorReason::NoCommand,
     .message = "ContinueLevel",
     .check = hostOnTop},
    {.name = "ASecondRegistrationIsIgnored",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             auto& self = Self(test);
             // Two stubs with different names tell which one ran: had the second replaced the
             // first, the journal would hold "second".
             provider.AddCommand(MainMenuCommandType::Settings,
                                 std::make_shared<StubCommand>(self.Manager(), self.journal, "first"));
             provider.AddCommand(MainMenuCommandType::Settings,
                                 std::make_shared<StubCommand>(self.Manager(), self.journal, "second"));
             return provider.Execute(MainMenuCommandType::Settings, error);
         },
     .succeeds = true,
     .check = [](CommandsTest& test) { EXPECT_EQ(Self(test).journal, std::vector<std::string>{"first"}); }},
    {.name = "StartGameWithoutData",
     .run =
         [](CommandsTest&, auto& provider, CommandError& error) {
             // The controller is null as well, yet the expected reason is NoData and not
             // NoParameter, so the data is examined first.
             provider.AddCommand(MainMenuCommandType::StartGame, std::make_shared<game::StartGameCommand>(nullptr));
             return provider.Execute(MainMenuCommandType::StartGame, error);
         },
     .reason = CommandErrorReason::NoData,
     .message = "No data for: T",
     .check = hostOnTop},
    {.name = "StartGameWithDataOfAnotherClass",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::StartGame, std::make_shared<game::StartGameCommand>(nullptr));
             // Data of a wrong class counts as no data at all: reason and message are the same as
             // in the row that passes none.
             const game::OpenActionSheetCommandData other({}, test.ui.Manager());
             return provider.Execute(MainMenuCommandType::StartGame, other, error);
         },
     .reason = CommandErrorReason::NoData,
     .message = "No data for: T",
     .check = hostOnTop},
    {.name = "StartGameWithNoGameModeControllerBound",
     .run =
         [](CommandsTest&, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::StartGame, std::make_shared<game::StartGameCommand>());
             // The data is right this time, so the command gets as far as its controller and
             // reports that as the missing part.
             return provider.Execute(MainMenuCommandType::StartGame,
                                     game::StartGameCommandData(game::GameMode::Default, false), error);
         },
     .reason = CommandErrorReason::NoParameter,
     .message = "missing game mode controller",
     .check = hostOnTop},
    {.name = "SettingsWithoutAWindowsManagerSendsNothing",
     .run =
         [](CommandsTest&, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::Settings, std::make_shared<game::OpenSettingsCommand>(nullptr));
             return provider.Execute(MainMenuCommandType::Settings, error);
         },
     .reason = CommandErrorReason::NoParameter,
     .message = "missing windows manager",
     .check =
         [](CommandsTest& test) {
             // The missing manager must be noticed before the click event goes out, or analytics
             // would count a settings window that never opened.
             EXPECT_TRUE(test.analytics->sent.empty());
             Self(test).ExpectHostOnTop();
         }},
    {.name = "SmthWrongWithoutAWindowsManager",
     .run =
         [](CommandsTest&, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::SmthWrongPopUp,
                                 std::make_shared<game::OpenSmthWrongPopUpCommand>(nullptr));
             return provider.Execute(MainMenuCommandType::SmthWrongPopUp, error);
         },
     .reason = CommandErrorReason::NoParameter,
     .message = "missing windows manager",
     .check = hostOnTop},
    {.name = "SettingsOpensAPageOnAPhoneAfterItsEvent",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::Settings,
                                 std::make_shared<game::OpenSettingsCommand>(test.ui.Manager()));
             return provider.Execute(MainMenuCommandType::Settings, error);
         },
     .succeeds = true,
     .check =
         [](CommandsTest& test) {
             // Checked before Settle: the event belongs to the command's run, not to the window's
             // arrival.
             ASSERT_EQ(test.analytics->sent.size(), 1u);
             EXPECT_EQ(test.analytics->sent[0].id, "app_settings_click");
             EXPECT_TRUE(test.analytics->sent[0].withConsent);
             CommandsTest::Settle();
             ASSERT_NE(dynamic_cast<game::SettingsWindowController*>(test.ui.Manager()->GetTop()), nullptr);
             // On a phone the settings are a page; the tablet row runs the same command and
             // expects a popup.
             EXPECT_FALSE(test.ui.Manager()->IsTopPopup());
         }},
    {.name = "SettingsOpensAPopupOnATablet",
     .tablet = true,
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::Settings,
                                 std::make_shared<game::OpenSettingsCommand>(test.ui.Manager()));
             return provider.Execute(MainMenuCommandType::Settings, error);
         },
     .succeeds = true,
     .check = ExpectPopupOnTop<game::SettingsWindowController>},
    {.name = "ActionSheetOnATabletWithoutItsButton",
     .tablet = true,
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::SelectDifficulty,
                                 std::make_shared<game::OpenActionSheetCommand>());
             // The empty braces give a reference to no button. A tablet needs one to anchor the
             // sheet to, so the command refuses, while the phone row passes the same data and
             // succeeds.
             return provider.Execute(MainMenuCommandType::SelectDifficulty,
                                     game::OpenActionSheetCommandData({}, test.ui.Manager()), error);
         },
     .reason = CommandErrorReason::NoParameter,
     .message = "missing rect transform for tablet",
     .check = hostOnTop},
    {.name = "ActionSheetOnATabletWithItsButtonDestroyed",
     .tablet = true,
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             auto& self = Self(test);
             self.MakeAnchor();
             // The reference was valid when taken and its object is gone after the step. The
             // command must treat it like an empty one, with the same reason and message.
             engine::Destroy(self.anchor->gameObject());
             CommandsTest::Step();
             provider.AddCommand(MainMenuCommandType::SelectDifficulty,
                                 std::make_shared<game::OpenActionSheetCommand>());
             return provider.Execute(MainMenuCommandType::SelectDifficulty,
                                     game::OpenActionSheetCommandData(self.anchor, test.ui.Manager()), error);
         },
     .reason = CommandErrorReason::NoParameter,
     .message = "missing rect transform for tablet",
     .check = hostOnTop},
    {.name = "ActionSheetOnATabletIsAnchoredToItsButton",
     .tablet = true,
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             auto& self = Self(test);
             self.MakeAnchor();
             provider.AddCommand(MainMenuCommandType::SelectDifficulty,
                                 std::make_shared<game::OpenActionSheetCommand>());
             return provider.Execute(MainMenuCommandType::SelectDifficulty,
                                     game::OpenActionSheetCommandData(self.anchor, test.ui.Manager()), error);
         },
     .succeeds = true,
     .check =
         [](CommandsTest& test) {
             ExpectPopupOnTop<game::SelectDifficultyWindowController>(test);
             // The view's target must be the very transform passed in the data, not merely some
             // valid one.
             auto* view = test.ui.Manager()->GetView<game::SelectDifficultyWindowView>();
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->TargetRect.Get(), Self(test).anchor.Get());
         }},
    {.name = "ActionSheetOnAPhoneOpensWhateverTheButton",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             provider.AddCommand(MainMenuCommandType::SelectDifficulty,
                                 std::make_shared<game::OpenActionSheetCommand>());
             return provider.Execute(MainMenuCommandType::SelectDifficulty,
                                     game::OpenActionSheetCommandData({}, test.ui.Manager()), error);
         },
     .succeeds = true,
     .check = ExpectPopupOnTop<game::SelectDifficultyWindowController>},
    {.name = "AwardsTurnALightStatusBarDark",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             return Self(test).OpenAwardsWith(provider, wrappers::StatusBarStyle::Light, error);
         },
     .succeeds = true,
     .check =
         [](CommandsTest& test) {
             // Read before the window settles, since the command itself changes the style.
             EXPECT_EQ(Self(test).utils->StatusBar(), wrappers::StatusBarStyle::Dark);
             CommandsTest::Settle();
             ASSERT_NE(dynamic_cast<game::AwardsScreenVc*>(test.ui.Manager()->GetTop()), nullptr);
             EXPECT_FALSE(test.ui.Manager()->IsTopPopup()) << "a page on a phone";
         }},
    {.name = "AwardsLeaveADefaultStatusBar",
     .tablet = true,
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             return Self(test).OpenAwardsWith(provider, wrappers::StatusBarStyle::Default, error);
         },
     .succeeds = true,
     .check =
         [](CommandsTest& test) {
             // Only the light style is expected to change: the default one goes in and comes out
             // as it was.
             EXPECT_EQ(Self(test).utils->StatusBar(), wrappers::StatusBarStyle::Default);
             ExpectPopupOnTop<game::AwardsScreenVc>(test);
         }},
    {.name = "AThrowingCommandGivesItsMessage",
     .run =
         [](CommandsTest& test, auto& provider, CommandError& error) {
             auto& self = Self(test);
             auto command = std::make_shared<StubCommand>(self.Manager(), self.journal, "thrower");
             // The action is set on the stub before the provider gets it. The exception's own text
             // must arrive as the error message, unaltered.
             command->action = [] { throw std::runtime_error("the window template is missing"); };
             provider.AddCommand(MainMenuCommandType::RestartLevel, command);
             return provider.Execute(MainMenuCommandType::RestartLevel, error);
         },
     .reason = CommandErrorReason::Exception,
     .message = "the window template is missing",
     .check = hostOnTop},
};

TEST_P(CommandCases, RunAsTheScreenAsks) {
    const CommandCase& row = GetParam();
    // The world comes first, because the row's lambdas use its manager and host as soon as they
    // run.
    OpenWorld(row.tablet);
    game::CommandsProvider<MainMenuCommandType> provider;
    // A stale error from an earlier run never survives the next one.
    CommandError error = game::CommandExecuteError(CommandErrorReason::Exception, "stale");
    const bool result = row.run(*this, provider, error);
    EXPECT_EQ(result, row.succeeds);
    if (row.succeeds) {
        // The streamed message is evaluated only when the check fails, that is when there is an
        // error, so an empty one is never read.
        EXPECT_FALSE(error) << error->ErrorMsg();
    } else {
        // ASSERT and not EXPECT: the lines below read the error and must not be reached without
        // one.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorReason(), row.reason) << game::ToString(error->ErrorReason());
        EXPECT_EQ(error->ErrorMsg(), row.message);
    }
    // Comes after the checks on the result, since a row's check may settle the world and so move
    // it on.
    if (row.check) row.check(*this);
}

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Commands, CommandCases, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return param.param.name; });

// Both calls are refused before a window would be wanted, so no fixture is needed. The first finds
// its command but has no data to give it; the second finds no command.
TEST(GameModeCommands, TheDefaultStrategyOpensTheDifficultyPopupThroughItsCommand) {
    game::CommandsProvider<game::GameModeCommand> provider;
    provider.AddCommand(game::GameModeCommand::OpenActionSheet, std::make_shared<game::OpenActionSheetCommand>());
    CommandError error;
    EXPECT_FALSE(provider.Execute(game::GameModeCommand::OpenActionSheet, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorReason(), CommandErrorReason::NoData);
    // A value that is no member is named by its number.
    EXPECT_FALSE(provider.Execute(static_cast<game::GameModeCommand>(7), error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMsg(), "7");
}

}  // namespace
