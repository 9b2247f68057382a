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
    std::vector<int> order;
    if (ids.size() < 2) {
        order = ids;
        sorted.areIdsContinuous_ = true;
    } else if (Continuous(ids)) {
        order = ids;
        const bool fullRing = ids.front() == 0 && ids.back() == ringTop;
        if (fullRing && newestId && byId.contains(*newestId) && *newestId != ringTop) {
            // Every index is taken: a write got its name but the earliest copy is still there.
            order.clear();
            for (int id = *newestId + 1; id <= ringTop; ++id) order.push_back(id);
            for (int id = 0; id <= *newestId; ++id) order.push_back(id);
        }
        sorted.areIdsContinuous_ = Continuous(order);
    } else {
        // The ring has wrapped: the run from the smallest id is the newest part.
        std::size_t run = 1;
        while (run < ids.size() && ids[run] == ids[run - 1] + 1) ++run;
        order.assign(ids.begin() + static_cast<std::ptrdiff_t>(run), ids.end());
        order.insert(order.end(), ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(run));
        sorted.areIdsContinuous_ = false;
    }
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
    if (static_cast<int>(sortedIds_.size()) < saveFilesCount && !areIdsContinuous_) limit = static_cast<int>(sortedIds_.size());
    const int next = sortedIds_.back() + 1;
    return next > limit ? 0 : next;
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
        } else if (name.size() == fileName_.size() + BackupPostfix.size() + 2 + PendingSuffix.size() && name.ends_with(PendingSuffix) &&
                   IsBackupName(std::string_view(name).substr(0, name.size() - PendingSuffix.size()), fileName_)) {
            pendingFiles_.push_back(CombinePath(pathData.PathToDirectory, name));
            int id = 0;
            if (SortedBackups::TryParseId(std::string_view(name).substr(name.size() - PendingSuffix.size() - 2, 2), id)) newestId = id;
        }
    }
    // With several pending files (which a finished write never leaves) none can be trusted.
    if (pendingFiles_.size() != 1) newestId.reset();

    std::vector<std::string> incorrect;
    SortedBackups sorted = SortedBackups::Sort(paths, saveFilesCount, newestId, incorrect);
    if (!incorrect.empty() && analytic) analytic->SendIncorrectBackupNamingError(incorrect);
    if (sorted.Count() > static_cast<std::size_t>(std::max(saveFilesCount, 0))) {
        std::vector<std::string> excepted;
        sorted = sorted.ExceptEarliestRange(sorted.Count() - static_cast<std::size_t>(std::max(saveFilesCount, 0)), excepted);
        remover.DeleteFiles(excepted);
    }
    sortedBackups_ = std::move(sorted);
    checkedBackups_->reserve(sortedBackups_.Count());
}

std::string Backups::GetWritePath() const {
    return CombinePath(pathToDirectory_, GetBackupName(fileName_, sortedBackups_.GetNextWriteIndex(saveFilesCount_)));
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
