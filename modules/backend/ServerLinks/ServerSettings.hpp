#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"

namespace backend {

// The process-wide server settings, handed over by the application once its app controller has
// initialized. A lookup before `Init` is an invalid operation. Main thread only.
class ServerSettings {
public:
    ServerSettings() = delete;

    // A second call replaces the asset.
    static void Init(std::shared_ptr<ServerSettingsAsset> instance);
    // For tests: forgets the asset.
    static void Reset();

    static std::optional<std::string> GetLink(std::string_view moduleName);
    static std::int32_t GetTimeout(std::string_view moduleName);
    static std::optional<std::vector<std::int32_t>> GetRequestDelays(std::string_view moduleName);

    // The link as T, or none when there is none; a link of another type is an invalid-cast error.
    template <class T>
    static std::shared_ptr<T> GetLinkObject(std::string_view moduleName) {
        auto link = Instance().GetLinkObject(moduleName);
        if (!link) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(link);
        if (!typed) throw base::InvalidCastException();
        return typed;
    }

private:
    static const ServerSettingsAsset& Instance();
    static inline std::shared_ptr<ServerSettingsAsset> _Instance;
};

}  // namespace backend
