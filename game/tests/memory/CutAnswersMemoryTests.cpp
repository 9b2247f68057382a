// What the game's requests hold while hostile answers arrive, measured in a process of its own: the
// peak is a whole process's, so no other test may have run before it in the same one.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/net/DownloadHandler.hpp"
#include "engine/testing/OversizedAnswerServer.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/BackendControllerBase.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DUEL_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DUEL_SANITIZED_ALLOCATOR 1
#endif
#endif
#ifdef DUEL_SANITIZED_ALLOCATOR
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif

// Every operator new of the process is counted: the bytes live now and the most there were, which
// is what the process asked of its allocator whatever the allocator does with it (a sanitizer's
// keeps freed memory aside, so only this count holds under one).
namespace {

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void Count(std::int64_t delta) {
    const std::int64_t now = liveBytes.fetch_add(delta, std::memory_order_relaxed) + delta;
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    Count(static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The replaced operator new allocates with malloc, so free is its match; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    Count(-static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
#pragma GCC diagnostic pop

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

// A figure of /proc/self/status in bytes ("VmHWM", the peak resident set, or "VmRSS"); none when
// the system gives none.
std::optional<std::uint64_t> StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    while (status >> key) {
        if (key == name + ":" && status >> kib >> unit) return kib * 1024;
        status.ignore(1 << 10, '\n');
    }
    return std::nullopt;
}

// Starts the process's resident peak again from what it holds now.
bool ResetResidentPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

class CutAnswersMemory : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
    }

    // Steps frames, a little real time each for the transfer worker, until `done` or the guard.
    static bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600'000; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

private:
    engine::Debug::Sink previousSink_;
};

// The game's API requests all at once against a server whose every answer is a chunked 1 GiB body:
// the tournaments' post and clock through their provider, capped as the game caps it, the daily
// challenge's content request, and answers of the request queue at an API answer's cap, which the
// queue tries again and again. Each answer is cut at its cap and let go there, and no answer is
// copied on its way, so the process never holds more than the caps of its requests together.
TEST_F(CutAnswersMemory, ThePeakStaysUnderTheSumOfTheCapsOfTheRequestsInFlight) {
    using Body = engine::testing::OversizedAnswerServer::Body;
    engine::testing::OversizedAnswerServer server;
    ASSERT_TRUE(server.IsRunning());
    for (const char* path : {"/tournaments/2.0", "/tournaments/timestamp", "/dailychallenge/api/v1/dc-content",
                             "/answer-1", "/answer-2", "/answer-3"})
        server.Answer(path, Body::Chunked, kGiB);

    auto provider = std::make_shared<backend::EngineWebRequestProvider>(
        core::RoutineManager::Instance(), true, tournaments::BackendControllerBase::MaxAnswerBytes);
    auto link = std::make_shared<backend::TournamentsServerLink>(server.Url("/tournaments"), 120);
    auto info = std::make_shared<tournaments::AppInfoProvider>(
        std::make_shared<wrappers::testing::FakeZellAppController>(), nullptr, nullptr);
    tournaments::BackendControllerBase posts("/2.0", provider, link, info);
    tournaments::BackendControllerBase clock("/timestamp", provider, link, info);
    auto queue = std::make_shared<network::QNetwork>();
    auto settings = std::make_shared<dailychallenge::DailyChallengeSettings>();
    settings->Url = server.Url("/dailychallenge/");
    settings->RequestTimeoutContent = 100'000;
    dailychallenge::DailyChallengeBackendApi daily(settings, nullptr, nullptr, queue);

    // A round of short answers first, so the threads and connections of both ends are up and the
    // measure starts from what they hold.
    server.Answer("/warm-up", Body::Chunked, kMiB);
    int warming = 7;
    for (int i = 0; i < 7; ++i)
        queue->Get(network::QNetworkRequestModel(
            server.Url("/warm-up"), network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, std::nullopt,
            std::nullopt, 0, [&](const network::QNetworkRequestSucceedResult&) { --warming; },
            [&](const network::QNetworkRequestFailedResult&) { --warming; }));
    ASSERT_TRUE(RunUntil([&] { return warming == 0; }));
    ASSERT_TRUE(server.WaitUntilIdle());

    // What is held before the requests, the server's threads and the transfer worker included.
    const std::int64_t liveBefore = liveBytes.load();
    peakBytes.store(liveBefore);
    const bool residentPeakReset = ResetResidentPeak();
    const auto residentBefore = StatusBytes("VmRSS");

    std::uint64_t caps = 0;
    int pending = 0;
    std::vector<std::string> outcomes;
    const auto done = [&](std::string outcome) {
        outcomes.push_back(std::move(outcome));
        --pending;
    };
    for (auto* endpoint : {&posts, &posts}) {
        ++pending;
        caps += tournaments::BackendControllerBase::MaxAnswerBytes;
        ASSERT_NE(endpoint->Request({}, {},
                                    [&](bool success, const auto& body, const auto&) {
                                        done(std::string("post ") + (success ? "answered" : "failed") +
                                             (body.empty() ? "" : " with a body"));
                                    }),
                  0);
    }
    ASSERT_NE(clock.RequestGet({}), 0);  // no callback: its end shows as the server's
    caps += tournaments::BackendControllerBase::MaxAnswerBytes;
    ++pending;
    caps += dailychallenge::DailyChallengeBackendApi::MaxBodyBytes;
    daily.RequestContent(
        settings->Url, "", "1.2.3", 1770000000, 1780000000,
        [&](std::shared_ptr<core::IFallbackData> fallback) {
            done("daily failed " + std::to_string(fallback->Code()));
        },
        {}, [&](auto&&...) { done("daily answered"); });
    for (const char* path : {"/answer-1", "/answer-2", "/answer-3"}) {
        ++pending;
        caps += network::QNetworkDownloadHandlerProviders::AnswerMaxBytes;
        queue->Get(network::QNetworkRequestModel(
            server.Url(path), network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), 0, std::nullopt,
            std::nullopt, 0, [&](const network::QNetworkRequestSucceedResult&) { done("answer answered"); },
            [&](const network::QNetworkRequestFailedResult& r) {
                done(std::string("answer failed ") + network::ToString(r.Reason));
            }));
    }
    ASSERT_TRUE(RunUntil([&] { return pending == 0; }));
    ASSERT_TRUE(server.WaitUntilIdle());
    const std::int64_t livePeak = peakBytes.load() - liveBefore;
    const auto residentPeak = StatusBytes("VmHWM");

    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{
                  "answer failed MaxRetryAttemptsAchieved", "answer failed MaxRetryAttemptsAchieved",
                  "answer failed MaxRetryAttemptsAchieved", "daily failed 10005", "post failed", "post failed"}));
    // Each request read its answer up to its cap, and then no further than the sockets hold.
    EXPECT_GE(server.MostSentInOne("/answer-1"), network::QNetworkDownloadHandlerProviders::AnswerMaxBytes - kMiB);
    EXPECT_GE(server.MostSentInOne("/tournaments/2.0"), tournaments::BackendControllerBase::MaxAnswerBytes - kMiB);
    EXPECT_LT(server.MostSentInOne("/tournaments/2.0"), tournaments::BackendControllerBase::MaxAnswerBytes + 16 * kMiB);
    EXPECT_EQ(server.Requests("/tournaments/timestamp"), 1u);

    RecordProperty("caps_mib", std::to_string(caps / kMiB));
    RecordProperty("allocated_peak_mib", std::to_string(livePeak / static_cast<std::int64_t>(kMiB)));
    EXPECT_LT(livePeak, static_cast<std::int64_t>(caps)) << "caps " << caps / kMiB << " MiB";
    // A sanitizer keeps what is freed in quarantine, resident, and adds its shadow memory: the
    // resident peak says nothing of what the game holds under one.
    if (kSanitizedAllocator)
        GTEST_SKIP() << "resident peak not bounded under a sanitizer; the count of allocations above holds";
    ASSERT_TRUE(residentPeakReset);
    ASSERT_TRUE(residentBefore && residentPeak);
    RecordProperty("resident_peak_mib", std::to_string((*residentPeak - *residentBefore) / kMiB));
    EXPECT_LT(*residentPeak - *residentBefore, caps) << "caps " << caps / kMiB << " MiB";
}

}  // namespace
