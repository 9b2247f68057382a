/*
 * Passes file operations on to an inner file system, counting them and failing or crashing at a
 * chosen one. Each operation goes through Enter before it touches the inner file system, so an
 * injected failure leaves the files as they were, except for a write cut in half by a crash. What
 * was written, linked or renamed but not yet synced is noted, and PowerLoss works from those notes
 * to take it back. The mutex guards the counters and notes, and the operations don't hold it
 * during their inner call.
 */
#include "modules/localdatastorage/tests/support/FaultyFileSystem.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace localdatastorage {
namespace {

std::string Folder(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

FaultyFileSystem::FaultyFileSystem(std::shared_ptr<IFileSystem> inner) : inner_(std::move(inner)) {
    if (!inner_) throw base::ArgumentNullException("inner");
}

void FaultyFileSystem::FailAt(std::size_t k, Fault fault) {
    std::lock_guard lock(mutex_);
    // Counted from now: after 7 operations, FailAt(1) hits the 8th. The count only grows, so a
    // fault fires at most once, and FailAt(0) never does.
    faultAt_ = count_ + k;
    fault_ = fault;
}

void FaultyFileSystem::SetDiskFull(bool full) {
    std::lock_guard lock(mutex_);
    diskFull_ = full;
}

std::size_t FaultyFileSystem::OperationCount() const {
    std::lock_guard lock(mutex_);
    return count_;
}

bool FaultyFileSystem::Crashed() const {
    std::lock_guard lock(mutex_);
    return crashed_;
}

// Returns true only for a write that must crash: the caller then stores half the bytes and throws
// SimulatedCrash itself. Once crashed, operations throw uncounted until PowerLoss.
bool FaultyFileSystem::Enter(bool isWrite) {
    std::lock_guard lock(mutex_);
    if (crashed_) throw SimulatedCrash();
    ++count_;
    if (isWrite && diskFull_) throw base::IOException("write failed: No space left on device");
    if (!faultAt_ || *faultAt_ != count_) return false;
    switch (fault_) {
        case Fault::Fail: throw base::IOException("injected failure");
        case Fault::DiskFull:
            if (isWrite) throw base::IOException("write failed: No space left on device");
            throw base::IOException("injected failure");
        case Fault::Crash:
            crashed_ = true;
            if (isWrite) return true;
            throw SimulatedCrash();
    }
    return false;
}

void FaultyFileSystem::PowerLoss() {
    std::lock_guard lock(mutex_);
    for (auto& [folder, entries] : unsyncedEntries_) {
        // Newest first, so that a chain unwinds: after a to b and b to c, c goes back to b and
        // then b to a.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->isLink) inner_->Remove(it->to);
            else if (inner_->FileExists(it->to)) inner_->Rename(it->to, it->from);
        }
    }
    unsyncedEntries_.clear();
    for (const auto& [path, size] : unsyncedFiles_) {
        if (!inner_->FileExists(path)) continue;
        Bytes bytes = inner_->ReadFile(path, std::numeric_limits<std::size_t>::max());
        // Half of the size asked for, not of what is there: a torn 100-byte write left 50 bytes
        // and stays at 50, while a complete one is cut to 50.
        bytes.resize(std::min(bytes.size(), size / 2));
        inner_->WriteFile(path, bytes);
    }
    unsyncedFiles_.clear();
    crashed_ = false;
    faultAt_.reset();
}

std::vector<DirectoryEntry> FaultyFileSystem::ListEntries(const std::string& directory) {
    Enter(false);
    return inner_->ListEntries(directory);
}

bool FaultyFileSystem::DirectoryExists(const std::string& directory) {
    Enter(false);
    return inner_->DirectoryExists(directory);
}

void FaultyFileSystem::CreateDirectories(const std::string& directory) {
    Enter(false);
    inner_->CreateDirectories(directory);
}

bool FaultyFileSystem::FileExists(const std::string& path) {
    Enter(false);
    return inner_->FileExists(path);
}

Bytes FaultyFileSystem::ReadFile(const std::string& path, std::size_t maxBytes) {
    Enter(false);
    return inner_->ReadFile(path, maxBytes);
}

void FaultyFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const bool torn = Enter(true);
    inner_->WriteFile(path, torn ? bytes.first(bytes.size() / 2) : bytes);
    {
        std::lock_guard lock(mutex_);
        unsyncedFiles_[path] = bytes.size();
    }
    if (torn) throw SimulatedCrash();
}

void FaultyFileSystem::SyncFile(const std::string& path) {
    Enter(false);
    // The note is dropped only once the inner sync has returned, so a failed sync leaves the file
    // unsynced.
    inner_->SyncFile(path);
    std::lock_guard lock(mutex_);
    unsyncedFiles_.erase(path);
}

void FaultyFileSystem::SyncDirectory(const std::string& directory) {
    Enter(false);
    inner_->SyncDirectory(directory);
    std::lock_guard lock(mutex_);
    // The key must match the one Folder made, so the directory has to come without a trailing
    // slash.
    unsyncedEntries_.erase(std::filesystem::path(directory).string());
}

void FaultyFileSystem::Link(const std::string& from, const std::string& to) {
    Enter(false);
    inner_->Link(from, to);
    std::lock_guard lock(mutex_);
    unsyncedEntries_[Folder(to)].push_back({true, from, to});
    // A second name of unsynced contents is just as unsynced.
    if (auto it = unsyncedFiles_.find(from); it != unsyncedFiles_.end()) unsyncedFiles_[to] = it->second;
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    Enter(false);
    inner_->Rename(from, to);
    std::lock_guard lock(mutex_);
    unsyncedEntries_[Folder(to)].push_back({false, from, to});
    if (auto it = unsyncedFiles_.find(from); it != unsyncedFiles_.end()) {
        unsyncedFiles_[to] = it->second;
        unsyncedFiles_.erase(it);
    }
}

void FaultyFileSystem::Remove(const std::string& path) {
    Enter(false);
    inner_->Remove(path);
    std::lock_guard lock(mutex_);
    unsyncedFiles_.erase(path);
}

}  // namespace localdatastorage
