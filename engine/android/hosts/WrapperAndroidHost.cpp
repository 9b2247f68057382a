#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"

// The wrappers' own Java class: it keeps the proxy every callback message goes to.
DUEL_DESKTOP_HOST_FILE(WrapperAndroidHost) {
    using namespace engine::android;
    seeds.Define(native_classes::WrapperAndroid, [](DesktopHost& host) {
        host.DefineMethod("SetEngineMessageHandler", [](JavaArgs args) -> JavaValue {
            if (args.size() != 2) throw JavaException("SetEngineMessageHandler takes two arguments");
            std::string settings = args[0].As<std::string>();
            auto handler = args[1].As<std::shared_ptr<JavaProxy>>();
            if (!handler) throw JavaException("SetEngineMessageHandler needs a handler");
            if (handler->InterfaceName() != native_classes::JavaMessageHandlerInterface)
                throw JavaException("SetEngineMessageHandler needs a " +
                                    std::string(native_classes::JavaMessageHandlerInterface) + ", not a " +
                                    handler->InterfaceName());
            DesktopMessaging::SetHandler(std::move(settings), std::move(handler));
            return {};
        });
    });
}
