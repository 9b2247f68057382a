// A profile damaged from outside: each file the game keeps (its device record, the analytics and
// crash logs, every save record and copy, the awards, asset-cache and content-cache files) in turn
// has a folder, a FIFO or an unreadable file in its place. Every start still reaches the guided
// match within moments, exits 0, and names the damaged file on the error log or in a handled-error
// report. Each damaged start is the executable itself, so it reads the profile as a new process
// does. A FIFO nobody writes used to hold a start (and the stop) for good.
//
// The damage is PROFILE_DAMAGE ("folder", "fifo" or "unreadable"; a folder by default), one kind
// a process. An unreadable file is one nobody may read; root reads such a file anyway, so under
// root it is a link to itself, which nobody can open either.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/testing/DamagedEntries.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace {

namespace fs = std::filesystem;
using engine::testing::Damage;

// PROFILE_DAMAGE_PART "i/n" takes every nth file from the ith, so that one kind of damage can be
// spread over n processes; all files without it.
bool InThisPart(std::size_t index) {
    const char* text = std::getenv("PROFILE_DAMAGE_PART");
    unsigned part = 0, parts = 1;
    if (!text || std::sscanf(text, "%u/%u", &part, &parts) != 2 || parts == 0) return true;
    return index % parts == part;
}

Damage DamageFromEnvironment() {
    const char* text = std::getenv("PROFILE_DAMAGE");
    const std::string_view kind = text ? text : "folder";
    if (kind == "fifo") return Damage::Fifo;
    if (kind == "unreadable") return Damage::Unreadable;
    return Damage::Folder;
}

class DamagedProfile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new devserver::DevServer();
        awards_ = devserver::AwardsService::WithDefaultContent();
        awards_->Install(*server_);
        tournaments_ = std::make_shared<devserver::TournamentsService>();
        tournaments_->Install(*server_);
        daily_ = std::make_shared<devserver::DailyChallengeService>();
        daily_->Install(*server_);
        auto packages = devserver::QgasService::FromContent();
        ASSERT_TRUE(packages) << packages.error().message;
        packages_ = *packages;
        packages_->Install(*server_);
        liveops_ = std::make_shared<devserver::LiveopsService>();
        liveops_->Install(*server_);
        ASSERT_TRUE(server_->Start());
    }
    static void TearDownTestSuite() {
        server_->Stop();
        delete server_;
        server_ = nullptr;
    }
    void TearDown() override {
        Stop();
        playtest::RemoveProfile(Root());
    }

    static fs::path Root() { return fs::temp_directory_path() / ("game-damaged-" + std::to_string(::getpid())); }

    // A start with the shipped flags against the loopback back-end, as `make play` starts it.
    ::testing::AssertionResult Start(const fs::path& profile) {
        const std::string dataDir = profile.string();
        const std::string server = server_->BaseUrl();
        const std::vector<std::string_view> args{"--headless", "--frames", "1000000", "--seed",   "5",
                                                 "--data-dir", dataDir,    "--width", "1080",     "--height",
                                                 "1920",       "--dpi",    "420",     "--server", server};
        auto options = engine::LaunchOptions::Parse(args);
        if (!options) return ::testing::AssertionFailure() << options.error().message;
        auto started = app::StartGame(*options);
        if (!started) return ::testing::AssertionFailure() << started.error().message;
        game_ = *started;
        running_ = true;
        engine::Engine::SetRunning(true);
        return ::testing::AssertionSuccess();
    }
    void Stop() {
        if (running_) app::StopGame(game_);
        running_ = false;
    }
    // The guided first match or the menu, whichever the profile opens on.
    static bool Playable() { return app::PlayScenes::MatchesOpened() >= 1 || playtest::MenuOnTop(); }

    // A profile as two starts leave it: the first plays into the guided match and fills the
    // caches from the back-end, the second comes back to it.
    void MakeProfile(const fs::path& profile) {
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(Start(profile));
            ASSERT_TRUE(playtest::Wait(Playable)) << "a sound profile never became playable";
            playtest::WaitFrames([] { return false; }, 600);
            Stop();
        }
    }

    app::StartedGame game_;
    bool running_ = false;
    static devserver::DevServer* server_;
    static std::shared_ptr<devserver::AwardsService> awards_;
    static std::shared_ptr<devserver::TournamentsService> tournaments_;
    static std::shared_ptr<devserver::DailyChallengeService> daily_;
    static std::shared_ptr<devserver::QgasService> packages_;
    static std::shared_ptr<devserver::LiveopsService> liveops_;
};

