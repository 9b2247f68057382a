/*
 * Keeps the player's award record and exchanges it with the server. Init builds the helpers and
 * runs the migrations; once these are confirmed, SyncAwards fetches the server's list, merges it
 * and posts local awards still marked for sync, and the confirmations clear those marks. Claims go
 * through ClaimAwardInternal and cup progress through SetChallengeAwardValuesInternal, while the
 * public methods around them raise events, save and post. Awards lie by value in lists that can
 * grow, so ids are kept and looked up again where an addition may have come between.
 */
#include "modules/awards/Manager/AwardsManager.hpp"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Constants.hpp"
#include "modules/awards/Data/DateTimeExtensions.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/qvcs/QVCSContentProvider.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace awards {

namespace {

AwardsManager* instance_ = nullptr;

std::uint64_t NowSeconds() { return DateTimeExtensions::ToUnixTime(core::QTime::Now()); }

// Gives the legacy record held in the store, or nothing when the text is empty, is JSON null or
// does not read as a record. Callers thus need a single check.
std::optional<AwardsManagerData> ReadLegacy(core::IDataProvider& store) {
    const std::string text = store.GetValue<std::string>(Constants::LegacyDataKey, "");
    if (text.empty()) return std::nullopt;
    try {
        const auto json = nlohmann::json::parse(text);
        if (json.is_null()) return std::nullopt;
        return json.get<AwardsManagerData>();
    } catch (const std::exception&) {
        // A value that is not a legacy record counts as absent.
        return std::nullopt;
    }
}

}  // namespace

// ---- ClaimAwardModel ----

ClaimAwardModel::ClaimAwardModel(std::uint32_t awardId, awards::AwardType awardType, bool isSyncRequired,
                                 std::uint64_t receivedTime, bool isWatched,
                                 const std::optional<AdditionalParamsMap>& additionalParams)
    : awardId_(awardId),
      awardType_(awardType),
      isSyncRequired_(isSyncRequired),
      receivedTime_(receivedTime),
      isWatched_(isWatched),
      additionalParams_(additionalParams) {}

ClaimAwardModel::ClaimAwardModel(std::uint32_t awardId, awards::AwardType awardType, bool isSyncRequired,
                                 core::QTime::LocalTime receivedTime, bool isWatched,
                                 const std::optional<AdditionalParamsMap>& additionalParams)
    : ClaimAwardModel(awardId, awardType, isSyncRequired, DateTimeExtensions::ToUnixTime(receivedTime), isWatched,
                      additionalParams) {}

ClaimAwardModel::ClaimAwardModel(std::uint32_t awardId, awards::AwardType awardType, bool isSyncRequired,
                                 core::QTime::LocalTime receivedTime,
                                 const std::optional<AdditionalParamsMap>& additionalParams)
    : ClaimAwardModel(awardId, awardType, isSyncRequired, receivedTime, false, additionalParams) {}

// An award claimed without a time counts as received now and as not yet watched.
ClaimAwardModel::ClaimAwardModel(std::uint32_t awardId, awards::AwardType awardType, bool isSyncRequired,
                                 const std::optional<AdditionalParamsMap>& additionalParams)
    : ClaimAwardModel(awardId, awardType, isSyncRequired, NowSeconds(), false, additionalParams) {}

// ---- construction and start ----

AwardsManager::AwardsManager() { instance_ = this; }

// The shared flag goes false first, so callbacks that check it from here on leave the manager
// alone. The sync routine is stopped because it would go on using this object after its next wait.
AwardsManager::~AwardsManager() {
    *alive_ = false;
    if (syncRoutine_.IsRunning())
        if (auto* host = core::RoutineManager::Instance()) host->StopCor(syncRoutine_);
    // A manager constructed later has already replaced the pointer, and then it must stay.
    if (instance_ == this) instance_ = nullptr;
}

AwardsManager* AwardsManager::Instance() { return instance_; }

void AwardsManager::SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) {
    // The controller can be supplied late but only once: a null one, or a second one, is ignored.
    if (!texts || _setup.LocalizationController) return;
    _setup.LocalizationController = texts;
    // A language object of another class, given in the setup, is left as it is.
    if (auto language = std::dynamic_pointer_cast<LocalizationAwardsLanguage>(language_))
        language->SetController(std::move(texts));
}

