/*
 * Joins the outcome of one file read to the record parsed from it, so a wrapper can take the
 * record or pass the failure to its fallback.
 */
#pragma once

#include <exception>
#include <optional>

#include "modules/localdatastorage/IO/Results.hpp"

namespace localdatastorage {

// A read turned into a record: a success holds the record.
template <class T>
struct DeserializationResult {
    DeserializationResult() = default;
    // Both conditions matter: a good read whose bytes did not parse comes with no data and counts
    // as failed, though FailureReason is still the read's own.
    DeserializationResult(const ReadResult& readResult, std::optional<T> data)
        : IsSuccess(data.has_value() && readResult.IsSuccess()),
          Data(std::move(data)),
          FailureReason(readResult.FailureReason()),
          Exception(readResult.Exception()) {}

    bool IsSuccess = false;
    std::optional<T> Data;
    ReadFailureReason FailureReason = ReadFailureReason::None;
    std::exception_ptr Exception;
};

}  // namespace localdatastorage
