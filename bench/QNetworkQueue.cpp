// The request queue's per-frame step with a full app's load (7 running, 500 waiting), and one
// insertion into that wait list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "modules/network/QNetwork.hpp"

namespace {

using network::IWebRequest;
using network::QNetwork;
using network::QNetworkRequestModel;

// A transfer that never ends, so the queue keeps its load: what the step costs is the queue's own.
class PendingRequest final : public IWebRequest {
public:
    // Since no transfer reports an end, the 7 running slots are never freed and no waiting request
    // moves up during the measurement.
    bool isDone() const override { return false; }
    bool isHttpError() const override { return false; }
    bool isNetworkError() const override { return false; }
    long responseCode() const override { return 0; }
    void SetDisposeDownloadHandlerOnDispose(bool) override {}
    void SetTimeout(int) override {}
    // The handlers are really stored, so a getter returns what was last set; the remaining calls
    // do nothing or give empty answers.
    std::shared_ptr<engine::UploadHandler> uploadHandler() const override { return upload_; }
    void SetUploadHandler(std::shared_ptr<engine::UploadHandler> handler) override { upload_ = std::move(handler); }
    std::shared_ptr<engine::DownloadHandler> downloadHandler() const override { return download_; }
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) override {
        download_ = std::move(handler);
    }
    void SetRequestHeader(const std::string&, const std::string&) override {}
    std::string GetRequestHeader(const std::string&) const override { return {}; }
    void SendWebRequest() override {}
    std::map<std::string, std::string> GetResponseHeaders() const override { return {}; }
    void Abort() override {}
    void Dispose() override {}

private:
    std::shared_ptr<engine::UploadHandler> upload_;
    std::shared_ptr<engine::DownloadHandler> download_;
};

// Requests differ only in priority. Both result callbacks are empty, so they add no work of their
// own.
QNetworkRequestModel Model(std::int32_t priority) {
    return QNetworkRequestModel("https://cdn.quorvanta.example/pack.bin",
                                network::QNetworkDownloadHandlerProviders::BufferHandlerProvider(), priority,
                                std::nullopt, std::nullopt, 1e9f, [](const network::QNetworkRequestSucceedResult&) {},
                                [](const network::QNetworkRequestFailedResult&) {});
}

// Resets the global engine, so an earlier queue must be gone before this is called.
std::unique_ptr<QNetwork> LoadedQueue() {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    auto queue = std::make_unique<QNetwork>(
        7, [](network::QNetworkRequestType, const std::string&) { return std::make_unique<PendingRequest>(); });
    // 507 is the limit of 7 plus 500 to wait. Priorities cycle through 0 to 10, so 0 comes 47
    // times and each other value 46 times.
    for (int i = 0; i < 507; ++i) queue->Get(Model(i % 11));
    return queue;
}

void StepWith7RunningAnd500Waiting(benchmark::State& state) {
    auto queue = LoadedQueue();
    for (auto _ : state) queue->Step(1.0f / 60.0f);
    // Reported beside the time, so a reader can check that the load was the intended one; read
    // before the queue is destroyed.
    state.counters["running"] = queue->RequestsInProcessNow();
    state.counters["waiting"] = queue->RequestsWaitingNow();
    // The queue is destroyed before the engine is reset, here and in the other benchmark.
    queue.reset();
    engine::Engine::Reset();
}
BENCHMARK(StepWith7RunningAnd500Waiting)->Unit(benchmark::kMicrosecond);

// Building the model is part of the measured time. The list grows between clean-ups, so a batch of
// 64 insertions meets 500 to 563 waiting requests.
void InsertionInto500Waiting(benchmark::State& state) {
    auto queue = LoadedQueue();
    std::vector<std::uint64_t> added;
    std::int32_t priority = 0;
    for (auto _ : state) {
        added.push_back(queue->Get(Model(priority)));
        // 7 and 11 share no factor, so the priorities run 0, 7, 3, 10, 6, 2, 9, 5, 1, 8, 4 and
        // then start over, spreading the insertions over all levels.
        priority = (priority + 7) % 11;
        // Pausing the timer has a cost of its own, so it is done once per 64 insertions and not
        // after each one.
        if (added.size() == 64) {
            // Back to 500 waiting, outside the measured time.
            state.PauseTiming();
            // Only the ids added here are aborted; the 507 requests of the starting load stay.
            for (const auto id : added) queue->Abort(id);
            added.clear();
            state.ResumeTiming();
        }
    }
    queue.reset();
    engine::Engine::Reset();
}
BENCHMARK(InsertionInto500Waiting)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A line is printed only for a benchmark that has a result, as a command-line filter may leave
    // one out.
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto step = r.Time("StepWith7RunningAnd500Waiting");
        const auto insertion = r.Time("InsertionInto500Waiting");
        if (step) std::printf("Queue step with 7 running and 500 waiting %.2f us (bound 20 us)\n", *step);
        if (insertion) std::printf("One insertion into 500 waiting %.2f us (bound 10 us)\n", *insertion);
    });
}