// The order matters, as each helper is handed those built before it: the backend gets the language
// and the data manager, the catalog manager gets the backend, and the migrator gets both data
// manager and backend.
void AwardsManager::Init(AwardsManagerSetup setup, AwardsManagerSettings settings) {
    _setup = std::move(setup);
    _settings = std::move(settings);
    language_ =
        _setup.Language ? _setup.Language : std::make_shared<LocalizationAwardsLanguage>(_setup.LocalizationController);

    qvcsContentProvider_ = std::make_shared<qvcs::QVCSContentProvider>(_setup.ZellAppController, _setup.Network,
                                                                       core::FileDataType::OpsContent,
                                                                       std::string(Constants::PackageShortName));

    dataManager_ = std::make_shared<AwardsDataManager>(_setup.DataProvider, _setup.JsonProvider);
    dataManager_->Initialize();

    awardsBackend_ = std::make_shared<AwardsBackendController>(
        _setup.Network, language_, dataManager_, _setup.ZellAppController, _setup.AbController, _settings.Servers);

    awardsMetaManager_ = std::make_shared<AwardsMetaManager>(awardsBackend_, dataManager_, _setup.DataProvider);
    // Kept for the whole run.
    catalogConnection_ =
        awardsMetaManager_->OnUpdated.Connect([this](bool success) { OnCatalogUpdateFinished(success); });
    // Runs after the connection above, so a catalog update that finishes within this call is heard
    // as well.
    awardsMetaManager_->Initialize();

    userAwardsManager_ = std::make_shared<awards::UserAwardsManager>(awardsBackend_);

    migrator_ = std::make_shared<AwardsMigrator>(dataManager_, awardsBackend_);
    // The legacy record is written back only when this step returns true.
    if (migrator_->ActualizeFor160(_settings.GetOptions())) dataManager_->SaveLegacy();
    // Connected before the migration starts, since it may complete inside the ActualizeFor200
    // call.
    migrationConnection_ =
        migrator_->OnMigrationCompleted.Connect([this](bool anyMigrated) { HandleMigrationCompleted(anyMigrated); });
    migrator_->ActualizeFor200();

    // If the handler already ran during that call, dataActualized_ is set and the confirmation is
    // not repeated; a second run would raise the events again and start another sync. A migration
    // still under way clears the flag, and the handler confirms later.
    if (migrator_->MigrationCompleted()) {
        if (!dataActualized_) DataActualizedConfirmed(false);
    } else {
        dataActualized_ = false;
    }

    // Set before the event, so handlers already find the manager initialized.
    isInitialized_ = true;
    OnInitialized.Raise();
}

void AwardsManager::HandleMigrationCompleted(bool anyAwardMigrated) {
    if (!dataActualized_) DataActualizedConfirmed(anyAwardMigrated);
}

// Ends the start phase. If nothing was migrated, the sync starts at once; otherwise the awards
// still marked for sync are posted first and the sync follows their confirmation.
void AwardsManager::DataActualizedConfirmed(bool anyAwardMigrated) {
    // Later completions, such as a rerun for added legacy trophies, must not come through here
    // again.
    migrationConnection_.Disconnect();
    // Set before the events because SetSyncData refuses to work without it, and a handler may want
    // to import right away.
    dataActualized_ = true;
    OnDataActualized.Raise();
    OnAwardsCountChanged();
    if (!anyAwardMigrated) {
        if (auto* host = core::RoutineManager::Instance()) syncRoutine_ = host->StartCor(SyncAwards());
        return;
    }
    std::vector<const AbstractAwardModel*> pending;
    for (const auto& cup : *dataManager_->Data().ChallengeModels)
        if (cup.IsSyncRequired()) pending.push_back(&cup);
    for (const auto& trophy : *dataManager_->Data().EventModels)
        if (trophy.IsSyncRequired()) pending.push_back(&trophy);
    if (pending.empty()) return;
    std::weak_ptr<bool> alive = alive_;
    // The confirmation clears the sync marks before SyncAwards starts, so the sync does not post
    // the confirmed awards a second time.
    userAwardsManager_->OnUserClaimedAwards(pending, [this, alive](std::vector<UserClaimedAwardModel> confirmed) {
        if (auto a = alive.lock(); !a || !*a) return;
        OnSuccessPostUserClaimedAwards(confirmed);
        if (auto* host = core::RoutineManager::Instance()) syncRoutine_ = host->StartCor(SyncAwards());
    });
}

// Waits for a user id, then asks for the server's awards. A received list goes to
// OnUserAwardsReceived, and a failed request changes nothing.
engine::Routine AwardsManager::SyncAwards() {
    // One real-time second per look, until the user id is known.
    while (!_setup.ZellAppController || _setup.ZellAppController->Quid().empty()) {
        auto wait = engine::WaitSecondsRealtime(1.0f);
        co_await wait;
    }
    std::weak_ptr<bool> alive = alive_;
    awardsBackend_->GetUserAwards(
        [this, alive](std::vector<UserAwardsResponseAwardModel> list) {
            if (auto a = alive.lock(); a && *a) OnUserAwardsReceived(std::move(list));
        },
        [](const network::QNetworkRequestFailedResult&) {},
        [this, alive] {
            if (auto a = alive.lock(); !a || !*a) return;
            // This answer brings no list, so nothing is merged. All local ids are passed on, and
            // SyncLocalAwardsToRemote picks those that need posting.
            std::vector<std::uint32_t> ids;
            for (const auto& [id, award] : dataManager_->GetLocalAwardsAsDictionary()) ids.push_back(id);
            SyncLocalAwardsToRemote(ids);
        });
}

