#pragma once

namespace core {

// Where a service or an asset context is in its start-up. Services never reach `Unloaded`.
enum class InitState { None = 0, Started = 1, Initialized = 2, Unloaded = 3 };

}  // namespace core
