#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/StateFile.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using devserver::DevServer;

TEST(DevServerPaths, OnlyPlainRelativeSegmentsAreSafe) {
    struct Case {
        std::string path;
        bool safe;
    };
    const Case cases[] = {
        {"a.bin", true},
        {"dir/sub/file.txt", true},
        {"", false},
        {"/abs", false},
        {"a//b", false},
        {"a/", false},
        {"./a", false},
        {"a/./b", false},
        {"../a", false},
        {"a/../b", false},
        {"a/..", false},
        {"a\\b", false},
        {"C:/x", false},
        {"c:x", false},
        {std::string("a\0b", 3), false},
        {"...", true},
        {"a..b", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DevServer::IsSafeRelativePath(c.path), c.safe) << c.path;
}

class DevServerContent : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("devserver-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "cdn" / "packs");
        std::filesystem::create_directories(root / "awards");
        std::ofstream(root / "cdn" / "packs" / "one.bin") << "pack-one";
        std::ofstream(root / "awards" / "secret.json") << "service fixture";
        std::filesystem::create_symlink(root / "awards" / "secret.json", root / "cdn" / "link.json");
        server = std::make_unique<DevServer>(root);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(root);
    }

    httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server->port());
        return client.Get(path, headers);
    }

    // A raw connection, for what the client library would not send as it stands: its socket, or
    // -1 with errno set.
    int Connect() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }

    // Sends the request whole, then reads the answer to the server's close.
    static std::string Exchange(int fd, std::string_view request) {
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return {};
        std::string answer;
        char bytes[4096];
        for (ssize_t got; (got = ::recv(fd, bytes, sizeof bytes, 0)) > 0;)
            answer.append(bytes, static_cast<std::size_t>(got));
        return answer;
    }

    std::filesystem::path root;
    std::unique_ptr<DevServer> server;
};

TEST_F(DevServerContent, ServesOnlyTheCdnFolder) {
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/cdn/packs/one.bin", 200},
        {"/cdn/packs/none.bin", 404},
        {"/awards/secret.json", 404},
        {"/cdn/../awards/secret.json", 404},
        {"/cdn/%2e%2e/awards/secret.json", 404},
        {"/cdn/packs//one.bin", 404},
        {"/cdn/link.json", 404},
        {"/cdn/packs", 404},
        {"/cdn/packs\\one.bin", 404},
    };
    for (const auto& c : cases) {
        auto result = Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        if (c.status == 200) { EXPECT_EQ(result->body, "pack-one"); }
    }
}

TEST_F(DevServerContent, LogsEveryRequestInOrder) {
    httplib::Client client("127.0.0.1", server->port());
    client.Get("/cdn/packs/one.bin", {{"x-zell-platform", "android"}});
    client.Post("/api/v1/awards", "payload", "application/octet-stream");
    const auto log = server->Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].order, 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].Header("X-Zell-Platform"), "android");
    EXPECT_EQ(log[1].order, 2u);
    EXPECT_EQ(log[1].method, "POST");
    EXPECT_EQ(log[1].path, "/api/v1/awards");
    EXPECT_EQ(log[1].body, "payload");
    EXPECT_EQ(server->RequestsTo("/api/v1/awards").size(), 1u);
}

TEST_F(DevServerContent, KnobsShapeTheAnswer) {
    server->SetKnobs("/seq", {.statuses = {500, 406, 200}, .body = "x"});
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(Get("/seq")->status);
    EXPECT_EQ(seen, (std::vector<int>{500, 406, 200, 200}));

    server->SetKnobs("/cdn/packs/one.bin", {.alterBytes = true});
    auto altered = Get("/cdn/packs/one.bin");
    EXPECT_EQ(altered->body.size(), 8u);
    EXPECT_NE(altered->body, "pack-one");

    server->SetKnobs("/zip", {.body = "inflate me", .gzip = true});
    httplib::Client client("127.0.0.1", server->port());
    client.set_decompress(false);
    auto zipped = client.Get("/zip");
    EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(zipped->body.substr(0, 2), "\x1f\x8b");

    server->SetKnobs("/trunc", {.body = std::string(100, 'a'), .truncateAfterBytes = 10});
    auto truncated = Get("/trunc");
    EXPECT_FALSE(truncated && truncated->body.size() == 100);

    // A chunked body, repeated past one chunk; cut inside a chunk it announced, the client gets
    // no whole answer.
    server->SetKnobs("/chunked", {.body = "0123456789", .chunked = true, .repeat = 10000});
    auto chunked = Get("/chunked");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->get_header_value("Transfer-Encoding"), "chunked");
    EXPECT_FALSE(chunked->has_header("Content-Length"));
    EXPECT_EQ(chunked->body.size(), 100000u);
    EXPECT_EQ(chunked->body.substr(99990), "0123456789");
    server->SetKnobs("/chunked-cut",
                     {.body = "0123456789", .truncateAfterBytes = 70000, .chunked = true, .repeat = 10000});
    auto cut = Get("/chunked-cut");
    EXPECT_FALSE(cut && cut->body.size() == 100000u);
}

