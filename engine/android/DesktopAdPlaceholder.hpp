#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

// What the desktop shows in place of the native ads: a full-screen page over every canvas that
// takes all input, counts down and then offers its close button, and a strip where a banner
// would be. Drawn with the engine's own UI, so they show in screenshots and can be clicked.
namespace engine::android {

enum class DesktopAdKind { Interstitial, Rewarded, CrossPromo };

class DesktopAdPlaceholder : public Component {
public:
    // Names tests find the parts by.
    static constexpr std::string_view kRootName = "AdPlaceholder";
    static constexpr std::string_view kCloseButtonName = "AdPlaceholderClose";
    static constexpr std::string_view kCountdownName = "AdPlaceholderCountdown";
    static constexpr std::string_view kBannerName = "BannerPlaceholder";
    // Above every canvas the app makes; the banner stays under the full-screen pages.
    static constexpr int kSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    // Seconds of unscaled time before an interstitial may be closed and a rewarded ad pays.
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kRewardedSeconds = 5.0f;

    struct Callbacks {
        std::function<void()> completed;  // a rewarded ad watched to the end
        std::function<void()> closed;     // the close button, once
    };

    // Main thread. The page is kept across scene loads until it is closed.
    static GameObject* Open(DesktopAdKind kind, const std::string& placement, Callbacks callbacks);
    // A strip `heightPx` high at the top or bottom edge, `insetPx` above the bottom edge.
    static GameObject* OpenBanner(const std::string& placement, bool top, int heightPx, int insetPx);
    // The strip of a banner `OpenBanner` made, `heightPx` high now, its text with it.
    static void ResizeBanner(GameObject* banner, int heightPx);

    // Closes the page as its close button does (nothing once it is closed).
    void Close();
    float SecondsLeft() const noexcept { return secondsLeft_; }

protected:
    void Update() override;

private:
    void ShowCountdown();

    DesktopAdKind kind_ = DesktopAdKind::Interstitial;
    float secondsLeft_ = 0;
    bool finished_ = false;
    bool closed_ = false;
    Callbacks callbacks_;
    Ref<GameObject> closeButton_;
    Ref<Component> countdown_;
};

}  // namespace engine::android
