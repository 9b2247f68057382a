#include "modules/wrappers/Config/ConfigTimeoutHandler.hpp"

#include "modules/core/Threading/RoutineManager.hpp"

namespace wrappers {
namespace {

engine::Routine WaitThenFinish(std::weak_ptr<ConfigTimeoutHandler> handler, float timeout,
                               std::function<void(ConfigTimeoutHandler&)> finish) {
    co_await engine::WaitSecondsRealtime(timeout);
    if (auto self = handler.lock()) finish(*self);
}

}  // namespace

void ConfigTimeoutHandler::Start(float timeout) {
    auto* host = core::RoutineManager::Instance();
    if (!host) return;
    _routine = host->StartCor(WaitThenFinish(weak_from_this(), timeout, [](ConfigTimeoutHandler& self) {
        if (self.isFinished_.exchange(true)) return;
        self._routine = {};
        self.TimeoutReached.Raise();
    }));
}

void ConfigTimeoutHandler::Stop() {
    isFinished_.store(true);
    if (auto* host = core::RoutineManager::Instance()) host->StopCor(_routine);
    _routine = {};
}

}  // namespace wrappers