// The lengths a knob names are the only ones on the wire, and the body follows to the close.
TEST_F(DevServerContent, AKnobsContentLengthsTakeTheServersPlace) {
    server->SetKnobs("/two",
                     {.body = std::string(64, 'x'), .headers = {{"Content-Length", "64"}, {"Content-Length", "32"}}});
    const int fd = Connect();
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string answer = Exchange(fd, "GET /two HTTP/1.1\r\nHost: x\r\n\r\n");
    ::close(fd);
    const auto head = answer.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos) << answer;
    std::vector<std::string> lengths;
    for (auto at = answer.find("Content-Length: "); at < head; at = answer.find("Content-Length: ", at + 1))
        lengths.push_back(answer.substr(at + 16, answer.find("\r\n", at) - at - 16));
    EXPECT_EQ(lengths, (std::vector<std::string>{"64", "32"})) << answer.substr(0, head);
    EXPECT_EQ(answer.substr(head + 4), std::string(64, 'x'));
}

// A client that hangs up while its answer is on the way leaves the server's write failing, not the
// process ending by the signal of a broken pipe; the next client is served.
TEST_F(DevServerContent, AClientThatHangsUpMidAnswerCostsTheServerNothing) {
    server->SetKnobs("/big", {.body = std::string(std::size_t{8} << 20, 'b')});
    for (int client = 0; client < 3; ++client) {
        const int fd = Connect();
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string_view request = "GET /big HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        char first = 0;
        ASSERT_EQ(::recv(fd, &first, 1, 0), 1);  // the answer has begun
        const linger reset{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    }
    auto next = Get("/cdn/packs/one.bin");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "pack-one");
}

// Tests stop and start one server between the cases of a table: the stop must not outlive it.
// A client whose request comes a moment after its connection, and a knob's delay, are served as
// by a server never stopped, not cut short with an empty reply or a 503.
TEST_F(DevServerContent, AServerStartedAgainWaitsForItsClientsAgain) {
    server->SetKnobs("/slow", {.body = "late", .delayMs = 50});
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        server->Stop();
        ASSERT_TRUE(server->Start());
        const int fd = Connect();
        ASSERT_GE(fd, 0) << std::strerror(errno);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string answer =
            Exchange(fd, "GET /cdn/packs/one.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        ::close(fd);
        EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << answer;
        EXPECT_TRUE(answer.ends_with("pack-one")) << answer;

        auto slow = Get("/slow");
        ASSERT_TRUE(slow);
        EXPECT_EQ(slow->status, 200);
        EXPECT_EQ(slow->body, "late");
    }
}

