#include "base/BrokenPipe.hpp"

#include <signal.h>

namespace base {
namespace {

void OnBrokenPipe(int) {}

}  // namespace

void HandleBrokenPipes() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler != SIG_DFL)
        return;
    // A handler that does nothing, not SIG_IGN: an ignored signal stays ignored in the programs
    // started from here (the desktop's browser), a handled one starts there at its default again.
    struct sigaction handle {};
    handle.sa_handler = OnBrokenPipe;
    sigemptyset(&handle.sa_mask);
    handle.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &handle, nullptr);
}

}  // namespace base
