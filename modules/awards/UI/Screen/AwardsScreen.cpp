/*
 * Runs the awards window: the view controller passes its lifecycle calls on to a content object,
 * which holds the tab list, the current index and the toast logic. Showing the content asks the
 * manager for the tabs with their counts and sets up the segmented control, the separator and the
 * viewer from that one answer. A tab changes by a click on a segment or a swipe in the viewer, and
 * both paths end in ChangeTab, so index, badges and watched state move together. OnInit has to
 * come first, since it stores the manager and creates the toast logic that later calls use.
 */
#include "modules/awards/UI/Screen/AwardsScreen.hpp"

#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/ZellUI/Animation/Transitions.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace awards {

namespace {

// The slide down that closes the screen when its opener gives no transition; it outlives every
// window that animates with it.
std::shared_ptr<ui::IWindowTransition> DefaultCloseTransition() {
    // Built on the first call and then shared, so screens opened without a transition of their own
    // use one instance.
    static const auto transition =
        std::make_shared<ui::ZellTransition>(ui::ZellTransitionType::Back, ui::ZellTransitionDirection::UpToDown);
    return transition;
}

// Silent without a manager or a sound player, so callers need no check of their own.
void Click(AwardsManager* manager) {
    if (!manager) return;
    if (const auto& sounds = manager->Sounds()) sounds->SoundRequest(AwardsSoundPlacements::click);
}

}  // namespace

// The condition reads the pointer before the chosen branch moves it. The default constructor
// passes null through here too, so it also ends with the slide down.
AwardsScreenData::AwardsScreenData(bool isBackButtonType, std::shared_ptr<ui::IWindowTransition> closeTransition)
    : IsBackButtonType(isBackButtonType),
      CloseTransition(closeTransition ? std::move(closeTransition) : DefaultCloseTransition()) {}

// ---- content ---------------------------------------------------------------------------------

std::optional<std::string> AwardsWindowContentBase::BadgeText(int count) {
    // A count of 0 gives no badge rather than one that reads 0; a count of 3 gives the text 3.
    if (count == 0) return std::nullopt;
    return std::to_string(count);
}

void AwardsWindowContentBase::OnInit(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // _data then stays as it was.
    if (const auto* given = std::any_cast<AwardsWindowContentData>(&data)) _data = *given;
    _manager = _data.Manager;
    // Has to precede the creation of the toast logic below, which is handed whatever view _toast
    // refers to at that moment.
    if (_data.ToastController) _toast = _data.ToastController;
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->Initialize(_manager);
    _toastController = std::make_unique<AwardsToastController>(_manager, _toast.Get());
}

void AwardsWindowContentBase::ShowLogic() {
    gameObject()->SetActive(true);
    Analytics::Open();
    Palette::Configure();
    std::vector<std::pair<AwardsTabType, int>> tabsWithCount;
    if (_manager) tabsWithCount = _manager->GetAllTabsWithCount();
    _tabs.clear();
    // The manager's order is kept, so segment index, viewer index and _currentTabIndex all mean a
    // position in _tabs.
    for (const auto& [tab, count] : tabsWithCount) _tabs.push_back(tab);
    _useSegmented = _tabs.size() > 1;
    if (_manager) _manager->CheckUnwatched(true);
    // The index survives from the last show while the tab list may have shrunk: index 2 with two
    // tabs left goes back to 0. The cast turns a negative index into a huge one, which fails the
    // same test.
    if (static_cast<std::size_t>(_currentTabIndex) >= _tabs.size()) _currentTabIndex = 0;
    ConfigureSegmentedAndHeights(tabsWithCount);
    ConfigureSeparator();
    ConfigureSafeArea();
    // Connected before SetTabWatched is called below, so a count change raised from here on
    // reaches the badges.
    if (_manager) unwatched_ = _manager->UnwatchedCountChanged.Connect([this] { OnUnwatchedCountChanged(); });
    if (_tabs.empty()) return;  // the menu shows its awards button only with a tab
    // Valid only after the empty check: the reset above gives index 0 even when there is no tab at
    // all.
    const AwardsTabType current = _tabs[static_cast<std::size_t>(_currentTabIndex)];
    if (_manager) _manager->SetTabWatched(current);
    if (_toastController) {
        _toastController->OnShowScreen();
        _toastController->AddAwardType(AwardTypeOf(current));
    }
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->ShowLogic(_tabs, _currentTabIndex, _useSegmented);
}

