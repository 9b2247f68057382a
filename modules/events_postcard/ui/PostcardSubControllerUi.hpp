#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Ui/Common/EventsUiRecords.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupSettings.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"
#include "modules/events_postcard/Event/PostcardEventParts.hpp"
#include "modules/events_postcard/Packages/PostcardPackageAssets.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;

// The reward popup's page templates, in the resources package at the bundle data's rewards path:
//   {"type": "PostcardEventRewardsSliderPagesAsset", "AwardSolo": "<builder>",
//    "AwardAdditional": "<builder>", "Rewards": [{"Type": 1, "Page": "<builder>"}]}
struct PostcardEventRewardsSliderPagesAsset {
    static constexpr const char* AssetType = "PostcardEventRewardsSliderPagesAsset";
    std::string AwardSolo;
    std::string AwardAdditional;
    std::vector<std::pair<std::uint32_t, std::string>> Rewards;

    // The first page of that reward type; empty when none.
    std::string GetRewardPage(events_core::EventsRewardType type) const;
    static std::shared_ptr<PostcardEventRewardsSliderPagesAsset> FromAsset(const qvr::SettingsAsset& asset);
};

// What the event screen opens with.
struct PostcardEventScreenSettings {
    PostcardEvent* Ev = nullptr;
    std::optional<std::string> Placement;
    bool IsFromWinScreen = false;
    std::shared_ptr<events_core::PackageTemplate> EventScreenSettings;
    bool WithFade = false;
};

// The postcard type's screens and popups: its event screen through the event's screen opener,
// the framework's tutorial, reward and finish popups with the postcard's texts and pages, the
// finish popup of the app's popup queue, and the colours of the win screen and action sheet.
class SubControllerUi final : public events_core::IEventTypeProviderUi, public IPostcardUi {
public:
    explicit SubControllerUi(PostcardController& controller);

    void Initialize(std::shared_ptr<events_core::SubControllerUi> ui) { ui_ = std::move(ui); }
    const std::shared_ptr<events_core::SubControllerUi>& Framework() const { return ui_; }
    // Opens the event screen's window; by default the postcard screen through the framework's
    // windows manager.
    std::function<bool(const PostcardEventScreenSettings&)> OpenScreenWindow;

    std::optional<std::string> GetEventTitle(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventWinScreenData> GetWinScreenData(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventActionSheetData> GetActionSheetData(std::uint32_t eventId) override;
    bool TryShowPopup(std::function<void()> onPopupClosed) override;
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) override;
    using IEventTypeProviderUi::OpenEventScreen;

    bool TryOpenEventScreen(PostcardEvent& ev, bool fromWinScreen, const std::optional<std::string>& placement);
    bool OpenTutorialPopup(PostcardEvent& ev, int index, std::function<void()> onTutorialClosed, bool animated);
    bool OpenFinishPopup(PostcardEvent& ev, bool isWin, const std::string& placement, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated);
    // The framework's answer; false also when the event has no pages to show.
    bool OpenRewardPopup(PostcardEvent& ev, const std::string& placement, std::optional<std::uint32_t> awardId,
                         const std::vector<events_core::EventsReward>& rewards, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated, std::uint32_t startIndex);
    // The pages in popup order: template builder and its object (the award id or the amount text).
    using Page = std::pair<std::string, std::any>;
    std::vector<Page> RewardPages(PostcardEvent& ev, const PostcardEventRewardsSliderPagesAsset& asset,
                                  std::optional<std::uint32_t> awardId,
                                  const std::vector<events_core::EventsReward>& rewards);

    // The event's side of the popups.
    bool ShowRewardPopup(PostcardEvent& ev, const std::string& placement, std::optional<std::uint32_t> awardId,
                         const std::vector<events_core::EventsReward>& rewards, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated, std::uint32_t firstPage) override {
        return OpenRewardPopup(ev, placement, awardId, rewards, std::move(onOpen), std::move(onClosed), animated,
                               firstPage);
    }
    bool ShowFinishPopup(PostcardEvent& ev, bool isWin, const std::string& placement, std::function<void()> onOpen,
                         std::function<void()> onClosed, bool animated) override {
        return OpenFinishPopup(ev, isWin, placement, std::move(onOpen), std::move(onClosed), animated);
    }
    void RequestShowPopup() override;
    void CloseFinishPopup(PostcardEvent& ev) override;
    void CloseEventScreen(PostcardEvent& ev) override;

private:
    std::shared_ptr<PostcardEvent> Find(std::uint32_t eventId) const;
    std::shared_ptr<PostcardEventBundleData> Bundle(PostcardEvent& ev) const;
    std::optional<events_core::MasterConfigEventPackage> Resources(PostcardEvent& ev) const;
    void Click() const;

    PostcardController& controller_;
    std::shared_ptr<events_core::SubControllerUi> ui_;
    bool IsOpenFromWinScreen = false;
};

}  // namespace events_postcard
