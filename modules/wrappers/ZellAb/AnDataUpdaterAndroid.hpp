#pragma once

#include <memory>
#include <string_view>

#include "modules/wrappers/Common/DataUpdater.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// Delivers the native A/B module's group lists: it asks for them with "AbTestInit" and hands
// the data of each "QABTestUpdated" message, unchanged, to the main thread.
class AnDataUpdaterAndroid : public DataUpdater, public std::enable_shared_from_this<AnDataUpdaterAndroid> {
public:
    static constexpr std::string_view MessageName = "QABTestUpdated";

    // The dispatcher's listener (native callback thread).
    void OnMessage(std::string_view message, std::string_view data);

protected:
    void OnInitialize() override;

private:
    ZellMessageListener listener_;
};

class AbDataUpdaterFactory {
public:
    static std::shared_ptr<DataUpdater> GetImplementation();
};

}  // namespace wrappers
