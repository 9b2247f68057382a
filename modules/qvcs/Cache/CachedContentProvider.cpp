/*
 * Keeps the set of cached paths in memory and mirrors it in one index file. The constructor fills
 * the set from disk; afterwards a change to the set rewrites the whole file while the lock is
 * held. Queries look only at the set, so a listed path does not prove that its file is still on
 * disk.
 */
#include "modules/qvcs/Cache/CachedContentProvider.hpp"

#include <vector>

#include "base/RegularFile.hpp"
#include "modules/qvcs/Cache/QVCSCachedContentData.hpp"

namespace qvcs {

namespace {
constexpr const char* kObject = "CachedContentProvider";
}

CachedContentProvider::CachedContentProvider(std::shared_ptr<core::FileBinaryDataProvider> files, QVCSReporter report)
    : files_(std::move(files)), report_(std::move(report)) {
    Load();
}

// The set is emptied first, so each early return leaves an empty cache and no stale entries.
void CachedContentProvider::Load() {
    std::lock_guard lock(mutex_);
    _cachedContent.clear();
    const auto path = files_->GetSaveKey(IndexFileName);
    // An index that can't be read (a folder, a FIFO, a file over the size) is taken away so the
    // next save can write it; the cache starts empty and its content downloads again.
    const auto state = base::ClearDamagedCacheEntry(path, base::File::kDefaultReadLimit, {});
    if (state == base::CacheEntryState::Damaged) {
        report_(GameHandledExceptionReason::read_exception, kObject, "Issue with retrieving file");
        return;
    }
    if (state == base::CacheEntryState::Missing) return;
    std::optional<core::FileBinaryDataProvider::Bytes> bytes;
    if (!files_->GetData(IndexFileName, bytes) || !bytes) {
        report_(GameHandledExceptionReason::read_exception, kObject, "Issue with retrieving file");
        return;
    }
    if (bytes->empty()) {
        report_(GameHandledExceptionReason::no_data, kObject, "data is null or empty");
        return;
    }
    std::optional<QVCSCachedContentData> record;
    std::optional<base::Error> failure;
    // A file that is no index, or lists nothing, is an empty cache: everything downloads again.
    if (!QVCSCachedContentDataGeneratedContainer::DeserializeContainerSafe(*bytes, record, failure) || !record ||
        !record->CachedData)
        return;
    // Empty names are skipped and duplicates collapse in the set.
    for (auto& cached : *record->CachedData)
        if (!cached.empty()) _cachedContent.insert(std::move(cached));
}

// Must not lock again, as std::mutex is not recursive. An empty set leaves CachedData unset, which
// Load takes as an empty cache. A failed write is only reported: memory keeps the change, and the
// next change writes the full set again.
void CachedContentProvider::SaveLocked() {
    QVCSCachedContentData record;
    if (!_cachedContent.empty()) record.CachedData.emplace(_cachedContent.begin(), _cachedContent.end());
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> failure;
    if (!QVCSCachedContentDataGeneratedContainer::SerializeContainerSafe(record, bytes, failure) ||
        !files_->SaveData(IndexFileName, bytes))
        report_(GameHandledExceptionReason::write_exception, kObject, "issue with updating file");
}

bool CachedContentProvider::HasContent(const std::string& contentName) {
    std::lock_guard lock(mutex_);
    return _cachedContent.contains(contentName);
}

void CachedContentProvider::AddContent(const std::string& contentName) {
    std::lock_guard lock(mutex_);
    // insert tells whether the name was new, so adding a listed path again costs no disk write.
    if (_cachedContent.insert(contentName).second) SaveLocked();
}

void CachedContentProvider::RemoveContent(const std::string& contentName) {
    std::lock_guard lock(mutex_);
    if (_cachedContent.erase(contentName) > 0) SaveLocked();
}

bool CachedContentProvider::HasContentBelow(const std::string& folder) {
    const std::string prefix = folder + "/";
    std::lock_guard lock(mutex_);
    // The slash keeps siblings out: for "ui" the prefix is "ui/", so "ui2/b.png" does not match.
    // Names with one prefix stand together in sorted order, so the first entry not less than it,
    // such as "ui/a.png", settles the question.
    const auto next = _cachedContent.lower_bound(prefix);
    return next != _cachedContent.end() && next->starts_with(prefix);
}

std::filesystem::path CachedContentProvider::GetContentPath(const std::string& contentName) {
    return files_->GetSaveKey(contentName);
}

}  // namespace qvcs
