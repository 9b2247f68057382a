#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "tools/devserver/DevServer.hpp"

namespace devserver {

// The asset/config service's answers, in the client's own containers.
namespace qgas_service {

inline constexpr const char* kCoordPath = "/qgas/api/v2/coord";
inline constexpr const char* kContentPath = "/qgas/api/v2/content";

// A successful coordinator answer naming one CDN host (none for an empty list).
std::string CoordAnswer(const std::string& cdnBase);

}  // namespace qgas_service

// The loopback asset/config service: GET "coord" names the server's own "/cdn" as the one CDN
// host, and POST "content" lists, from the resource manifest, only the asked ids whose ETag
// differs from the one sent, each with the CRC-32 of its file read at that moment. The knobs
// make it misbehave on purpose. Thread-safe.
class QgasService : public std::enable_shared_from_this<QgasService> {
public:
    // "qgas/resources.json" under the content folder, written by tools/servercontent.
    static constexpr const char* kManifest = "qgas/resources.json";

    struct Resource {
        std::string id;
        // Relative to the content folder's "cdn/"; also the download's path on the CDN host.
        std::string file;
        std::string etag;
        std::int32_t expiration = 0;
    };

    struct Misbehaviour {
        // POST "content" answers 200 with no body, or with bytes that are no container.
        bool emptyBody = false;
        bool unparsableBody = false;
        // Ids left out of the answer even when they changed.
        std::set<std::string> leftOut{};
        // Ids answered with a CRC their file does not have.
        std::set<std::string> wrongCrc{};
        // GET "coord" answers a list with no host.
        bool emptyCdns = false;
    };

    QgasService(std::filesystem::path contentDirectory, std::vector<Resource> manifest);

    // The manifest of the content folder; a missing one is an empty list, a broken one an error.
    [[nodiscard]] static base::Result<std::vector<Resource>> LoadManifest(
        const std::filesystem::path& contentDirectory);
    // The service over `content/server/` (or another content folder), its manifest loaded.
    [[nodiscard]] static base::Result<std::shared_ptr<QgasService>> FromContent(
        const std::filesystem::path& contentDirectory = DevServer::DefaultContentDirectory());

    // Registers GET "coord" and POST "content" on the server, which keeps the service alive.
    void Install(DevServer& server);

    void SetMisbehaviour(Misbehaviour misbehaviour);
    std::vector<Resource> Manifest() const;

    ServiceAnswer Coord(const LoggedRequest& request) const;
    ServiceAnswer Content(const LoggedRequest& request) const;

private:
    std::filesystem::path content_;
    std::vector<Resource> manifest_;
    mutable std::mutex mutex_;
    Misbehaviour misbehaviour_;
};

}  // namespace devserver
