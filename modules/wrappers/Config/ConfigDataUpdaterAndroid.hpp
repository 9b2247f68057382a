#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/wrappers/Common/DataUpdater.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// Delivers the native config module's configuration texts: it asks for them with "ConfigInit"
// and hands the "config" text of each "QConfigReceived" message to the main thread.
class ConfigDataUpdaterAndroid : public DataUpdater, public std::enable_shared_from_this<ConfigDataUpdaterAndroid> {
public:
    static constexpr std::string_view MessageName = "QConfigReceived";

    // The message's own record: the configuration JSON as a text inside the message's JSON.
    struct Config {
        std::optional<std::string> config;
    };

    // The dispatcher's listener (native callback thread).
    void OnMessage(std::string_view message, std::string_view data);

protected:
    void OnInitialize() override;

private:
    ZellMessageListener listener_;
};

class ConfigDataUpdaterFactory {
public:
    static std::shared_ptr<DataUpdater> GetImplementation();
};

}  // namespace wrappers
