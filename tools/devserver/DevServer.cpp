#include "tools/devserver/DevServer.hpp"

#include "tools/devserver/QgasService.hpp"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifndef DEVSERVER_CONTENT_DIR
#define DEVSERVER_CONTENT_DIR "content/server"
#endif

namespace devserver {

namespace {

bool NameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Gzip(const std::string& input) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string output(deflateBound(&stream, static_cast<uLong>(input.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

// Files served are small fixtures; anything past this is refused rather than read into memory.
constexpr std::uintmax_t kMaxServedBytes = std::uintmax_t{256} << 20;

// Serves every connection on a thread of its own. A fixed pool lets a few silent or trickling
// sockets, each holding its worker until a time-out ends it, keep every other client waiting; here
// no connection waits for another. Threads are made when every one is busy, so their number is the
// most connections open at once, which the descriptor limit bounds and the connections' time limits
// keep brief. A thread left without a connection for `kLinger` ends unless it is one of the last
// `kSpare`, so a burst's threads go once it is over. Should no thread be made, the job waits for one.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    static constexpr std::size_t kSpare = 4;
    static constexpr std::chrono::milliseconds kLinger{1000};

    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> job) override {
        std::vector<std::thread> ended;
        {
            std::lock_guard lock(mutex_);
            for (const auto id : ended_) {
                const auto found = threads_.find(id);
                ended.push_back(std::move(found->second));
                threads_.erase(found);
            }
            ended_.clear();
            jobs_.push_back(std::move(job));
            if (jobs_.size() > free_) {
                try {
                    std::thread thread([this] { Work(); });
                    const auto id = thread.get_id();
                    threads_.emplace(id, std::move(thread));
                    ++free_;
                } catch (const std::system_error&) {
                    // Out of threads: a busy one takes the job when it is done.
                }
            }
        }
        wake_.notify_one();
        // They have left their work; what is joined is only their exit.
        for (auto& thread : ended) thread.join();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& [id, thread] : threads_) thread.join();
        threads_.clear();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!wake_.wait_for(lock, kLinger, [&] { return stopping_ || !jobs_.empty(); })) {
                if (free_ <= kSpare) continue;
                --free_;
                ended_.push_back(std::this_thread::get_id());
                return;
            }
            if (jobs_.empty()) return;  // stopping, with every connection served
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            --free_;
            lock.unlock();
            job();
            lock.lock();
            ++free_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    // Threads not serving a connection, counting those still starting.
    std::size_t free_ = 0;
    bool stopping_ = false;
    // Threads that ended for want of work, for the listener to join.
    std::vector<std::thread::id> ended_;
    // Only the listener's thread adds threads and joins them.
    std::map<std::thread::id, std::thread> threads_;
};

using Clock = std::chrono::steady_clock;

// Waits for the socket to be ready for `events`, at most `limit`, and no longer once `stop` is
// signalled: true when it is ready. A socket already ready as the server stops is still served, so
// an answer under way is not cut, but a wait on a quiet client ends at once.
bool WaitForSocket(int socket, short events, int stop, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd entries[2] = {{socket, events, 0}, {stop, POLLIN, 0}};
        const int ready = ::poll(entries, 2, static_cast<int>(std::max<decltype(left)>(left, 0)));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0 && entries[0].revents != 0;
    }
}

// A connection as the library reads and writes it, with the limits its own stream lacks: its
// time-out applies to each read, so a client sending a byte a second would keep its thread for
// ever. Here the whole request, line, headers and body, must arrive by one deadline and within a
// byte budget (the library holds a chunked or unannounced body to no cap). The answer keeps the
// library's time-out for each write. Every wait ends when the server stops.
class ConnectionStream final : public httplib::Stream {
public:
    static constexpr std::uint64_t kMaxRequestBytes = DevServer::kMaxRequestBody + (std::uint64_t{1} << 20);