devserver::DevServer* DamagedProfile::server_ = nullptr;
std::shared_ptr<devserver::AwardsService> DamagedProfile::awards_;
std::shared_ptr<devserver::TournamentsService> DamagedProfile::tournaments_;
std::shared_ptr<devserver::DailyChallengeService> DamagedProfile::daily_;
std::shared_ptr<devserver::QgasService> DamagedProfile::packages_;
std::shared_ptr<devserver::LiveopsService> DamagedProfile::liveops_;

// Whether every start reads the file: its device record, its logs, its settings store, its save
// records and their copies, and the awards' records. A damaged one is named by the start itself;
// the caches a screen reads when it opens (the daily packs, the award pictures and their index,
// the events' packages) are named when that screen needs them, and the start only has to go on.
bool ReadByEveryStart(const fs::path& file) {
    const std::string path = file.generic_string();
    const std::string name = file.filename().string();
    // The tournaments screens' own record is read when they open.
    if (path.find("com.quorvanta.tournaments/ui_data") != std::string::npos) return false;
    return name == "device.json" || name == "preferences.json" || name.ends_with(".jsonl") ||
           path.find("_back") != std::string::npos || path.find("com.quorvanta.awards/") != std::string::npos;
}

// Every regular file below `folder`, relative to it, in name order.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder));
    return {files.begin(), files.end()};
}

// The game's own executable on `profile`, as a player starts it: each start is a process of its
// own, so every record is read afresh. Its error lines come back through a pipe, which a full disk
// (a file-size limit the child inherits) does not stop.
struct GameRun {
    int status = -1;
    std::string log;
    std::chrono::seconds took{};
};

// How long a damaged start and its stop may take: a player's start is a matter of seconds, but the
// thread checker's build plays the same frames many times slower.
#if defined(__SANITIZE_THREAD__)
constexpr int kStartAndStopSeconds = 240;
#else
constexpr int kStartAndStopSeconds = 60;
#endif

// Who runs the game, and with what: by default ourselves, with the build's game and its default
// content folder.
struct Runner {
    std::string prefix;  // a command the game runs under, with its trailing space
    fs::path game = DUEL_GAME_APP;
    fs::path content;  // the game's default when empty
};

GameRun RunGame(const fs::path& profile, const std::string& server, const Runner& runner = {}) {
    std::ostringstream command;
    command << runner.prefix << '\'' << runner.game.string()
            << "' --headless --frames 30000 --seed 5 --width 1080 --height 1920 --dpi 420"
            << " --data-dir '" << profile.string() << "' --server '" << server << "'";
    if (!runner.content.empty()) command << " --content-dir '" << runner.content.string() << "'";
    command << " 2>&1 >/dev/null";
    GameRun run;
    const auto begun = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.str().c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.log.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begun);
    return run;
}

