/*
 * Lays out rows built around one central block of texts, and runs the retry row's catalog update.
 * Setup sets the block width first, then places the texts, then sets the block height and last the
 * row height, because each step relies on the one before. In auto size the row grows around the
 * block; in manual size the row height is given and the block is placed within it. The retry row
 * also listens for finished updates and button taps, and both can run the UpdateScrollAction
 * stored from its data.
 */
#include "modules/awards/UI/Rows/EmptyRetryRows.hpp"

#include "engine/core/Application.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"

namespace awards {

namespace {

engine::RectTransform* RectOf(engine::Component* component) {
    return component ? engine::RectTransform::Of(component->transform()) : nullptr;
}

void SetHeightOf(engine::RectTransform* rect, float height) {
    if (!rect) return;
    rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

void AwardsCentralBlockRow::ConfigureCentralBlockWidth(bool isAutoSize) {
    engine::RectTransform* block = _centralBlock.Get();
    if (!block) return;
    // This is a size delta, relative to the parent when the anchors stretch. With an offset of 16,
    // a preferred width of 300 and a parent of 400, manual size gives -100, so the block is 300
    // wide; a parent of 320 is too narrow and keeps the plain margins, -32.
    float widthDelta = -2 * _horizontalOffset;
    if (!isAutoSize) {
        engine::Transform* parent = transform()->parent();
        const engine::RectTransform* parentRect = parent ? engine::RectTransform::Of(parent) : nullptr;
        const float width = parentRect ? parentRect->rect().width : 0;
        if (width > _preferredManualWidth + 2 * _horizontalOffset) widthDelta = -(width - _preferredManualWidth);
    }
    block->SetSizeDelta({widthDelta, block->sizeDelta().y});
}

// Stacks the title and description downwards and returns where the last one ends. With 10 before
// the text, a title of 20, 5 between and a description of 40, the result is 75. A missing label
// adds no height, but both gaps still count.
float AwardsCentralBlockRow::PlaceTexts() {
    float titleHeight = 0;
    if (engine::Label* title = _title.Get()) {
        titleHeight = title->GetPreferredValues(RectOf(title)->rect().width, 0).y;
        SetHeightOf(RectOf(title), titleHeight);
        RectOf(title)->SetAnchoredPosition({RectOf(title)->anchoredPosition().x, -_spaceBeforeText});
    }
    float y = titleHeight + _spaceBeforeText + _spaceBetweenTexts;
    if (engine::Label* description = _description.Get()) {
        engine::RectTransform* rect = RectOf(description);
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
        const float height = description->GetPreferredValues(rect->rect().width, 0).y;
        SetHeightOf(rect, height);
        y += height;
    }
    return y;
}

float AwardsCentralBlockRow::ConfigureCentralBlockHeightAndPos() {
    const float y = PlaceTexts();
    SetHeightOf(_centralBlock.Get(), y);
    lastBlockHeight_ = y;
    return y;
}

void AwardsCentralBlockRow::ConfigureAutoSize() {
    const float height = ConfigureCentralBlockHeightAndPos();
    if (engine::RectTransform* block = _centralBlock.Get())
        block->SetAnchoredPosition({block->anchoredPosition().x, -_autoSizeVerticalOffset});
    SetRt(nullptr);
    // The same margin goes above and below: a block of 120 with an offset of 20 makes a row of
    // 160.
    SetHeight(height + 2 * _autoSizeVerticalOffset);
}

void AwardsCentralBlockRow::ConfigureManualSize(float totalHeight) {
    const float height = ConfigureCentralBlockHeightAndPos();
    // The fraction is the share of free space left above the block: a row of 500, a block of 200
    // and a fraction of 0.4 put it 120 down.
    if (engine::RectTransform* block = _centralBlock.Get())
        block->SetAnchoredPosition({block->anchoredPosition().x, -(_manualSizeFraction * (totalHeight - height))});
    SetRt(nullptr);
    SetHeight(totalHeight);
}

void EmptyRowView::SetupView(const EmptyRowData& rowData) {
    ConfigureCentralBlockWidth(rowData.IsAutoSize);
    if (rowData.IsAutoSize) ConfigureAutoSize();
    else ConfigureManualSize(rowData.Height);
}

bool RetryRowView::IsOffline() {
    return engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
}

void RetryRowView::SubscribeOnce(AwardsManager& manager) {
    // A refill with the same manager keeps the existing connections, so they are not made again
    // each time the row is set up.
    if (manager_ == &manager) return;
    manager_ = &manager;
    updated_.Disconnect();
    if (const auto& meta = manager.MetaManager())
        updated_ = meta->OnUpdated.Connect([this](bool success) { AwardsMetaManagerOnUpdated(success); });
    if (engine::Button* button = _retryButton.Get()) click_ = button->onClick.Connect([this] { OnRetryButtonClick(); });
}

void RetryRowView::OnDestroy() {
    // Both handlers capture this row by raw pointer, so they are cut before it goes away.
    updated_.Disconnect();
    click_.Disconnect();
    AScrollerRowItem::OnDestroy();
}

float RetryRowView::ConfigureCentralBlockHeightAndPos() {
    // The texts were just set: their boxes must be measured at the block's new width.
    if (engine::RectTransform* block = _centralBlock.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(block);
    // The button's top goes below the texts and the gap: 75 and 20 put it at -95, and a button of
    // 44 makes the block 139 high.
    float y = PlaceTexts() + _spaceBetweenDescriptionAndButton;
    if (engine::RectTransform* button = _retryButtonRect.Get()) {
        button->SetAnchoredPosition({0, -y});
        y += button->rect().height;
    }
    SetHeightOf(_centralBlock.Get(), y);
    lastBlockHeight_ = y;
    return y;
}

void RetryRowView::SetupView(const RetryRowData& rowData) {
    // Stored first, because the update started at the end of this method reports to a handler that
    // reads it.
    data_ = rowData;
    AwardsManager* manager = AwardsManager::Instance();
    if (manager) SubscribeOnce(*manager);
    const auto meta = manager ? manager->MetaManager() : nullptr;
    const bool offline = IsOffline();
    const bool updating = meta && meta->IsUpdating();
    RetryRowState state = RetryRowState::Error;
    // Being offline wins over a running update. The loader shows only while an update runs and no
    // catalog has been downloaded yet.
    if (offline) state = RetryRowState::Offline;
    else if (updating) state = manager->IsCatalogDownloaded() ? RetryRowState::Error : RetryRowState::Loading;

    if (manager) {
        if (engine::Label* title = _title.Get()) title->SetText(manager->GetLocalizedRetryTitle(offline));
        if (engine::Label* description = _description.Get())
            description->SetText(manager->GetLocalizedRetryDescription(offline));
    }
    if (auto* font = _titleFont.Get()) font->UpdateFonts();
    if (auto* font = _descriptionFont.Get()) font->UpdateFonts();

    ConfigureCentralBlockWidth(rowData.IsAutoSize);
    if (rowData.IsAutoSize) ConfigureAutoSize();
    else ConfigureManualSize(rowData.Height);
    SetViewState(state);

    // Setting up the row online starts an update by itself when none is running; no tap is needed.
    if (offline || !manager || updating || !meta) return;
    meta->UpdateAwardsCatalog();
    manager->ShowChallengesAwardsRetry();
}

void RetryRowView::SetViewState(RetryRowState state) {
    if (state == state_) return;
    state_ = state;
    // Offline and Error show the same content; only Loading swaps it for the loader.
    if (engine::RectTransform* retry = _retryContent.Get())
        retry->gameObject()->SetActive(state != RetryRowState::Loading);
    if (engine::RectTransform* loader = _loaderContent.Get())
        loader->gameObject()->SetActive(state == RetryRowState::Loading);
}

void RetryRowView::AwardsMetaManagerOnUpdated(bool success) {
    if (!success) {
        // A failure ends the loading state and brings the retry content back.
        SetViewState(IsOffline() ? RetryRowState::Offline : RetryRowState::Error);
        return;
    }
    // A copy: the action may rebuild the tab and refill this very row.
    if (data_ && data_->UpdateScrollAction) {
        const auto action = data_->UpdateScrollAction;
        action();
    }
}

void RetryRowView::OnRetryButtonClick() {
    AwardsManager* manager = manager_ ? manager_ : AwardsManager::Instance();
    if (!manager) return;
    const auto meta = manager->MetaManager();
    // A tap during an update is dropped whole, with no sound and no second request.
    if (meta && meta->IsUpdating()) return;
    // With the catalog already downloaded, the tap requests nothing and only plays the sound and
    // runs the action.
    if (!manager->IsCatalogDownloaded()) {
        if (meta) meta->UpdateAwardsCatalog();
        manager->ShowChallengesAwardsRetry();
        Analytics::Action(AwardsActions::retry);
    }
    if (const auto& sounds = manager->Sounds()) sounds->SoundRequest(AwardsSoundPlacements::click);
    if (data_ && data_->UpdateScrollAction) {
        // Copied because the action may lead back to SetupView, which overwrites data_ while the
        // action is still running.
        const auto action = data_->UpdateScrollAction;
        action();
    }
}

}  // namespace awards