// Merges the server's list into the record, one award at a time, then posts what was held locally
// before the merge. The event and the save come once at the end, and only if something changed.
void AwardsManager::OnUserAwardsReceived(std::optional<std::vector<UserAwardsResponseAwardModel>> list) {
    // Ids held before the merge; the awards themselves are looked up again, since adding one may
    // move the others in memory.
    std::vector<std::uint32_t> localIds;
    for (const auto& [id, award] : dataManager_->GetLocalAwardsAsDictionary()) localIds.push_back(id);
    if (!list) return;
    // One award per id; an id listed twice keeps its first entry.
    std::vector<const UserAwardsResponseAwardModel*> server;
    {
        std::unordered_map<std::uint32_t, bool> seen;
        for (const auto& award : *list)
            if (seen.emplace(award.Id(), true).second) server.push_back(&award);
    }
    bool changed = false;
    for (const auto* award : server) {
        // Only "dc" makes a cup; any other type text is taken as a trophy.
        const AwardType type = award->Type() == "dc" ? AwardType::Challenge : AwardType::Event;
        const bool held = std::find(localIds.begin(), localIds.end(), award->Id()) != localIds.end();
        if (held) {
            // A cup the server lists is earned, so a held one is set to 1 of 1. If it is already
            // accepted and complete, the call returns false and nothing counts as changed. Held
            // trophies are left alone.
            if (type == AwardType::Challenge)
                changed |= SetChallengeAwardValuesInternal(FindChallenge(award->Id()), 1, 1, true);
            continue;
        }
        // Added as watched and not marked for sync, since the server already has it and it should
        // raise no badge.
        if (ClaimAwardInternal(award->Id(), type, false, award->ObtainedAt(), true, award->additional_params)) {
            changed = true;
            // ClaimAwardInternal adds cups as Locked, so an earned one is completed in a second
            // step.
            if (type == AwardType::Challenge) SetChallengeAwardValuesInternal(FindChallenge(award->Id()), 1, 1, true);
        }
    }
    if (changed) {
        OnAwardsCountChanged();
        Save();
    }
    // Only ids held before the merge are passed, so awards just taken from the server are not
    // posted back.
    SyncLocalAwardsToRemote(localIds);
}

// Posts the awards among the ids that are still marked for sync. Ids no longer in the record are
// skipped, and without any pending award no request is made.
void AwardsManager::SyncLocalAwardsToRemote(const std::vector<std::uint32_t>& ids) {
    std::vector<const AbstractAwardModel*> pending;
    for (const std::uint32_t id : ids)
        if (const auto* award = FindAny(id); award && award->IsSyncRequired()) pending.push_back(award);
    if (!pending.empty()) userAwardsManager_->OnUserClaimedAwards(pending, ConfirmationHandler());
}

// Makes the answer handler for posted awards. It may outlive the manager, so it carries the weak
// flag and does nothing once the manager is gone.
AwardsBackendController::ClaimedSuccess AwardsManager::ConfirmationHandler() {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive](std::vector<UserClaimedAwardModel> confirmed) {
        if (auto a = alive.lock(); a && *a) OnSuccessPostUserClaimedAwards(confirmed);
    };
}

// Clears the sync mark of each confirmed award and saves once. Unknown ids and marks already
// cleared are passed over, so a repeated confirmation causes no save.
void AwardsManager::OnSuccessPostUserClaimedAwards(const std::vector<UserClaimedAwardModel>& confirmed) {
    bool cleared = false;
    for (const auto& award : confirmed) {
        if (auto* local = FindAny(award.Id()); local && local->IsSyncRequired()) {
            local->SetIsSyncRequired(false);
            cleared = true;
        }
    }
    if (cleared) Save();
}

// ---- claims ----

AwardChallengeModel* AwardsManager::FindChallenge(std::uint32_t id) {
    if (!dataManager_) return nullptr;
    for (auto& cup : *dataManager_->Data().ChallengeModels)
        if (cup.AwardId() == id) return &cup;
    return nullptr;
}

AwardEventModel* AwardsManager::FindEvent(std::uint32_t id) {
    if (!dataManager_) return nullptr;
    for (auto& trophy : *dataManager_->Data().EventModels)
        if (trophy.AwardId() == id) return &trophy;
    return nullptr;
}

AbstractAwardModel* AwardsManager::FindAny(std::uint32_t id) {
    // A trophy wins over a cup of the same id, as in the record's id map.
    if (auto* trophy = FindEvent(id)) return trophy;
    return FindChallenge(id);
}

