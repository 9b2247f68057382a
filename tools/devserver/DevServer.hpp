#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.hpp"

namespace devserver {

// How one path answers, for tests that need a server misbehaving in a known way. A path with
// knobs answers every method; without them only "/cdn/<file>" of the content folder is served and
// everything else is 404.
struct Knobs {
    // One status per request, in turn; the last repeats once the list is used up. Empty: 200.
    std::vector<int> statuses{};
    // The body answered (for a path outside "/cdn/", or in place of the file).
    std::optional<std::string> body{};
    // A "Content-Length" among them takes the place of the server's own, and the body follows to
    // the close.
    std::vector<std::pair<std::string, std::string>> headers{};
    // Waits before the answer (headers and all).
    int delayMs = 0;
    // Sends the headers, then waits before the first body byte.
    int firstByteDelayMs = 0;
    // Sends this many body bytes, then waits `stallMs` before the rest.
    std::optional<std::size_t> stallAfterBytes{};
    int stallMs = 0;
    // Announces the whole length but closes the connection after this many bytes.
    std::optional<std::size_t> truncateAfterBytes{};
    // Announces this length, whatever the body holds: sends the body, then nothing more until the
    // server stops.
    std::optional<std::size_t> declaredLength{};
    // Sends the body chunked, `repeat` times over and made as it is sent, so a long one costs the
    // server no memory; with `truncateAfterBytes` the connection closes that many body bytes in,
    // inside a chunk whose size was announced.
    bool chunked = false;
    std::size_t repeat = 1;
    // The body gzipped with "Content-Encoding: gzip"; `badGzip` keeps the header but sends bytes
    // that are no gzip stream.
    bool gzip = false;
    bool badGzip = false;
    // Flips the bits of the body's middle byte (a body that fails its checksum).
    bool alterBytes = false;
    // Never answers (until the server stops).
    bool hang = false;
};

// One request as it arrived, numbered from 1 in arrival order. A service is handed the whole
// body; the log keeps only its first `LogLimits::bodyBytes`.
struct LoggedRequest {
    std::uint64_t order = 0;
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;
    std::string body;
    // The size of the body as it arrived, cut or not.
    std::size_t bodySize = 0;

    // A header by name, ignoring case; empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

// What a service answers for one request.
struct ServiceAnswer {
    int status = 200;
    std::string body{};
    std::vector<std::pair<std::string, std::string>> headers{};
};

// The loopback back-end: tests start it in-process on an ephemeral port, and `devserver` runs it
// beside the game. Of its content folder (`content/server/` by default) it serves only the files
// under "cdn/", at "/cdn/<path>", and only paths that stay inside that folder. Every request is
// logged, in a log of bounded size. Thread-safe.
class DevServer {
public:
    // A body past this size is refused before any service sees it: with 413 when its length is
    // declared, and one sent in chunks is cut once it passes the cap (and a head's worth of bytes).
    static constexpr std::size_t kMaxRequestBody = std::size_t{16} << 20;
    // A connection that sends no request for this long is closed, and so is one whose request
    // stops arriving for this long. Each connection has a thread of its own, so a silent one
    // never keeps another waiting.
    static constexpr int kIdleTimeoutSeconds = 2;
    // A request whose line, headers and body have not all arrived this long after its connection
    // began is closed, however steadily it trickles, and so is one that sends more than its body's
    // cap and a head's worth of bytes: a slow client holds its thread no longer than this.
    static constexpr int kRequestDeadlineSeconds = 5;

    // What the log keeps: the newest `requests` entries whose kept bodies hold at most
    // `totalBodyBytes` together, each body cut to its first `bodyBytes`.
    struct LogLimits {
        std::size_t requests = 10000;
        std::size_t bodyBytes = std::size_t{256} << 10;
        std::size_t totalBodyBytes = std::size_t{32} << 20;
    };

    explicit DevServer(std::filesystem::path contentDirectory = DefaultContentDirectory());
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    static std::filesystem::path DefaultContentDirectory();

    // Listens on the host (loopback by default) and the port (0: any free one).
    [[nodiscard]] base::Status Start(int port = 0, const std::string& host = "127.0.0.1");
    // Ends waits and hangs, then stops listening. Also done by the destructor.
    void Stop();

    int port() const noexcept;
    // "http://<host>:<port>", without a trailing slash.
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const;

    void SetKnobs(const std::string& path, Knobs knobs);
    // A path answered by code, on the server's threads (so the service locks what it keeps);
    // knobs set on the same path take its place.
    using Service = std::function<ServiceAnswer(const LoggedRequest&)>;
    void SetService(const std::string& path, Service service);
    void ClearKnobs();

    void SetLogLimits(LogLimits limits);
    // The newest requests the log keeps, oldest first.
    std::vector<LoggedRequest> Requests() const;
    std::vector<LoggedRequest> RequestsTo(std::string_view path) const;
    void ClearLog();

    // A relative path a server or a caller may name: non-empty "/"-joined segments, none of them
    // empty, "." or "..", with no backslash, NUL or drive letter, and no leading "/".
    static bool IsSafeRelativePath(std::string_view path);
    // `root / relative` when the path is safe and, with links followed, stays under `root`.
    static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                              std::string_view relative);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