    ConnectionStream(int socket, int stop)
        : socket_(socket),
          stop_(stop),
          deadline_(Clock::now() + std::chrono::seconds(DevServer::kRequestDeadlineSeconds)) {}

    bool is_readable() const override {
        const auto left = deadline_ - Clock::now();
        if (left <= Clock::duration::zero() || received_ > kMaxRequestBytes) return false;
        return WaitForSocket(socket_, POLLIN, stop_,
                             std::min<Clock::duration>(left, std::chrono::seconds(DevServer::kIdleTimeoutSeconds)));
    }

    bool is_writable() const override {
        return WaitForSocket(socket_, POLLOUT, stop_, std::chrono::seconds(CPPHTTPLIB_WRITE_TIMEOUT_SECOND)) &&
               IsAlive();
    }

    ssize_t read(char* ptr, std::size_t size) override {
        if (offset_ == filled_) {
            for (;;) {
                if (!is_readable()) return -1;
                // Small reads (the request's lines are read a byte at a time) go through the buffer.
                const bool buffered = size < buffer_.size();
                const ssize_t got =
                    ::recv(socket_, buffered ? buffer_.data() : ptr, buffered ? buffer_.size() : size, MSG_DONTWAIT);
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
                if (got <= 0) return got;
                received_ += static_cast<std::uint64_t>(got);
                if (!buffered) return got;
                offset_ = 0;
                filled_ = static_cast<std::size_t>(got);
                break;
            }
        }
        const std::size_t taken = std::min(size, filled_ - offset_);
        std::memcpy(ptr, buffer_.data() + offset_, taken);
        offset_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        for (;;) {
            if (!is_writable()) return -1;
            const ssize_t sent = ::send(socket_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    // As the library judges it: a socket with nothing to read is alive, and one that reads as
    // ended is not.
    bool IsAlive() const {
        pollfd entry{socket_, POLLIN, 0};
        if (::poll(&entry, 1, 0) == 0) return true;
        char byte;
        return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    void Address(bool peer, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        auto* name = reinterpret_cast<sockaddr*>(&address);
        if ((peer ? ::getpeername(socket_, name, &length) : ::getsockname(socket_, name, &length)) != 0) return;
        std::array<char, NI_MAXHOST> host{};
        if (::getnameinfo(name, length, host.data(), host.size(), nullptr, 0, NI_NUMERICHOST) == 0) ip = host.data();
        if (address.ss_family == AF_INET) port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
        if (address.ss_family == AF_INET6) port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }

    int socket_;
    int stop_;
    Clock::time_point deadline_;
    std::uint64_t received_ = 0;
    std::array<char, 4096> buffer_{};
    std::size_t offset_ = 0;
    std::size_t filled_ = 0;
};

// The library listens with a backlog of five: the kernel drops a burst of connections past that,
// and their clients try again only a second or more later. Listening again widens the queue. Each
// connection is served, one request and closed, on a `ConnectionStream`.
class Listener final : public httplib::Server {
public:
    Listener() : stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Listener() override {
        if (stop_ >= 0) ::close(stop_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void WidenBacklog() { (void)::listen(svr_sock_.load(), SOMAXCONN); }
    // Ends every wait on a client, until `Rearm` at the next start.
    void Interrupt() {
        const std::uint64_t one = 1;
        const auto written = ::write(stop_, &one, sizeof one);
        (void)written;
    }
    // A server started again after a stop must wait on its clients again: left signalled, every
    // read would end before the request came and the client would get an empty reply.
    void Rearm() {
        std::uint64_t count = 0;
        const auto read = ::read(stop_, &count, sizeof count);
        (void)read;
    }

private:
    bool process_and_close_socket(socket_t sock) override {
        bool served = false;
        if (svr_sock_ != INVALID_SOCKET) {
            ConnectionStream stream(sock, stop_);
            bool closed = false;
            served = process_request(stream, true, closed, nullptr);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return served;
    }

    int stop_;
};

}  // namespace

std::string LoggedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (NameEquals(key, name)) return value;
    return {};
}

bool LoggedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& entry) { return NameEquals(entry.first, name); });
}

struct DevServer::Impl {
    std::filesystem::path content;
    Listener server;
    std::thread listener;
    std::string host = "127.0.0.1";
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Knobs> knobs;
    std::map<std::string, Service> services;
    std::map<std::string, std::size_t> served;  // requests answered per knob path
    std::deque<LoggedRequest> log;
    std::size_t loggedBodyBytes = 0;
    LogLimits limits;
    std::uint64_t order = 0;

    // Keeps a cut copy of the request; the oldest entries go once the log is over its limits.
    void Log(const LoggedRequest& request) {
        LoggedRequest entry;
        entry.order = request.order;
        entry.method = request.method;
        entry.path = request.path;
        entry.headers = request.headers;
        entry.body = request.body.substr(0, std::min(request.body.size(), limits.bodyBytes));
        entry.bodySize = request.bodySize;
        loggedBodyBytes += entry.body.size();
        log.push_back(std::move(entry));
        Trim();
    }
    void Trim() {
        while (!log.empty() && (log.size() > limits.requests || loggedBodyBytes > limits.totalBodyBytes)) {
            loggedBodyBytes -= log.front().body.size();
            log.pop_front();
        }
    }

    // Sleeps up to `ms`, or until the server stops; false when it stopped.
    bool Wait(int ms) {
        std::unique_lock lock(mutex);
        return !wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }
    void WaitForStop() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping; });
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::optional<Knobs> knob;
        std::size_t index = 0;
        Service service;
        LoggedRequest logged;
        logged.method = request.method;
        logged.path = request.path;
        logged.headers.insert(request.headers.begin(), request.headers.end());
        logged.body = request.body;
        logged.bodySize = request.body.size();
        {
            std::lock_guard lock(mutex);
            logged.order = ++order;
            Log(logged);
            if (const auto found = knobs.find(request.path); found != knobs.end()) {
                knob = found->second;
                index = served[request.path]++;
            } else if (const auto named = services.find(request.path); named != services.end()) {
                service = named->second;
            }
        }
        if (service) {
            ServiceAnswer answer = service(logged);
            for (const auto& [name, value] : answer.headers) response.set_header(name, value);
            response.status = answer.status;
            response.set_content(answer.body, "application/octet-stream");
            return;
        }
        if (knob && knob->hang) {
            WaitForStop();
            response.status = 503;
            return;
        }
        if (knob && knob->delayMs > 0 && !Wait(knob->delayMs)) {
            response.status = 503;
            return;
        }