// Adds an award, or enriches a held trophy, and returns it; null means the record did not change.
// The pointer leads into the record's list and may dangle after the next addition. Saving, events
// and posting are left to the caller.
AbstractAwardModel* AwardsManager::ClaimAwardInternal(std::uint32_t awardId, AwardType awardType, bool isSyncRequired,
                                                      std::uint64_t timestamp, bool isWatched,
                                                      const std::optional<AdditionalParamsMap>& additionalParams) {
    auto& data = dataManager_->Data();
    if (awardType == AwardType::Event) {
        if (auto* trophy = FindEvent(awardId)) {
            const std::size_t stored = trophy->AdditionalParams ? trophy->AdditionalParams->size() : 0;
            const std::size_t given = additionalParams ? additionalParams->size() : 0;
            // A held trophy takes new parameters only when there are more of them: one stored and
            // two given replaces the map, two and two changes nothing. Its time, state and flags
            // stay as they were.
            if (stored >= given) return nullptr;
            trophy->AdditionalParams = additionalParams;
            return trophy;
        }
        AwardEventModel trophy;
        trophy.SetType(AwardType::Event);
        trophy.SetAwardId(awardId);
        trophy.SetReceivedTimestamp(timestamp);
        trophy.SetState(AwardState::Accepted);
        trophy.SetIsSyncRequired(isSyncRequired);
        trophy.SetIsWatched(isWatched);
        // A new trophy gets an empty map rather than no value when none is given.
        trophy.AdditionalParams = additionalParams ? *additionalParams : AdditionalParamsMap{};
        data.EventModels->push_back(std::move(trophy));
        return &data.EventModels->back();
    }
    if (awardType == AwardType::Challenge) {
        // A cup can be claimed only once; its progress changes through
        // SetChallengeAwardValuesInternal.
        if (FindChallenge(awardId)) return nullptr;
        AwardChallengeModel cup;
        cup.SetType(AwardType::Challenge);
        cup.SetAwardId(awardId);
        cup.SetReceivedTimestamp(timestamp);
        // A claimed cup is not yet earned. It becomes Accepted when its current value reaches the
        // required one.
        cup.SetState(AwardState::Locked);
        cup.SetIsSyncRequired(isSyncRequired);
        cup.SetIsWatched(isWatched);
        data.ChallengeModels->push_back(std::move(cup));
        return &data.ChallengeModels->back();
    }
    return nullptr;
}

// Claims one award, saves it and then posts it. The award is added as unwatched whatever the model
// says, unlike in ClaimAwards. Nothing is raised, saved or posted when the record did not change.
void AwardsManager::ClaimAward(const ClaimAwardModel& model) {
    if (!dataManager_) return;
    auto* award = ClaimAwardInternal(model.AwardId(), model.AwardType(), model.IsSyncRequired(), model.ReceivedTime(),
                                     false, model.AdditionalParams());
    if (award == nullptr) return;
    // Copied now because handlers of the events below may add awards, after which `award` may no
    // longer be valid.
    const std::uint32_t id = award->AwardId();
    const AwardType type = model.AwardType();
    CheckUnwatched(false);
    OnAwardsCountChanged();
    Save();
    // Handlers of the events above may have claimed more: look the award up again.
    const AbstractAwardModel* again =
        type == AwardType::Event ? static_cast<AbstractAwardModel*>(FindEvent(id)) : FindChallenge(id);
    if (again) userAwardsManager_->OnUserClaimedAward(*again, ConfirmationHandler());
}

// Claims a batch and posts it in one request, returning whether the record changed. With
// `saveAwardsData` false, the count event and the save are left out here, though CheckUnwatched
// still saves if the unseen total has moved.
bool AwardsManager::ClaimAwards(const std::vector<ClaimAwardModel>& models, bool saveAwardsData) {
    if (!dataManager_) return false;
    // Ids and types are collected instead of pointers, since each further claim may move the
    // awards added before it.
    std::vector<std::pair<std::uint32_t, AwardType>> changed;
    for (const auto& model : models)
        if (ClaimAwardInternal(model.AwardId(), model.AwardType(), model.IsSyncRequired(), model.ReceivedTime(),
                               model.IsWatched(), model.AdditionalParams()))
            changed.emplace_back(model.AwardId(), model.AwardType());
    if (changed.empty()) return false;
    std::vector<const AbstractAwardModel*> awards;
    for (const auto& [id, type] : changed) {
        const AbstractAwardModel* award =
            type == AwardType::Event ? static_cast<AbstractAwardModel*>(FindEvent(id)) : FindChallenge(id);
        if (award) awards.push_back(award);
    }
    // Posted before the events are raised, while the pointers in `awards` are still good.
    userAwardsManager_->OnUserClaimedAwards(awards, ConfirmationHandler());
    if (saveAwardsData) {
        OnAwardsCountChanged();
        Save();
    }
    CheckUnwatched(false);
    return true;
}

