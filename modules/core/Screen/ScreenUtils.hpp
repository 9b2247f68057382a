#pragma once

#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/IDeviceOrientationListener.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ISafeAreaDetector.hpp"
#include "modules/core/Screen/TypeOfMobileDevice.hpp"

namespace engine {
class RectTransform;
}

namespace core {

// What the layout code asks about the screen: the device class, whether the device has turned,
// and which part of the screen is free of bars and cut-outs. Process-wide, main thread only.
//
// The device class is computed once, on the first query, from the aspect and the physical size,
// and again only when another device-type detector is installed. The safe-area detector and the
// orientation listener are created on first use.
class ScreenUtils {
public:
    ScreenUtils() = delete;

    static float ScreenAspect();         // long side / short side, at least 1
    static float InverseScreenAspect();  // 1 / ScreenAspect
    static TypeOfMobileDevice DeviceType();
    static bool IsTablet();
    static bool IsLandscape();
    static int MinDimension();
    static int MaxDimension();

    // Classifies the device unless it already is.
    static void Init();

    static engine::Rect SafeArea();
    // Refreshes the safe area even while its updates are paused.
    static engine::Rect SafeAreaForce();
    static engine::Rect SafeAreaWithoutKeyboard();

    // The safe area in the coordinates of a full-screen rectangle (only its size counts).
    static engine::Rect ScaledSafeArea(const engine::RectTransform& fullScreen);
    static engine::Rect ScaledSafeArea(const engine::Rect& rect);
    static engine::Rect SmallestSafeArea(const engine::Rect& rect);
    static engine::Rect ScaledSafeAreaWithoutKeyboard(const engine::RectTransform& fullScreen);
    static engine::Rect ScaledSafeAreaWithoutKeyboard(const engine::Rect& rect);

    // The scale a canvas with this reference resolution gets when it expands to the screen.
    static float GetScaleForExpandMode(engine::Vector2 referenceResolution);

    // Default: the smallest plausible area per screen size, over the core plugin with a bottom
    // band of 16 points refreshed every 60 frames. Setting null brings the default back on next use.
    static std::shared_ptr<ISafeAreaDetector> SafeAreaDetector();
    static void SetSafeAreaDetector(std::shared_ptr<ISafeAreaDetector> detector);
    // Default: DeviceTypeDetectorCommon. Installing another detector classifies the device again.
    static std::shared_ptr<IDeviceTypeDetector> DeviceTypeDetector();
    static void SetDeviceTypeDetector(std::shared_ptr<IDeviceTypeDetector> detector);
    // Replaces the safe-area detector by the plugin's, with this bottom band and no size filter.
    static void SetAndroidBottomSafeArea(int points);

    // The orientation event: the first handler subscribes to the device's orientation listener
    // and removing the last one unsubscribes. Handlers run on the main thread once the screen has
    // taken its new size.
    class OrientationChangedEvent {
    public:
        using Handler = std::function<void(engine::ScreenOrientation)>;
        base::EventToken Add(Handler handler);
        bool Remove(base::EventToken token);
        [[nodiscard]] base::ScopedConnection Connect(Handler handler);
        std::size_t Count() const noexcept;
    };
    static inline OrientationChangedEvent OrientationChanged;

    static inline base::Event<TypeOfMobileDevice> DeviceTypeChanged;
    static inline base::Event<float> AspectChanged;

    // For tests only: forgets the detectors, the classification, the orientation listener (after
    // unsubscribing it) and the recorded screen height, and drops every handler of the three
    // events, as if the process had just started.
    static void ResetForTests();
};

}  // namespace core