        std::optional<std::string> body;
        int status = 200;
        if (knob && knob->body) body = knob->body;
        else if (request.path.rfind("/cdn/", 0) == 0) body = ReadCdnFile(request.path.substr(5));
        else if (request.path == qgas_service::kCoordPath && request.method == "GET")
            body = qgas_service::CoordAnswer(CdnBase() + "qgas");
        if (knob && !knob->statuses.empty()) status = knob->statuses[std::min(index, knob->statuses.size() - 1)];
        if (!body && !knob) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        std::string payload = body.value_or("");
        if (knob && knob->alterBytes && !payload.empty())
            payload[payload.size() / 2] = static_cast<char>(~payload[payload.size() / 2]);
        if (knob && knob->gzip) {
            payload = Gzip(payload);
            response.set_header("Content-Encoding", "gzip");
        } else if (knob && knob->badGzip) {
            payload = "\x1f\x8b this is no gzip stream " + payload;
            response.set_header("Content-Encoding", "gzip");
        }
        if (knob)
            for (const auto& [name, value] : knob->headers) response.set_header(name, value);
        response.status = status;

        const bool ownLength = knob && std::any_of(knob->headers.begin(), knob->headers.end(), [](const auto& header) {
                                   return NameEquals(header.first, "Content-Length");
                               });
        if (knob && (knob->chunked || ownLength) && request.method != "HEAD") {
            ServeByHand(response, std::move(payload), knob->chunked, knob->chunked ? knob->repeat : 1,
                        knob->truncateAfterBytes);
            return;
        }
        const bool streamed = knob && (knob->firstByteDelayMs > 0 || knob->stallAfterBytes ||
                                       knob->truncateAfterBytes || knob->declaredLength);
        // A HEAD gets the declared length too, and no body.
        if (!streamed || (request.method == "HEAD" && !knob->declaredLength)) {
            response.set_content(payload, "application/octet-stream");
            return;
        }
        const Knobs k = *knob;
        if (k.declaredLength && payload.size() > *k.declaredLength) payload.resize(*k.declaredLength);
        auto shared = std::make_shared<std::string>(std::move(payload));
        response.set_content_provider(k.declaredLength.value_or(shared->size()), "application/octet-stream",
                                      [this, k, shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (k.declaredLength && offset >= shared->size()) {
                                              WaitForStop();
                                              return false;
                                          }
                                          if (offset == 0 && k.firstByteDelayMs > 0 && !Wait(k.firstByteDelayMs))
                                              return false;
                                          std::size_t end = shared->size();
                                          if (k.stallAfterBytes && offset < *k.stallAfterBytes)
                                              end = std::min(end, *k.stallAfterBytes);
                                          if (k.truncateAfterBytes) {
                                              if (offset >= *k.truncateAfterBytes)
                                                  return false;  // closes the connection early
                                              end = std::min(end, *k.truncateAfterBytes);
                                          }
                                          if (k.stallAfterBytes && offset == *k.stallAfterBytes && !Wait(k.stallMs))
                                              return false;
                                          if (end > offset && !sink.write(shared->data() + offset, end - offset))
                                              return false;
                                          return true;
                                      });
    }

