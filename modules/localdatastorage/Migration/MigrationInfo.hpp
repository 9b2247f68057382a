#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localdatastorage {

// Old single files of a record, the earliest first, and where the record lives now.
struct MigrationInfo {
    std::string TargetFileName;
    std::string TargetDirectory;
    // Absent stands for a missing list.
    std::optional<std::vector<std::string>> FullPathsFromEarlyToLate;

    // A name that is one plain path component, an absolute folder and at least one old path.
    bool IsValid() const;
};

enum class MigrationFailureReason { Undefined = 0, InvalidMigrationInfo = 1, DataAlreadyExistsOnDisk = 2 };

// The member names as the reports carry them; the third is written with a Cyrillic capital O
// after "Exists", exactly as the field has always seen it.
std::string_view ToString(MigrationFailureReason reason) noexcept;

}  // namespace localdatastorage