// Writes a cup's progress and accepts it when the values meet. Going from 3 of 5 to 4 of 5 changes
// only the numbers; going to 5 of 5 also sets Accepted, the current time and the sync mark. True
// means the values were written, not that they differ from the old ones. A missing cup gives
// false.
bool AwardsManager::SetChallengeAwardValuesInternal(AwardChallengeModel* cup, std::int32_t currentValue,
                                                    std::int32_t requiredValue, bool disableWatchedFlag) {
    if (cup == nullptr) return false;
    // Read before the new values are stored below, since both the lock on finished cups and the
    // watched flag depend on the old ones.
    const bool wasComplete = cup->RequiredValue == cup->CurrentValue;
    // An accepted, complete cup is final: a later report of 2 of 5 cannot take it back.
    if (cup->State() == AwardState::Accepted && wasComplete) return false;
    if (currentValue == requiredValue && cup->State() != AwardState::Accepted) {
        cup->SetState(AwardState::Accepted);
        cup->SetReceivedTimestamp(NowSeconds());
        cup->SetIsSyncRequired(true);
        // Import and server merge pass `disableWatchedFlag` as true, so cups earned elsewhere are
        // not shown as new. For normal progress from 3 of 5 to 5 of 5 both terms are false, and
        // the cup counts as unseen.
        cup->SetIsWatched(disableWatchedFlag || wasComplete);
    }
    cup->RequiredValue = requiredValue;
    cup->CurrentValue = currentValue;
    return true;
}

// Applies a batch of progress values with one event and one save, then posts the cups marked for
// sync in one request.
void AwardsManager::SetChallengeAwardsValues(const std::vector<ChallengeAwardValueModel>& values) {
    if (!dataManager_) return;
    bool changed = false;
    std::vector<std::uint32_t> pending;
    for (const auto& value : values) {
        auto* cup = FindChallenge(value.AwardId);
        changed |= SetChallengeAwardValuesInternal(cup, value.CurrentValue, value.RequiredValue, false);
        // Tested even when the values changed nothing, so an accepted cup whose earlier post was
        // never confirmed is sent again. The search keeps a cup named twice in `values` from being
        // posted twice.
        if (cup && cup->IsSyncRequired() && std::find(pending.begin(), pending.end(), cup->AwardId()) == pending.end())
            pending.push_back(cup->AwardId());
    }
    if (changed) {
        OnAwardsCountChanged();
        Save();
    }
    // Looked up by id only now, because handlers of the event above may have claimed awards and
    // moved the cups.
    std::vector<const AbstractAwardModel*> awards;
    for (const std::uint32_t id : pending)
        if (const auto* cup = FindChallenge(id)) awards.push_back(cup);
    if (!awards.empty()) userAwardsManager_->OnUserClaimedAwards(awards, ConfirmationHandler());
}

void AwardsManager::SetChallengeAwardValues(const ChallengeAwardValueModel& value) {
    if (!dataManager_) return;
    if (SetChallengeAwardValuesInternal(FindChallenge(value.AwardId), value.CurrentValue, value.RequiredValue, false)) {
        OnAwardsCountChanged();
        Save();
    }
    // Not tied to a change: reporting a finished cup again repeats a post that was not confirmed.
    if (const auto* cup = FindChallenge(value.AwardId); cup && cup->IsSyncRequired())
        userAwardsManager_->OnUserClaimedAward(*cup, ConfirmationHandler());
}

void AwardsManager::UpdateAwardsCatalog() {
    // Only while no catalog is held; a loaded one is kept up to date by its own checks.
    if (awardsMetaManager_ && awardsMetaManager_->CachedAwards().empty()) awardsMetaManager_->UpdateAwardsCatalog();
}

void AwardsManager::OnAwardsCountChanged() { AwardsCountChanged.Raise(); }

void AwardsManager::Save() {
    if (dataManager_) dataManager_->Save();
}

// ---- tabs and unseen awards ----

ActiveOptions AwardsManager::GetOptions() const {
    return dataManager_ ? dataManager_->Data().Options() : ActiveOptions::None;
}

void AwardsManager::SetOptions(ActiveOptions options) {
    // Setting the options already held causes no save.
    if (!dataManager_ || dataManager_->Data().Options() == options) return;
    dataManager_->Data().SetOptions(options);
    Save();
}

// Lists the tabs whose option bit is set, Challenges always before Events. Without a record the
// options are None and the list is empty.
std::vector<AwardsTabType> AwardsManager::GetAllTabs() const {
    std::vector<AwardsTabType> tabs;
    const ActiveOptions options = GetOptions();
    if ((options & ActiveOptions::Challenges) != ActiveOptions::None) tabs.push_back(AwardsTabType::Challenges);
    if ((options & ActiveOptions::Events) != ActiveOptions::None) tabs.push_back(AwardsTabType::Events);
    return tabs;
}

