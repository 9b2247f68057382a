/*
 * Carries the outcome of a record read or write as a value: success, or a reason with an exception
 * that may be null, together with the backup list it concerns. A successful read can also hold a
 * function that opens a pull sequence of further read results; it is not called until GetBackups()
 * is. The sequence and the read result refer to each other, which fixes the order of the
 * declarations.
 */
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "base/Exceptions.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/localdatastorage/IO/Backups.hpp"

namespace localdatastorage {

// None is also what a success reports, and what a default-made result holds although it is not a
// success, so IsSuccess() decides the outcome and the reason just explains it.
enum class ReadFailureReason {
    None = 0,
    Undefined = 1,
    FileNotFound = 2,
    FileIsEmpty = 3,
    OperationCanceled = 4,
    IncorrectPath = 5
};
enum class WriteFailureReason {
    None = 0,
    Undefined = 1,
    OutOfDiskSpace = 2,
    DataIsEmpty = 3,
    OperationCanceled = 4,
    IncorrectPath = 5
};

std::string_view ToString(ReadFailureReason reason) noexcept;
std::string_view ToString(WriteFailureReason reason) noexcept;

// Declared ahead because the sequence names it in its signatures. Next() has its body below
// ReadResult, where the type is complete.
class ReadResult;

// A pull sequence of read results: `Next()` gives the next one, or none at the end.
class ReadResultSequence {
public:
    ReadResultSequence() = default;
    // The function is called once for each Next() and marks the end by returning nullopt.
    explicit ReadResultSequence(std::function<std::optional<ReadResult>()> next) : next_(std::move(next)) {}
    std::optional<ReadResult> Next();

private:
    std::function<std::optional<ReadResult>()> next_;
};

class ReadResult {
public:
    using Restore = std::function<ReadResultSequence()>;

    static ReadResult FromSuccess(Bytes bytes, Backups backups, Restore restore);
    static ReadResult FromFailure(ReadFailureReason reason, Backups backups, std::exception_ptr exception);

    bool IsSuccess() const noexcept { return isSuccess_; }
    const Bytes& GetBytes() const noexcept { return bytes_; }
    ReadFailureReason FailureReason() const noexcept { return failureReason_; }
    const std::exception_ptr& Exception() const noexcept { return exception_; }
    const Backups& GetBackupsValue() const noexcept { return backups_; }

    // For a successful read: the readable older copies to try when these bytes can't be
    // deserialized; for a failure: nothing.
    ReadResultSequence GetBackups() const { return restore_ ? restore_() : ReadResultSequence(); }

private:
    // False until FromSuccess sets it, so a result that nobody filled in counts as a failure.
    bool isSuccess_ = false;
    Bytes bytes_;
    ReadFailureReason failureReason_ = ReadFailureReason::None;
    std::exception_ptr exception_;
    Backups backups_;
    // Set by FromSuccess alone. Each GetBackups() call runs it again and so asks for a new
    // sequence.
    Restore restore_;
};

// A default-made sequence has no function; calling it would throw std::bad_function_call, so it
// reads as ended.
inline std::optional<ReadResult> ReadResultSequence::Next() {
    if (!next_) return std::nullopt;
    return next_();
}

class WriteResult {
public:
    static WriteResult FromSuccess(Backups backups);
    static WriteResult FromFailure(WriteFailureReason reason, Backups backups, std::exception_ptr exception);
    static WriteResult FromFailure(WriteFailureReason reason, const std::string& fullPath,
                                   std::exception_ptr exception);

    bool IsSuccess() const noexcept { return isSuccess_; }
    WriteFailureReason FailureReason() const noexcept { return failureReason_; }
    const std::exception_ptr& Exception() const noexcept { return exception_; }
    const Backups& GetBackups() const noexcept { return backups_; }

private:
    bool isSuccess_ = false;
    WriteFailureReason failureReason_ = WriteFailureReason::None;
    std::exception_ptr exception_;
    Backups backups_;
};

// The message of a caught error ("unknown error" for one that is not a std::exception).
std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace localdatastorage
