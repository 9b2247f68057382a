#pragma once

// Adding a screen
// ---------------
// A screen is a view component (derived from `AbstractWindowView`) built by a template builder
// for phones and one for tablets, and a controller (`AbstractWindowController<TheView>`, with
// `IOpen<TData>` when it is opened with data); a window that is its own view derives from
// `AbstractWindowViewController` instead. Put the three in one folder of the game: the view and
// controller in `<Screen>.hpp/.cpp`, the builders in `<Screen>Templates.hpp/.cpp` with one
// `Register(ui::UiSceneSettings&)` that calls
//
//     ui::RegisterWindow<TheView>(settings, {BuildPhone, BuildTablet});
//
// which registers both builders and adds both entries, and fails at once, naming the class, when
// one of them is missing. The app calls that `Register` on the scene's settings before it makes
// the root:
//
//     ui::UiRoot root = ui::UiRoot::Create({.localization = listener, .settings = {&settings}});
//     root.Manager()->Open<TheController>(false);
//
// `UiRoot::Create` builds the root canvas with its scaler, raycaster and back-key listener, an
// event system when the scene has none, and the initialized `WindowsManager`. Tests use it too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "modules/core/Screen/DeviceSettings.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/core/Screen/ISafeAreaDetector.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace engine {
class Canvas;
class CanvasScaler;
class EventSystem;
class GameObject;
}  // namespace engine

namespace ui {

struct UiRootOptions {
    std::string name = "UiRoot";
    // The canvas's size in points, scaled to the screen (matching its width).
    engine::Vector2 referenceResolution{1080, 1920};
    // Null: phone or tablet from the screen.
    std::shared_ptr<core::IDeviceTypeProvider> device{};
    // The orientations phones and tablets may turn to, kept by a `CoreDeviceOrientationManager`
    // on the root; none leaves the screen's rotation settings as they are.
    std::optional<core::DeviceSettings> phoneOrientations{};
    std::optional<core::DeviceSettings> tabletOrientations{};
    // Null: the screen's own safe area.
    std::shared_ptr<core::ISafeAreaDetector> safeArea{};
    std::shared_ptr<ILocalizationListener> localization{};
    std::vector<UiSceneSettingsBase*> settings{};
    // The reference resolution follows the display's native scale (`CanvasScalerUtil`).
    bool nativeScale = false;
};

// The UI's root: a canvas that holds every window, and the manager that opens them. A handle:
// the objects belong to the scene.
class UiRoot {
public:
    static UiRoot Create(UiRootOptions options);

    engine::GameObject* Object() const { return object_.Get(); }
    WindowsManager* Manager() const { return manager_.Get(); }
    engine::Canvas* Canvas() const { return canvas_.Get(); }
    engine::CanvasScaler* Scaler() const { return scaler_.Get(); }
    DefaultBackButtonListener* BackListener() const { return back_.Get(); }

private:
    engine::Ref<engine::GameObject> object_;
    engine::Ref<WindowsManager> manager_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Ref<DefaultBackButtonListener> back_;
};

}  // namespace ui
