#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"

namespace localdatastorage {

// What a power cut leaves of the operations in flight; raised by every operation from the
// crash on.
class SimulatedCrash : public base::IOException {
public:
    SimulatedCrash() : base::IOException("simulated crash") {}
    std::string_view TypeName() const noexcept override { return "SimulatedCrash"; }
};

// A file system over another one that fails on command, for proving what the storage does when
// the disk fails or the power goes at any moment. Operations are counted from 1 in the order
// they are called, whichever kind they are.
//
// A crash at operation k makes k and every later operation raise SimulatedCrash; a write caught
// by the crash leaves half of its bytes. `PowerLoss()` then undoes what the disk would not have
// kept: files written but never synced keep only half of their bytes, and links and renames in
// a folder that was not synced since are reverted. Deletions are kept.
class FaultyFileSystem final : public IFileSystem {
public:
    enum class Fault { Fail, DiskFull, Crash };

    explicit FaultyFileSystem(std::shared_ptr<IFileSystem> inner);

    // Operation `k` (1-based, counted from now) fails with `fault`; Fail and DiskFull fail only
    // that operation.
    void FailAt(std::size_t k, Fault fault);
    // Every write fails with "No space left on device".
    void SetDiskFull(bool full);
    std::size_t OperationCount() const;
    bool Crashed() const;
    void PowerLoss();

    std::vector<DirectoryEntry> ListEntries(const std::string& directory) override;
    bool DirectoryExists(const std::string& directory) override;
    void CreateDirectories(const std::string& directory) override;
    bool FileExists(const std::string& path) override;
    Bytes ReadFile(const std::string& path, std::size_t maxBytes) override;
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void SyncFile(const std::string& path) override;
    void SyncDirectory(const std::string& directory) override;
    void Link(const std::string& from, const std::string& to) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;

private:
    struct Entry {
        bool isLink;
        std::string from, to;
    };

    // Counts the operation and raises its fault; true when a write should be torn.
    bool Enter(bool isWrite);

    std::shared_ptr<IFileSystem> inner_;
    mutable std::mutex mutex_;
    std::size_t count_ = 0;
    std::optional<std::size_t> faultAt_;
    Fault fault_ = Fault::Fail;
    bool diskFull_ = false;
    bool crashed_ = false;
    std::map<std::string, std::size_t> unsyncedFiles_;           // path -> bytes written
    std::map<std::string, std::vector<Entry>> unsyncedEntries_;  // folder -> links and renames
};

}  // namespace localdatastorage
