/*
 * Builds the outcomes of record reads and writes, and turns failure reasons and caught errors into
 * text. The factories start from a default object, which is a failure with no reason, and fill in
 * just the fields their outcome has. The bytes, backup list and exception are taken by value and
 * moved in, so a caller that moves them too avoids a copy of the data.
 */
#include "modules/localdatastorage/IO/Results.hpp"

namespace localdatastorage {

std::string_view ToString(ReadFailureReason reason) noexcept {
    switch (reason) {
        case ReadFailureReason::None: return "None";
        case ReadFailureReason::Undefined: return "Undefined";
        case ReadFailureReason::FileNotFound: return "FileNotFound";
        case ReadFailureReason::FileIsEmpty: return "FileIsEmpty";
        case ReadFailureReason::OperationCanceled: return "OperationCanceled";
        case ReadFailureReason::IncorrectPath: return "IncorrectPath";
    }
    // The switch has no default label, so a value cast from outside the enumerators ends here and
    // gives an empty view.
    return {};
}

std::string_view ToString(WriteFailureReason reason) noexcept {
    switch (reason) {
        case WriteFailureReason::None: return "None";
        case WriteFailureReason::Undefined: return "Undefined";
        case WriteFailureReason::OutOfDiskSpace: return "OutOfDiskSpace";
        case WriteFailureReason::DataIsEmpty: return "DataIsEmpty";
        case WriteFailureReason::OperationCanceled: return "OperationCanceled";
        case WriteFailureReason::IncorrectPath: return "IncorrectPath";
    }
    return {};
}

std::string ErrorMessage(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so the absence of an error has to be
    // answered first.
    if (!error) return {};
    try {
        // The held exception can be reached just by rethrowing it. base::Exception is tried before
        // std::exception so that its own Message() is used.
        std::rethrow_exception(error);
    } catch (const base::Exception& e) { return e.Message(); } catch (const std::exception& e) {
        return e.what();
    } catch (...) { return "unknown error"; }
}

ReadResult ReadResult::FromSuccess(Bytes bytes, Backups backups, Restore restore) {
    ReadResult result;
    result.isSuccess_ = true;
    result.bytes_ = std::move(bytes);
    result.backups_ = std::move(backups);
    result.restore_ = std::move(restore);
    return result;
}

ReadResult ReadResult::FromFailure(ReadFailureReason reason, Backups backups, std::exception_ptr exception) {
    ReadResult result;
    // restore_ stays empty here, which makes GetBackups() of a failed read an already ended
    // sequence.
    result.failureReason_ = reason;
    result.backups_ = std::move(backups);
    result.exception_ = std::move(exception);
    return result;
}

WriteResult WriteResult::FromSuccess(Backups backups) {
    WriteResult result;
    result.isSuccess_ = true;
    result.backups_ = std::move(backups);
    return result;
}

WriteResult WriteResult::FromFailure(WriteFailureReason reason, Backups backups, std::exception_ptr exception) {
    WriteResult result;
    result.failureReason_ = reason;
    result.backups_ = std::move(backups);
    result.exception_ = std::move(exception);
    return result;
}

WriteResult WriteResult::FromFailure(WriteFailureReason reason, const std::string& fullPath,
                                     std::exception_ptr exception) {
    // With a path in place of a backup list, an empty list made for that path goes to the overload
    // above.
    return FromFailure(reason, Backups::CreateEmpty(fullPath), std::move(exception));
}

}  // namespace localdatastorage
