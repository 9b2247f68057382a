#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/Serialization/AwardsSystemMessages.hpp"
#include "modules/awards/UI/Pooling/Pooling.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/awards/UI/Rows/EmptyRetryRows.hpp"
#include "modules/awards/UI/Scroll/IScrollerDataProvider.hpp"
#include "modules/awards/UI/Scroll/IScrollerFactory.hpp"
#include "modules/awards/UI/Scroll/ZellScrollV2.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace ui {
class SafeAreaContent;
}

namespace awards {

class AwardsManager;
class AwardsMetaManager;

// One entry of a tab's list; its kind picks the row: a section title, a space of that height,
// the empty or retry row, or a row of cups or trophies.
using AwardsTabEntry =
    std::variant<std::string, std::int32_t, EmptyRowData, RetryRowData, ChallengeRowData, EventRowData>;

struct AwardsRectOffset {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

// One cup of the challenges tab.
struct AwardTabChallengeMonth {
    std::int32_t Month = 0;
    std::int32_t Year = 0;
    std::shared_ptr<AwardChallengeModel> AwardChallenge;
    const AwardsCatalogAwardMetaModel* Meta = nullptr;

    // Year first, then month; a missing other compares as smaller (1).
    std::int32_t CompareTo(const AwardTabChallengeMonth* other) const {
        if (!other) return 1;
        return Year == other->Year ? Month - other->Month : Year - other->Year;
    }
};

struct AwardTabChallengeSection {
    std::int32_t Year = 0;
    std::vector<AwardTabChallengeMonth> AwardTabChallengeMonths;
};

// A tab's rows: one pool per row template, grown on demand and never trimmed.
class AwardsRowsPoolFactory final : public IScrollerFactory {
public:
    void InitializeFactory(IScrollerDataProvider* provider) override { provider_ = provider; }
    void SetParent(engine::Transform* parent) override { parent_ = parent; }
    AScrollerRowItem* GetItem(std::int32_t index) override;
    void ReleaseItem(AScrollerRowItem* item) override;

    // The pool of a row kind, or null before its first row.
    Pooling<AScrollerRowItem>* PoolOf(std::string_view objectType) const;

private:
    IScrollerDataProvider* provider_ = nullptr;
    engine::Ref<engine::Transform> parent_;
    std::map<std::string, std::unique_ptr<Pooling<AScrollerRowItem>>, std::less<>> pools_;
};

// A year's title.
class AwardsTabHeaderRow : public AScrollerRowItem {
public:
    engine::Ref<engine::Label> _label;
    engine::Ref<localization::LocalizedLabelFont> _font;

    void SetText(const std::string& text, float leftRight);
};

class AwardsTabSpaceRow : public AScrollerRowItem {};

// One page of the awards screen: a recycling list of section titles, spaces and rows of cells,
// or a single empty or retry row. The tab is the list's data provider.
class AwardsTabAbstract : public engine::UIBehaviour, public IScrollerDataProvider {
public:
    // Row template names.
    std::string _headerRowTemplate;
    std::string _spaceRowTemplate;
    std::string _emptyRowTemplate;
    std::string _retryRowTemplate;
    engine::Ref<engine::RectTransform> _rect;
    float _headerOffsetPhone = 16;
    float _headerOffsetTablet = 20;
    float _headerOffsetTabletInner = 16;
    AwardsRectOffset _offsetsPhone;
    AwardsRectOffset _offsetsTablet;
    float _space = 0;
    std::int32_t _countInRowPortrait = 3;
    std::int32_t _countInRowLandscape = 3;
    std::int32_t _countInRowInnerPortrait = 3;
    std::int32_t _countInRowInnerLandscape = 4;
    engine::Ref<ZellScrollV2> _scroll;

    std::vector<AwardsTabEntry> Items;
    AwardsManager* Manager = nullptr;
    std::shared_ptr<AwardsMetaManager> MetaManager;
    std::unique_ptr<AwardsRowsPoolFactory> RowsFactory;
    bool UseSafeArea = false;
    engine::Ref<ui::SafeAreaContent> SafeAreaContent;
    bool IsInnerMode = false;
    std::int32_t CountInRow = 3;
    bool IsTablet = false;
    bool IsShowed = false;
    AwardsRectOffset Offsets;
    float HeaderOffsets = 16;
    bool OverridePadders = false;
    std::int32_t TopPadderHeight = 0;
    std::int32_t BottomPadderHeight = 0;
    std::int32_t TabIndex = 0;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    // The list's provider.
    std::int32_t GetCount() override { return static_cast<std::int32_t>(Items.size()); }
    std::string_view GetItemReference(std::int32_t index) override;
    void FillItem(AScrollerRowItem& item, std::int32_t index) override;

