#pragma once

#include <functional>
#include <memory>

#include "base/Task.hpp"

namespace core {

// A task scheduler whose work runs on the engine's main thread: posts go through the main-thread
// dispatcher and run in its next drain, in posting order per posting thread.
class MainThreadTaskScheduler final : public base::TaskScheduler {
public:
    void Post(std::function<void()> work) override;

    // The one instance of the process.
    static const std::shared_ptr<base::TaskScheduler>& Instance();
};

}  // namespace core
