#include "modules/localdatastorage/IO/Backups.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "base/Exceptions.hpp"
#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"

namespace localdatastorage {

std::string CombinePath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// ---- DataRemover ----

bool DataRemover::DeleteFile(const std::string& path) const {
    if (path.empty()) return true;
    try {
        fileSystem_->Remove(path);
        return true;
    } catch (...) {
        if (analytic_) analytic_->SendDeleteFailure(std::current_exception(), path);
        return false;
    }
}

void DataRemover::DeleteFiles(const std::vector<std::string>& paths) const {
    for (const auto& path : paths) DeleteFile(path);
}

// ---- SortedBackups ----

bool SortedBackups::TryParseId(std::string_view text, int& id) {
    auto isWhite = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    id = negative ? -value : value;
    return true;
}

namespace {

bool Continuous(const std::vector<int>& ids) {
    return ids.size() < 2 || ids.back() == ids.front() + static_cast<int>(ids.size()) - 1;
}

// Distinct ascending ids in the order the ring rule reads them, earliest first. `newestId`, when
// it is one of the ids and they fill the whole ring `ringBase`..`ringBase` + `ringTop`, names the
// latest one, since such a ring can't be read from the names alone.
std::vector<int> RingOrder(const std::vector<int>& ids, int ringBase, int ringTop, std::optional<int> newestId) {
    if (ids.size() < 2) return ids;
    if (Continuous(ids)) {
        const int top = ringBase + ringTop;
        const bool fullRing = ids.front() == ringBase && ids.back() == top;
        if (!fullRing || !newestId || *newestId < ringBase || *newestId >= top) return ids;
        // Every index is taken: a write got its name but the earliest copy is still there.
        std::vector<int> order;
        for (int id = *newestId + 1; id <= top; ++id) order.push_back(id);
        for (int id = ringBase; id <= *newestId; ++id) order.push_back(id);
        return order;
    }
    // The ring has wrapped: the run from the smallest id is the newest part.
    std::size_t run = 1;
    while (run < ids.size() && ids[run] == ids[run - 1] + 1) ++run;
    std::vector<int> order(ids.begin() + static_cast<std::ptrdiff_t>(run), ids.end());
    order.insert(order.end(), ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(run));
    return order;
}

// The ring order of the ascending `ids` when `taken` indexes hold entries that are not ours. A
// taken index between the copies counts as the copy it once was (a folder that took the middle
// copy's name must not read as the gap that marks a wrapped ring), unless the copies and it would
// then fill every index of the ring: a full ring has no gap left, so the taken index is the gap.
std::vector<int> RingOrderAround(const std::vector<int>& ids, const std::vector<int>& taken, int ringBase, int ringTop,
                                 std::optional<int> newestId) {
    std::vector<int> inside;
    if (ids.size() >= 2)
        for (int id : taken)
            if (id > ids.front() && id < ids.back() && !std::binary_search(ids.begin(), ids.end(), id))
                inside.push_back(id);
    if (inside.empty() || static_cast<int>(ids.size() + inside.size()) > ringTop)
        return RingOrder(ids, ringBase, ringTop, newestId);
    std::vector<int> all = ids;
    all.insert(all.end(), inside.begin(), inside.end());
    std::sort(all.begin(), all.end());
    std::vector<int> order = RingOrder(all, ringBase, ringTop, newestId);
    std::erase_if(order, [&](int id) { return std::find(inside.begin(), inside.end(), id) != inside.end(); });
    return order;
}

std::vector<int> Shifted(std::vector<int> ids, int by) {
    for (int& id : ids) id += by;
    return ids;
}

int NextWriteIndex(const std::vector<int>& order, int saveFilesCount) {
    if (order.empty()) return 0;
    int limit = saveFilesCount;
    if (static_cast<int>(order.size()) < saveFilesCount && !Continuous(order)) limit = static_cast<int>(order.size());
    const int next = order.back() + 1;
    return next > limit ? 0 : next;
}

// Whether the next write into a set read in `order` is read as its latest with the others in
// their order, also while the earliest copy still waits for its deletion (a ring that then holds
// every index is read by the write's pending file).
bool NextWriteReadsLast(const std::vector<int>& order, int saveFilesCount) {
    const int next = NextWriteIndex(order, saveFilesCount);
    std::vector<int> written = order;
    written.push_back(next);
    std::vector<int> ids = written;
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    return RingOrder(ids, 0, saveFilesCount, next) == written;
}

// The renumbering (from id, to id) without which the next write into a ring 0..`saveFilesCount`
// read in `order` would be misread (see SortedBackups::GetRenumberingBeforeWrite).
std::vector<std::pair<int, int>> Renumbering(const std::vector<int>& ids, int saveFilesCount) {
    std::vector<std::pair<int, int>> renames;
    if (ids.empty() || NextWriteReadsLast(ids, saveFilesCount)) return renames;
    // The newest run closes the order; the older copies come before it.
    std::size_t runStart = ids.size() - 1;
    while (runStart > 0 && ids[runStart - 1] + 1 == ids[runStart]) --runStart;
    std::vector<int> older(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(runStart));
    std::vector<int> newest(ids.begin() + static_cast<std::ptrdiff_t>(runStart), ids.end());
    if (older.empty()) return renames;

    // A newest run that does not start at 0 would grow into the older copies: the latest older
    // copies move, the latest first, to the free indexes just below it. Each lands between the
    // older copies and the newest run, which is where the order already had it.
    while (!older.empty() && newest.front() > 0) {
        newest.insert(newest.begin(), newest.front() - 1);
        renames.emplace_back(older.back(), newest.front());
        older.pop_back();
    }
    std::vector<int> order = older;
    order.insert(order.end(), newest.begin(), newest.end());
    if (older.empty() || NextWriteReadsLast(order, saveFilesCount)) return renames;

    // The older copies close up at the top of the ring, leaving the newest run room to grow.
    // Moving the highest first keeps every name free until its turn and the older copies in
    // their order after every step.
    const int top = std::max(saveFilesCount, older.back());
    for (std::size_t i = older.size(); i-- > 0;) {
        const int target = top - static_cast<int>(older.size() - 1 - i);
        if (older[i] != target) renames.emplace_back(older[i], target);
    }
    return renames;
}

}  // namespace

SortedBackups SortedBackups::Sort(const std::vector<std::string>& paths, int ringTop, int ringBase,
                                  std::optional<int> newestId, std::vector<std::string>& incorrect,
                                  const std::vector<int>& taken) {
    // Two names with the same number (" 1" and "01") are one index: the later one stands and
    // the other is left alone, so no path is ever ordered twice.
    std::map<int, std::string> byId;
    for (const auto& path : paths) {
        int id = 0;
        if (path.size() >= 2 && TryParseId(std::string_view(path).substr(path.size() - 2), id)) byId[id] = path;
        else incorrect.push_back(path);
    }
    std::vector<int> ids;
    for (const auto& [id, path] : byId) ids.push_back(id);

    SortedBackups sorted;
    sorted.ringBase_ = ringBase;
    const std::vector<int> order = RingOrderAround(ids, taken, ringBase, ringTop, newestId);
    sorted.areIdsContinuous_ = Continuous(order);
    for (int id : order) {
        sorted.sortedIds_.push_back(id);
        sorted.sortedBackups_.push_back(byId[id]);
    }
    return sorted;
}

SortedBackups SortedBackups::ExceptEarliestRange(std::size_t count, std::vector<std::string>& excepted) const {
    SortedBackups rest;
    rest.ringBase_ = ringBase_;
    count = std::min(count, sortedBackups_.size());
    excepted.assign(sortedBackups_.begin(), sortedBackups_.begin() + static_cast<std::ptrdiff_t>(count));
    rest.sortedBackups_.assign(sortedBackups_.begin() + static_cast<std::ptrdiff_t>(count), sortedBackups_.end());
    rest.sortedIds_.assign(sortedIds_.begin() + static_cast<std::ptrdiff_t>(count), sortedIds_.end());
    rest.areIdsContinuous_ = Continuous(rest.sortedIds_);
    return rest;
}

int SortedBackups::GetNextWriteIndex(int saveFilesCount) const {
    return NextWriteIndex(Shifted(sortedIds_, -ringBase_), saveFilesCount) + ringBase_;
}

std::vector<std::pair<int, int>> SortedBackups::GetRenumberingBeforeWrite(int saveFilesCount) const {
    std::vector<std::pair<int, int>> renames = Renumbering(Shifted(sortedIds_, -ringBase_), saveFilesCount);
    for (auto& [from, to] : renames) {
        from += ringBase_;
        to += ringBase_;
    }
    return renames;
}

// ---- Backups ----

Backups::Backups(std::string fullPath)
    : checkedBackups_(std::make_shared<std::vector<std::string>>()), fullPath_(std::move(fullPath)) {}

std::string Backups::GetBackupName(std::string_view fileName, int index) {
    std::string name(fileName);
    name += BackupPostfix;
    if (index >= 0 && index < 10) name += '0';
    name += std::to_string(index);
    return name;
}

bool Backups::IsBackupName(std::string_view name, std::string_view fileName) {
    return name.size() == fileName.size() + BackupPostfix.size() + 2 && name.starts_with(fileName) &&
           name.substr(fileName.size(), BackupPostfix.size()) == BackupPostfix;
}

std::vector<std::string> Backups::FindBackups(const PathData& pathData, IFileSystem& fileSystem) {
    std::vector<std::string> paths;
    for (const auto& entry : fileSystem.ListEntries(pathData.PathToDirectory))
        if (entry.isRegularFile && IsBackupName(entry.name, pathData.FileName))
            paths.push_back(CombinePath(pathData.PathToDirectory, entry.name));
    return paths;
}

namespace {

// The name of a pending file of the record, less its suffix; empty for any other name.
std::string_view PendingBackupName(std::string_view name, std::string_view fileName) {
    if (!name.ends_with(Backups::PendingSuffix)) return {};
    const std::string_view backup = name.substr(0, name.size() - Backups::PendingSuffix.size());
    return Backups::IsBackupName(backup, fileName) ? backup : std::string_view();
}

// The lowest start of a ring of `saveFilesCount` + 1 indexes none of which is taken.
int RingBase(const std::vector<int>& taken, int saveFilesCount) {
    for (int base = 0; base + saveFilesCount <= Backups::MaxIndex; ++base) {
        const bool clear =
            std::none_of(taken.begin(), taken.end(), [&](int id) { return id >= base && id <= base + saveFilesCount; });
        if (clear) return base;
    }
    return 0;
}

}  // namespace

Backups::Backups(const PathData& pathData, int saveFilesCount, const std::shared_ptr<IFileSystem>& fileSystem,
                 const std::shared_ptr<AnalyticEvents>& analytic, const DataRemover& remover)
    : checkedBackups_(std::make_shared<std::vector<std::string>>()),
      saveFilesCount_(saveFilesCount),
      backupNameFormat_(GetBackupNameFormat(pathData.FileName)),
      fileName_(pathData.FileName),
      pathToDirectory_(pathData.PathToDirectory),
      fullPath_(pathData.FullPath) {
    std::vector<std::string> paths;
    std::vector<std::string> takenPaths;
    std::optional<int> newestId;
    for (const auto& entry : fileSystem->ListEntries(pathData.PathToDirectory)) {
        const std::string& name = entry.name;
        const std::string_view pendingOf = PendingBackupName(name, fileName_);
        if (!entry.isRegularFile) {
            // A folder, a link or a device under one of the record's names is not ours: it is
            // never read, written over or deleted, and the ring passes over its index.
            const std::string_view backup = pendingOf.empty() ? std::string_view(name) : pendingOf;
            int id = 0;
            if ((!pendingOf.empty() || IsBackupName(name, fileName_)) &&
                SortedBackups::TryParseId(backup.substr(backup.size() - 2), id)) {
                takenIds_.push_back(id);
                takenPaths.push_back(CombinePath(pathData.PathToDirectory, name));
            }
        } else if (IsBackupName(name, fileName_)) {
            paths.push_back(CombinePath(pathData.PathToDirectory, name));
        } else if (!pendingOf.empty()) {
            pendingFiles_.push_back(CombinePath(pathData.PathToDirectory, name));
            int id = 0;
            if (SortedBackups::TryParseId(pendingOf.substr(pendingOf.size() - 2), id)) newestId = id;
        }
    }
    // With several pending files (which a finished write never leaves) none can be trusted.
    if (pendingFiles_.size() != 1) newestId.reset();
    std::sort(takenIds_.begin(), takenIds_.end());
    takenIds_.erase(std::unique(takenIds_.begin(), takenIds_.end()), takenIds_.end());
    ringBase_ = RingBase(takenIds_, saveFilesCount);

    std::vector<std::string> incorrect;
    SortedBackups sorted = SortedBackups::Sort(paths, saveFilesCount, ringBase_, newestId, incorrect, takenIds_);
    // Entries that are not files of ours under the record's names are named with the badly named
    // files: either may hide a copy that was lost.
    incorrect.insert(incorrect.end(), takenPaths.begin(), takenPaths.end());
    if (!incorrect.empty() && analytic) analytic->SendIncorrectBackupNamingError(incorrect);
    if (sorted.Count() > static_cast<std::size_t>(std::max(saveFilesCount, 0))) {
        std::vector<std::string> excepted;
        sorted = sorted.ExceptEarliestRange(sorted.Count() - static_cast<std::size_t>(std::max(saveFilesCount, 0)),
                                            excepted);
        remover.DeleteFiles(excepted);
    }
    sortedBackups_ = std::move(sorted);
    checkedBackups_->reserve(sortedBackups_.Count());
}

namespace {

struct IdPlan {
    std::vector<std::pair<int, int>> renames;
    int write = 0;
};

// Whether making `plan` on a set read in `order` keeps every state it leaves on the way read in
// the order the copies were made: after each rename, once the write has its name (read by its
// pending file, which stays until no earliest copy is left to delete), and once the earliest copy
// is gone.
bool KeepsOrder(std::vector<int> order, const IdPlan& plan, int saveFilesCount, int ringBase,
                const std::vector<int>& taken) {
    auto isFree = [&](int id) {
        return id >= 0 && id <= Backups::MaxIndex && !std::binary_search(taken.begin(), taken.end(), id) &&
               std::find(order.begin(), order.end(), id) == order.end();
    };
    auto readsAs = [&](const std::vector<int>& expected, std::optional<int> newest) {
        std::vector<int> ids = expected;
        std::sort(ids.begin(), ids.end());
        return RingOrderAround(ids, taken, ringBase, saveFilesCount, newest) == expected;
    };
    for (const auto& [from, to] : plan.renames) {
        const auto at = std::find(order.begin(), order.end(), from);
        if (at == order.end() || !isFree(to)) return false;
        *at = to;
        if (!readsAs(order, std::nullopt)) return false;
    }
    if (!isFree(plan.write)) return false;
    const bool dropsEarliest = static_cast<int>(order.size()) == saveFilesCount;
    order.push_back(plan.write);
    if (!readsAs(order, plan.write)) return false;
    if (dropsEarliest) order.erase(order.begin());
    return readsAs(order, plan.write) && readsAs(order, std::nullopt);
}

// Moves every copy, one rename at a time, to the run of untaken indexes from `start`, above all
// of them, in their order, and writes just above the run. The older copies go first, the highest
// first, so none passes another; then the newest run's copies, the earliest first, each to the
// top, which is where the order has it while the rest of its run stays the smallest; the latest
// closes the run. None when the run does not fit below the highest index or passes a taken one.
// With `joinedByTaken`, names taken between two copies join them into one run, as a listing that
// counts them reads them.
std::optional<IdPlan> Evacuation(const std::vector<int>& order, const std::vector<int>& taken, int start,
                                 bool joinedByTaken) {
    if (order.empty()) return std::nullopt;
    const auto joined = [&](int lower, int upper) {
        if (lower + 1 == upper) return true;
        if (!joinedByTaken || lower >= upper) return false;
        for (int id = lower + 1; id < upper; ++id)
            if (!std::binary_search(taken.begin(), taken.end(), id)) return false;
        return true;
    };
    std::size_t runStart = order.size() - 1;
    while (runStart > 0 && joined(order[runStart - 1], order[runStart])) --runStart;
    const int count = static_cast<int>(order.size());
    const bool clear =
        std::none_of(taken.begin(), taken.end(), [&](int id) { return id >= start && id <= start + count; });
    if (!clear || start + count > Backups::MaxIndex) return std::nullopt;
    IdPlan plan;
    for (std::size_t i = runStart; i-- > 0;) plan.renames.emplace_back(order[i], start + static_cast<int>(i));
    for (std::size_t i = runStart; i < order.size(); ++i)
        plan.renames.emplace_back(order[i], start + static_cast<int>(i));
    plan.write = start + count;
    return plan;
}

}  // namespace

Backups::WritePlan Backups::PlanWrite() const {
    auto toPlan = [this](const IdPlan& ids) {
        WritePlan plan;
        const auto& order = sortedBackups_.Ids();
        std::vector<std::string> paths = sortedBackups_.Value();
        for (const auto& [from, to] : ids.renames) {
            const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), from) - order.begin());
            std::string target = CombinePath(pathToDirectory_, GetBackupName(fileName_, to));
            plan.renames.emplace_back(paths[at], target);
            paths[at] = std::move(target);
        }
        plan.writePath = CombinePath(pathToDirectory_, GetBackupName(fileName_, ids.write));
        return plan;
    };
    IdPlan ring;
    ring.renames = sortedBackups_.GetRenumberingBeforeWrite(saveFilesCount_);
    std::vector<std::string> renamed = sortedBackups_.Value();
    for (const auto& [from, to] : toPlan(ring).renames) std::replace(renamed.begin(), renamed.end(), from, to);
    std::vector<std::string> incorrect;
    ring.write = SortedBackups::Sort(renamed, saveFilesCount_, ringBase_, std::nullopt, incorrect, takenIds_)
                     .GetNextWriteIndex(saveFilesCount_);
    if (takenIds_.empty() || KeepsOrder(sortedBackups_.Ids(), ring, saveFilesCount_, ringBase_, takenIds_))
        return toPlan(ring);
    // Names taken by entries that are not ours stand where the ring would go: the copies move
    // past them first, to the lowest run above them whose every step reads in order (a run right
    // after a taken name would read as joined to the copies below it).
    const auto& ids = sortedBackups_.Ids();
    if (!ids.empty())
        for (int start = *std::max_element(ids.begin(), ids.end()) + 2; start <= Backups::MaxIndex; ++start)
            for (const bool joinedByTaken : {false, true}) {
                const std::optional<IdPlan> moved = Evacuation(ids, takenIds_, start, joinedByTaken);
                if (moved && KeepsOrder(ids, *moved, saveFilesCount_, ringBase_, takenIds_)) return toPlan(*moved);
            }
    throw base::IOException("no free name for the next copy: " + fullPath_);
}

