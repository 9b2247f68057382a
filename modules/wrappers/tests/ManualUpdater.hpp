#pragma once

#include <optional>
#include <string>

#include "modules/wrappers/Common/DataUpdater.hpp"

namespace wrappers::testing {

// A data updater the test feeds by hand, on the main thread, as the native updaters do once
// they have handed a message over.
class ManualUpdater final : public DataUpdater {
public:
    int starts = 0;
    void Deliver(const std::optional<std::string>& data) { OnDataReceived(data); }

protected:
    void OnInitialize() override { ++starts; }
};

}  // namespace wrappers::testing
