#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "game/Deeplinks/DeeplinkStorage.hpp"
#include "game/Deeplinks/IDeeplinkController.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// Opens a feature's screen for the deep link that launched or resumed the app: fetched when the
// app gains focus and once the menu scene has loaded, consumed at once, and offered to the
// features in registration order only while the main menu is the shown top window of the menu
// scene and no full-screen ad plays. A refused link is dropped without a message.
class DeeplinkHandler : public core::QInitializeBase {
public:
    static constexpr std::string_view LogTag = "[deeplinkhandler]";
    // Links are outside input: a longer one never reaches a feature.
    static constexpr std::size_t MaxDeeplinkBytes = 2048;
    static constexpr std::string_view MainScreenId = "main_screen";
    static constexpr std::string_view MenuSceneName = "Menu";

    explicit DeeplinkHandler(std::shared_ptr<wrappers::IZellAppController> appController);
    ~DeeplinkHandler() override;

    void AddFeature(std::shared_ptr<IDeeplinkController> feature);
    bool RemoveFeature(const std::shared_ptr<IDeeplinkController>& feature);

    // Called after the menu scene has loaded at start-up, and on every focus gain. Before the A/B
    // controller is ready the native link stays pending; otherwise it is consumed, taken or not.
    bool TryOpenScreenFromNativeDeeplink();

    // Why the main menu cannot take a link now; none when it can.
    static std::optional<std::string> CanOpenDeepLinkOnMainScene();
    // Whether a link may be shown to the features at all: at most `MaxDeeplinkBytes`, valid
    // UTF-8, no control characters.
    static bool IsAcceptable(std::string_view deeplink);

    std::shared_ptr<wrappers::IAdsManager> AdsManager() const;
    std::shared_ptr<wrappers::IZellAbController> AbController() const;

protected:
    void OnInitialize() override;

private:
    bool ProcessDeeplink(const std::string& deeplink);
    // Writes nothing in this build: the switch stays off.
    void LogDeeplinkSkip(std::string_view deeplink, std::string_view reason) const;

    std::shared_ptr<wrappers::IZellAppController> appController_;
    std::vector<std::shared_ptr<IDeeplinkController>> features_;
    DeeplinkStorage storage_;
    base::EventToken focusToken_;
};

}  // namespace game