std::string Backups::GetWritePath() const { return PlanWrite().writePath; }

Backups Backups::AfterRenames(const std::vector<std::pair<std::string, std::string>>& renames) const {
    std::vector<std::string> paths = sortedBackups_.Value();
    for (const auto& [from, to] : renames) std::replace(paths.begin(), paths.end(), from, to);
    Backups renamed = *this;
    std::vector<std::string> incorrect;
    renamed.sortedBackups_ = SortedBackups::Sort(paths, saveFilesCount_, ringBase_, std::nullopt, incorrect, takenIds_);
    return renamed;
}

bool Backups::DeleteEarliestAfterWrite(const std::function<bool(const std::string&)>& deleteFile) const {
    if (static_cast<int>(sortedBackups_.Count()) != saveFilesCount_) return true;
    return deleteFile(sortedBackups_.GetEarliest());
}

Backups::UncheckedCursor Backups::GetUncheckedBackupsToRead() const {
    UncheckedCursor cursor;
    cursor.order_.assign(sortedBackups_.Value().rbegin(), sortedBackups_.Value().rend());
    cursor.checked_ = checkedBackups_;
    return cursor;
}

bool Backups::UncheckedCursor::Next(std::string& path) {
    while (next_ < order_.size()) {
        const std::string& candidate = order_[next_++];
        if (std::find(checked_->begin(), checked_->end(), candidate) == checked_->end()) {
            path = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace localdatastorage
