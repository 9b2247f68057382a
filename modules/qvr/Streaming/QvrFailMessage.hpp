#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Exceptions.hpp"

namespace qvr {

enum class QvrFailReason : std::uint8_t {
    None = 0,
    InvalidResourceName = 1,
    InvalidPackageName = 2,
    PackageNotFound = 3,
    PackageBytesAreNull = 4,
    PackageStreamIsNull = 5,
    ResourceNotFound = 254,
    Exception = 255,
};

std::string_view NameOf(QvrFailReason reason) noexcept;

// A package that does not hold what its header and tables declare.
class InvalidDataException : public base::Exception {
public:
    explicit InvalidDataException(std::string message) : base::Exception(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "InvalidDataException"; }
};

// Why a streaming read failed, for the caller to test and turn into text.
struct QvrFailMessage {
    QvrFailReason Reason = QvrFailReason::None;
    // Set for reason Exception only.
    std::shared_ptr<const base::Exception> Exception;
    // The position in the caller's request list the failure concerns, -1 when none.
    std::int32_t ResourceIndex = -1;

    QvrFailMessage() = default;
    QvrFailMessage(QvrFailReason reason, std::shared_ptr<const base::Exception> exception)
        : Reason(reason), Exception(std::move(exception)) {}
    QvrFailMessage(QvrFailReason reason, std::int32_t resourceIndex, std::shared_ptr<const base::Exception> exception)
        : Reason(reason), Exception(std::move(exception)), ResourceIndex(resourceIndex) {}

    static QvrFailMessage None() { return {}; }

    // Nothing for None; the error's message for Exception; else the reason's name, followed by
    // " on file with index: <i>" when an index is set.
    std::optional<std::string> GetAsStringMessage() const;
};

}  // namespace qvr