// Empty unless a regular file: the damage may be a FIFO, which an open would wait on.
std::string TextOf(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error))) return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// Whether an error line of the run, or a handled-error report it wrote, names `name`.
bool Named(const GameRun& run, const fs::path& profile, const std::string& name) {
    if (run.log.find(name) != std::string::npos) return true;
    std::istringstream lines(TextOf(profile / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (line.find("game_handled_exception") != std::string::npos && line.find(name) != std::string::npos)
            return true;
    return false;
}

TEST_F(DamagedProfile, EachFileOfTheProfileDamagedInTurnStillStartsAndIsNamed) {
    const Damage damage = DamageFromEnvironment();
    const fs::path sound = Root() / "sound";
    MakeProfile(sound);
    if (HasFatalFailure()) return;
    const std::vector<fs::path> files = FilesBelow(sound);
    std::cout << "damaged in turn, as a " << engine::testing::NameOf(damage) << ":";
    for (const auto& file : files) std::cout << "\n  " << file.generic_string() << (ReadByEveryStart(file) ? " *" : "");
    std::cout << std::endl;

    // The table covers what the probe found: the device record, both logs, save records with their
    // copies, and the awards, asset-cache and content-cache files.
    const auto has = [&](std::string_view part) {
        for (const auto& file : files)
            if (file.generic_string().find(part) != std::string::npos) return true;
        return false;
    };
    for (const std::string_view expected : {"device.json", "analytics.jsonl", "_back0", "qvcs_content.data"})
        EXPECT_TRUE(has(expected)) << expected << " is not in the profile: " << ::testing::PrintToString(files);

    for (std::size_t index = 0; index < files.size(); ++index) {
        if (!InThisPart(index)) continue;
        const fs::path& file = files[index];
        SCOPED_TRACE(file.generic_string() + " as a " + std::string(engine::testing::NameOf(damage)));
        const fs::path profile = Root() / "damaged";
        playtest::RemoveProfile(profile);
        fs::copy(sound, profile, fs::copy_options::recursive);
        ASSERT_TRUE(engine::testing::MakeDamaged(profile / file, damage));
        const fs::file_type damagedKind = fs::symlink_status(profile / file).type();

        const std::size_t startsBefore = Count(TextOf(profile / "analytics.jsonl"), "\"g_game_start\"");
        const GameRun run = RunGame(profile, server_->BaseUrl());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_GT(Count(TextOf(profile / "analytics.jsonl"), "\"g_game_start\""), startsBefore)
            << "the guided match never started:\n"
            << run.log;
        EXPECT_LT(run.took.count(), kStartAndStopSeconds) << "the start and the stop took " << run.took.count() << " s";
        if (ReadByEveryStart(file)) {
            EXPECT_TRUE(Named(run, profile, file.filename().string())) << "nothing names it:\n" << run.log;
        }
        // The device record holds the player's identifiers: what stood there is kept aside.
        if (file.filename() == "device.json") {
            fs::path aside = profile / file;
            aside += ".damaged";
            EXPECT_EQ(fs::symlink_status(aside).type(), damagedKind) << "the damaged device record is not kept";
        }
    }
}

// The handled-error reports of one module in a run's analytics, each as its parameters.
std::vector<nlohmann::json> ReportsOf(const fs::path& profile, std::string_view module) {
    std::vector<nlohmann::json> reports;
    std::istringstream lines(TextOf(profile / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || event.value("event", "") != "game_handled_exception") continue;
        const auto params = event.value("params", nlohmann::json::object());
        if (params.value("module", "") == module) reports.push_back(params);
    }
    return reports;
}

// Gives everyone what an unprivileged run needs of `path`: its folders may be listed and entered,
// its files read, and written where `writable`.
void OpenToAll(const fs::path& path, bool writable) {
    const fs::perms files = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                            (writable ? fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write
                                      : fs::perms::none);
    const fs::perms folders = writable ? fs::perms::all
                                       : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(path, fs::is_directory(path) ? folders : files, fs::perm_options::add);
    if (!fs::is_directory(path)) return;
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), entry.is_directory() ? folders : files, fs::perm_options::add);
}

