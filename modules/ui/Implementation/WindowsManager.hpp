/*
 * Declares the component that a UI root opens, closes and finds its windows through. `Initialize`
 * supplies the settings registries, the providers and the navigation stack, so it belongs before
 * any window is opened. The registries are held as plain pointers, while plain controllers, the
 * stack and the providers are owned through smart pointers. Window events exist once for the whole
 * process, and the two that concern a window also carry the manager. The template replacement
 * methods share one walk over the registries.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/Implementation/NavigationStack.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace engine {
class Canvas;
}

namespace ui {

// A forward declaration is enough for the pointers and refs below, and it keeps this header and
// the scaler's, which forward-declares `WindowsManager` in turn, from including each other.
class CanvasScalerUtil;

// A view object the manager made, with the orientation it was made in.
struct WindowViewInstance {
    base::TypeKey Type;
    engine::Ref<AbstractWindowView> Instance;
    ZellScreenOrientation Orientation = ZellScreenOrientation::Portrait;
};

// Runs `BackClick` when the back key (Escape) went down this frame.
class DefaultBackButtonListener : public engine::Component, public virtual IBackButtonListener {
public:
    const Action& BackClick() const override { return backClick_; }
    // Replaces the stored action, so there is one handler at a time and a second caller drops the
    // first one's.
    void SetBackClick(Action action) override { backClick_ = std::move(action); }

protected:
    void Update() override;

private:
    Action backClick_;
};

// The scene component on the root canvas through which every window opens, closes and is found.
class WindowsManager : public engine::Component, public virtual IWindowsManager, public virtual IControllersFactory {
public:
    static constexpr const char* Tag = "[ZellUI]";

    // Heard from every manager of the process.
    static inline base::Event<IWindowController*, IWindowsManager*> OpenWindowStatic;
    // Being static, the event outlives each manager. A subscriber has to drop its own connection,
    // and can compare the second argument to tell which manager the window belonged to.
    static inline base::Event<IWindowController*, IWindowsManager*> WindowClosedStatic;
    // Carries the orientation alone, so a listener that must know which manager turned should use
    // that manager's own `OrientationChanged`.
    static inline base::Event<ZellScreenOrientation> OrientationChangedStatic;

    WindowsManager();
    ~WindowsManager() override;

    // The registries the scene template gives; used by the one-argument Initialize.
    void SetSettings(std::vector<UiSceneSettingsBase*> settings) { settings_ = std::move(settings); }
    // A reference to the live list, not a copy: it shows later changes, and its entries may be
    // null, which `ReplaceEach` allows for.
    const std::vector<UiSceneSettingsBase*>& Settings() const noexcept { return settings_; }

    // Everything the manager works with. Null providers are made: a `DeviceTypeProvider` and a
    // navigation stack over this manager.
    struct Setup {
        // Plain pointers that keep nothing alive: a registry has to outlast its use here or be
        // taken out with `RemoveSceneSettings`.
        std::vector<UiSceneSettingsBase*> settings;
        std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider;
        std::shared_ptr<ILocalizationListener> localizationProvider;
        // This member makes `Setup` move-only, so a named `Setup` has to be passed to `Initialize`
        // with `std::move`.
        std::unique_ptr<NavigationStack> navigationStack;
        CanvasScalerUtil* canvasScalerUtil = nullptr;
        // A scene component, when given.
        IBackButtonListener* backButtonListener = nullptr;
    };
    // Starts (again) from nothing: every window, controller and stack entry is let go. The forms
    // below fill in the parts they are not given; `UiRoot` builds the whole root and calls this.
    void Initialize(Setup setup);

    // Takes its registries from `SetSettings`, which therefore has to be called first.
    void Initialize(std::shared_ptr<ILocalizationListener> localizationListener);
    void Initialize(UiSceneSettingsBase* settings, std::shared_ptr<ILocalizationListener> localizationProvider);
    void Initialize(UiSceneSettingsBase* settings, std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                    std::shared_ptr<ILocalizationListener> localizationProvider);
    void Initialize(std::vector<UiSceneSettingsBase*> settings,
                    std::shared_ptr<ILocalizationListener> localizationProvider);
    void Initialize(std::vector<UiSceneSettingsBase*> settings,
                    std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                    std::shared_ptr<ILocalizationListener> localizationProvider);
    void Initialize(std::vector<UiSceneSettingsBase*> settings,
                    std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                    std::shared_ptr<ILocalizationListener> localizationProvider,
                    std::unique_ptr<NavigationStack> navigationStack);
    // The longest form takes the fields of `Setup` one by one, in the order in which they are
    // declared there.
    void Initialize(std::vector<UiSceneSettingsBase*> settings,
                    std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                    std::shared_ptr<ILocalizationListener> localizationProvider,
                    std::unique_ptr<NavigationStack> navigationStack, CanvasScalerUtil* canvasScalerUtil,
                    IBackButtonListener* backButtonListener);

    bool IsInitialized() const noexcept { return isInitialized_; }
    // The method has the same name as the engine's type, so inside this class the type has to be
    // written `engine::Canvas`.
    engine::Canvas* Canvas();
    // The manager keeps ownership. The pointer may be null, and it dangles once `stack_` is
    // replaced, so fetch it again after another `Initialize`.
    const NavigationStack* Stack() const noexcept { return stack_.get(); }

    // IDeviceTypeProvider
    bool IsTablet() override;

    // IWindowsManager
    ZellScreenOrientation Orientation() const override { return orientation_; }
    const Action& OnEscape() const override { return onEscape_; }
    void SetOnEscape(Action action) override { onEscape_ = std::move(action); }
    // Declaring these names here hides the base's other overloads of them, such as the typed
    // forms, so the using-declarations after this group bring those back.
    bool IsOpened(base::TypeKey type) const override;
    IWindowController* GetTop() const override;
    IWindowController* Open(base::TypeKey type, IWindowTransition* transition, bool isPopup,
                            std::function<void(IWindowController&)> handOver) override;
    IWindowController* Back(IWindowTransition* transition) override;
    IWindowController* Back(int count, IWindowTransition* transition) override;
    IWindowController* BackToSelectWindow(base::TypeKey type, IWindowTransition* transition) override;
    bool Close(base::TypeKey type, bool withOpenPrevious) override;
    bool CloseTopmost(bool withOpenPrevious) override;
    AbstractWindowView* GetView(base::TypeKey type) override;
    void AddUiSceneSettings(UiSceneSettingsBase* settings) override;
    void RemoveSceneSettings(UiSceneSettingsBase* settings) override;
    void Unload() override;

    using IWindowsManager::BackToSelectWindow;
    using IWindowsManager::Close;
    using IWindowsManager::GetView;
    using IWindowsManager::IsOpened;
    using IWindowsManager::Open;

    bool IsTopPopup() const;
    void CloseAll();
    // A controller type known only at run time; argument error when it is no window controller.
    IWindowController* Open(base::TypeKey type, bool isPopup);

    // True when at least one registry made the replacement. The walk doesn't stop at the first
    // success: if the second and third of three registries accept, both are changed and the result
    // is true.
    template <class T>
    bool ReplaceTemplate(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceEach(
            [&](UiSceneSettingsBase& s) { return s.template ReplaceTemplate<T>(replacement, isTablet); });
    }
    // Takes the same path as `ReplaceTemplate`, so each registry that accepts the replacement is
    // changed, and false means that none did.
    template <class T>
    bool ReplaceViewController(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceEach(
            [&](UiSceneSettingsBase& s) { return s.template ReplaceViewController<T>(replacement, isTablet); });
    }
    template <class T>
    bool ReplaceView(const WindowTemplate& replacement, bool isTablet) {
        return ReplaceEach([&](UiSceneSettingsBase& s) { return s.template ReplaceView<T>(replacement, isTablet); });
    }

    // IControllersFactory
    IWindowController* GetController(base::TypeKey type) override;
    void UnloadController(IWindowController* controller) override;
    using IControllersFactory::GetController;

    // The engine's notice that the root rectangle changed size (the device may have turned).
    void OnRectTransformDimensionsChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // `controller` is the pointer to use for either kind, while `owned` stays empty for a
    // view-controller. The scene decides how long that one lives, so its entry must not be used
    // after the scene object is gone.
    struct CachedController {
        base::TypeKey type;
        IWindowController* controller = nullptr;
        std::shared_ptr<IWindowController> owned;  // plain controllers; view-controllers live in the scene
    };

    static ZellScreenOrientation ScreenOrientationNow();
    void Announce(IWindowController* window);
    void OnBackClick();
    void OnStackWindowClosed(IWindowController* window);
    WindowTemplate GetWindow(base::TypeKey type);
    engine::GameObject* InstantiateViewController(base::TypeKey type);
    void Remember(UiSceneSettingsBase* settings, const WindowTemplate& found);
    // Offers the replacement to each registry in list order and skips null entries. An empty list
    // gives false, as does a list marked unset.
    template <class F>
    bool ReplaceEach(F&& replace) {
        if (settingsUnset_) return false;
        bool any = false;
        for (auto* s : settings_)
            if (s && replace(*s)) any = true;
        return any;
    }

    std::shared_ptr<ILocalizationListener> localizationProvider_;
    std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider_;
    std::vector<UiSceneSettingsBase*> settings_;
    // Kept apart from an empty `settings_`, so the code can tell a list that was not given from
    // one that has no entries.
    bool settingsUnset_ = false;
    engine::Ref<engine::Canvas> canvas_;
    std::vector<CachedController> windowControllers_;
    // Each registry is paired with its own set, which holds a string once however often it is
    // added.
    std::vector<std::pair<UiSceneSettingsBase*, std::set<std::string>>> viewTypesPerSettings_;
    std::vector<WindowViewInstance> windowViews_;
    engine::Ref<CanvasScalerUtil> canvasScalerUtil_;
    // Declared after `windowControllers_`, so it is destroyed before it, while the controllers
    // owned there still exist.
    std::unique_ptr<NavigationStack> stack_;
    engine::Ref<IBackButtonListener> backButtonListener_;
    Action onEscape_;
    bool isInitialized_ = false;
    ZellScreenOrientation orientation_ = ZellScreenOrientation::Portrait;
    // Starts below any real frame number, so that it matches no frame until one is stored.
    int lastBackFrame_ = -1;
    // Members are destroyed in reverse order. As the last one, this connection goes before the
    // stack and the caches that a late callback could reach.
    base::ScopedConnection dimensions_;
};

}  // namespace ui
