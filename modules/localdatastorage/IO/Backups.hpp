#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/localdatastorage/IO/PathData.hpp"

namespace localdatastorage {

class AnalyticEvents;

// Deletes files, reporting and swallowing a failure.
class DataRemover {
public:
    DataRemover() = default;
    DataRemover(std::shared_ptr<IFileSystem> fileSystem, std::shared_ptr<AnalyticEvents> analytic)
        : fileSystem_(std::move(fileSystem)), analytic_(std::move(analytic)) {}

    // True when the file is gone (an empty path does nothing and answers true).
    bool DeleteFile(const std::string& path) const;
    void DeleteFiles(const std::vector<std::string>& paths) const;

private:
    std::shared_ptr<IFileSystem> fileSystem_;
    std::shared_ptr<AnalyticEvents> analytic_;
};

// The backups of one record from the earliest to the latest, with their indexes.
class SortedBackups {
public:
    SortedBackups() = default;
    static SortedBackups Empty() { return {}; }
    // Orders `paths` (all named like backups) by the ring rule; `newestId`, when it is one of the
    // ids and the ids fill the whole ring `ringBase`..`ringBase` + `ringTop`, names the latest one,
    // since such a ring can't be read from the names alone. Badly named paths are collected in
    // `incorrect`. The ring starts above 0 only when one of its names is taken by an entry that is
    // not ours. Those `taken` indexes that lie between the copies count in the order as the
    // copies they took the place of, unless the ring would then hold every index.
    static SortedBackups Sort(const std::vector<std::string>& paths, int ringTop, int ringBase,
                              std::optional<int> newestId, std::vector<std::string>& incorrect,
                              const std::vector<int>& taken = {});

    const std::vector<std::string>& Value() const noexcept { return sortedBackups_; }
    const std::vector<int>& Ids() const noexcept { return sortedIds_; }
    std::size_t Count() const noexcept { return sortedBackups_.size(); }
    bool AreIdsContinuous() const noexcept { return areIdsContinuous_; }
    const std::string& GetLatest() const { return sortedBackups_.back(); }
    std::string GetEarliest() const { return sortedBackups_.empty() ? std::string() : sortedBackups_.front(); }

    // Drops the `count` earliest, which go to `excepted`.
    SortedBackups ExceptEarliestRange(std::size_t count, std::vector<std::string>& excepted) const;
    int GetNextWriteIndex(int saveFilesCount) const;
    // The renumbering (from id, to id), in the order to make it, without which the next write
    // would be misread: a wrapped ring short of copies lets the new index close the gap that
    // marks where the ring wrapped. Every step keeps the order the names tell; empty when the
    // next write needs none.
    std::vector<std::pair<int, int>> GetRenumberingBeforeWrite(int saveFilesCount) const;

    // The two characters after "_back" read as a signed integer with optional blanks around it.
    [[nodiscard]] static bool TryParseId(std::string_view twoCharacters, int& id);

private:
    std::vector<std::string> sortedBackups_;
    std::vector<int> sortedIds_;
    bool areIdsContinuous_ = false;
    int ringBase_ = 0;
};

// The backup set of one record at one moment. Each operation lists anew; nothing is cached. The
// list of paths a read has tried is shared by the copies made during that read.
class Backups {
public:
    static constexpr std::string_view BackupPostfix = "_back";
    // A new backup is written under its name plus this before it takes its name; while a ring
    // briefly holds every index, the file under this name tells which one is the latest.
    static constexpr std::string_view PendingSuffix = ".tmp";
    // The highest index a name of two characters holds.
    static constexpr int MaxIndex = 99;

    Backups() : Backups(std::string()) {}
    // The set of a path that can't be split.
    explicit Backups(std::string fullPath);
    static Backups CreateEmpty(std::string fullPath) { return Backups(std::move(fullPath)); }
    // Lists, sorts and trims the record's backups (trimmed files are deleted).
    Backups(const PathData& pathData, int saveFilesCount, const std::shared_ptr<IFileSystem>& fileSystem,
            const std::shared_ptr<AnalyticEvents>& analytic, const DataRemover& remover);

    bool IsEmpty() const noexcept { return sortedBackups_.Count() == 0; }
    std::size_t Count() const noexcept { return sortedBackups_.Count(); }
    const std::vector<std::string>& GetSortedBackups() const noexcept { return sortedBackups_.Value(); }
    const SortedBackups& Sorted() const noexcept { return sortedBackups_; }
    const std::string& FullPath() const noexcept { return fullPath_; }
    const std::string& PathToDirectory() const noexcept { return pathToDirectory_; }
    int SaveFilesCount() const noexcept { return saveFilesCount_; }
    const std::string& GetLatest() const { return sortedBackups_.GetLatest(); }
    std::string GetEarliest() const { return sortedBackups_.GetEarliest(); }
    // Pending-name files of earlier writes that never finished.
    const std::vector<std::string>& PendingFiles() const noexcept { return pendingFiles_; }

    // What the next write does: the renames (from path, to path) it makes first, one at a time in
    // this order, and the name it then takes. The renames keep a wrapped ring short of copies
    // readable (see SortedBackups::GetRenumberingBeforeWrite) and move the copies past names taken
    // by entries that are not ours. Raises base::IOException when no name is left to take.
    struct WritePlan {
        std::vector<std::pair<std::string, std::string>> renames;
        std::string writePath;
    };
    WritePlan PlanWrite() const;
    // The name the next write takes, once the renames it makes first are made.
    std::string GetWritePath() const;
    // Indexes held by entries named like the record's copies or their pending files that are not
    // regular files, ascending.
    const std::vector<int>& TakenIndexes() const noexcept { return takenIds_; }
    // This set as it stands once those renames are made.
    Backups AfterRenames(const std::vector<std::pair<std::string, std::string>>& renames) const;
    // After a successful write: deletes the earliest backup when the set held N before it.
    // False when that deletion failed.
    [[nodiscard]] bool DeleteEarliestAfterWrite(const std::function<bool(const std::string&)>& deleteFile) const;

    // From the latest to the earliest, skipping the paths tried by this read at the moment each
    // is reached.
    class UncheckedCursor {
    public:
        bool Next(std::string& path);

    private:
        friend class Backups;
        std::vector<std::string> order_;
        std::shared_ptr<std::vector<std::string>> checked_;
        std::size_t next_ = 0;
    };
    UncheckedCursor GetUncheckedBackupsToRead() const;
    void AddChecked(const std::string& path) const { checkedBackups_->push_back(path); }

    // "<fileName>_back{0:00}" as a name.
    static std::string GetBackupName(std::string_view fileName, int index);
    static std::string GetBackupNameFormat(std::string_view fileName) { return std::string(fileName) + "_back{0:00}"; }
    // Whether `name` is `fileName` + "_back" + exactly two characters.
    static bool IsBackupName(std::string_view name, std::string_view fileName);
    // Every regular file of the folder named like a backup of the record, well or badly numbered.
    static std::vector<std::string> FindBackups(const PathData& pathData, IFileSystem& fileSystem);

private:
    std::shared_ptr<std::vector<std::string>> checkedBackups_;
    int saveFilesCount_ = -1;
    std::string backupNameFormat_;
    std::string fileName_;
    std::string pathToDirectory_;
    std::string fullPath_;
    SortedBackups sortedBackups_;
    std::vector<std::string> pendingFiles_;
    std::vector<int> takenIds_;
    int ringBase_ = 0;
};

std::string CombinePath(std::string_view directory, std::string_view name);

}  // namespace localdatastorage
