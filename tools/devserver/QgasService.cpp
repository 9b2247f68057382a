/*
 * Serves a manifest of resources in two steps: one answer names the CDN, the other lists the
 * resources whose etag differs from the one the client sent. The manifest is loaded and checked
 * before the service is built, while file bytes are read at each request to compute their CRC. The
 * misbehaviour settings are shared between callers and server threads, so each handler copies what
 * it needs under the mutex first.
 */
#include "tools/devserver/QgasService.hpp"

#include <fstream>
#include <iterator>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "modules/qgas/QGASFacade.hpp"

namespace devserver {

namespace qgas_service {

// An empty base gives an empty CDN list, still marked as a success. If encoding fails the result
// is an empty string.
std::string CoordAnswer(const std::string& cdnBase) {
    qgas::CoordResponseModelV2 answer;
    answer.Success = true;
    answer.Errors = std::vector<std::string>{};
    answer.Content.Cdns = cdnBase.empty() ? std::vector<std::string>{} : std::vector<std::string>{cdnBase};
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!qgas::QGASFacade().TrySerialize(answer, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace qgas_service

namespace {

namespace fs = std::filesystem;

// Tells a file that cannot be opened (no value) from one that is merely empty (an empty string).
std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class T>
std::string Encode(const T& record) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!qgas::QGASFacade().TrySerialize(record, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

QgasService::QgasService(fs::path contentDirectory, std::vector<Resource> manifest)
    : content_(std::move(contentDirectory)), manifest_(std::move(manifest)) {}

// A missing manifest is a valid empty one, but one that is present and malformed fails as a whole,
// with the file named in the error.
base::Result<std::vector<QgasService::Resource>> QgasService::LoadManifest(const fs::path& contentDirectory) {
    const fs::path file = contentDirectory / kManifest;
    std::vector<Resource> resources;
    if (!fs::exists(file)) return resources;
    const auto text = ReadAll(file);
    if (!text) return base::Fail("cannot read " + file.string());
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("resources") || !json["resources"].is_array())
        return base::Fail(file.string() + ": no \"resources\" list");
    for (const auto& entry : json["resources"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("file") ||
            !entry["file"].is_string())
            return base::Fail(file.string() + ": an entry without its id or file");
        Resource resource;
        resource.id = entry["id"].get<std::string>();
        resource.file = entry["file"].get<std::string>();
        // Checks only the text of the path; Content resolves it against the folder, links
        // included, when it reads the file.
        if (!DevServer::IsSafeRelativePath(resource.file))
            return base::Fail(file.string() + ": the file of '" + resource.id + "' is no plain relative path");
        const auto etag = entry.find("etag");
        if (etag != entry.end() && etag->is_string()) resource.etag = etag->get<std::string>();
        const auto expiration = entry.find("expiration");
        if (expiration != entry.end() && expiration->is_number_integer()) {
            // Read as 64 bits first, so that 2147483648 is seen as too large and refused instead
            // of wrapping to a negative 32-bit value. An expiration that is no integer is ignored
            // and leaves the default, as is an etag that is no string.
            const auto seconds = expiration->get<std::int64_t>();
            if (seconds < 0 || seconds > INT32_MAX) return base::Fail(file.string() + ": expiration out of range");
            resource.expiration = static_cast<std::int32_t>(seconds);
        }
        resources.push_back(std::move(resource));
    }
    return resources;
}

base::Result<std::shared_ptr<QgasService>> QgasService::FromContent(const fs::path& contentDirectory) {
    auto manifest = LoadManifest(contentDirectory);
    if (!manifest) return std::unexpected(manifest.error());
    return std::make_shared<QgasService>(contentDirectory, std::move(*manifest));
}

void QgasService::Install(DevServer& server) {
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the object, as FromContent
    // arranges. The callbacks hold shared pointers, so the service lives at least as long as they
    // do.
    auto self = shared_from_this();
    server.SetService(qgas_service::kCoordPath, [self](const LoggedRequest& request) { return self->Coord(request); });
    server.SetService(qgas_service::kContentPath,
                      [self](const LoggedRequest& request) { return self->Content(request); });
}

void QgasService::SetMisbehaviour(Misbehaviour misbehaviour) {
    std::lock_guard lock(mutex_);
    misbehaviour_ = std::move(misbehaviour);
}

// Needs no lock, as no method here changes manifest_ after the constructor.
std::vector<QgasService::Resource> QgasService::Manifest() const { return manifest_; }

ServiceAnswer QgasService::Coord(const LoggedRequest& request) const {
    if (request.method != "GET") return {405, "GET only"};
    bool empty = false;
    {
        std::lock_guard lock(mutex_);
        empty = misbehaviour_.emptyCdns;
    }
    // The host the client reached us by is our own CDN.
    const std::string host = request.Header("Host");
    // Without a Host header there is no address to name, so the list is empty just as with
    // emptyCdns.
    return {200, qgas_service::CoordAnswer(empty || host.empty() ? std::string() : "http://" + host + "/cdn")};
}

ServiceAnswer QgasService::Content(const LoggedRequest& request) const {
    if (request.method != "POST") return {405, "POST only"};
    Misbehaviour misbehaviour;
    {
        std::lock_guard lock(mutex_);
        misbehaviour = misbehaviour_;
    }
    // These two come before the request is decoded, so they answer even a body that would
    // otherwise get 400; emptyBody wins when both are set.
    if (misbehaviour.emptyBody) return {200, {}};
    if (misbehaviour.unparsableBody) return {200, "this is no container"};
    std::optional<qgas::ResourcesRequest> asked;
    std::optional<base::Error> error;
    const std::vector<std::uint8_t> body(request.body.begin(), request.body.end());
    if (body.empty() || !qgas::QGASFacade().TryDeserialize(body, asked, error) || !asked)
        return {400, "the body is no resources request"};
    std::vector<qgas::ResourceResponseModel> changed;
    // A request without a Resources map counts as an empty one and gets an empty list back.
    for (const auto& [id, sentEtag] : asked->Resources.value_or(std::map<std::string, std::string>{})) {
        if (misbehaviour.leftOut.contains(id)) continue;
        for (const auto& resource : manifest_) {
            // If the manifest holds etag "b" for an id, a client that sent "b" gets no entry for
            // it and one that sent "a" does. An id the manifest lacks gets none either.
            if (resource.id != id || resource.etag == sentEtag) continue;
            const auto file = DevServer::ResolveInside(content_ / "cdn", resource.file);
            const auto bytes = file ? ReadAll(*file) : std::nullopt;
            // A file that is unreadable or resolves outside "cdn" is left out of the answer, and
            // the other resources are still sent.
            if (!bytes) continue;
            auto crc = static_cast<std::uint32_t>(crc32(
                crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes->data()), static_cast<uInt>(bytes->size())));
            // Flipping all 32 bits makes the value differ from the true CRC whatever the file
            // holds: 0x0000FFFF becomes 0xFFFF0000.
            if (misbehaviour.wrongCrc.contains(id)) crc = ~crc;
            changed.push_back({id, resource.etag, resource.file, resource.expiration, crc});
        }
    }
    qgas::ResourcesResponseModelV2 answer;
    answer.Value = std::move(changed);
    return {200, Encode(answer)};
}

}  // namespace devserver
