#include "modules/localdatastorage/IO/Backups.hpp"

#include <algorithm>
#include <charconv>
#include <map>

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
// it is one of the ids and they fill the whole ring 0..`ringTop`, names the latest one, since
// such a ring can't be read from the names alone.
std::vector<int> RingOrder(const std::vector<int>& ids, int ringTop, std::optional<int> newestId) {
    if (ids.size() < 2) return ids;
    if (Continuous(ids)) {
        const bool fullRing = ids.front() == 0 && ids.back() == ringTop;
        if (!fullRing || !newestId || *newestId < 0 || *newestId >= ringTop) return ids;
        // Every index is taken: a write got its name but the earliest copy is still there.
        std::vector<int> order;
        for (int id = *newestId + 1; id <= ringTop; ++id) order.push_back(id);
        for (int id = 0; id <= *newestId; ++id) order.push_back(id);
        return order;
    }
    // The ring has wrapped: the run from the smallest id is the newest part.
    std::size_t run = 1;
    while (run < ids.size() && ids[run] == ids[run - 1] + 1) ++run;
    std::vector<int> order(ids.begin() + static_cast<std::ptrdiff_t>(run), ids.end());
    order.insert(order.end(), ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(run));
    return order;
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
    return RingOrder(ids, saveFilesCount, next) == written;
}

}  // namespace

SortedBackups SortedBackups::Sort(const std::vector<std::string>& paths, int ringTop, std::optional<int> newestId,
                                  std::vector<std::string>& incorrect) {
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
    const std::vector<int> order = RingOrder(ids, ringTop, newestId);
    sorted.areIdsContinuous_ = Continuous(order);
    for (int id : order) {
        sorted.sortedIds_.push_back(id);
        sorted.sortedBackups_.push_back(byId[id]);
    }
    return sorted;
}

SortedBackups SortedBackups::ExceptEarliestRange(std::size_t count, std::vector<std::string>& excepted) const {
    SortedBackups rest;
    count = std::min(count, sortedBackups_.size());
    excepted.assign(sortedBackups_.begin(), sortedBackups_.begin() + static_cast<std::ptrdiff_t>(count));
    rest.sortedBackups_.assign(sortedBackups_.begin() + static_cast<std::ptrdiff_t>(count), sortedBackups_.end());
    rest.sortedIds_.assign(sortedIds_.begin() + static_cast<std::ptrdiff_t>(count), sortedIds_.end());
    rest.areIdsContinuous_ = Continuous(rest.sortedIds_);
    return rest;
}

int SortedBackups::GetNextWriteIndex(int saveFilesCount) const {
    if (sortedIds_.empty()) return 0;
    int limit = saveFilesCount;
    if (static_cast<int>(sortedIds_.size()) < saveFilesCount && !areIdsContinuous_)
        limit = static_cast<int>(sortedIds_.size());
    const int next = sortedIds_.back() + 1;
    return next > limit ? 0 : next;
}

std::vector<std::pair<int, int>> SortedBackups::GetRenumberingBeforeWrite(int saveFilesCount) const {
    std::vector<std::pair<int, int>> renames;
    if (sortedIds_.empty() || NextWriteReadsLast(sortedIds_, saveFilesCount)) return renames;
    // The newest run closes the order; the older copies come before it.
    std::size_t runStart = sortedIds_.size() - 1;
    while (runStart > 0 && sortedIds_[runStart - 1] + 1 == sortedIds_[runStart]) --runStart;
    std::vector<int> older(sortedIds_.begin(), sortedIds_.begin() + static_cast<std::ptrdiff_t>(runStart));
    std::vector<int> newest(sortedIds_.begin() + static_cast<std::ptrdiff_t>(runStart), sortedIds_.end());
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
    for (const auto& name : fileSystem.ListFiles(pathData.PathToDirectory))
        if (IsBackupName(name, pathData.FileName)) paths.push_back(CombinePath(pathData.PathToDirectory, name));
    return paths;
}

Backups::Backups(const PathData& pathData, int saveFilesCount, const std::shared_ptr<IFileSystem>& fileSystem,
                 const std::shared_ptr<AnalyticEvents>& analytic, const DataRemover& remover)
    : checkedBackups_(std::make_shared<std::vector<std::string>>()),
      saveFilesCount_(saveFilesCount),
      backupNameFormat_(GetBackupNameFormat(pathData.FileName)),
      fileName_(pathData.FileName),
      pathToDirectory_(pathData.PathToDirectory),
      fullPath_(pathData.FullPath) {
    std::vector<std::string> paths;
    std::optional<int> newestId;
    for (const auto& name : fileSystem->ListFiles(pathData.PathToDirectory)) {
        if (IsBackupName(name, pathData.FileName)) {
            paths.push_back(CombinePath(pathData.PathToDirectory, name));
        } else if (name.size() == fileName_.size() + BackupPostfix.size() + 2 + PendingSuffix.size() &&
                   name.ends_with(PendingSuffix) &&
                   IsBackupName(std::string_view(name).substr(0, name.size() - PendingSuffix.size()), fileName_)) {
            pendingFiles_.push_back(CombinePath(pathData.PathToDirectory, name));
            int id = 0;
            if (SortedBackups::TryParseId(std::string_view(name).substr(name.size() - PendingSuffix.size() - 2, 2), id))
                newestId = id;
        }
    }
    // With several pending files (which a finished write never leaves) none can be trusted.
    if (pendingFiles_.size() != 1) newestId.reset();

    std::vector<std::string> incorrect;
    SortedBackups sorted = SortedBackups::Sort(paths, saveFilesCount, newestId, incorrect);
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

std::string Backups::GetWritePath() const {
    return CombinePath(pathToDirectory_, GetBackupName(fileName_, sortedBackups_.GetNextWriteIndex(saveFilesCount_)));
}

std::vector<std::pair<std::string, std::string>> Backups::GetRenamesBeforeWrite() const {
    std::vector<std::pair<std::string, std::string>> renames;
    const auto& ids = sortedBackups_.Ids();
    for (const auto& [from, to] : sortedBackups_.GetRenumberingBeforeWrite(saveFilesCount_)) {
        const auto at = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), from) - ids.begin());
        renames.emplace_back(sortedBackups_.Value()[at], CombinePath(pathToDirectory_, GetBackupName(fileName_, to)));
    }
    return renames;
}

Backups Backups::AfterRenames(const std::vector<std::pair<std::string, std::string>>& renames) const {
    std::vector<std::string> paths = sortedBackups_.Value();
    for (const auto& [from, to] : renames) std::replace(paths.begin(), paths.end(), from, to);
    Backups renamed = *this;
    std::vector<std::string> incorrect;
    renamed.sortedBackups_ = SortedBackups::Sort(paths, saveFilesCount_, std::nullopt, incorrect);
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
