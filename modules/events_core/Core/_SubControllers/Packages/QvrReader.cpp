/*
 * Finds the save file of a package through PackagesUtils and has the streaming parser pull one
 * resource out of it by hash. The three getters share GetBytesReal, which decides what counts as
 * plain absence and what is reported to analytics. No state is kept between calls, so each read
 * goes back to the file on disk.
 */
#include "modules/events_core/Core/_SubControllers/Packages/QvrReader.hpp"

#include <system_error>

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"

namespace events_core {

// The bytes are copied as they are, with no check of the encoding. A missing resource and a
// resource of zero length both give an empty string.
std::string QvrReader::GetString(std::uint32_t packageType, std::uint32_t packageId, std::uint32_t hash) {
    const auto bytes = GetBytesReal(packageType, packageId, hash);
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::optional<QvrReader::Bytes> QvrReader::GetBytes(std::uint32_t packageType, std::uint32_t packageId,
                                                    std::uint32_t hash) {
    return GetBytesReal(packageType, packageId, hash);
}

std::optional<QvrReader::Bytes> QvrReader::GetBytesReal(std::uint32_t packageType, std::uint32_t packageId,
                                                        std::uint32_t hash) {
    const auto path = PackagesUtils::GetPackagePathSaveFull(packageType, packageId);
    std::error_code ec;
    // The error_code overload does not throw: a path that can't be examined counts as a package
    // that is not there and is not reported.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::optional<Bytes> bytes;
    qvr::QvrFailMessage fail;
    if (qvr::OptimizedSingleResourceQvrPackageParser::TryGetBytes(path, hash, bytes, fail) && bytes) return bytes;
    // A resource the package lacks is an ordinary answer, so it leaves before the report below.
    // Other failures carry the path, the type and id, and the parser's message.
    if (fail.Reason == qvr::QvrFailReason::ResourceNotFound) return std::nullopt;
    EventsCoreAnalytics::GameHandledExceptionInternal(path.string(),
                                                      EventsCoreAnalytics::ExceptionReason::read_exception,
                                                      std::string(Constants::Errors::PackageKey) + "_" +
                                                          std::to_string(packageType) + "_" + std::to_string(packageId),
                                                      fail.GetAsStringMessage());
    return std::nullopt;
}

}  // namespace events_core
