// The loopback back-end beside the game: devserver [--content DIR] [--port N] [--state DIR]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "base/BrokenPipe.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"
#include "tools/devserver/TournamentsService.hpp"

// Reads the options, installs the services on one DevServer, starts it, prints its base URL and
// then waits for a stop signal. The order matters: the stop signals are blocked before the server
// is built, the state files are given to the awards and tournaments services before those are
// installed, and every service is installed before the server starts. The exit code is 2 for a bad
// command line, 1 when setup fails and 0 after a signal.
int main(int argc, char** argv) {
    base::HandleBrokenPipes();
    std::filesystem::path content = devserver::DevServer::DefaultContentDirectory();
    std::filesystem::path state;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last, with no value after it, fails this test and ends in the usage
        // message like an unknown one.
        if ((arg == "--content" || arg == "--port" || arg == "--state") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--content") {
                content = value;
                continue;
            }
            if (arg == "--state") {
                state = value;
                continue;
            }
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            // Refuses an empty value (end never moves), trailing text ("80x" stops at the x) and
            // numbers out of range, such as 70000.
            if (end == value.c_str() || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::cerr << "devserver: bad --port value: " << value << "\n";
                return 2;
            }
            port = static_cast<int>(parsed);
        } else {
            std::cerr << "usage: devserver [--content DIR] [--port N] [--state DIR]   (N 0: any free port; DIR keeps "
                         "the players across runs)\n";
            return 2;
        }
    }
    // The signals are taken by sigwait below, not by a handler, so stopping is an ordinary call. A
    // hang-up (the terminal of `make play` closed) stops the server as an interrupt does.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit this mask, so it is set before the server starts; otherwise a signal could
    // end the process by its default action instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    if (!state.empty()) {
        std::error_code error;
        std::filesystem::create_directories(state, error);
        if (error || !std::filesystem::is_directory(state)) {
            std::cerr << "devserver: cannot use the state folder " << state.string() << "\n";
            return 1;
        }
    }
    devserver::DevServer server(content);
    const auto awardsService = devserver::AwardsService::WithDefaultContent();
    const auto tournamentsService = std::make_shared<devserver::TournamentsService>();
    if (!state.empty()) {
        // A damaged file is reported and set aside: the server starts without those players.
        if (auto kept = awardsService->UseStateFile(state / "awards.json"); !kept)
            std::cerr << "devserver: " << kept.error().message << "\n";
        if (auto kept = tournamentsService->UseStateFile(state / "tournaments.json"); !kept)
            std::cerr << "devserver: " << kept.error().message << "\n";
    }
    awardsService->Install(server);
    tournamentsService->Install(server);
    const auto dailyChallengeService = std::make_shared<devserver::DailyChallengeService>();
    dailyChallengeService->Install(server);
    // Unlike a damaged state file, an error here ends the program.
    auto qgasService = devserver::QgasService::FromContent(content);
    if (!qgasService) {
        std::cerr << "devserver: " << qgasService.error().message << "\n";
        return 1;
    }
    (*qgasService)->Install(server);
    const auto liveopsService = std::make_shared<devserver::LiveopsService>(content);
    (void)devserver::ServeShippedEvents(*liveopsService, content);
    liveopsService->Install(server);
    if (auto started = server.Start(port); !started) {
        std::cerr << "devserver: " << started.error().message << "\n";
        return 1;
    }
    // With port 0 this line tells the caller which port was taken; endl flushes it before the wait
    // below.
    std::cout << server.BaseUrl() << std::endl;
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
}