std::vector<std::pair<AwardsTabType, int>> AwardsManager::GetAllTabsWithCount() const {
    std::vector<AwardsTabType> tabs;
    return GetAllTabsWithCount(tabs);
}

// `tabs` is overwritten with the same tabs, in the same order as the returned pairs.
std::vector<std::pair<AwardsTabType, int>> AwardsManager::GetAllTabsWithCount(std::vector<AwardsTabType>& tabs) const {
    tabs = GetAllTabs();
    std::vector<std::pair<AwardsTabType, int>> counts;
    for (const AwardsTabType tab : tabs) counts.emplace_back(tab, GetUnwatchedCountByTab(tab));
    return counts;
}

// Keeps the heaviest award of each set, in the order the sets first appear, followed by the awards
// with set id 0. For set 7 weight 1, set 0, set 7 weight 3 the result is the weight 3 award, then
// the one without a set. Awards the catalog does not know are left out. The pointers lead into
// `list` and last only while it is unchanged.
template <class T>
std::vector<const T*> AwardsManager::HighestWeightFilter(const serializer::List<T>& list) const {
    std::vector<const T*> sets;
    std::vector<std::pair<std::uint32_t, std::int16_t>> setKeys;  // set id and kept weight, by slot
    std::vector<const T*> plain;
    if (!awardsMetaManager_) return sets;
    for (const auto& award : list) {
        const auto* meta = awardsMetaManager_->ProvideMeta(award.AwardId());
        if (meta == nullptr) continue;
        if (meta->SetId() == 0) {
            plain.push_back(&award);
            continue;
        }
        std::size_t slot = 0;
        while (slot < setKeys.size() && setKeys[slot].first != meta->SetId()) ++slot;
        if (slot == setKeys.size()) {
            setKeys.emplace_back(meta->SetId(), meta->Weight());
            sets.push_back(&award);
        } else if (meta->Weight() > setKeys[slot].second) {
            // Only a strictly greater weight replaces the kept award, so the first one wins a tie.
            // The newcomer takes over the slot, and the set keeps its place in the order.
            setKeys[slot].second = meta->Weight();
            sets[slot] = &award;
        }
    }
    sets.insert(sets.end(), plain.begin(), plain.end());
    return sets;
}

std::vector<const AwardChallengeModel*> AwardsManager::GetChallengesAwards() const {
    if (!dataManager_) return {};
    return HighestWeightFilter(*dataManager_->Data().ChallengeModels);
}

std::vector<const AwardEventModel*> AwardsManager::GetEventsAwards() const {
    if (!dataManager_) return {};
    return HighestWeightFilter(*dataManager_->Data().EventModels);
}

std::vector<const AbstractAwardModel*> AwardsManager::GetAwards(AwardsTabType tab) const {
    std::vector<const AbstractAwardModel*> out;
    if (tab == AwardsTabType::Challenges)
        for (const auto* cup : GetChallengesAwards()) out.push_back(cup);
    else if (tab == AwardsTabType::Events)
        for (const auto* trophy : GetEventsAwards()) out.push_back(trophy);
    return out;
}

namespace {
// Counts earned awards only; a locked cup is not unseen even if its watched flag is off.
template <class List>
int CountUnseen(const List& list) {
    int count = 0;
    for (const auto* award : list)
        if (award->State() == AwardState::Accepted && !award->IsWatched()) ++count;
    return count;
}
}  // namespace

// Counts over the filtered lists, so a set adds at most one to the badge however many of its
// awards are unseen. With badges switched off the count is 0.
int AwardsManager::GetUnwatchedCountByTab(AwardsTabType tab) const {
    if (!_settings.ShowNewAwardsBadges) return 0;
    if (tab == AwardsTabType::Challenges) return CountUnseen(GetChallengesAwards());
    if (tab == AwardsTabType::Events) return CountUnseen(GetEventsAwards());
    return 0;
}

int AwardsManager::GetTotalUnwatched() const {
    if (!_settings.ShowNewAwardsBadges) return 0;
    return GetUnwatchedCountByTab(AwardsTabType::Challenges) + GetUnwatchedCountByTab(AwardsTabType::Events);
}

// Compares the unseen total with the one stored in the record and reacts only to a difference.
// With `disableNotify` the new total is kept in memory, but neither saved nor announced here.
void AwardsManager::CheckUnwatched(bool disableNotify) {
    if (!dataManager_) return;
    const int total = GetTotalUnwatched();
    if (total == dataManager_->Data().TotalUnwatched) return;
    dataManager_->Data().TotalUnwatched = total;
    if (disableNotify) return;
    // Saved before the event, so handlers find the stored record up to date.
    Save();
    UnwatchedCountChanged.Raise();
}

