#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/DI/IStoppable.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Common/WrapperSaveHelper.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"
#include "modules/wrappers/Zendesk/ZendeskCustomFields.hpp"
#include "modules/wrappers/Zendesk/ZendeskRequestMessagesController.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// The support desk over the native support-desk module. Starts once the app controller is
// initialized; from then on every screen and send call carries the custom ticket fields (A/B
// groups, user id, language, install date, free space) as one JSON object.
class ZellZendesk : public core::QInitializeBase,
                    public IZellZendesk,
                    public std::enable_shared_from_this<ZellZendesk> {
public:
    using Dependencies = base::TypeList<IZellAppController>;

    static constexpr std::string_view Tag = "[zendesk]";

protected:
    struct Token {
        explicit Token() = default;
    };

public:
    // Made and bound into the wrapper context as IZellZendesk. The native side is the platform's
    // unless given; so is the save helper.
    static std::shared_ptr<ZellZendesk> Create(std::shared_ptr<IZellZendeskImplementation> implementation = nullptr,
                                               std::shared_ptr<WrapperSaveHelper> saveHelper = nullptr);
    ZellZendesk(Token, std::shared_ptr<IZellZendeskImplementation> implementation,
                std::shared_ptr<WrapperSaveHelper> saveHelper);
    ~ZellZendesk() override;

    // The custom field ids, from the shipped settings asset.
    static const std::string& AbGroupsKey_() { return ZendeskCustomFields::Shipped().AbGroupsKey; }
    static const std::string& QuidKey() { return ZendeskCustomFields::Shipped().QuidKey; }
    static const std::string& GameplayLanguage() { return ZendeskCustomFields::Shipped().GameplayLanguage; }
    static const std::string& InstallDate() { return ZendeskCustomFields::Shipped().InstallDate; }
    static const std::string& FreeStorageBytes() { return ZendeskCustomFields::Shipped().FreeStorageBytes; }
    static const std::string& TournamentKey() { return ZendeskCustomFields::Shipped().TournamentKey; }

    std::int32_t MessagesCount() const override;
    void ShowUserTickets(std::int32_t themeId) override;
    void ShowHelpCenter(std::int32_t themeId) override;
    void SetCustomParameter(std::string_view key, std::string_view value) override;
    void RequestUnreadMessagesCount() override;
    void StartNewRequest(std::int32_t themeId) override;
    void SendTicketWithoutUI(std::int32_t themeId, const std::optional<std::string>& description) override;

    // The groups joined with ","; none or an empty list gives the empty text.
    void SetAbGroups(const std::vector<std::string>& groups);
    // The custom fields as sent with the next call (the free space read anew); none when empty.
    std::optional<std::string> GetPayload();
    // The fields in their order.
    std::vector<std::pair<std::string, std::string>> CustomParameters() const;

    // The polling controller; null before initialization.
    ZendeskRequestMessagesController* RequestController() const { return _zendeskRequestMessagesController.get(); }

protected:
    void OnInitialize() override;

private:
    void EnsureInitialized() const;
    void OnZendeskClosed();

    std::shared_ptr<IZellZendeskImplementation> _implementation;
    std::shared_ptr<WrapperSaveHelper> saveHelper_;
    std::unique_ptr<ZendeskRequestMessagesController> _zendeskRequestMessagesController;

    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> _customKeys;
    std::shared_ptr<IZellUtils> _zellUtils;
    std::shared_ptr<IZellAbController> _abController;
    base::ScopedConnection abConnection_;
    std::vector<std::shared_ptr<core::IContextCallback>> waits_;
};

// The desk over the native module's "Initialize", "ShowUserTickets", "ShowHelpCenter",
// "CheckTickets", "StartNewRequest" and "SendTicketWithoutUI", and its "QTicketsCountUpdated"
// message. A desk screen counts as closed when the app next regains focus.
class ZellZendeskAndroid final : public IZellZendeskImplementation,
                                 public std::enable_shared_from_this<ZellZendeskAndroid> {
public:
    static constexpr std::string_view CountMessage = "QTicketsCountUpdated";

    ~ZellZendeskAndroid() override;

    void Initialize(UnreadMessagesDelegate onMessagesCountChanged, std::function<void()> onZendeskClosed) override;
    void ShowUserTickets(const std::optional<std::string>& json, std::int32_t themeId) override;
    void ShowHelpCenter(const std::optional<std::string>& json, std::int32_t themeId) override;
    void RequestUnreadMessagesCount() override;
    void StartNewRequest(const std::optional<std::string>& json, std::int32_t themeId) override;
    void SendTicketWithoutUI(const std::optional<std::string>& json, std::int32_t themeId,
                             const std::string& description) override;

    // The count in a message: a decimal integer within 32 bits (surrounding white space and a
    // sign allowed), else −1.
    static std::int32_t ParseCount(std::string_view text);

    bool IsZendeskOpened() const { return _isZendeskOpened.load(); }

private:
    void OnMessage(const std::string& name, const std::string& data);
    void OnFocusChanged(bool hasFocus);
    void OpenScreen(std::string_view method, const std::optional<std::string>& json);

    UnreadMessagesDelegate _onCountChanged;
    std::function<void()> _onZendeskClosed;
    std::atomic<bool> _isZendeskOpened{false};
    ZellMessageListener listener_;
    base::ScopedConnection focusConnection_;
};

}  // namespace wrappers
