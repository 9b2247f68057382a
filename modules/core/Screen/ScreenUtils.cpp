/*
 * Answers screen questions from one lazily built state that holds the classification, the
 * detectors, the orientation listener and its handlers. Aspect and device-type queries pass
 * through Init, which classifies once and then returns at once, while the dimension queries read
 * the live screen. Safe-area queries go to the installed detector, and the scaled forms convert
 * its answer into a caller's rectangle. A turn reported by the listener may wait in a coroutine
 * for the new screen height before it reaches the handlers.
 */
#include "modules/core/Screen/ScreenUtils.hpp"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/DeviceOrientationListener.hpp"
#include "modules/core/Screen/DeviceTypeDetectorCommon.hpp"
#include "modules/core/Screen/SafeAreaDetectorAndroid.hpp"
#include "modules/core/Screen/SafeAreaMinSizeDetector.hpp"
#include "modules/core/Threading/RoutineManager.hpp"

namespace core {
namespace {

constexpr float Epsilon_ = 1e-6f;

struct State {
    bool IsInitialized_ = false;
    // No real aspect is negative, so the first classification always differs from this value and
    // raises AspectChanged.
    float ScreenAspect_ = -1;
    float InverseScreenAspect_ = -1;
    TypeOfMobileDevice DeviceType_{};
    int ScreenHeight_ = engine::Screen::height();
    std::shared_ptr<IDeviceOrientationListener> OrientationListener_;
    std::shared_ptr<ISafeAreaDetector> SafeAreaDetector_;
    std::shared_ptr<IDeviceTypeDetector> DeviceTypeDetector_;
    base::Event<engine::ScreenOrientation> OrientationChanged_;
};

// Exposes the slot itself so that Count and ResetForTests can look at the state without creating
// it.
std::unique_ptr<State>& StateSlot() {
    static std::unique_ptr<State> state;
    return state;
}

// Made on first use, so the recorded height is the screen's when the class is first used.
State& S() {
    std::unique_ptr<State>& state = StateSlot();
    if (!state) state = std::make_unique<State>();
    return *state;
}

// The orientation is taken by value because the coroutine outlives the call that started it. The
// state is looked up afresh through S() at each step, so no reference is held across frames.
engine::Routine WaitForScreenResize(engine::ScreenOrientation orientation) {
    co_await engine::WaitUntil([] { return engine::Screen::height() != S().ScreenHeight_; });
    S().ScreenHeight_ = engine::Screen::height();
    S().OrientationChanged_.Raise(orientation);
}

// The device has turned. The engine may not have resized the screen yet: then the event waits
// for the new size, so handlers lay out against the turned screen.
void OnOrientationChanged(engine::ScreenOrientation orientation) {
    State& s = S();
    const int height = engine::Screen::height();
    // An unchanged height means the resize is still to come. On a 1080x1920 screen turned to
    // landscape, a height of 1920 waits, while 1080 is recorded and raised at once.
    if (height == s.ScreenHeight_) {
        RoutineManager* host = RoutineManager::Instance();
        if (!host) throw base::InvalidOperationException("waiting for the screen to turn needs the running frame loop");
        host->StartCor(WaitForScreenResize(orientation));
        return;
    }
    s.ScreenHeight_ = height;
    S().OrientationChanged_.Raise(orientation);
}

// Each axis is scaled on its own. On a 1080x2400 screen with a 540x1200 rectangle, the area (0,
// 32, 1080, 2300) becomes (0, 16, 540, 1150).
engine::Rect Scale(const engine::Rect& area, const engine::Rect& rect) {
    const float sx = rect.width / static_cast<float>(engine::Screen::width());
    const float sy = rect.height / static_cast<float>(engine::Screen::height());
    return engine::Rect{area.x * sx, area.y * sy, area.width * sx, area.height * sy};
}

}  // namespace

void ScreenUtils::Init() {
    State& s = S();
    if (s.IsInitialized_) return;
    // The old values are kept so that, after a detector change, only what really differs is
    // announced.
    const float previousAspect = s.ScreenAspect_;
    const TypeOfMobileDevice previousType = s.DeviceType_;

    float aspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // Folding the ratio to at least 1 makes it independent of rotation: 1080x1920 and 1920x1080
    // both give about 1.778. That is why the cached value can outlive a turn.
    if (aspect < 1) aspect = 1 / aspect;
    s.ScreenAspect_ = aspect;
    s.InverseScreenAspect_ = 1 / aspect;
    s.DeviceType_ = DeviceTypeDetector()->GetDeviceType(aspect);
    // Set before the events are raised, so a handler that queries the aspect or the device type
    // gets the finished values instead of entering the classification again.
    s.IsInitialized_ = true;

    if (s.DeviceType_ != previousType) DeviceTypeChanged.Raise(s.DeviceType_);
    if (std::fabs(aspect - previousAspect) > Epsilon_) AspectChanged.Raise(aspect);
}

float ScreenUtils::ScreenAspect() {
    Init();
    return S().ScreenAspect_;
}

float ScreenUtils::InverseScreenAspect() {
    Init();
    return S().InverseScreenAspect_;
}

TypeOfMobileDevice ScreenUtils::DeviceType() {
    Init();
    return S().DeviceType_;
}

bool ScreenUtils::IsTablet() { return DeviceType() == TypeOfMobileDevice::Tablet; }
bool ScreenUtils::IsLandscape() { return engine::Screen::width() > engine::Screen::height(); }
int ScreenUtils::MinDimension() { return std::min(engine::Screen::width(), engine::Screen::height()); }
int ScreenUtils::MaxDimension() { return std::max(engine::Screen::width(), engine::Screen::height()); }

engine::Rect ScreenUtils::SafeArea() { return SafeAreaDetector()->SafeArea(false); }
engine::Rect ScreenUtils::SafeAreaForce() { return SafeAreaDetector()->SafeArea(true); }
engine::Rect ScreenUtils::SafeAreaWithoutKeyboard() { return SafeAreaDetector()->SafeAreaWithoutKeyboard(); }

engine::Rect ScreenUtils::ScaledSafeArea(const engine::RectTransform& fullScreen) {
    return ScaledSafeArea(fullScreen.rect());
}
engine::Rect ScreenUtils::ScaledSafeArea(const engine::Rect& rect) { return Scale(SafeArea(), rect); }
// The same calculation as ScaledSafeArea; any preference for the smallest area comes from the
// installed detector.
engine::Rect ScreenUtils::SmallestSafeArea(const engine::Rect& rect) { return Scale(SafeArea(), rect); }
engine::Rect ScreenUtils::ScaledSafeAreaWithoutKeyboard(const engine::RectTransform& fullScreen) {
    return ScaledSafeAreaWithoutKeyboard(fullScreen.rect());
}
engine::Rect ScreenUtils::ScaledSafeAreaWithoutKeyboard(const engine::Rect& rect) {
    return Scale(SafeAreaWithoutKeyboard(), rect);
}

float ScreenUtils::GetScaleForExpandMode(engine::Vector2 referenceResolution) {
    // The negated comparisons also reject NaN, which `x <= 0` would let through.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        throw base::ArgumentException("the reference resolution must be positive", "referenceResolution");
    Init();
    float referenceAspect = referenceResolution.y / referenceResolution.x;
    // Folded the same way as ScreenAspect_, so the two can be compared.
    if (referenceAspect < 1) referenceAspect = 1 / referenceAspect;
    // With a portrait reference of 1080x1920 (1.778), a 1536x2048 screen (1.333) scales by height,
    // 2048 / 1920 = 1.067, and a 1080x2400 screen (2.222) by width, 1080 / 1080 = 1.
    if (referenceAspect > S().ScreenAspect_)
        return static_cast<float>(engine::Screen::height()) / referenceResolution.y;
    return static_cast<float>(engine::Screen::width()) / referenceResolution.x;
}

std::shared_ptr<ISafeAreaDetector> ScreenUtils::SafeAreaDetector() {
    State& s = S();
    if (!s.SafeAreaDetector_)
        s.SafeAreaDetector_ =
            std::make_shared<SafeAreaMinSizeDetector>(std::make_shared<SafeAreaDetectorAndroid>(16, 60));
    return s.SafeAreaDetector_;
}

void ScreenUtils::SetSafeAreaDetector(std::shared_ptr<ISafeAreaDetector> detector) {
    S().SafeAreaDetector_ = std::move(detector);
}

std::shared_ptr<IDeviceTypeDetector> ScreenUtils::DeviceTypeDetector() {
    State& s = S();
    if (!s.DeviceTypeDetector_) s.DeviceTypeDetector_ = std::make_shared<DeviceTypeDetectorCommon>();
    return s.DeviceTypeDetector_;
}

void ScreenUtils::SetDeviceTypeDetector(std::shared_ptr<IDeviceTypeDetector> detector) {
    State& s = S();
    // Installing the current detector again changes nothing and raises no event.
    if (detector == s.DeviceTypeDetector_) return;
    s.DeviceTypeDetector_ = std::move(detector);
    // Reopens Init, which then asks the new detector, or the default one if null was installed.
    s.IsInitialized_ = false;
    Init();
}

// The whole detector is replaced, so remembered areas are dropped and a pause set on the old one
// does not carry over.
void ScreenUtils::SetAndroidBottomSafeArea(int points) {
    S().SafeAreaDetector_ = std::make_shared<SafeAreaDetectorAndroid>(points, 60);
}

base::EventToken ScreenUtils::OrientationChangedEvent::Add(Handler handler) {
    if (!handler) return {};
    State& s = S();
    // Subscribing comes before the handler is stored: if it raises, the event stays empty and the
    // next Add tries again.
    if (s.OrientationChanged_.Empty()) {
        if (!s.OrientationListener_) s.OrientationListener_ = std::make_shared<DeviceOrientationListener>();
        s.OrientationListener_->Subscribe(&OnOrientationChanged);
    }
    return s.OrientationChanged_.Add(std::move(handler));
}

bool ScreenUtils::OrientationChangedEvent::Remove(base::EventToken token) {
    State& s = S();
    // An unknown token leaves the subscription alone. After the last removal the listener object
    // is kept for the next Add.
    if (!s.OrientationChanged_.Remove(token)) return false;
    if (s.OrientationChanged_.Empty() && s.OrientationListener_) s.OrientationListener_->Unsubscribe();
    return true;
}

base::ScopedConnection ScreenUtils::OrientationChangedEvent::Connect(Handler handler) {
    const base::EventToken token = Add(std::move(handler));
    if (!token) return {};
    // Goes through this Remove rather than the inner event's, so that the last connection to go
    // also unsubscribes the listener.
    return base::ScopedConnection([token] { ScreenUtils::OrientationChanged.Remove(token); });
}

std::size_t ScreenUtils::OrientationChangedEvent::Count() const noexcept {
    // Reads the slot instead of S(), which would allocate the state and record the screen height
    // merely for counting.
    const std::unique_ptr<State>& state = StateSlot();
    return state ? state->OrientationChanged_.Count() : 0;
}

void ScreenUtils::ResetForTests() {
    std::unique_ptr<State>& state = StateSlot();
    // The listener is subscribed only while there are handlers, so there is nothing to undo when
    // the event is empty.
    if (state && state->OrientationListener_ && !state->OrientationChanged_.Empty()) {
        try {
            state->OrientationListener_->Unsubscribe();
        } catch (...) {
            // A test may have taken the plugin away; the listener is dropped either way.
        }
    }
    // Orientation handlers live in the state and go with it; the other two events are static
    // members and need clearing separately.
    state.reset();
    DeviceTypeChanged.Clear();
    AspectChanged.Clear();
}

}  // namespace core