// Marks the earned awards the tab shows as watched. A lighter award hidden behind another of its
// set keeps its flag.
void AwardsManager::SetTabWatched(AwardsTabType tab) {
    if (!dataManager_) return;
    bool changed = false;
    for (const auto* award : GetAwards(tab)) {
        if (award->State() != AwardState::Accepted || award->IsWatched()) continue;
        // The filtered list points into the record this manager owns.
        const_cast<AbstractAwardModel*>(award)->SetIsWatched(true);
        changed = true;
    }
    if (!changed) return;
    // Saved here as well because CheckUnwatched saves only if the total changed, and with badges
    // off it stays 0 while the flags still need storing.
    Save();
    CheckUnwatched(false);
}

// ---- export and import ----

std::optional<std::vector<std::uint8_t>> AwardsManager::GetSyncData() {
    if (!dataManager_) return std::nullopt;
    try {
        AwardsSyncData sync;
        // Both maps are created up front, so an empty record is exported as two empty maps rather
        // than as missing ones.
        sync.ChallengeAwardsDict.emplace();
        sync.EventAwardsDict.emplace();
        // A cup is exported once its values meet, 5 of 5 for example. The test for a positive
        // requirement keeps out a cup at 0 of 0, which would otherwise look complete.
        for (const auto& cup : *dataManager_->Data().ChallengeModels)
            if (cup.RequiredValue > 0 && cup.RequiredValue == cup.CurrentValue)
                (*sync.ChallengeAwardsDict)[cup.AwardId()] = cup.ReceivedTimestamp();
        for (const auto& trophy : *dataManager_->Data().EventModels)
            if (trophy.State() == AwardState::Accepted)
                (*sync.EventAwardsDict)[trophy.AwardId()] = trophy.ReceivedTimestamp();
        return AwardsDataModelsSerializer::Serialize(sync);
    } catch (const std::exception& error) {
        Analytics::SendGameHandledException("GetSyncData", GameHandledException::serialize_error, std::nullopt,
                                            std::string(error.what()));
        return std::nullopt;
    }
}

// Takes in an export as made by GetSyncData. False means it was refused or failed; true also
// covers an import that held nothing new. Imported awards count as watched and are marked to be
// posted.
bool AwardsManager::SetSyncData(std::span<const std::uint8_t> bytes) {
    // Refused until the migration is confirmed and dataActualized_ is set.
    if (!dataManager_ || !dataActualized_ || bytes.empty()) return false;
    try {
        std::optional<AwardsSyncData> sync;
        // Thrown inside the try block, so unreadable bytes are reported to analytics in the same
        // way as any other failure here.
        if (!AwardsDataModelsSerializer::TryDeserialize(bytes, sync) || !sync)
            throw std::runtime_error("the awards export does not read");
        std::vector<ClaimAwardModel> models;
        if (sync->ChallengeAwardsDict)
            for (const auto& [id, time] : *sync->ChallengeAwardsDict)
                models.emplace_back(id, AwardType::Challenge, true, time, true);
        if (sync->EventAwardsDict)
            for (const auto& [id, time] : *sync->EventAwardsDict)
                models.emplace_back(id, AwardType::Event, true, time, true);
        std::vector<std::pair<std::uint32_t, AwardType>> kept;
        for (const auto& model : models) {
            const bool added =
                ClaimAwardInternal(model.AwardId(), model.AwardType(), model.IsSyncRequired(), model.ReceivedTime(),
                                   model.IsWatched(), model.AdditionalParams()) != nullptr;
            if (added) kept.emplace_back(model.AwardId(), model.AwardType());
            if (model.AwardType() != AwardType::Challenge) continue;
            auto* cup = FindChallenge(model.AwardId());
            // Exported cups are earned ones, so a cup just added as Locked, or one held at 2 of 5,
            // becomes accepted at 1 of 1.
            SetChallengeAwardValuesInternal(cup, 1, 1, true);
            // A cup already held is not reported as added, yet it must be posted if the import has
            // just completed it or if an earlier post is still unconfirmed.
            if (!added && cup && cup->State() == AwardState::Accepted && cup->IsSyncRequired())
                kept.emplace_back(model.AwardId(), AwardType::Challenge);
        }
        if (kept.empty()) return true;
        std::vector<const AbstractAwardModel*> awards;
        for (const auto& [id, type] : kept) {
            const AbstractAwardModel* award =
                type == AwardType::Event ? static_cast<AbstractAwardModel*>(FindEvent(id)) : FindChallenge(id);
            if (award) awards.push_back(award);
        }
        // The post comes before the count event, since a handler that claims more awards could
        // invalidate the pointers in `awards`.
        userAwardsManager_->OnUserClaimedAwards(awards, ConfirmationHandler());
        OnAwardsCountChanged();
        Save();
        return true;
    } catch (const std::exception& error) {
        Analytics::SendGameHandledException("SetSyncData", GameHandledException::parse_error, std::nullopt,
                                            std::string(error.what()));
        return false;
    }
}

// ---- legacy trophies ----

