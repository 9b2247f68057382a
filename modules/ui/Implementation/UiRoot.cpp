/*
 * Assembles the root object of the UI in one pass and returns handles to its parts. Components are
 * added in dependency order, and the manager is initialized last, once the scaler helper and back
 * listener it is given exist. Settings and providers are moved out of the options into the
 * manager's setup.
 */
#include "modules/ui/Implementation/UiRoot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/CoreDeviceOrientationManager.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Utils/CanvasScalerUtil.hpp"

namespace ui {

UiRoot UiRoot::Create(UiRootOptions options) {
    if (options.safeArea) core::ScreenUtils::SetSafeAreaDetector(options.safeArea);

    auto* object = engine::GameObject::Create(options.name);
    // The rect must exist before the manager, whose Awake connects to its size changes and does
    // nothing when there is none.
    object->AddComponent<engine::RectTransform>();
    UiRoot root;
    root.object_ = object;
    root.canvas_ = object->AddComponent<engine::Canvas>();
    root.scaler_ = object->AddComponent<engine::CanvasScaler>();
    root.scaler_->SetReferenceResolution(options.referenceResolution);
    object->AddComponent<engine::GraphicRaycaster>();
    root.back_ = object->AddComponent<DefaultBackButtonListener>();
    root.manager_ = object->AddComponent<WindowsManager>();
    // After the manager: it looks the manager up when it wakes.
    CanvasScalerUtil* scalerUtil = options.nativeScale ? object->AddComponent<CanvasScalerUtil>() : nullptr;
    if (options.phoneOrientations || options.tabletOrientations) {
        auto* orientations = object->AddComponent<core::CoreDeviceOrientationManager>();
        // Giving options for one device kind is enough to add the component; the other kind then
        // gets default DeviceSettings.
        orientations->PhoneSettings = options.phoneOrientations.value_or(core::DeviceSettings{});
        orientations->TabletSettings = options.tabletOrientations.value_or(core::DeviceSettings{});
    }
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // The navigation stack is left null here, so Initialize makes a default one. A null scalerUtil
    // means no native scaling.
    WindowsManager::Setup setup;
    setup.settings = std::move(options.settings);
    setup.deviceTypeProvider = std::move(options.device);
    setup.localizationProvider = std::move(options.localization);
    setup.canvasScalerUtil = scalerUtil;
    setup.backButtonListener = root.back_.Get();
    root.manager_->Initialize(std::move(setup));
    return root;
}

}  // namespace ui
