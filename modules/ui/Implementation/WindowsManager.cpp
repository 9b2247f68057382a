/*
 * Creates window controllers and their views on demand, caches them, and drives the navigation
 * stack that orders them. Initialize must come first: its overloads all end in the Setup one,
 * which unloads earlier windows and wires the stack and back listener to this object.
 * GetController and GetView take a template from the first registry that has one, instantiate it
 * below this object and note which registry served it. RemoveSceneSettings uses that note to
 * choose the controllers to unload.
 */
#include "modules/ui/Implementation/WindowsManager.hpp"

#include <algorithm>
#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "modules/core/Screen/DeviceTypeProvider.hpp"
#include "modules/ui/Utils/CanvasScalerUtil.hpp"

namespace ui {

void DefaultBackButtonListener::Update() {
    if (backClick_ && engine::Input::GetKeyDown(engine::Key::Escape)) {
        // The action is copied because the handler may replace or clear backClick_ while it runs,
        // which would destroy the function being executed.
        Action click = backClick_;
        click();
    }
}

WindowsManager::WindowsManager() = default;

WindowsManager::~WindowsManager() = default;

void WindowsManager::Awake() {
    // The handler captures this, so OnDestroy has to disconnect it. Without a rect there is no
    // connection, and orientation changes go unnoticed.
    if (auto* rect = engine::RectTransform::Of(transform()))
        dimensions_ = rect->dimensionsChanged.Connect([this] { OnRectTransformDimensionsChange(); });
}

void WindowsManager::OnDestroy() {
    dimensions_.Disconnect();
    // The listener may outlive this object, and its callback captures this, so it is cleared
    // first.
    if (auto* listener = backButtonListener_.Get()) listener->SetBackClick(nullptr);
    // Views go with this object; controllers must not reach back into a dying stack.
    stack_.reset();
}

engine::Canvas* WindowsManager::Canvas() {
    // A failed search is not remembered, so a canvas added later is still found on the next call.
    if (!canvas_) canvas_ = GetComponent<engine::Canvas>();
    return canvas_.Get();
}

// Before Initialize there is no provider, and the device counts as a phone.
bool WindowsManager::IsTablet() { return deviceTypeProvider_ && deviceTypeProvider_->IsTablet(); }

ZellScreenOrientation WindowsManager::ScreenOrientationNow() {
    // A square screen counts as Portrait: 1920 wide by 1080 high is Landscape, while 1080 by 1080
    // is not.
    return engine::Screen::height() < engine::Screen::width() ? ZellScreenOrientation::Landscape
                                                              : ZellScreenOrientation::Portrait;
}

// ---- initialization ----

void WindowsManager::Initialize(std::shared_ptr<ILocalizationListener> localizationListener) {
    // The current registries are copied into the by-value parameter, so they survive the
    // reassignment of settings_ in the Setup overload.
    Initialize(settings_, std::make_shared<core::DeviceTypeProvider>(), std::move(localizationListener),
               std::make_unique<NavigationStack>(this));
}

void WindowsManager::Initialize(UiSceneSettingsBase* settings,
                                std::shared_ptr<ILocalizationListener> localizationProvider) {
    Initialize(settings, std::make_shared<core::DeviceTypeProvider>(), std::move(localizationProvider));
}

void WindowsManager::Initialize(UiSceneSettingsBase* settings,
                                std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                                std::shared_ptr<ILocalizationListener> localizationProvider) {
    // A null pointer still becomes a one-element list; the lookups skip null registries.
    Initialize(std::vector<UiSceneSettingsBase*>{settings}, std::move(deviceTypeProvider),
               std::move(localizationProvider), std::make_unique<NavigationStack>(this));
}

void WindowsManager::Initialize(std::vector<UiSceneSettingsBase*> settings,
                                std::shared_ptr<ILocalizationListener> localizationProvider) {
    Initialize(std::move(settings), std::make_shared<core::DeviceTypeProvider>(), std::move(localizationProvider));
}

void WindowsManager::Initialize(std::vector<UiSceneSettingsBase*> settings,
                                std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                                std::shared_ptr<ILocalizationListener> localizationProvider) {
    Initialize(std::move(settings), std::move(deviceTypeProvider), std::move(localizationProvider),
               std::make_unique<NavigationStack>(this));
}

void WindowsManager::Initialize(std::vector<UiSceneSettingsBase*> settings,
                                std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                                std::shared_ptr<ILocalizationListener> localizationProvider,
                                std::unique_ptr<NavigationStack> navigationStack) {
    // This overload searches its own object for the scaler helper and back listener. In the
    // overloads that take them directly, null means there is none.
    Initialize(std::move(settings), std::move(deviceTypeProvider), std::move(localizationProvider),
               std::move(navigationStack), GetComponent<CanvasScalerUtil>(), GetComponent<IBackButtonListener>());
}

void WindowsManager::Initialize(std::vector<UiSceneSettingsBase*> settings,
                                std::shared_ptr<core::IDeviceTypeProvider> deviceTypeProvider,
                                std::shared_ptr<ILocalizationListener> localizationProvider,
                                std::unique_ptr<NavigationStack> navigationStack, CanvasScalerUtil* canvasScalerUtil,
                                IBackButtonListener* backButtonListener) {
    Initialize(Setup{std::move(settings), std::move(deviceTypeProvider), std::move(localizationProvider),
                     std::move(navigationStack), canvasScalerUtil, backButtonListener});
}

void WindowsManager::Initialize(Setup setup) {
    // Unloading needs the old stack and caches, so it comes before any field is replaced. This
    // also makes a second Initialize start without the earlier controllers.
    Unload();
    orientation_ = ScreenOrientationNow();
    settings_ = std::move(setup.settings);
    settingsUnset_ = false;
    deviceTypeProvider_ = setup.deviceTypeProvider ? std::move(setup.deviceTypeProvider)
                                                   : std::make_shared<core::DeviceTypeProvider>();
    localizationProvider_ = std::move(setup.localizationProvider);
    stack_ = setup.navigationStack ? std::move(setup.navigationStack) : std::make_unique<NavigationStack>(this);
    canvasScalerUtil_ = setup.canvasScalerUtil;
    IBackButtonListener* backButtonListener = setup.backButtonListener;
    // A previous listener would keep calling into this manager, so it is detached unless the same
    // one is being installed again.
    if (auto* old = backButtonListener_.Get(); old && old != backButtonListener) old->SetBackClick(nullptr);
    backButtonListener_ = backButtonListener;
    windowControllers_.clear();
    viewTypesPerSettings_.clear();
    windowViews_.clear();
    // The callback belongs to the stack, so each newly installed stack needs it set again, or
    // closings would not be reported.
    stack_->SetWindowClosed([this](IWindowController* window) { OnStackWindowClosed(window); });
    if (backButtonListener) backButtonListener->SetBackClick([this] { OnBackClick(); });
    isInitialized_ = true;
}

// ---- orientation ----

void WindowsManager::OnRectTransformDimensionsChange() {
    const ZellScreenOrientation now = ScreenOrientationNow();
    // Size changes that keep the orientation stop here: going from 1080x1920 to 1200x1920 raises
    // nothing. Storing the new value before the layout work also makes a nested size change return
    // early.
    if (now == orientation_) return;
    orientation_ = now;
    if (auto* scaler = canvasScalerUtil_.Get()) scaler->ApplyReferenceResolution();
    // Handlers read the new sizes: place the canvases with the new scale and lay out now.
    engine::UiSystem::UpdateLayout();
    if (auto* rect = engine::RectTransform::Of(transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    OrientationChanged.Raise(now);
    OrientationChangedStatic.Raise(now);
}

// ---- controllers and templates ----

void WindowsManager::Remember(UiSceneSettingsBase* settings, const WindowTemplate& found) {
    // There is one entry per registry, holding the class names of the templates it supplied; the
    // set absorbs repeated lookups of the same class.
    for (auto& [s, names] : viewTypesPerSettings_)
        if (s == settings) {
            names.insert(found.type.FullName());
            return;
        }
    viewTypesPerSettings_.emplace_back(settings, std::set<std::string>{found.type.FullName()});
}

// Registries are asked in list order, and the first with a usable template wins, even if a later
// one fits the orientation better, since a registry may fall back to another orientation itself.
WindowTemplate WindowsManager::GetWindow(base::TypeKey type) {
    const bool tablet = IsTablet();
    if (!settingsUnset_)
        for (auto* s : settings_) {
            if (!s) continue;
            WindowTemplate found = s->GetView(type, tablet, orientation_);
            if (!found) continue;
            Remember(s, found);
            return found;
        }
    engine::Debug::LogError("[ZellUI] No template of type: " + type.ShortName() +
                            " for orientation: " + ToString(orientation_));
    return {};
}

// View controllers are searched without an orientation. The first template found decides the
// outcome, so if its Instantiate returns null no later registry is tried.
engine::GameObject* WindowsManager::InstantiateViewController(base::TypeKey type) {
    const bool tablet = IsTablet();
    if (!settingsUnset_)
        for (auto* s : settings_) {
            if (!s) continue;
            WindowTemplate found = s->GetViewController(type, tablet);
            if (!found) continue;
            Remember(s, found);
            return found.Instantiate(gameObject());
        }
    engine::Debug::LogError("[ZellUI] No template of type: " + type.ShortName());
    return nullptr;
}

namespace {
// The root's component of the requested class, or null.
template <class I>
I* ComponentOfType(engine::GameObject* object, base::TypeKey type) {
    if (!object) return nullptr;
    // Both tests are needed: the type key checks the requested class at run time, and the cast
    // yields a pointer to the interface the caller works with.
    for (const auto& component : object->components())
        if (type.IsInstance(component.get()))
            if (auto* match = dynamic_cast<I*>(component.get())) return match;
    return nullptr;
}
}  // namespace

// Returns the cached controller of exactly this type or builds one. A view controller is a
// component on its own instantiated object, while a plain controller is default-constructed and
// paired with a separate view. Any failure returns null and leaves the controller cache unchanged.
IWindowController* WindowsManager::GetController(base::TypeKey type) {
    for (const auto& cached : windowControllers_)
        if (cached.type == type) return cached.controller;
    const WindowTypes::Info* info = WindowTypes::Describe(type);
    if (!info || !info->isWindowController) return nullptr;

    IWindowController* controller = nullptr;
    std::shared_ptr<IWindowController> owned;
    AbstractWindowView* view = nullptr;
    if (info->isViewController) {
        engine::GameObject* object = InstantiateViewController(type);
        if (!object) return nullptr;
        // The object owns this component, so owned stays null and the cache holds just a plain
        // pointer to it.
        controller = ComponentOfType<IWindowController>(object, type);
        if (!controller) {
            engine::Destroy(object);
            return nullptr;
        }
    } else {
        owned = std::dynamic_pointer_cast<IWindowController>(type.CreateDefault());
        if (!owned) {
            engine::Debug::LogError("[ZellUI] IWindowController: " + type.ShortName() +
                                    " hasn't public parameterless constructor");
            return nullptr;
        }
        const base::TypeKey viewType = owned->ViewType();
        // A live view of the same class is reused when its recorded orientation shares a flag with
        // the current one; otherwise a new view is built for this orientation.
        for (const auto& record : windowViews_)
            if (record.Type == viewType && record.Instance && SharesFlag(record.Orientation, orientation_)) {
                view = record.Instance.Get();
                break;
            }
        if (!view) {
            WindowTemplate found = GetWindow(viewType);
            if (!found) return nullptr;
            engine::GameObject* object = found.Instantiate(gameObject());
            view = ComponentOfType<AbstractWindowView>(object, viewType);
            if (!view) {
                engine::Destroy(object);
                return nullptr;
            }
            // The view is initialized before the controller receives it below. The record stores
            // the orientation at creation, not the orientations its template serves.
            view->Init();
            windowViews_.push_back({viewType, engine::Ref<AbstractWindowView>(view), orientation_});
        }
        controller = owned.get();
    }
    controller->Init(this, view, localizationProvider_.get());
    // For a plain controller the cache takes ownership here; moving the shared pointer does not
    // change the object, so the raw pointer stays valid.
    windowControllers_.push_back({type, controller, std::move(owned)});
    return controller;
}

// Here reuse compares the template's orientations, not the current one: a template serving
// Everything can return a view made in Portrait after the screen turned to Landscape. The template
// is looked up first, so without one the result is null even if such a view exists.
AbstractWindowView* WindowsManager::GetView(base::TypeKey type) {
    WindowTemplate found = GetWindow(type);
    if (!found) return nullptr;
    for (const auto& record : windowViews_)
        if (record.Type == type && record.Instance && SharesFlag(record.Orientation, found.orientation))
            return record.Instance.Get();
    engine::GameObject* object = found.Instantiate(gameObject());
    auto* view = ComponentOfType<AbstractWindowView>(object, type);
    if (!view) {
        engine::Destroy(object);
        return nullptr;
    }
    view->Init();
    windowViews_.push_back({type, engine::Ref<AbstractWindowView>(view), orientation_});
    return view;
}

// Removes the controller from the caches and the stack, then lets it unload. One that is not in
// the cache just gets its Unload call.
void WindowsManager::UnloadController(IWindowController* controller) {
    if (!controller) return;
    std::shared_ptr<IWindowController> keepAlive;
    auto it = std::find_if(windowControllers_.begin(), windowControllers_.end(),
                           [&](const CachedController& c) { return c.controller == controller; });
    if (it != windowControllers_.end()) {
        // A view controller is its own view and gets no record from GetController, so only plain
        // controllers need theirs removed. The record is matched by game object, since several
        // views may share a class.
        if (!dynamic_cast<IWindowViewController*>(controller)) {
            engine::GameObject* view = controller->GetView();
            auto record = std::find_if(windowViews_.begin(), windowViews_.end(), [&](const WindowViewInstance& r) {
                return r.Instance && r.Instance->gameObject() == view;
            });
            if (record != windowViews_.end()) windowViews_.erase(record);
        }
        // This copy holds a plain controller alive after its cache entry is erased, because its
        // ViewType and Unload are still called below.
        keepAlive = it->owned;
        windowControllers_.erase(it);
        // A plain controller dies with its cache entry: no stack entry may keep pointing at it.
        if (stack_) stack_->DropController(controller);
        const std::string viewName = controller->ViewType().FullName();
        // Forgetting the name in every registry's set keeps a later RemoveSceneSettings from
        // matching it until a lookup records it again.
        for (auto& [s, names] : viewTypesPerSettings_) names.erase(viewName);
    }
    controller->Unload();
}

// ---- navigation ----

void WindowsManager::Announce(IWindowController* window) {
    // Null means the navigation produced no window, so callers can pass the stack's result on
    // unchecked. Instance subscribers hear of it before static ones.
    if (!window) return;
    OpenWindow.Raise(window);
    OpenWindowStatic.Raise(window, static_cast<IWindowsManager*>(this));
}

void WindowsManager::OnStackWindowClosed(IWindowController* window) {
    // An entry whose controller was already unloaded has nothing left to report.
    if (!window) return;
    WindowClosed.Raise(window);
    WindowClosedStatic.Raise(window, static_cast<IWindowsManager*>(this));
}

bool WindowsManager::IsOpened(base::TypeKey type) const { return stack_ && stack_->IsOpened(type); }

IWindowController* WindowsManager::GetTop() const { return stack_ ? stack_->GetTop() : nullptr; }

bool WindowsManager::IsTopPopup() const { return stack_ && stack_->IsTopPopup(); }

IWindowController* WindowsManager::Open(base::TypeKey type, IWindowTransition* transition, bool isPopup,
                                        std::function<void(IWindowController&)> handOver) {
    // The escape handler belongs to the window being left. It is cleared before the push, so one
    // set while the new window opens is kept.
    onEscape_ = nullptr;
    if (!stack_) return nullptr;
    IWindowController* window = stack_->Push(type, isPopup, transition, handOver);
    Announce(window);
    return window;
}

IWindowController* WindowsManager::Open(base::TypeKey type, bool isPopup) {
    const WindowTypes::Info* info = WindowTypes::Describe(type);
    if (!info || !info->isWindowController)
        throw base::ArgumentException("[ZellUI] " + (type ? type.ShortName() : std::string("<none>")) +
                                      " not implements IWindowController");
    return Open(type, nullptr, isPopup, {});
}

IWindowController* WindowsManager::Back(IWindowTransition* transition) {
    onEscape_ = nullptr;
    // With an empty stack nothing is popped or announced, though the escape handler is already
    // gone.
    if (!stack_ || !stack_->GetTop()) return nullptr;
    IWindowController* window = stack_->Pop(transition, true);
    Announce(window);
    return window;
}

IWindowController* WindowsManager::Back(int count, IWindowTransition* transition) {
    onEscape_ = nullptr;
    if (!stack_ || !stack_->GetTop()) return nullptr;
    IWindowController* window = stack_->Pop(count, transition);
    Announce(window);
    return window;
}

IWindowController* WindowsManager::BackToSelectWindow(base::TypeKey type, IWindowTransition* transition) {
    onEscape_ = nullptr;
    if (!stack_) return nullptr;
    // The stack decides what happens when the type is not open; a null result is simply not
    // announced.
    IWindowController* window = stack_->BackToSelectedWindow(type, transition);
    Announce(window);
    return window;
}

bool WindowsManager::Close(base::TypeKey type, bool withOpenPrevious) {
    onEscape_ = nullptr;
    return stack_ && stack_->Close(type, withOpenPrevious);
}

// Returns true only when Pop gives back a window. Unlike Back, it does not raise the opening
// events for that window.
bool WindowsManager::CloseTopmost(bool withOpenPrevious) {
    onEscape_ = nullptr;
    return stack_ && stack_->Pop(nullptr, withOpenPrevious) != nullptr;
}

void WindowsManager::CloseAll() {
    onEscape_ = nullptr;
    if (stack_) stack_->CloseAll();
}

void WindowsManager::OnBackClick() {
    // The scene's listener and the shell's resolver may both pass on one press.
    const int frame = engine::Time::frameCount();
    // If two sources report one press in frame 120, the second call ends here, so a single press
    // cannot go back two windows.
    if (frame == lastBackFrame_) return;
    lastBackFrame_ = frame;
    if (onEscape_) {
        // Running a copy keeps the function alive when the handler calls Open or Back, both of
        // which clear onEscape_. With a handler set, the press does not also go back.
        Action escape = onEscape_;
        escape();
        return;
    }
    Back(nullptr);
}

// ---- registries and unloading ----

void WindowsManager::AddUiSceneSettings(UiSceneSettingsBase* settings) {
    // Null and duplicates are ignored. A new registry goes last, so it supplies only what the
    // earlier ones lack.
    if (!settings || std::find(settings_.begin(), settings_.end(), settings) != settings_.end()) return;
    settings_.push_back(settings);
}

void WindowsManager::RemoveSceneSettings(UiSceneSettingsBase* settings) {
    if (!settings) return;
    auto it = std::find(settings_.begin(), settings_.end(), settings);
    if (it == settings_.end()) return;
    settings_.erase(it);
    auto names = std::find_if(viewTypesPerSettings_.begin(), viewTypesPerSettings_.end(),
                              [&](const auto& entry) { return entry.first == settings; });
    // No template was ever taken from this registry, so there is nothing to unload.
    if (names == viewTypesPerSettings_.end()) return;
    // Both the names and the matching controllers are copied out first, because UnloadController
    // erases from these sets and from windowControllers_ during the loop below.
    const std::set<std::string> typeNames = names->second;
    std::vector<IWindowController*> collected;
    for (const auto& cached : windowControllers_)
        if (typeNames.contains(cached.controller->ViewType().FullName())) collected.push_back(cached.controller);
    for (auto* controller : collected) {
        // The stack lets go of the window while its controller is still alive; UnloadController
        // may then release it.
        if (stack_) stack_->Unload(controller);
        UnloadController(controller);
    }
    // UnloadController removed single names only, so the registry's own entry is dropped here.
    std::erase_if(viewTypesPerSettings_, [&](const auto& entry) { return entry.first == settings; });
}

void WindowsManager::Unload() {
    if (stack_) stack_->Unload();
    // Moving the cache to a local keeps plain controllers alive until the end of this method, past
    // the DropController calls, while a lookup made during unloading no longer finds them.
    std::vector<CachedController> cached = std::move(windowControllers_);
    windowControllers_.clear();
    for (const auto& entry : cached) {
        const base::TypeKey viewType = entry.controller->ViewType();
        // All views of the controller's view class go, including those made for another
        // orientation. Views whose class no cached controller uses keep their records.
        std::erase_if(windowViews_, [&](const WindowViewInstance& record) {
            if (record.Type != viewType) return false;
            if (auto* view = record.Instance.Get()) engine::Destroy(view->gameObject());
            return true;
        });
        entry.controller->Unload();
        if (stack_) stack_->DropController(entry.controller);
    }
    // The registries in settings_ stay, so windows can be built again after this.
    viewTypesPerSettings_.clear();
}

}  // namespace ui
