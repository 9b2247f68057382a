#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/UI/Tabs/AwardsTabsViewers.hpp"
#include "modules/awards/UI/Toast/AwardsToastController.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/uielements/UI/Content/AbstractWindowContent.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace ui {
class SafeAreaContent;
}

namespace awards {

class AwardsManager;

// The award type a tab lists: cups on the challenges tab, trophies on any other.
constexpr AwardType AwardTypeOf(AwardsTabType tab) {
    return tab == AwardsTabType::Challenges ? AwardType::Challenge : AwardType::Event;
}

// How the awards screen is opened: the header's back button or its done button, and the
// transition of the screen's own back action (a slide down when none is given).
class AwardsScreenData {
public:
    AwardsScreenData() : AwardsScreenData(false, nullptr) {}
    AwardsScreenData(bool isBackButtonType, std::shared_ptr<ui::IWindowTransition> closeTransition);

    bool IsBackButtonType = false;
    std::shared_ptr<ui::IWindowTransition> CloseTransition;
};

// What the window hands its content.
struct AwardsWindowContentData {
    AwardsManager* Manager = nullptr;
    std::function<void()> OnBackButtonClick;
    // None: the content keeps the toast view of its template.
    engine::Ref<uielements::ToastController> ToastController;
};

// The tabs, the segmented control with its unseen-award badges, and the load-failure toast.
class AwardsWindowContentBase : public uielements::AbstractWindowContent {
public:
    engine::Ref<uielements::ToastController> _toast;
    engine::Ref<uielements::SegmentedControlsV2> _segmented;
    engine::Ref<engine::GameObject> _segmentedObject;
    engine::Ref<engine::RectTransform> _separator;
    engine::Ref<AwardsTabsViewerBase> _viewer;
    engine::Ref<engine::RectTransform> _viewerRect;
    engine::Vector2 _viewerOffsetWithoutSegmented{0, 0};
    engine::Vector2 _viewerOffsetWithSegmented{0, -44};

    base::Event<> TabChanged;

    void OnInit(const std::any& data) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic() override;
    void HideLogic() override;
    void OnUnload() override;
    void OnOrientationChanged() override;
    virtual void ConfigureSegmentedAndHeights(const std::vector<std::pair<AwardsTabType, int>>& tabsWithCount);
    virtual void ConfigureSeparator();
    virtual void ConfigureSafeArea() {}
    void BeforeHideWithTransition();

    std::int32_t CurrentTabIndex() const noexcept { return _currentTabIndex; }
    bool UsesSegmented() const noexcept { return _useSegmented; }
    const std::vector<AwardsTabType>& TabsShown() const noexcept { return _tabs; }
    AwardsToastController* ToastLogic() const noexcept { return _toastController.get(); }
    AwardsManager* Manager() const noexcept { return _manager; }

protected:
    const AwardsWindowContentData& Data() const noexcept { return _data; }

private:
    void OnUnwatchedCountChanged();
    void OnTabClick(int newIndex);
    void OnSwiped(std::int32_t newIndex);
    void OnActivated(std::int32_t index);
    void ChangeTab(std::int32_t newIndex);
    static std::optional<std::string> BadgeText(int count);

    AwardsManager* _manager = nullptr;
    AwardsWindowContentData _data;
    std::unique_ptr<AwardsToastController> _toastController;
    std::int32_t _currentTabIndex = 0;
    bool _useSegmented = false;
    std::vector<AwardsTabType> _tabs;
    base::ScopedConnection unwatched_, swiped_, activated_;
};

// The awards screen's content on phones and tablets.
class AwardsWindowContent : public AwardsWindowContentBase {
public:
    std::vector<engine::Ref<engine::Button>> _closeButtons;
    engine::Ref<ui::SafeAreaContent> _safeArea;

    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ConfigureSafeArea() override;

private:
    std::vector<base::ScopedConnection> closeClicks_;
};

// The awards tabs as an island panel inside a host window on tablets, inset from the sides by
// orientation.
class AwardsWindowContentInnerTablet : public AwardsWindowContentBase {
public:
    engine::Ref<engine::RectTransform> _innerContent;
    engine::Ref<engine::RectTransform> _innerBackground;
    float _insetPortrait = 32;
    float _insetLandscape = 112;

    void ShowLogic() override;
    void OnOrientationChanged() override;
    void ConfigureSeparator() override;
    void SetOffsets();
};

// The awards screen, "awards_screen": the header and the back action around its content.
class AwardsScreenVc : public ui::AbstractWindowViewController, public virtual ui::IOpen<AwardsScreenData> {
public:
    static constexpr std::string_view ScreenIdName = "awards_screen";

    engine::Ref<AwardsHeaderPanel> _header;
    engine::Ref<AwardsWindowContent> _content;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(AwardsScreenData data) override { data_ = std::move(data); }
    // The back action of the close buttons and the back key.
    void OnDone();

    const AwardsScreenData& OpenData() const noexcept { return data_; }
    AwardsWindowContent* Content() const { return _content.Get(); }

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnUnload() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;

private:
    AwardsManager* _manager = nullptr;
    AwardsScreenData data_;
};

}  // namespace awards