    // The body as it is made, framed here: the library's own chunks could not be cut inside one,
    // and it would add a length of its own beside the knobs'.
    static void ServeByHand(httplib::Response& response, std::string payload, bool chunked, std::size_t repeat,
                            std::optional<std::size_t> cutAfter) {
        if (chunked) response.set_header("Transfer-Encoding", "chunked");
        const auto body = std::make_shared<std::string>(std::move(payload));
        const std::uint64_t total = body->empty() ? 0 : std::uint64_t{body->size()} * repeat;
        auto sent = std::make_shared<std::uint64_t>(0);
        response.set_content_provider(
            "application/octet-stream", [body, total, chunked, cutAfter, sent](std::size_t, httplib::DataSink& sink) {
                if (*sent >= total) {
                    static constexpr std::string_view kLast = "0\r\n\r\n";
                    if (chunked && !sink.write(kLast.data(), kLast.size())) return false;
                    sink.done();
                    return true;
                }
                constexpr std::uint64_t kChunkBytes = std::uint64_t{64} << 10;
                const std::size_t at = static_cast<std::size_t>(*sent % body->size());
                const auto piece =
                    static_cast<std::size_t>(std::min({kChunkBytes, std::uint64_t{body->size() - at}, total - *sent}));
                char size[24];
                const int length = std::snprintf(size, sizeof size, "%zx\r\n", piece);
                if (chunked && !sink.write(size, static_cast<std::size_t>(length))) return false;
                if (cutAfter && *sent + piece > *cutAfter) {
                    // Part of the piece (of the announced chunk), then the connection closes.
                    const auto part = static_cast<std::size_t>(*cutAfter - std::min<std::uint64_t>(*sent, *cutAfter));
                    if (part > 0) sink.write(body->data() + at, part);
                    return false;
                }
                *sent += piece;
                return sink.write(body->data() + at, piece) && (!chunked || sink.write("\r\n", 2));
            });
    }

    // "http://<host>:<port>/cdn/".
    std::string CdnBase() const {
        std::lock_guard lock(mutex);
        return "http://" + host + ":" + std::to_string(port) + "/cdn/";
    }

