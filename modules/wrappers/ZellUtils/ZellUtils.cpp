/*
 * Creates the platform implementation on the first initialization and raises its events again as
 * the facade's own, so subscribers deal only with the facade. The connections are made once,
 * before the implementation is started.
 */
#include "modules/wrappers/ZellUtils/ZellUtils.hpp"

#include "base/Exceptions.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellUtils/ZellUtilsAndroid.hpp"

namespace wrappers {

std::shared_ptr<IZellUtils> ZellUtils::CreateImplementation() { return std::make_shared<ZellUtilsAndroid>(); }

IZellUtils& ZellUtils::Impl() const {
    if (!implementation_) throw base::InvalidOperationException("ZellUtils is not initialized.");
    return *implementation_;
}

void ZellUtils::Initialize() {
    if (IsInitialized()) return;
    // If the implementation exists but isn't initialized yet, a repeat call skips this block and
    // only starts it again, so no event is connected twice.
    if (!implementation_) {
        implementation_ = CreateImplementation();
        IZellUtils& impl = *implementation_;
        // The facade owns the implementation, so a strong reference inside the implementation's
        // events would form a cycle and keep both alive. The facade must already be held by a
        // `shared_ptr`, or this pointer is empty and nothing is forwarded.
        const std::weak_ptr<ZellUtils> weak = weak_from_this();
        forwards_.push_back(impl.RateDialogStateChanged.Connect([weak](RateDialogState state) {
            if (auto self = weak.lock()) self->RateDialogStateChanged.Raise(state);
        }));
        forwards_.push_back(impl.RequestForNotificationsResult.Connect([weak](bool granted) {
            if (auto self = weak.lock()) self->RequestForNotificationsResult.Raise(granted);
        }));
        forwards_.push_back(impl.AdidUpdated.Connect([weak](const std::string& adid) {
            if (auto self = weak.lock()) self->AdidUpdated.Raise(adid);
        }));
        forwards_.push_back(impl.RemoteNotificationsTokenUpdated.Connect([weak](const std::string& token) {
            if (auto self = weak.lock()) self->RemoteNotificationsTokenUpdated.Raise(token);
        }));
        initializedToken_ = impl.Initialized.Add([weak](core::IQInitialize& source) {
            const auto self = weak.lock();
            if (!self) return;
            // The handler removes itself before raising the facade's event, so the forward happens
            // once.
            source.Initialized.Remove(std::exchange(self->initializedToken_, {}));
            self->Initialized.Raise(*self);
        });
    }
    // This comes last because the implementation may raise `Initialized` inside the call, as
    // `ZellUtilsAndroid` does.
    implementation_->Initialize();
}

void ZellUtils::SetStatusBar(StatusBarStyle style) {
    // Returning before `Impl()` means `Default` doesn't throw even on an uninitialized facade.
    if (style == StatusBarStyle::Default) return;
    Impl().SetStatusBar(style);
}

}  // namespace wrappers
