#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine::testing {

// A loopback HTTP server whose answers are longer than a client should read: bodies made as they
// are sent, so a long one costs the server no memory, and dropped as soon as the client lets go.
// It counts the body bytes it got into the socket, so a test can tell a client that stopped at its
// cap (or at the headers) from one that read on. A test that links it links cpp-httplib.
class OversizedAnswerServer {
public:
    enum class Body {
        // A chunked body of the given length, no length declared.
        Chunked,
        // "Content-Length" declares the length and the body follows as long as the client reads.
        Declared,
        // A chunked body whose headers declare the length too, as no server should.
        ChunkedAndDeclared,
    };

    OversizedAnswerServer() {
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        // One request per connection: a connection kept open would hold the stop for its idle wait.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the listener runs is lost and the join would hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OversizedAnswerServer() {
        server_.stop();
        if (listener_.joinable()) listener_.join();
    }
    OversizedAnswerServer(const OversizedAnswerServer&) = delete;
    OversizedAnswerServer& operator=(const OversizedAnswerServer&) = delete;

    bool IsRunning() const { return port_ > 0 && server_.is_running(); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // How the path answers every method; a path without an answer is 404.
    void Answer(const std::string& path, Body body, std::uint64_t bytes) {
        std::lock_guard lock(mutex_);
        paths_[path].answer = {body, bytes};
    }

    // The body bytes sent on the path, over all its requests.
    std::uint64_t SentBytes(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = paths_.find(path);
        return found == paths_.end() ? 0 : found->second.sent;
    }
    // The most body bytes one request of the path was sent.
    std::uint64_t MostSentInOne(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = paths_.find(path);
        return found == paths_.end() ? 0 : found->second.mostInOne;
    }
    std::size_t Requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto found = paths_.find(path);
        return found == paths_.end() ? 0 : found->second.requests;
    }

    // Waits until no answer is being sent any more: each has ended or found its client gone.
    bool WaitUntilIdle(std::chrono::milliseconds patience = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, patience, [this] { return sending_ == 0; });
    }

private:
    struct Path {
        std::pair<Body, std::uint64_t> answer{Body::Chunked, 0};
        std::uint64_t sent = 0;
        std::uint64_t mostInOne = 0;
        std::size_t requests = 0;
    };

    static constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

    // One answer's count; its end is noted once httplib lets go of the body's provider.
    class Tally {
    public:
        Tally(OversizedAnswerServer& server, std::string path) : server_(server), path_(std::move(path)) {}
        ~Tally() {
            std::lock_guard lock(server_.mutex_);
            auto& entry = server_.paths_[path_];
            entry.mostInOne = std::max(entry.mostInOne, sent_);
            --server_.sending_;
            server_.idle_.notify_all();
        }
        Tally(const Tally&) = delete;
        Tally& operator=(const Tally&) = delete;
        void Add(std::size_t bytes) {
            sent_ += bytes;
            std::lock_guard lock(server_.mutex_);
            server_.paths_[path_].sent += bytes;
        }

    private:
        OversizedAnswerServer& server_;
        std::string path_;
        std::uint64_t sent_ = 0;
    };

    void Serve(const httplib::Request& request, httplib::Response& response) {
        std::pair<Body, std::uint64_t> answer;
        {
            std::lock_guard lock(mutex_);
            const auto found = paths_.find(request.path);
            if (found == paths_.end()) {
                response.status = 404;
                return;
            }
            answer = found->second.answer;
            ++found->second.requests;
            ++sending_;
        }
        const auto [body, total] = answer;
        auto tally = std::make_shared<Tally>(*this, request.path);
        const auto send = [tally, total](std::size_t offset, httplib::DataSink& sink) {
            static const std::string piece(kPieceBytes, 'x');
            if (offset >= total) {
                sink.done();
                return true;
            }
            const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, total - offset));
            if (!sink.write(piece.data(), size)) return false;
            tally->Add(size);
            return true;
        };
        if (body == Body::Declared) {
            response.set_content_provider(
                static_cast<std::size_t>(total), "application/octet-stream",
                [send](std::size_t offset, std::size_t, httplib::DataSink& sink) { return send(offset, sink); });
            return;
        }
        if (body == Body::ChunkedAndDeclared) response.set_header("Content-Length", std::to_string(total));
        response.set_chunked_content_provider("application/octet-stream", send);
    }

    httplib::Server server_;
    std::thread listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::map<std::string, Path> paths_;
    int sending_ = 0;
};

}  // namespace engine::testing
