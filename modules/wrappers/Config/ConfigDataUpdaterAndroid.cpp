#include "modules/wrappers/Config/ConfigDataUpdaterAndroid.hpp"

#include <nlohmann/json.hpp>

#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Config/ZellConfig.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {

std::shared_ptr<DataUpdater> ConfigDataUpdaterFactory::GetImplementation() {
    return std::make_shared<ConfigDataUpdaterAndroid>();
}

void ConfigDataUpdaterAndroid::OnInitialize() {
    if (!listener_) {
        listener_ =
            MakeZellMessageListener([weak = weak_from_this()](const std::string& message, const std::string& data) {
                if (auto self = weak.lock()) self->OnMessage(message, data);
            });
        ZellDispatcher::RegisterListener(listener_);
    }
    AndroidInvoker::CallStatic(AndroidModule::Config, "ConfigInit", ZellConfig::LogTag);
}

void ConfigDataUpdaterAndroid::OnMessage(std::string_view message, std::string_view data) {
    if (message != MessageName) return;
    Config received;
    // The controller refuses a configuration past its size limit; a message that large is passed
    // on unread so it is refused (and reported) the same way.
    if (data.size() > ZellConfig::MaxConfigText) {
        received.config = std::string(data);
    } else {
        const auto root = nlohmann::json::parse(data, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            QuorvantaAnalytics::WrappersException(ZellConfig::LogTag, HandledExceptionReason::parse_error,
                                                  std::string(MessageName), "the message is not a JSON object");
            return;
        }
        if (const auto it = root.find("config"); it != root.end() && it->is_string())
            received.config = it->get<std::string>();
    }
    core::EngineMainThreadDispatcher::EnqueueStatic([weak = weak_from_this(), config = std::move(received.config)] {
        if (auto self = weak.lock()) self->OnDataReceived(config);
    });
}

}  // namespace wrappers