void AwardsManager::MigrateSyncEventAwardsData(const std::map<std::string, std::int64_t>& awards) {
    if (!dataManager_) return;
    auto& legacy = dataManager_->LegacyData();
    if (!legacy) legacy.emplace();
    bool added = false;
    for (const auto& [id, time] : awards) {
        if (id.empty()) continue;
        // The search covers trophies added earlier in this loop too, so an id enters the legacy
        // list at most once.
        const bool held = std::any_of(legacy->MedalsEvents.begin(), legacy->MedalsEvents.end(),
                                      [&id](const AwardEvent& e) { return e.id == id; });
        if (held) continue;
        // The first real addition reopens the migration by clearing both completion marks. When
        // each id is empty or already held, the marks stay and nothing is run again.
        if (!added) {
            legacy->IsMigratedTo200 = false;
            dataManager_->Data().IsDataMigratedToAwardsApi = false;
        }
        added = true;
        AwardEvent trophy;
        trophy.id = id;
        trophy.award_type = AwardType::Event;
        trophy.state = AwardState::Accepted;
        trophy.received_timestamp = time;
        // Watched, so an old trophy is not announced as new; the unset `is_migrated` below marks
        // it as still to be carried over.
        trophy.is_watched = true;
        trophy.is_migrated = false;
        legacy->MedalsEvents.push_back(std::move(trophy));
    }
    AfterLegacyAdded(added);
}

void AwardsManager::MigrateSyncEventAwardsData(const std::vector<AwardEvent>& awards) {
    if (!dataManager_) return;
    auto& legacy = dataManager_->LegacyData();
    if (!legacy) legacy.emplace();
    bool added = false;
    for (const auto& award : awards) {
        if (award.id.empty()) continue;
        const bool held = std::any_of(legacy->MedalsEvents.begin(), legacy->MedalsEvents.end(),
                                      [&award](const AwardEvent& e) { return e.id == award.id; });
        if (held) continue;
        if (!added) {
            legacy->IsMigratedTo200 = false;
            dataManager_->Data().IsDataMigratedToAwardsApi = false;
        }
        added = true;
        // Copies the whole entry, so its type, state and time stay as given; only the two flags
        // are overwritten.
        AwardEvent trophy = award;
        trophy.is_watched = true;
        trophy.is_migrated = false;
        legacy->MedalsEvents.push_back(std::move(trophy));
    }
    AfterLegacyAdded(added);
}

// Stores the additions and has them migrated, at once or after the migration now running.
void AwardsManager::AfterLegacyAdded(bool added) {
    if (!added) return;
    // Both saves are needed: one reopened mark lies in the main record, while the other and the
    // trophies themselves lie in the legacy one.
    Save();
    dataManager_->SaveLegacy();
    if (migrator_->MigrationCompleted()) {
        migrator_->ActualizeFor200();
        return;
    }
    // One waiting rerun is enough, as further trophies added meanwhile are already in the legacy
    // list when it starts.
    if (rerunMigrationAfterCompletion_) return;
    rerunMigrationAfterCompletion_ = true;
    std::weak_ptr<bool> alive = alive_;
    rerunConnection_ = migrator_->OnMigrationCompleted.Connect([this, alive](bool) {
        if (auto a = alive.lock(); !a || !*a) return;
        // Flag and connection are cleared before the rerun, so its own completion does not trigger
        // another and later additions can queue a new one.
        rerunMigrationAfterCompletion_ = false;
        rerunConnection_.Disconnect();
        migrator_->ActualizeFor200();
    });
}

// ---- upkeep ----

void AwardsManager::Clear() {
    if (dataManager_) dataManager_->Clear();
}

// `onDone` is called before this method returns.
void AwardsManager::RemoveAwards(const std::function<void()>& onDone) {
    Clear();
    if (onDone) onDone();
}

// Reads the trophies from the given store instead of this manager's own record. Nothing is
// returned when the store is null or has no readable legacy record.
std::optional<std::vector<AwardEvent>> AwardsManager::GetLegacyAwards(
    const std::shared_ptr<core::IDataProvider>& store) {
    if (!store) return std::nullopt;
    auto legacy = ReadLegacy(*store);
    if (!legacy) return std::nullopt;
    return legacy->MedalsEvents;
}

// Replaces only the trophies of a legacy record that already exists in the store; the other fields
// are written back as they were read. Without a readable record nothing is written, and an empty
// list clears the trophies while no list changes nothing.
void AwardsManager::SetLegacyAwards(const std::shared_ptr<core::IDataProvider>& store,
                                    const std::optional<std::vector<AwardEvent>>& awards) {
    if (!store || !awards) return;
    auto legacy = ReadLegacy(*store);
    if (!legacy) return;
    legacy->MedalsEvents = *awards;
    store->SetValue(Constants::LegacyDataKey, nlohmann::json(*legacy).dump());
}

}  // namespace awards
