#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/wrappers/Common/WrapperSaveHelper.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace wrappers {

// Polls the native side for the unread-message count, sparingly: one request at a time, at most
// one per interval, none while unread messages are known (until the user next opens a desk
// screen), and only for users who opened the desk within the last days or never did. Times are
// the app clock's (UTC). State is under a lock; the native call and the callback run outside it.
class ZendeskRequestMessagesController {
public:
    static constexpr std::int32_t DefaultDaysFromLastZendeskOpen_ = 10;
    static constexpr std::int32_t DefaultRequestIntervalSeconds_ = 60;
    static constexpr std::string_view IntervalKey_ = "zendesk_requests_interval_sec";
    static constexpr std::string_view DaysKey_ = "zendesk_days_after_ticket";
    static constexpr std::string_view LastZendeskOpenedKey = "LastZendeskOpened";

    ZendeskRequestMessagesController(std::shared_ptr<IZellZendeskImplementation> implementation,
                                     UnreadMessagesDelegate callback,
                                     std::shared_ptr<WrapperSaveHelper> saveHelper = nullptr);

    // Reads the two remote keys now and after every configuration update.
    void SetConfigController(std::shared_ptr<IConfigController> configController);

    void RequestUnreadMessagesCount();
    // The native side's answer; −1 stands for an answer that was no number.
    void RequestCallback(std::int32_t count);
    // Lets the next request through the interval gate (the desk was just closed).
    void ResetLastRequest();

    // The last opening of a desk screen. Never opened: a moment just past the interval, kept in
    // memory only, so such a user is polled (again after every restart).
    core::DateTime LastZendeskOpened();
    // Keeps and saves the opening and lifts the block on polling.
    void SetLastZendeskOpened(const core::DateTime& value);

    std::int32_t MessagesCount() const;
    std::int32_t RequestInterval() const;
    std::int32_t DaysFromLastZendeskOpen() const;
    bool IsRequested() const;
    bool IsRequestBlocked() const;

private:
    void OnConfigUpdated();
    core::DateTime LastZendeskOpenedLocked(std::int64_t nowTicks);

    std::shared_ptr<IZellZendeskImplementation> _implementation;
    UnreadMessagesDelegate _callback;
    std::shared_ptr<WrapperSaveHelper> _wrapperSaveHelper;
    std::shared_ptr<IConfigController> _configController;
    base::ScopedConnection configConnection_;

    mutable std::mutex mutex_;
    core::DateTime _lastZendeskOpened;
    core::DateTime _lastRequest;
    std::int32_t _daysFromLastZendeskOpen = DefaultDaysFromLastZendeskOpen_;
    std::int32_t _requestInterval = DefaultRequestIntervalSeconds_;
    bool _isRequested = false;
    bool _isRequestBlocked = false;
    std::int32_t messagesCount_ = 0;
};

}  // namespace wrappers
