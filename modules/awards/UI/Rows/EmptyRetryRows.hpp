#pragma once

#include <cstdint>
#include <functional>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/awards/UI/Scroll/AScrollerRowItem.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace awards {

class AwardsManager;

// The single row of a tab with no awards yet: auto-sized in the tablet island, else as high as
// the page.
struct EmptyRowData {
    bool IsAutoSize = true;
    float Height = 0;

    EmptyRowData() = default;
    explicit EmptyRowData(float height) : IsAutoSize(false), Height(height) {}
};

// The single row of a tab whose catalog or cups are missing; the action rebuilds the tab.
struct RetryRowData {
    std::function<void()> UpdateScrollAction;
    bool IsAutoSize = true;
    float Height = 0;

    explicit RetryRowData(std::function<void()> updateScrollAction)
        : UpdateScrollAction(std::move(updateScrollAction)) {}
    RetryRowData(float height, std::function<void()> updateScrollAction)
        : UpdateScrollAction(std::move(updateScrollAction)), IsAutoSize(false), Height(height) {}
};

enum class RetryRowState : std::int32_t { None = 0, Loading = 1, Error = 2, Offline = 3 };

// What both rows share: a central block of a title over a description, at its natural height or
// placed a little above the middle of a given height.
class AwardsCentralBlockRow : public AScrollerRowItem {
public:
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Label> _description;
    engine::Ref<engine::RectTransform> _centralBlock;
    float _spaceBeforeText = 109;
    float _spaceBetweenTexts = 8;
    float _autoSizeVerticalOffset = 72;
    float _manualSizeFraction = 0.42f;
    float _horizontalOffset = 16;
    float _preferredManualWidth = 295;

    void ConfigureCentralBlockWidth(bool isAutoSize);
    void ConfigureAutoSize();
    void ConfigureManualSize(float totalHeight);
    // The block's height, with the texts placed inside it.
    virtual float ConfigureCentralBlockHeightAndPos();

protected:
    // Everything above the button: the title and the description.
    float PlaceTexts();
    float lastBlockHeight_ = 0;
};

class EmptyRowView : public AwardsCentralBlockRow {
public:
    void SetupView(const EmptyRowData& rowData);
};

// Shows a loader while the catalog is fetched, or an error or offline message with a retry
// button, and starts the fetch itself. It keeps listening to the catalog while it waits in its
// pool, so a late success still rebuilds its tab.
class RetryRowView : public AwardsCentralBlockRow {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _retryContent;
    engine::Ref<engine::RectTransform> _loaderContent;
    engine::Ref<localization::LocalizedLabelFont> _titleFont;
    engine::Ref<localization::LocalizedLabelFont> _descriptionFont;
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::RectTransform> _retryButtonRect;
    float _spaceBetweenDescriptionAndButton = 24;

    RetryRowView() { _spaceBeforeText = 83; }

    void SetupView(const RetryRowData& rowData);
    void SetViewState(RetryRowState state);
    void OnRetryButtonClick();
    void AwardsMetaManagerOnUpdated(bool success);
    float ConfigureCentralBlockHeightAndPos() override;

    RetryRowState State() const noexcept { return state_; }
    const RetryRowData* Data() const noexcept { return data_ ? &*data_ : nullptr; }

protected:
    void OnDestroy() override;

private:
    void SubscribeOnce(AwardsManager& manager);
    static bool IsOffline();

    std::optional<RetryRowData> data_;
    RetryRowState state_ = RetryRowState::None;
    AwardsManager* manager_ = nullptr;
    base::ScopedConnection updated_;
    base::ScopedConnection click_;
};

}  // namespace awards
