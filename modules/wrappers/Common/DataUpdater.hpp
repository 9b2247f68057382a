#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Object.hpp"

namespace wrappers {

// Delivers the data texts of one native module to its wrapper: the wrapper hands over its data
// callback, the updater subscribes to the module and passes each text on.
class DataUpdater : public virtual base::Object {
public:
    // The data text; absent when the native message carried none.
    using DataCallback = std::function<void(const std::optional<std::string>&)>;

    // Stores the callback, then starts the module's side (`OnInitialize`).
    void Initialize(DataCallback onDataUpdated) {
        _onDataUpdated = std::move(onDataUpdated);
        OnInitialize();
    }

    void OnDataReceived(const std::optional<std::string>& data) {
        if (_onDataUpdated) _onDataUpdated(data);
    }

protected:
    virtual void OnInitialize() = 0;

    DataCallback _onDataUpdated;
};

}  // namespace wrappers
