#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "modules/core/DI/IQInitialize.hpp"

namespace wrappers {

using UnreadMessagesDelegate = std::function<void(std::int32_t count)>;

// The support desk: its screens, a ticket sent without a screen, the custom ticket fields sent
// with every call and the unread-message count.
class IZellZendesk : public virtual core::IQInitialize {
public:
    // Raised on the main thread with the count after every answer of the native side.
    base::SharedEvent<std::int32_t> UpdateMessagesCount;
    // Raised on the main thread when the app regains focus after a desk screen was open.
    base::SharedEvent<> ZendeskClosed;

    virtual std::int32_t MessagesCount() const = 0;
    virtual void ShowUserTickets(std::int32_t themeId) = 0;
    virtual void ShowHelpCenter(std::int32_t themeId) = 0;
    // Adds the field or replaces its value; the field keeps its first place.
    virtual void SetCustomParameter(std::string_view key, std::string_view value) = 0;
    virtual void RequestUnreadMessagesCount() = 0;
    virtual void StartNewRequest(std::int32_t themeId) = 0;
    // An absent description is sent as the empty text.
    virtual void SendTicketWithoutUI(std::int32_t themeId, const std::optional<std::string>& description) = 0;
};

// The native side of the desk. `json` is the custom-field payload, none when there are no fields.
class IZellZendeskImplementation : public virtual base::Object {
public:
    virtual void Initialize(UnreadMessagesDelegate onMessagesCountChanged, std::function<void()> onZendeskClosed) = 0;
    virtual void ShowUserTickets(const std::optional<std::string>& json, std::int32_t themeId) = 0;
    virtual void ShowHelpCenter(const std::optional<std::string>& json, std::int32_t themeId) = 0;
    virtual void RequestUnreadMessagesCount() = 0;
    virtual void StartNewRequest(const std::optional<std::string>& json, std::int32_t themeId) = 0;
    virtual void SendTicketWithoutUI(const std::optional<std::string>& json, std::int32_t themeId,
                                     const std::string& description) = 0;
};

}  // namespace wrappers