    std::optional<std::string> ReadCdnFile(std::string_view relative) {
        const auto file = ResolveInside(content / "cdn", relative);
        if (!file) return std::nullopt;
        std::error_code error;
        if (!std::filesystem::is_regular_file(*file, error)) return std::nullopt;
        const auto size = std::filesystem::file_size(*file, error);
        if (error || size > kMaxServedBytes) return std::nullopt;
        std::ifstream in(*file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

DevServer::DevServer(std::filesystem::path contentDirectory) : impl_(std::make_unique<Impl>()) {
    impl_->content = std::move(contentDirectory);
    auto& server = impl_->server;
    // Waits, hangs and silent clients hold a thread each, never one another's.
    server.new_task_queue = [] { return new ConnectionThreads(); };
    // One request per connection (the listener closes it after its answer): a kept-alive
    // connection would hold a thread for its whole idle time-out. The connection's stream closes
    // one that sends nothing, stops sending its request or takes too long over it.
    // A body is read whole before it is handled: past the cap the client gets 413 instead.
    server.set_payload_max_length(kMaxRequestBody);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
}

DevServer::~DevServer() { Stop(); }

std::filesystem::path DevServer::DefaultContentDirectory() { return DEVSERVER_CONTENT_DIR; }

base::Status DevServer::Start(int port, const std::string& host) {
    if (impl_->listener.joinable()) return base::Fail("the dev server is already running");
    {
        // An earlier stop ended every wait, the knobs' delays and hangs too; this run waits again.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->server.Rearm();
    impl_->host = host;
    impl_->port =
        port == 0 ? impl_->server.bind_to_any_port(host) : (impl_->server.bind_to_port(host, port) ? port : -1);
    if (impl_->port <= 0) return base::Fail("cannot listen on " + host + ":" + std::to_string(port));
    impl_->server.WidenBacklog();
    impl_->listener = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop that comes before the listener runs would be lost and the join would hang.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {};
}

void DevServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->listener.joinable()) {
        impl_->server.Interrupt();
        impl_->server.stop();
        impl_->listener.join();
    }
}

int DevServer::port() const noexcept { return impl_->port; }
std::string DevServer::BaseUrl() const { return "http://" + impl_->host + ":" + std::to_string(impl_->port); }
std::string DevServer::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

void DevServer::SetKnobs(const std::string& path, Knobs knobs) {
    std::lock_guard lock(impl_->mutex);
    impl_->knobs[path] = std::move(knobs);
    impl_->served.erase(path);
}

void DevServer::SetService(const std::string& path, Service service) {
    std::lock_guard lock(impl_->mutex);
    impl_->services[path] = std::move(service);
}

void DevServer::ClearKnobs() {
    std::lock_guard lock(impl_->mutex);
    impl_->knobs.clear();
    impl_->served.clear();
}

void DevServer::SetLogLimits(LogLimits limits) {
    std::lock_guard lock(impl_->mutex);
    impl_->limits = limits;
    impl_->Trim();
}

std::vector<LoggedRequest> DevServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->log.begin(), impl_->log.end()};
}

std::vector<LoggedRequest> DevServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<LoggedRequest> found;
    for (const auto& entry : impl_->log)
        if (entry.path == path) found.push_back(entry);
    return found;
}

void DevServer::ClearLog() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
    impl_->loggedBodyBytes = 0;
}

bool DevServer::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // "C:..." names a drive on some systems, whatever follows.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> DevServer::ResolveInside(const std::filesystem::path& root,
                                                              std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    std::error_code error;
    const auto base = std::filesystem::weakly_canonical(root, error);
    if (error) return std::nullopt;
    const auto target = std::filesystem::weakly_canonical(root / std::filesystem::path(std::string(relative)), error);
    if (error) return std::nullopt;
    // Links may point anywhere: what counts is where the path ends up.
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end(); ++b, ++t)
        if (t == target.end() || *b != *t) return std::nullopt;
    if (t == target.end()) return std::nullopt;
    return target;
}

}  // namespace devserver
