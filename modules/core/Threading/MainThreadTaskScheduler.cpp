/*
 * Forwards work to the main-thread dispatcher's queue; work posted from the main thread is queued
 * too, not run inside Post, and an empty function is dropped.
 */
#include "modules/core/Threading/MainThreadTaskScheduler.hpp"

#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"

namespace core {

void MainThreadTaskScheduler::Post(std::function<void()> work) {
    EngineMainThreadDispatcher::EnqueueStatic(std::move(work));
}

const std::shared_ptr<base::TaskScheduler>& MainThreadTaskScheduler::Instance() {
    static const std::shared_ptr<base::TaskScheduler> instance = std::make_shared<MainThreadTaskScheduler>();
    return instance;
}

}  // namespace core
