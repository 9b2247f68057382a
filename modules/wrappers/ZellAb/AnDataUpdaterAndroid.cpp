/*
 * Asks the native A/B module for its group lists and carries the answers from the native callback
 * thread to the main thread, holding itself only weakly in both steps.
 */
#include "modules/wrappers/ZellAb/AnDataUpdaterAndroid.hpp"

#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {

std::shared_ptr<DataUpdater> AbDataUpdaterFactory::GetImplementation() {
    return std::make_shared<AnDataUpdaterAndroid>();
}

void AnDataUpdaterAndroid::OnInitialize() {
    // Registered once and before the request, so that even an immediate answer finds the listener;
    // a repeated call only asks again.
    if (!listener_) {
        listener_ =
            MakeZellMessageListener([weak = weak_from_this()](const std::string& message, const std::string& data) {
                if (auto self = weak.lock()) self->OnMessage(message, data);
            });
        ZellDispatcher::RegisterListener(listener_);
    }
    AndroidInvoker::CallStatic(AndroidModule::Ab, "AbTestInit", ZellAbController::LogTag);
}

void AnDataUpdaterAndroid::OnMessage(std::string_view message, std::string_view data) {
    if (message != MessageName) return;
    // The text is copied because the view may not outlive this call.
    core::EngineMainThreadDispatcher::EnqueueStatic([weak = weak_from_this(), text = std::string(data)] {
        if (auto self = weak.lock()) self->OnDataReceived(text);
    });
}

}  // namespace wrappers