// A long session (or a hostile client) must not grow the server without end: the log keeps the
// newest entries with their bodies cut, services still get whole bodies, and an oversized body is
// refused before it is handled.
TEST_F(DevServerContent, TheLogIsBoundedAndOversizedBodiesAreRefused) {
    server->SetService("/size", [](const devserver::LoggedRequest& request) {
        return devserver::ServiceAnswer{200, std::to_string(request.body.size()), {}};
    });
    server->SetLogLimits({.requests = 5, .bodyBytes = 10, .totalBodyBytes = 35});
    httplib::Client client("127.0.0.1", server->port());
    for (int i = 0; i < 8; ++i) {
        auto answer = client.Post("/size", std::string(100, static_cast<char>('a' + i)), "application/octet-stream");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "100");
    }
    auto log = server->Requests();
    ASSERT_EQ(log.size(), 3u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].order, 6 + i);
        EXPECT_EQ(log[i].body, std::string(10, static_cast<char>('f' + i)));
        EXPECT_EQ(log[i].bodySize, 100u);
    }
    server->SetLogLimits({.requests = 2});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(client.Get("/cdn/packs/one.bin"));
    log = server->Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back().order, 12u);

    auto refused = client.Post("/size", std::string(DevServer::kMaxRequestBody + 1, 'x'), "application/octet-stream");
    // The server answers 413 at once; the client may still be writing and see the close instead.
    if (refused) { EXPECT_EQ(refused->status, 413); }
    EXPECT_EQ(server->Requests().back().order, 12u) << "the refused body was never handled";
    auto after = client.Post("/size", "small", "application/octet-stream");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, "5");

    // A chunked body announces no length to refuse at the headers: it is cut once it passes the cap.
    const std::string piece(std::size_t{1} << 20, 'c');
    auto chunked = client.Post(
        "/size",
        [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset < DevServer::kMaxRequestBody + 2 * piece.size()) return sink.write(piece.data(), piece.size());
            sink.done();
            return true;
        },
        "application/octet-stream");
    if (chunked) { EXPECT_NE(chunked->status, 200); }
    EXPECT_EQ(server->Requests().back().order, 13u) << "the chunked body past the cap was never handled";
}

// Clients that connect and send nothing, or start a request and stop, each hold a connection to
// the end of its time-out. None of them may keep a plain GET waiting, and each is closed in the
// end rather than held for good.
TEST_F(DevServerContent, SilentAndTricklingConnectionsKeepNoOneWaiting) {
    constexpr int kIdle = 200;
    struct Sockets {
        std::vector<int> fds;
        ~Sockets() {
            for (const int fd : fds) ::close(fd);
        }
    } sockets;
    auto& idle = sockets.fds;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = Connect();
        ASSERT_GE(fd, 0) << std::strerror(errno);
        idle.push_back(fd);
        // Every other one starts a request line and never ends it.
        if (i % 2 == 1) {
            const std::string_view start = "GET /cdn/packs/one.bin HTT";
            ASSERT_EQ(::send(fd, start.data(), start.size(), MSG_NOSIGNAL), static_cast<ssize_t>(start.size()));
        }
    }

    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(60, 0);
    const auto started = std::chrono::steady_clock::now();
    auto answer = client.Get("/cdn/packs/one.bin");
    const auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "pack-one");
    // Waiting for a worker would have meant waiting for an idle connection to be dropped.
    EXPECT_LT(waited, std::chrono::seconds(DevServer::kIdleTimeoutSeconds))
        << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";

    // The server closes each of them: the client reads to the end of the stream (or a reset).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(DevServer::kIdleTimeoutSeconds + 30);
    const auto endsInTime = [&](int fd) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd entry{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) != 1) return false;
            char bytes[512];
            if (::recv(fd, bytes, sizeof bytes, 0) <= 0) return true;
        }
    };
    int closed = 0;
    for (const int fd : idle)
        if (endsInTime(fd)) ++closed;
    EXPECT_EQ(closed, kIdle);
}

