/*
 * Starts the platform implementation and passes its events on to the app through the controller's
 * own events of the same names. Start-up creates the implementation, connects to it, subscribes to
 * the engine and only then initializes the implementation. The controller becomes initialized when
 * the implementation does, not when its own start-up returns. Handlers hold weak references, so a
 * late event neither keeps the controller alive nor reaches a destroyed one.
 */
#include "modules/wrappers/ZellApp/ZellAppController.hpp"

#include <atomic>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "modules/wrappers/ZellApp/ZellAppControllerAndroid.hpp"

namespace wrappers {

// Tests only that the implementation exists, so calls go through from the moment start-up creates
// it, even before the first consent report has initialized it.
IZellAppControllerImpl& ZellAppController::Impl() const {
    if (!_implementation) throw base::InvalidOperationException("ZellAppController is not initialized.");
    return *_implementation;
}

// Subclasses can override this to supply another implementation. The result must not be null,
// because start-up dereferences it at once.
std::shared_ptr<IZellAppControllerImpl> ZellAppController::GetImplementation() {
    return std::make_shared<ZellAppControllerAndroid>();
}

void ZellAppController::OnInitialize() {
    _implementation = GetImplementation();
    IZellAppControllerImpl& impl = *_implementation;
    // Works only while a shared_ptr owns the controller, as Create arranges; otherwise this
    // reference is empty and the handlers below do nothing.
    const std::weak_ptr<ZellAppController> weak = weak_from_this();
    const auto forward = [weak](auto handler) {
        return [weak, handler](auto&&... args) {
            if (auto self = weak.lock()) handler(*self, args...);
        };
    };
    // These connections must exist before Initialize is called below: the Android implementation
    // raises ConsentShown while it starts, and a later subscriber would miss it.
    connections_.push_back(impl.SessionStateChanged.Connect(
        forward([](ZellAppController& self, ZellSessionState state) { self.OnSessionStateChanged(state); })));
    connections_.push_back(impl.ConsentAccepted.Connect(
        forward([](ZellAppController& self, bool accepted) { self.OnConsentAccepted(accepted); })));
    connections_.push_back(
        impl.ConsentShown.Connect(forward([](ZellAppController& self) { self.ConsentShown.Raise(); })));
    connections_.push_back(impl.AppStateChanged.Connect(
        forward([](ZellAppController& self, ZellAppState state) { self.OnAppStateChanged(state); })));
    connections_.push_back(impl.RemoveUserData.Connect(forward(
        [](ZellAppController& self, const RemoveUserDataCompletion& callback) { self.OnRemoveUserData(callback); })));
    connections_.push_back(
        impl.ContactSupport.Connect(forward([](ZellAppController& self) { self.OnContactSupport(); })));
    connections_.push_back(impl.QuidUpdated.Connect(
        forward([](ZellAppController& self, const std::string& userid) { self.OnQuidUpdated(userid); })));
    SubscribeToEngine();
    // Runs once: the exchange empties the stored token while handing it to Remove. The token is
    // stored before Initialize is called, so it is valid even if the implementation reports at
    // once.
    implInitializedToken_ = impl.Initialized.Add([weak](core::IQInitialize& source) {
        const auto self = weak.lock();
        if (!self) return;
        source.Initialized.Remove(std::exchange(self->implInitializedToken_, {}));
        self->SetInitialized();
    });
    impl.Initialize();
}

void ZellAppController::SubscribeToEngine() {
    // The engine raises focus on the main thread; quitting ends both subscriptions.
    const std::weak_ptr<ZellAppController> weak = weak_from_this();
    focusConnection_ = engine::Application::FocusChanged().Connect([weak](bool hasFocus) {
        if (auto self = weak.lock()) self->EngineFocusChanged.Raise(hasFocus);
    });
    quittingConnection_ = engine::Application::Quitting().Connect([weak] {
        if (auto self = weak.lock()) {
            self->focusConnection_.Disconnect();
            // Released after this raise: the event's handler list is a snapshot.
            self->quittingConnection_.Disconnect();
        }
    });
}

// This and the similar methods below are virtual, so a subclass can act on an event or hold it
// back before the app's handlers see it.
void ZellAppController::OnContactSupport() {
    if (!ContactSupport.Empty()) ContactSupport.Raise();
}

void ZellAppController::OnAppStateChanged(ZellAppState state) {
    if (!AppStateChanged.Empty()) AppStateChanged.Raise(state);
}

void ZellAppController::OnSessionStateChanged(ZellSessionState sessionState) {
    if (!SessionStateChanged.Empty()) SessionStateChanged.Raise(sessionState);
}

void ZellAppController::OnConsentAccepted(bool accepted) {
    if (!ConsentAccepted.Empty()) ConsentAccepted.Raise(accepted);
}

void ZellAppController::OnQuidUpdated(const std::string& userid) {
    if (!QuidUpdated.Empty()) QuidUpdated.Raise(userid);
}

void ZellAppController::OnRemoveUserData(const RemoveUserDataCompletion& callback) {
    const std::size_t handlers = RemoveUserData.Count();
    // With nobody to wait for, the request is finished immediately; otherwise the native side
    // would never get its answer.
    if (handlers == 0) {
        if (callback) callback();
        return;
    }
    // Each request keeps its own count, so the native side hears "finished" once, after the
    // last handler of that request has cleared its data.
    struct Pending {
        std::atomic<std::size_t> left;
        RemoveUserDataCompletion done;
    };
    auto pending = std::make_shared<Pending>();
    pending->left = handlers;
    pending->done = callback;
    // Handlers may finish later and on different threads, so the shared count outlives this call.
    // With three handlers it goes 3, 2, 1, 0, and the call that read 1 runs the completion. The
    // loop never goes below zero, so a surplus call reads 0 and returns.
    RemoveUserData.Raise(RemoveUserDataCompletion([pending] {
        std::size_t left = pending->left.load();
        while (left > 0 && !pending->left.compare_exchange_weak(left, left - 1)) {}
        if (left != 1) return;
        if (auto done = std::exchange(pending->done, nullptr)) done();
    }));
}

}  // namespace wrappers