// The game run as nobody, from copies of the game and its content in `folder`: the checkout may
// lie where only its owner may enter, as a clone in root's home does.
Runner Unprivileged(const fs::path& folder) {
    Runner runner;
    runner.prefix = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    fs::remove_all(folder);
    fs::create_directories(folder);
    runner.game = folder / "game";
    std::error_code linked;
    // A link costs nothing where the build lies on the same disk; a copy serves everywhere else.
    fs::create_hard_link(DUEL_GAME_APP, runner.game, linked);
    if (linked) fs::copy_file(DUEL_GAME_APP, runner.game);
    fs::permissions(runner.game, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    runner.content = folder / "content";
    fs::copy(engine::Application::ContentPath(), runner.content, fs::copy_options::recursive);
    OpenToAll(folder, false);
    return runner;
}

// A save record whose every copy the system refuses to open, and a daily-challenge folder it
// refuses to list: the start still plays, and each report of them names the system's reason in
// full, a few times a start, not hundreds. Root opens everything, so for it the game runs as an
// unprivileged user, on a profile that user may change.
using RefusedProfile = DamagedProfile;

TEST_F(RefusedProfile, WhatTheSystemRefusesIsReportedWithItsReasonAFewTimes) {
    const fs::path sound = Root() / "sound";
    MakeProfile(sound);
    if (HasFatalFailure()) return;
    const fs::path profile = Root() / "refused";
    playtest::RemoveProfile(profile);
    fs::copy(sound, profile, fs::copy_options::recursive);
    Runner runner;
    if (::geteuid() == 0) {
        if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to give up root with";
        runner = Unprivileged(Root() / "unprivileged");
        fs::permissions(Root(), fs::perms::all, fs::perm_options::add);
        OpenToAll(profile, true);
    }
    std::vector<fs::path> copies;
    for (const auto& file : FilesBelow(profile))
        if (file.filename().string().starts_with("GamesInProgressSaveData_back")) copies.push_back(profile / file);
    ASSERT_FALSE(copies.empty()) << "the sound profile has no match in progress";
    const fs::path daily = profile / "files" / "save" / "ops" / "com.quorvanta.dailychallenge";
    ASSERT_TRUE(fs::is_directory(daily));
    for (const auto& copy : copies) fs::permissions(copy, fs::perms::none);
    fs::permissions(daily, fs::perms::none);

    const GameRun run = RunGame(profile, server_->BaseUrl(), runner);
    fs::permissions(daily, fs::perms::owner_all);
    EXPECT_EQ(run.status, 0) << run.log;
    const std::string refused = std::strerror(EACCES);

    std::size_t progressReports = 0;
    for (const auto& report : ReportsOf(profile, "local_data_storage")) {
        if (report.value("source", "").find("GamesInProgressSaveData") == std::string::npos) continue;
        ++progressReports;
        if (report.contains("message")) {
            EXPECT_NE(report.value("message", "").find(refused), std::string::npos) << report.dump();
        }
    }
    EXPECT_GT(progressReports, 0u) << "the refused save record is not reported";

    const auto dailyReports = ReportsOf(profile, "dailychallenge");
    EXPECT_FALSE(dailyReports.empty()) << "the refused folder is not reported";
    // Its three records are read once, and each save of one reports its write and its retry.
    EXPECT_LE(dailyReports.size(), 30u) << dailyReports.size() << " reports";
    for (const auto& report : dailyReports)
        EXPECT_NE(report.value("message", "").find(refused), std::string::npos) << report.dump();
}

// A start on a full disk: every write fails. The start still plays, and the device record the
// last start kept stays byte for byte, so the next start is the same device (same identifiers,
// install date and sessions).
using FullDisk = DamagedProfile;

TEST_F(FullDisk, AStartKeepsThePreviousDeviceRecordByteForByte) {
    const fs::path profile = Root() / "full";
    ASSERT_TRUE(Start(profile));
    ASSERT_TRUE(playtest::Wait(Playable));
    Stop();
    const auto Bytes = [&] {
        std::ifstream in(profile / "device.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string kept = Bytes();
    ASSERT_FALSE(kept.empty());
    {
        engine::testing::FileSizeLimit full(0);
        ASSERT_TRUE(full.Active());
        const GameRun run = RunGame(profile, server_->BaseUrl());
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("device.json"), std::string::npos) << "the failed write is not named:\n" << run.log;
    }
    EXPECT_EQ(Bytes(), kept);
}

}  // namespace
