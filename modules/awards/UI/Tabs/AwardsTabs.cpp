/*
 * Builds the flat entry list behind an awards tab and turns its entries into pooled rows. A show
 * refreshes the tab's settings, then picks one of three contents: sections of awards, a single
 * empty row, or a single retry row. Each choice refills Items, makes sure the row factory exists
 * and hands both to the scroll view. When a row is requested, the factory asks the tab for the
 * template name at that index, takes a row from that name's pool and lets the tab fill it. Indexes
 * refer to Items as it stands, so a change to Items has to be followed by UpdateScroll.
 */
#include "modules/awards/UI/Tabs/AwardsTabs.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/Exceptions.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace awards {

namespace {

// A whole 32-bit number and nothing else.
bool ParseInt(const std::string& text, std::int32_t& value) {
    // from_chars stops at the first character that isn't part of the number, so comparing ptr with
    // end is what rejects "3a" or "3 ". Numbers too large for 32 bits come back as an error, and a
    // leading space or plus sign fails too.
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// ---- factory and plain rows ------------------------------------------------------------------

Pooling<AScrollerRowItem>* AwardsRowsPoolFactory::PoolOf(std::string_view objectType) const {
    // The map's transparent comparator (std::less<>) lets a string_view be looked up without
    // building a string.
    const auto found = pools_.find(objectType);
    return found == pools_.end() ? nullptr : found->second.get();
}

// Finds or creates the pool for the entry's template, then has the provider fill the collected
// row. InitializeFactory must have run first, otherwise this throws.
AScrollerRowItem* AwardsRowsPoolFactory::GetItem(std::int32_t index) {
    if (!provider_) throw base::InvalidOperationException("the row factory has no data provider");
    // Copied out of the view because the name outlives this call: it becomes the pool's key and is
    // captured by the creation callback.
    const std::string objectType(provider_->GetItemReference(index));
    Pooling<AScrollerRowItem>* pool = PoolOf(objectType);
    if (!pool) {
        auto made = std::make_unique<Pooling<AScrollerRowItem>>();
        made->CreateMoreIfNeeded = true;
        made->Initialize(objectType, parent_.Get());
        // Stamps new rows with their pool's key. ReleaseItem has nothing else to find the way back
        // to the right pool.
        made->OnObjectCreationCallBack.Add([objectType](AScrollerRowItem* row) { row->ObjectType = objectType; });
        pool = pools_.emplace(objectType, std::move(made)).first->second.get();
    }
    AScrollerRowItem* row = pool->Collect(nullptr, engine::Vector3{}, true);
    if (!row) return nullptr;
    provider_->FillItem(*row, index);
    return row;
}

void AwardsRowsPoolFactory::ReleaseItem(AScrollerRowItem* item) {
    if (!item) return;
    // A row whose ObjectType matches no pool still gets its release callback, it just isn't kept
    // for reuse here.
    if (Pooling<AScrollerRowItem>* pool = PoolOf(item->ObjectType)) pool->Release(item);
    else item->OnRelease();
}

void AwardsTabHeaderRow::SetText(const std::string& text, float leftRight) {
    engine::Label* label = _label.Get();
    if (!label) return;
    // Text, margins and font all influence the preferred height, so they are set before it is
    // measured at the end.
    label->SetText(text);
    label->SetMargin({leftRight, 0, leftRight, 0});
    if (auto* font = _font.Get()) font->UpdateFonts();
    SetRt(nullptr);
    // Rt is read straight after SetRt, so that call has to stay in front. A title that wraps at
    // this width gets a taller row.
    const float width = Rt ? Rt->rect().width : 0;
    SetHeight(label->GetPreferredValues(width, 0).y);
}

// ---- the tab base ----------------------------------------------------------------------------

std::string_view AwardsTabAbstract::GetItemReference(std::int32_t index) {
    // at() throws for an index outside the list; a negative index turns into a huge size_t and
    // throws as well.
    const AwardsTabEntry& entry = Items.at(static_cast<std::size_t>(index));
    // The case numbers are positions in the AwardsTabEntry variant: 0 string, 1 int32, 2 empty, 3
    // retry. Reordering the variant means changing this switch. Positions 4 and 5, the cup and
    // trophy rows, go to the subclass.
    switch (entry.index()) {
        case 0: return _headerRowTemplate;
        case 1: return _spaceRowTemplate;
        case 2: return _emptyRowTemplate;
        case 3: return _retryRowTemplate;
        default: return GetSpecificRowView(index);
    }
}

// Chooses by the entry's type and checks the row's type by dynamic_cast, so a row of another class
// is left unfilled instead of being misused.
void AwardsTabAbstract::FillItem(AScrollerRowItem& item, std::int32_t index) {
    const AwardsTabEntry& entry = Items.at(static_cast<std::size_t>(index));
    if (const auto* text = std::get_if<std::string>(&entry)) {
        if (auto* header = dynamic_cast<AwardsTabHeaderRow*>(&item)) header->SetText(*text, HeaderOffsets);
    } else if (const auto* space = std::get_if<std::int32_t>(&entry)) {
        item.SetRt(nullptr);
        item.SetHeight(static_cast<float>(*space));
    } else if (const auto* empty = std::get_if<EmptyRowData>(&entry)) {
        if (auto* row = dynamic_cast<EmptyRowView*>(&item)) row->SetupView(*empty);
    } else if (const auto* retry = std::get_if<RetryRowData>(&entry)) {
        if (auto* row = dynamic_cast<RetryRowView*>(&item)) row->SetupView(*retry);
    } else {
        FillSpecificData(item, index);
    }
}

void AwardsTabAbstract::Init() {
    // Runs on each show and again when the orientation changes, so the values below are never
    // carried over from an earlier layout.
    Manager = AwardsManager::Instance();
    MetaManager = Manager ? Manager->MetaManager() : nullptr;
    IsTablet = core::ScreenUtils::IsTablet();
    Offsets = IsTablet ? _offsetsTablet : _offsetsPhone;
}

// Init runs even if the tab is already showing. The result tells subclasses whether to build the
// list, so repeated calls don't rebuild it.
bool AwardsTabAbstract::OnShow() {
    Init();
    if (IsShowed) return false;
    IsShowed = true;
    return true;
}

void AwardsTabAbstract::OnHide() {
    // Clearing the flag makes the next OnShow return true, which is what triggers a rebuild of the
    // list.
    IsShowed = false;
    if (ZellScrollV2* scroll = _scroll.Get()) scroll->Release();
}

void AwardsTabAbstract::SetListEnabled(bool enabled) {
    if (ZellScrollV2* scroll = _scroll.Get()) scroll->SetEnabled(enabled);
}

// Having no awards is a real answer only once the catalog is downloaded; then the empty row shows.
// Without the catalog, or without a manager, the retry row shows instead.
void AwardsTabAbstract::SetupScroller() {
    if (HasCollectedAwards()) {
        // The single-row states switch the scroll view off, so returning to real content has to
        // switch it on again.
        SetListEnabled(true);
        SetupScrollerContent();
    } else if (Manager && Manager->IsCatalogDownloaded()) {
        SetEmptyScrollerContent();
        SetListEnabled(false);
    } else {
        SetRetryScrollContent();
        SetListEnabled(false);
    }
}

void AwardsTabAbstract::ResetScroller() {
    if (ZellScrollV2* scroll = _scroll.Get()) scroll->ResetScrollPosition();
}

void AwardsTabAbstract::SetSafeAreaData(bool useSafeArea, ui::SafeAreaContent* safeArea) {
    SafeAreaContent = safeArea;
    UseSafeArea = useSafeArea && safeArea != nullptr;
}

void AwardsTabAbstract::ApplyCountInRow() {
    // Landscape counts apply to tablets alone: a phone held sideways keeps the portrait count.
    const bool landscape = IsTablet && core::ScreenUtils::IsLandscape();
    if (IsInnerMode) CountInRow = landscape ? _countInRowInnerLandscape : _countInRowInnerPortrait;
    else CountInRow = landscape ? _countInRowLandscape : _countInRowPortrait;
}

void AwardsTabAbstract::ApplyHeaderOffsets() {
    if (IsTablet) HeaderOffsets = IsInnerMode ? _headerOffsetTabletInner : _headerOffsetTablet;
    else HeaderOffsets = _headerOffsetPhone;
}

float AwardsTabAbstract::GetContentHeight() const {
    const ZellScrollV2* scroll = _scroll.Get();
    return scroll ? scroll->GetContentHeight() : 0;
}

float AwardsTabAbstract::TabWidth() const {
    const engine::RectTransform* rect = _rect ? _rect.Get() : engine::RectTransform::Of(transform());
    return rect ? rect->rect().width : 0;
}

void AwardsTabAbstract::EnsureFactory() {
    // The factory is kept across rebuilds, and with it the pools and the rows already created.
    if (RowsFactory) return;
    RowsFactory = std::make_unique<AwardsRowsPoolFactory>();
    RowsFactory->InitializeFactory(this);
}

void AwardsTabAbstract::SetRetryScrollContent() {
    Items.clear();
    // The action is stored in the row's data and runs later, so it goes through a Ref and checks
    // that the tab still exists. It leads back to SetupScroller, which chooses the content afresh.
    auto action = [self = engine::Ref<AwardsTabAbstract>(this)] {
        if (AwardsTabAbstract* tab = self.Get()) tab->OnUpdateScroll();
    };
    const engine::RectTransform* rect = _rect ? _rect.Get() : engine::RectTransform::Of(transform());
    // Outside inner mode the row is given the full height of the tab; in inner mode no height is
    // passed.
    if (IsInnerMode) Items.emplace_back(RetryRowData(action));
    else Items.emplace_back(RetryRowData(rect ? rect->rect().height : 0, action));
    EnsureFactory();
    UpdateScroll();
}

void AwardsTabAbstract::SetEmptyScrollerContent() {
    Items.clear();
    const engine::RectTransform* rect = _rect ? _rect.Get() : engine::RectTransform::Of(transform());
    if (IsInnerMode) Items.emplace_back(EmptyRowData());
    else Items.emplace_back(EmptyRowData(rect ? rect->rect().height : 0));
    EnsureFactory();
    UpdateScroll();
}

void AwardsTabAbstract::AddBottomSafeArea() {
    if (!UseSafeArea || !SafeAreaContent) return;
    // Appended as an ordinary space, so callers add it after their last entry. The cast drops the
    // fraction: 34.7 becomes 34.
    Items.emplace_back(static_cast<std::int32_t>(SafeAreaContent->BottomSafeAreaSize()));
}

void AwardsTabAbstract::UpdateScroll() {
    ZellScrollV2* scroll = _scroll.Get();
    // Does nothing until the factory exists, which is why the content builders call EnsureFactory
    // first.
    if (!scroll || !RowsFactory) return;
    // Without an override, the scroll view's own padder heights are passed back to it unchanged.
    if (OverridePadders) scroll->UpdateScroll(this, RowsFactory.get(), TopPadderHeight, BottomPadderHeight);
    else scroll->UpdateScroll(this, RowsFactory.get(), scroll->TopPadderHeight(), scroll->BottomPadderHeight());
}

void AwardsTabAbstract::SetScrollViewportOffset(float offset) {
    ZellScrollV2* scroll = _scroll.Get();
    if (!scroll) return;
    engine::RectTransform* viewport = scroll->Viewport();
    // With the pivot on the top edge, the change of height is taken up at the bottom.
    viewport->SetPivot({0.5f, 1});
    viewport->SetSizeDelta({0, offset});
}

// ---- challenges ------------------------------------------------------------------------------

bool AwardsTabChallenges::OnShow() {
    const bool first = AwardsTabAbstract::OnShow();
    if (first) SetupScroller();
    return first;
}

bool AwardsTabChallenges::HasCollectedAwards() { return Manager && Manager->HasCollectedDailyChallengesAwards(); }

void AwardsTabChallenges::SetupScroller() {
    // The cups need their catalog entries: without them, or without cups, only a retry helps.
    if (HasCollectedAwards() && Manager->IsCatalogDownloaded()) {
        SetListEnabled(true);
        SetupScrollerContent();
    } else {
        SetRetryScrollContent();
        SetListEnabled(false);
    }
}

// Joins each award with its catalog entry, keeps one cup per month and year, then groups the cups
// by year. Awards without an entry, or whose month or year isn't a whole number, are left out.
std::vector<AwardTabChallengeSection> AwardsTabChallenges::BuildSections() const {
    std::vector<AwardTabChallengeSection> sections;
    if (!Manager || !MetaManager) return sections;
    // Remembers the order in which months were first met; the map alone would order them by text.
    std::vector<std::string> keys;
    std::map<std::string, AwardTabChallengeMonth> cups;
    for (const AwardChallengeModel* award : Manager->GetChallengesAwards()) {
        if (!award) continue;
        const AwardsCatalogResponseAwardModel* entry = MetaManager->ProvideResponseAwardModel(award->AwardId());
        if (!entry) continue;
        const AwardsCatalogAwardMetaModel& meta = entry->meta;
        if (meta.UiParams().empty()) continue;
        const auto month = meta.UiParams().find("dc_month");
        const auto year = meta.UiParams().find("dc_year");
        AwardTabChallengeMonth cup;
        if (month == meta.UiParams().end() || !ParseInt(month->second, cup.Month)) continue;
        if (year == meta.UiParams().end() || !ParseInt(year->second, cup.Year)) continue;
        // The award is copied, but Meta points into the catalog entry, so a cup's Meta is usable
        // only as long as that entry exists.
        cup.AwardChallenge = std::make_shared<AwardChallengeModel>(*award);
        cup.Meta = &meta;
        // The raw texts: "3" and "03" of one year are two cups.
        const std::string key = month->second + year->second;
        const auto held = cups.find(key);
        // For a month already held, an accepted award takes the place; otherwise a strictly higher
        // CurrentValue is needed, so a tie keeps the earlier one. With 5 held, a 7 replaces it and
        // another 5 doesn't. The key keeps its first position either way.
        if (held == cups.end()) {
            keys.push_back(key);
            cups.emplace(key, std::move(cup));
        } else if (award->State() == AwardState::Accepted ||
                   award->CurrentValue > held->second.AwardChallenge->CurrentValue) {
            held->second = std::move(cup);
        }
    }
    // The descending set drops repeated years and puts the newest first.
    std::set<std::int32_t, std::greater<>> years;
    for (const auto& [key, cup] : cups) years.insert(cup.Year);
    for (const std::int32_t year : years) {
        AwardTabChallengeSection section{year, {}};
        for (const std::string& key : keys)
            if (cups.at(key).Year == year) section.AwardTabChallengeMonths.push_back(cups.at(key));
        // A positive comparison puts the larger month in front: 12 against 3 gives 9, so December
        // leads March. Equal months stay in first-met order because the sort is stable.
        std::stable_sort(
            section.AwardTabChallengeMonths.begin(), section.AwardTabChallengeMonths.end(),
            [](const AwardTabChallengeMonth& a, const AwardTabChallengeMonth& b) { return a.CompareTo(&b) > 0; });
        sections.push_back(std::move(section));
    }
    return sections;
}

void AwardsTabChallenges::SetupScrollerContent() {
    // Must come first: AddSection looks at whether Items is empty to choose the space above a
    // section.
    Items.clear();
    // The count has to be settled before the rows are cut, since AddSection and CreateRowData both
    // read it.
    ApplyCountInRow();
    ApplyHeaderOffsets();
    // Seven cups of one year at three per row give: space 16, title, space 16, row of 3, space 30,
    // row of 3, space 30, row of 1. Without a manager BuildSections returns nothing, so the body
    // never uses a null Manager.
    for (const AwardTabChallengeSection& section : BuildSections())
        AddSection(std::optional<std::string>(Manager->GetYearLocalized(std::to_string(section.Year))),
                   section.AwardTabChallengeMonths,
                   [this](const std::vector<AwardTabChallengeMonth>& row) { return CreateRowData(row); });
    Items.emplace_back(std::int32_t{IsInnerMode ? 8 : 24});
    AddBottomSafeArea();
    EnsureFactory();
    UpdateScroll();
}

ChallengeRowData AwardsTabChallenges::CreateRowData(const std::vector<AwardTabChallengeMonth>& items) const {
    ChallengeRowData data;
    for (const AwardTabChallengeMonth& cup : items)
        if (cup.AwardChallenge) data.Awards.push_back(cup.AwardChallenge);
    // Passed along even for a short last row, so a row with one cup still knows how many columns
    // the tab uses.
    data.CountInRow = CountInRow;
    return data;
}

std::string_view AwardsTabChallenges::GetSpecificRowView(std::int32_t index) {
    const AwardsTabEntry& entry = Items.at(static_cast<std::size_t>(index));
    return std::holds_alternative<ChallengeRowData>(entry) ? std::string_view(_challengeRowTemplate)
                                                           : std::string_view();
}

void AwardsTabChallenges::FillSpecificData(AScrollerRowItem& item, std::int32_t index) {
    const auto* data = std::get_if<ChallengeRowData>(&Items.at(static_cast<std::size_t>(index)));
    auto* row = dynamic_cast<ChallengeRowView*>(&item);
    if (!data || !row) return;
    row->SetData(*data, TabWidth(), {Offsets.left, Offsets.right}, _space);
}

// ---- events ----------------------------------------------------------------------------------

bool AwardsTabEvents::OnShow() {
    const bool first = AwardsTabAbstract::OnShow();
    // The qualified call fixes the base version, so an override of SetupScroller in a further
    // subclass wouldn't run from here.
    if (first) AwardsTabAbstract::SetupScroller();
    return first;
}

bool AwardsTabEvents::HasCollectedAwards() { return Manager && Manager->HasCollectedEventAwards(); }

void AwardsTabEvents::SetupScrollerContent() {
    Items.clear();
    ApplyCountInRow();
    ApplyHeaderOffsets();
    if (Manager)
        for (const auto& [year, awards] : Manager->GetCollectedEventAwardsByYears()) {
            std::vector<std::shared_ptr<AwardEventModel>> copies;
            // Null awards are dropped. If a year has nothing left, AddSection returns early and
            // the year gets no title either.
            for (const AwardEventModel* award : awards)
                if (award) copies.push_back(std::make_shared<AwardEventModel>(*award));
            AddSection(std::optional<std::string>(Manager->GetYearLocalized(std::to_string(year))), copies,
                       [this](const std::vector<std::shared_ptr<AwardEventModel>>& row) { return CreateRowData(row); });
        }
    Items.emplace_back(std::int32_t{24});
    AddBottomSafeArea();
    EnsureFactory();
    UpdateScroll();
}

EventRowData AwardsTabEvents::CreateRowData(const std::vector<std::shared_ptr<AwardEventModel>>& items) const {
    EventRowData data;
    // Shares the copies made in SetupScrollerContent; the awards aren't duplicated again per row.
    data.Awards = items;
    data.CountInRow = CountInRow;
    return data;
}

std::string_view AwardsTabEvents::GetSpecificRowView(std::int32_t index) {
    const AwardsTabEntry& entry = Items.at(static_cast<std::size_t>(index));
    return std::holds_alternative<EventRowData>(entry) ? std::string_view(_eventRowTemplate) : std::string_view();
}

void AwardsTabEvents::FillSpecificData(AScrollerRowItem& item, std::int32_t index) {
    const auto* data = std::get_if<EventRowData>(&Items.at(static_cast<std::size_t>(index)));
    auto* row = dynamic_cast<EventRowView*>(&item);
    if (!data || !row) return;
    row->SetData(*data, TabWidth(), {Offsets.left, Offsets.right}, _space);
}

}  // namespace awards