std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Clients that keep sending a byte a second never let a time-out between reads run out: one third
// trickle the request line, one third a header after it, one third the body after whole headers.
// Each is closed by the request's deadline, a plain GET is answered while they trickle, and the
// threads made for them go once they are closed.
TEST_F(DevServerContent, TricklingClientsAreClosedAndTheirThreadsGo) {
    constexpr int kClients = 200;
    const std::size_t threadsBefore = ThreadCount();
    struct Trickle {
        std::string_view sentAtOnce;
        char trickled;
    };
    const Trickle kinds[] = {
        {"", 'G'},
        {"GET /cdn/packs/one.bin HTTP/1.1\r\nX-Slow: ", 'a'},
        {"POST /cdn/packs/one.bin HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", 'b'},
    };
    struct Client {
        int fd = -1;
        char trickled = 0;
        std::optional<std::chrono::steady_clock::duration> closedAfter;
    };
    struct Clients {
        std::vector<Client> all;
        ~Clients() {
            for (const auto& client : all) ::close(client.fd);
        }
    } clients;
    for (int i = 0; i < kClients; ++i) {
        const auto& kind = kinds[i % std::size(kinds)];
        const int fd = Connect();
        ASSERT_GE(fd, 0) << std::strerror(errno);
        clients.all.push_back({fd, kind.trickled, std::nullopt});
        if (!kind.sentAtOnce.empty()) {
            ASSERT_EQ(::send(fd, kind.sentAtOnce.data(), kind.sentAtOnce.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(kind.sentAtOnce.size()));
        }
    }

    // Ended by the server: the stream reads to its end (past any answer it got) or is reset.
    const auto ended = [](int fd) {
        char bytes[512];
        for (;;) {
            const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (got > 0) continue;
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::optional<int> getStatus;
    std::size_t threadsWhileTrickling = 0;
    std::size_t open = clients.all.size();
    for (int round = 0; open > 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(30); ++round) {
        for (auto& client : clients.all) {
            if (client.closedAfter) continue;
            const bool sendNow = round % 4 == 0;
            if (ended(client.fd) || (sendNow && ::send(client.fd, &client.trickled, 1, MSG_NOSIGNAL) != 1)) {
                client.closedAfter = std::chrono::steady_clock::now() - started;
                --open;
            }
        }
        if (round == 6) {
            threadsWhileTrickling = ThreadCount();
            httplib::Client get("127.0.0.1", server->port());
            get.set_read_timeout(60, 0);
            if (auto answer = get.Get("/cdn/packs/one.bin")) getStatus = answer->status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }

    EXPECT_EQ(getStatus, 200) << "a GET is answered while the others trickle";
    EXPECT_GE(threadsWhileTrickling, threadsBefore + kClients / 2) << "each trickling client held a thread";
    for (std::size_t i = 0; i < clients.all.size(); ++i) {
        const auto& client = clients.all[i];
        ASSERT_TRUE(client.closedAfter) << "client " << i << " (kind " << i % std::size(kinds) << ") still open";
        EXPECT_LT(*client.closedAfter, std::chrono::seconds(DevServer::kRequestDeadlineSeconds + 10)) << "client " << i;
    }

    const auto waitedFrom = std::chrono::steady_clock::now();
    while (ThreadCount() > threadsBefore + 16 &&
           std::chrono::steady_clock::now() - waitedFrom < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LE(ThreadCount(), threadsBefore + 16) << "of " << threadsWhileTrickling << " while they trickled";
}

// The state folder's files: whole replacements, a failed write leaves the old file, and a read
// takes nothing but a regular file (a FIFO would hang it, a folder is no state).
TEST(DevServerStateFile, ReplacesWholeAndReadsOnlyRegularFiles) {
    const auto folder = std::filesystem::temp_directory_path() / ("devserver-state-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const devserver::StateFile file(folder / "players.json");
    auto read = file.Read();
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->has_value()) << "no file yet";
    ASSERT_TRUE(file.Write("first"));
    ASSERT_TRUE(file.Write("second, longer"));
    read = file.Read();
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ(**read, "second, longer");
    EXPECT_FALSE(std::filesystem::exists(folder / "players.json.tmp"));

    // The temporary's name taken by a folder: the write fails and the old text stays.
    std::filesystem::create_directories(folder / "players.json.tmp" / "x");
    EXPECT_FALSE(file.Write("lost"));
    read = file.Read();
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ(**read, "second, longer");
    std::filesystem::remove_all(folder / "players.json.tmp");

    ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directories(folder / "folder.json");
    std::filesystem::create_symlink(folder / "players.json", folder / "link.json");
    for (const char* name : {"fifo.json", "folder.json", "link.json"}) {
        const devserver::StateFile odd(folder / name);
        const auto got = odd.Read();
        EXPECT_FALSE(got) << name;
        if (!got) { EXPECT_NE(got.error().message.find(name), std::string::npos) << got.error().message; }
        EXPECT_TRUE(odd.SetAside()) << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "players.json")) << "a link set aside leaves its target";
    std::filesystem::remove_all(folder);
}

}  // namespace
