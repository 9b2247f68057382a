#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Application.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/_CommonSubmodules/EventsProcessor/ICommonEventInstance.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"

namespace events_core {

// Opens one event's screen when its packages are ready, an alert when something stands in the
// way, or a loading screen that waits for the downloads. It knows nothing of windows: the event
// type's UI hands it the four ways to open them.
template <class T>
class CommonEventScreenOpenerBase : public virtual base::Object {
public:
    using CommonOpenEventScreenDelegate =
        std::function<bool(const std::shared_ptr<T>& ev, const std::optional<std::string>& placement)>;
    using CommonOpenLoadingScreenDelegate =
        std::function<bool(const std::shared_ptr<T>& ev, std::function<void()> onClosed)>;
    using CommonShowAlertPopupDelegate =
        std::function<bool(const std::shared_ptr<T>& ev, EventsAlertPopupType popupType, std::function<void()> onClick1,
                           std::function<void()> onClick2, const std::optional<std::string>& placement, bool useBack)>;
    using CommonOpenStartScreenDelegate = std::function<void()>;

    struct DownloadInfo {
        bool offlineError = false;
        bool spaceError = false;
        bool otherError = false;
        bool allRequestsFinished = false;
    };

    CommonEventScreenOpenerBase(std::uint32_t eventTypeId, std::shared_ptr<T> ev)
        : Ev(std::move(ev)), _eventTypeId(eventTypeId) {}
    ~CommonEventScreenOpenerBase() override { *alive_ = false; }

    // True when the event screen, an alert or the loading screen was shown.
    bool TryOpen(CommonOpenEventScreenDelegate openEventScreen, CommonOpenLoadingScreenDelegate openLoadingScreen,
                 CommonShowAlertPopupDelegate showAlertPopup, CommonOpenStartScreenDelegate openStartScreen,
                 std::optional<std::string> placement) {
        _openEventScreen = std::move(openEventScreen);
        _openLoadingScreen = std::move(openLoadingScreen);
        _showAlertPopup = std::move(showAlertPopup);
        _openStartScreen = std::move(openStartScreen);
        _placement = std::move(placement);
        std::string error;
        if (!IsCanTryOpenEventScreen(error)) return false;
        if (Ev && Ev->IsCanShowFullUi()) return _openEventScreen && _openEventScreen(Ev, _placement);
        if (IsHasValidationError() || IsHasCrossValidationError()) return ShowAlertSomethingWrong(true);
        const DownloadInfo info = GetDownloadInfo();
        const bool internet = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
        if (info.allRequestsFinished) {
            if (internet) return ListenDownload(true);
            return ShowAlertOffline(true);
        }
        if (info.spaceError) return ShowAlertSpace(true);
        if (info.offlineError) return ShowAlertOffline(true);
        if (info.otherError) return ShowAlertSomethingWrong(true);
        return ListenDownload(false);
    }

    // The event type calls it when the event is terminated.
    void OnTerminated() {
        if (!_isWaitOnLoadingScreen) return;
        EndWait();
        StartScreen();
    }

    bool IsWaitOnLoadingScreen() const noexcept { return _isWaitOnLoadingScreen; }
    std::uint32_t EventTypeId() const noexcept { return _eventTypeId; }

    const std::shared_ptr<T> Ev;

protected:
    using DownloadFail = std::function<void(PackageCallbackReason)>;
    using Fail = std::function<void()>;

    virtual bool IsCanTryOpenEventScreen(std::string& error) = 0;
    virtual bool IsHasValidationError() = 0;
    virtual bool IsHasCrossValidationError() = 0;
    virtual DownloadInfo GetDownloadInfo() = 0;
    virtual void ResetFailsAndRestartDownload() = 0;
    virtual void SubscribeToFails(DownloadFail downloadFail, Fail validationFail, Fail combinationFail) = 0;
    virtual void UnsubscribeFromFails() = 0;

private:
    bool ListenDownload(bool requestDownload) {
        std::weak_ptr<bool> alive = alive_;
        auto guard = [alive, this](auto&& action) {
            return [alive, this, action](auto&&... args) {
                if (auto flag = alive.lock(); flag && *flag) (this->*action)(args...);
            };
        };
        if (!_openLoadingScreen ||
            !_openLoadingScreen(Ev, guard(&CommonEventScreenOpenerBase::OnLoadingScreenClosedManually)))
            return false;
        SubscribeToFails(guard(&CommonEventScreenOpenerBase::OnDownloadProblemReceived),
                         guard(&CommonEventScreenOpenerBase::OnValidationFail),
                         guard(&CommonEventScreenOpenerBase::OnCombinationFail));
        if (Ev) canShowFullUi_ = Ev->CanShowFullUi.Connect(guard(&CommonEventScreenOpenerBase::OnCanShowFullUi));
        _isWaitOnLoadingScreen = true;
        if (requestDownload) ResetFailsAndRestartDownload();
        return true;
    }

    void EndWait() {
        _isWaitOnLoadingScreen = false;
        UnsubscribeFromFails();
        canShowFullUi_.Disconnect();
    }

    void OnLoadingScreenClosedManually() {
        if (_isWaitOnLoadingScreen) EndWait();
    }
    void OnCanShowFullUi() {
        if (!_isWaitOnLoadingScreen) return;
        EndWait();
        if (_openEventScreen) _openEventScreen(Ev, _placement);
    }
    void OnDownloadProblemReceived(PackageCallbackReason problem) {
        if (!_isWaitOnLoadingScreen) return;
        EndWait();
        bool shown;
        if (problem == PackageCallbackReason::NoSpace) shown = ShowAlertSpace(false);
        else if (problem == PackageCallbackReason::NoInternet) shown = ShowAlertOffline(false);
        else shown = ShowAlertSomethingWrong(false);
        if (!shown) StartScreen();
    }
    void OnValidationFail() {
        if (!_isWaitOnLoadingScreen) return;
        EndWait();
        if (!ShowAlertSomethingWrong(false)) StartScreen();
    }
    void OnCombinationFail() { OnValidationFail(); }

    void StartScreen() {
        if (_openStartScreen) _openStartScreen();
    }

    bool ShowAlert(EventsAlertPopupType popupType, bool useBack) {
        std::function<void()> onClick1, onClick2;
        if (!useBack) {
            // Without a way back, both buttons lead to the start screen.
            auto start = _openStartScreen;
            onClick1 = [start] {
                if (start) start();
            };
            onClick2 = onClick1;
        }
        return _showAlertPopup && _showAlertPopup(Ev, popupType, onClick1, onClick2, _placement, useBack);
    }
    bool ShowAlertSomethingWrong(bool useBack) { return ShowAlert(EventsAlertPopupType::SomethingWrong, useBack); }
    bool ShowAlertSpace(bool useBack) { return ShowAlert(EventsAlertPopupType::NoDiskSpace, useBack); }
    bool ShowAlertOffline(bool useBack) { return ShowAlert(EventsAlertPopupType::NoInternet, useBack); }

    std::uint32_t _eventTypeId;
    CommonOpenEventScreenDelegate _openEventScreen;
    CommonOpenLoadingScreenDelegate _openLoadingScreen;
    CommonShowAlertPopupDelegate _showAlertPopup;
    CommonOpenStartScreenDelegate _openStartScreen;
    std::optional<std::string> _placement;
    bool _isWaitOnLoadingScreen = false;
    base::ScopedConnection canShowFullUi_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_core