void AwardsWindowContentBase::ConfigureSegmentedAndHeights(
    const std::vector<std::pair<AwardsTabType, int>>& tabsWithCount) {
    if (engine::GameObject* object = _segmentedObject.Get()) object->SetActive(_useSegmented);
    if (_useSegmented && _segmented && _manager) {
        std::vector<uielements::SegmentedControlsSetupItemV2> segments;
        for (const auto& [tab, count] : tabsWithCount)
            segments.push_back({_manager->GetLocalizedTab(tab), BadgeText(count)});
        // Segments were pushed in tab order, so the index the control reports can be used on _tabs
        // directly.
        _segmented->Init(uielements::SegmentedControlsSetupV2(
            std::move(segments), [this](int index) { OnTabClick(index); }, _currentTabIndex, false));
    }
    // This moves the viewer's upper right corner: with the default offset of -44 its top edge sits
    // 44 units lower and leaves room for the control.
    if (engine::RectTransform* rect = _viewerRect.Get())
        rect->SetOffsetMax(_useSegmented ? _viewerOffsetWithSegmented : _viewerOffsetWithoutSegmented);
}

// Takes the same offsets as the viewer's corner, so the separator follows the viewer's top edge
// when the control comes or goes.
void AwardsWindowContentBase::ConfigureSeparator() {
    if (engine::RectTransform* separator = _separator.Get())
        separator->SetAnchoredPosition(_useSegmented ? _viewerOffsetWithSegmented : _viewerOffsetWithoutSegmented);
}

// The counterpart of ShowLogic, which is why the badge connection made there is dropped here and
// not in OnUnsubscribe. The object is deactivated last, after the toast logic and the viewer have
// been told.
void AwardsWindowContentBase::HideLogic() {
    if (_toastController) _toastController->OnHideScreen(false);
    unwatched_.Disconnect();
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->HideLogic();
    gameObject()->SetActive(false);
}

void AwardsWindowContentBase::OnSubscribe() {
    if (_useSegmented && _segmented) _segmented->Subscribe();
    if (_toastController) _toastController->Subscribe();
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) {
        // Both handlers are connected before the viewer subscribes, so an event it raises while
        // subscribing is not lost.
        swiped_ = viewer->TabChanged.Connect([this](std::int32_t index) { OnSwiped(index); });
        activated_ = viewer->TabActivated.Connect([this](std::int32_t index) { OnActivated(index); });
        viewer->Subscribe();
    }
}

// Tests _useSegmented just as OnSubscribe does, so the flag has to keep its value between the two
// calls for them to pair up.
void AwardsWindowContentBase::OnUnsubscribe() {
    if (_useSegmented && _segmented) _segmented->Unsubscribe();
    if (_toastController) _toastController->Unsubscribe();
    swiped_.Disconnect();
    activated_.Disconnect();
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->Unsubscribe();
}

void AwardsWindowContentBase::OnUnload() {
    if (uielements::ToastController* toast = _toast.Get()) toast->OnUnload();
}

void AwardsWindowContentBase::OnOrientationChanged() {
    if (_useSegmented && _segmented) _segmented->OnRotate();
    // A toast that is inactive in the hierarchy or disabled is not told of the rotation.
    if (uielements::ToastController* toast = _toast.Get();
        toast && toast->gameObject()->activeInHierarchy() && toast->enabled())
        toast->OnOrientationChanged();
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->OnOrientationChanged();
}

void AwardsWindowContentBase::BeforeHideWithTransition() {
    if (_toastController) _toastController->OnHideScreen(true);
}

// The handler is not told which tab changed, so the badge of each one is read again from the
// manager.
void AwardsWindowContentBase::OnUnwatchedCountChanged() {
    if (!_useSegmented || !_segmented || !_manager) return;
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        _segmented->SetControlBadge(static_cast<int>(i), BadgeText(_manager->GetUnwatchedCountByTab(_tabs[i])), true);
}

// Needs a valid index into _tabs; both callers check the range, and nothing is checked here.
void AwardsWindowContentBase::ChangeTab(std::int32_t newIndex) {
    const AwardsTabType tab = _tabs[static_cast<std::size_t>(newIndex)];
    _currentTabIndex = newIndex;
    OnUnwatchedCountChanged();
    if (_manager) _manager->SetTabWatched(tab);
    // Raised last, so a listener that reads CurrentTabIndex already gets the new tab.
    TabChanged();
}

void AwardsWindowContentBase::OnTabClick(int newIndex) {
    Click(_manager);
    // Sound and selection come before the guard, so a click on the current tab still answers,
    // while the toast and the viewer stay as they are.
    if (_segmented) _segmented->SelectControl(newIndex, true);
    if (newIndex == _currentTabIndex || newIndex < 0 || static_cast<std::size_t>(newIndex) >= _tabs.size()) return;
    if (_toastController) _toastController->SetAwardType(AwardTypeOf(_tabs[static_cast<std::size_t>(newIndex)]));
    if (AwardsTabsViewerBase* viewer = _viewer.Get()) viewer->Select(newIndex);
    ChangeTab(newIndex);
}

void AwardsWindowContentBase::OnSwiped(std::int32_t newIndex) {
    // Here the guard comes first: a report of the tab already current makes no sound. The viewer
    // made the move itself, so unlike OnTabClick this does not call Select.
    if (newIndex == _currentTabIndex || newIndex < 0 || static_cast<std::size_t>(newIndex) >= _tabs.size()) return;
    Click(_manager);
    if (_segmented) _segmented->SelectControl(newIndex, true);
    if (_toastController) _toastController->SetAwardType(AwardTypeOf(_tabs[static_cast<std::size_t>(newIndex)]));
    ChangeTab(newIndex);
}

