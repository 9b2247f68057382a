/*
 * Turns a failure reason, with its optional error and request index, into text for display.
 */
#include "modules/qvr/Streaming/QvrFailMessage.hpp"

namespace qvr {

std::string_view NameOf(QvrFailReason reason) noexcept {
    switch (reason) {
        case QvrFailReason::None: return "None";
        case QvrFailReason::InvalidResourceName: return "InvalidResourceName";
        case QvrFailReason::InvalidPackageName: return "InvalidPackageName";
        case QvrFailReason::PackageNotFound: return "PackageNotFound";
        case QvrFailReason::PackageBytesAreNull: return "PackageBytesAreNull";
        case QvrFailReason::PackageStreamIsNull: return "PackageStreamIsNull";
        case QvrFailReason::ResourceNotFound: return "ResourceNotFound";
        case QvrFailReason::Exception: return "Exception";
    }
    // Reached for a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

std::optional<std::string> QvrFailMessage::GetAsStringMessage() const {
    if (Reason == QvrFailReason::None) return std::nullopt;
    // The error's own text is used without adding the index; a missing error object gives an empty
    // string, not an absent one.
    if (Reason == QvrFailReason::Exception) return Exception ? Exception->Message() : std::string();
    if (ResourceIndex == -1) return std::string(NameOf(Reason));
    // A missing third resource reads "ResourceNotFound on file with index: 2".
    return std::string(NameOf(Reason)) + " on file with index: " + std::to_string(ResourceIndex);
}

}  // namespace qvr