    virtual void Init();
    // True on the first show since the last hide.
    virtual bool OnShow();
    virtual void OnHide();
    virtual void SetupScroller();
    virtual void ResetScroller();
    virtual bool HasCollectedAwards() = 0;
    virtual void SetupScrollerContent() = 0;
    virtual void SetSafeAreaData(bool useSafeArea, ui::SafeAreaContent* safeArea);
    virtual void SetInnerMode(bool isInnerMode) { IsInnerMode = isInnerMode; }
    virtual void ApplyCountInRow();
    virtual void ApplyHeaderOffsets();
    virtual void FinishSectionBeforeNew() { Items.emplace_back(std::int32_t{24}); }
    virtual void BetweenRows() {}
    virtual void AfterHeader() { Items.emplace_back(std::int32_t{16}); }
    virtual void BeforeFirstSection() { Items.emplace_back(std::int32_t{16}); }
    virtual std::string_view GetSpecificRowView(std::int32_t index) = 0;
    virtual void FillSpecificData(AScrollerRowItem& item, std::int32_t index) = 0;
    virtual float GetContentHeight() const;
    virtual void SetRetryScrollContent();
    virtual void SetEmptyScrollerContent();
    virtual void OnUpdateScroll() { SetupScroller(); }
    virtual void UpdateScroll();

    void SetScrollViewportOffset(float offset);
    ZellScrollV2* Scroll() const { return _scroll.Get(); }
    // The tab's own width, the width of its rows.
    float TabWidth() const;

protected:
    void AddBottomSafeArea();
    void EnsureFactory();
    void SetListEnabled(bool enabled);
    // A section: its title and its awards in rows of CountInRow, with the hooks' spaces.
    template <class T, class MakeRow>
    void AddSection(const std::optional<std::string>& sectionName, const std::vector<T>& awards, MakeRow makeRow) {
        if (awards.empty()) return;
        if (!Items.empty()) FinishSectionBeforeNew();
        else BeforeFirstSection();
        if (sectionName) {
            Items.emplace_back(*sectionName);
            AfterHeader();
        }
        std::vector<T> row;
        const std::size_t perRow = static_cast<std::size_t>(std::max<std::int32_t>(1, CountInRow));
        for (std::size_t i = 0; i < awards.size(); ++i) {
            row.push_back(awards[i]);
            if (row.size() == perRow) {
                Items.emplace_back(makeRow(row));
                row.clear();
                if (i + 1 != awards.size()) BetweenRows();
            }
        }
        if (!row.empty()) Items.emplace_back(makeRow(row));
    }
};

// The monthly cups by year and month.
class AwardsTabChallenges : public AwardsTabAbstract {
public:
    std::string _challengeRowTemplate;

    bool OnShow() override;
    void SetupScroller() override;
    void SetupScrollerContent() override;
    bool HasCollectedAwards() override;
    void FinishSectionBeforeNew() override { Items.emplace_back(std::int32_t{16}); }
    void BetweenRows() override { Items.emplace_back(std::int32_t{30}); }
    std::string_view GetSpecificRowView(std::int32_t index) override;
    void FillSpecificData(AScrollerRowItem& item, std::int32_t index) override;
    ChallengeRowData CreateRowData(const std::vector<AwardTabChallengeMonth>& items) const;

    // The cups by year, newest first, each year's newest month first.
    std::vector<AwardTabChallengeSection> BuildSections() const;
};

// The won trophies by year, newest first.
class AwardsTabEvents : public AwardsTabAbstract {
public:
    std::string _eventRowTemplate;

    bool OnShow() override;
    void SetupScrollerContent() override;
    bool HasCollectedAwards() override;
    void BetweenRows() override { Items.emplace_back(std::int32_t{24}); }
    std::string_view GetSpecificRowView(std::int32_t index) override;
    void FillSpecificData(AScrollerRowItem& item, std::int32_t index) override;
    EventRowData CreateRowData(const std::vector<std::shared_ptr<AwardEventModel>>& items) const;
};

}  // namespace awards