// Changes only the toast logic's award types; the current index and the badges stay.
void AwardsWindowContentBase::OnActivated(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _tabs.size() || !_toastController) return;
    _toastController->AddAwardType(AwardTypeOf(_tabs[static_cast<std::size_t>(index)]));
}

void AwardsWindowContent::OnSubscribe() {
    AwardsWindowContentBase::OnSubscribe();
    // Dropping the old connections first keeps a repeated subscribe from running the back action
    // twice per click.
    closeClicks_.clear();
    for (const auto& ref : _closeButtons)
        if (engine::Button* button = ref.Get())
            closeClicks_.push_back(button->onClick.Connect([this] {
                // Looked up at click time and tested, because calling an empty std::function
                // throws.
                if (Data().OnBackButtonClick) Data().OnBackButtonClick();
            }));
}

void AwardsWindowContent::OnUnsubscribe() {
    AwardsWindowContentBase::OnUnsubscribe();
    closeClicks_.clear();
}

void AwardsWindowContent::ConfigureSafeArea() {
    if (!core::ScreenUtils::IsTablet() && _safeArea) _safeArea->Apply(false);
}

void AwardsWindowContentInnerTablet::SetOffsets() {
    const float inset = core::ScreenUtils::IsLandscape() ? _insetLandscape : _insetPortrait;
    // On a rectangle stretched across its parent, a size delta of -112 makes it 112 narrower than
    // the parent; the height part is written back unchanged.
    for (engine::RectTransform* rect : {_innerContent.Get(), _innerBackground.Get()})
        if (rect) rect->SetSizeDelta({-inset, rect->sizeDelta().y});
}

void AwardsWindowContentInnerTablet::ShowLogic() {
    // Set before the base call, so the viewer is shown with the insets already in place.
    SetOffsets();
    AwardsWindowContentBase::ShowLogic();
}

void AwardsWindowContentInnerTablet::OnOrientationChanged() {
    SetOffsets();
    AwardsWindowContentBase::OnOrientationChanged();
}

// The island shows or hides its separator with the control instead of moving it.
void AwardsWindowContentInnerTablet::ConfigureSeparator() {
    if (engine::RectTransform* separator = _separator.Get()) separator->gameObject()->SetActive(UsesSegmented());
}

// ---- window ----------------------------------------------------------------------------------

void AwardsScreenVc::OnInit() {
    _manager = AwardsManager::Instance();
    // Passing OnDone as the back action gives the close buttons and the escape key one path out.
    if (AwardsWindowContent* content = _content.Get())
        content->OnInit(AwardsWindowContentData{_manager, [this] { OnDone(); }, {}});
}

void AwardsScreenVc::ShowLogic(ui::Action onComplete) {
    // The tabs size their rows from the page, which only measures the screen while it is active.
    gameObject()->SetActive(true);
    if (AwardsHeaderPanel* header = _header.Get()) header->Setup(data_.IsBackButtonType);
    if (AwardsWindowContent* content = _content.Get()) content->ShowLogic();
    // The completion action goes to the base class, which runs once the header and the content are
    // set up.
    AbstractWindowViewController::ShowLogic(std::move(onComplete));
}

void AwardsScreenVc::HideLogic(ui::Action onComplete) {
    if (AwardsWindowContent* content = _content.Get()) content->HideLogic();
    AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void AwardsScreenVc::OnSubscribe() {
    if (AwardsWindowContent* content = _content.Get()) content->OnSubscribe();
    if (ui::IWindowsManager* manager = Manager()) manager->SetOnEscape([this] { OnDone(); });
}

void AwardsScreenVc::OnUnsubscribe() {
    if (AwardsWindowContent* content = _content.Get()) content->OnUnsubscribe();
    // The escape handler holds a bare pointer to this controller, so leaving it set would let a
    // key press reach a destroyed object.
    if (ui::IWindowsManager* manager = Manager()) manager->SetOnEscape(nullptr);
}

void AwardsScreenVc::OnUnload() {
    if (AwardsWindowContent* content = _content.Get()) content->OnUnload();
    AbstractWindowViewController::OnUnload();
}

void AwardsScreenVc::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowViewController::OnOrientationChanged(orientation);
    if (AwardsWindowContent* content = _content.Get()) content->OnOrientationChanged();
}

void AwardsScreenVc::OnDone() {
    Click(_manager);
    Analytics::Action(AwardsActions::back);
    // Only a bare pointer is lent to the windows manager; data_ keeps its share of the transition.
    if (ui::IWindowsManager* manager = Manager()) manager->Back(data_.CloseTransition.get());
    if (AwardsWindowContent* content = _content.Get()) content->BeforeHideWithTransition();
}

}  // namespace awards
