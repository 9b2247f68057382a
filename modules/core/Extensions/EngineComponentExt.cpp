#include "modules/core/Extensions/EngineComponentExt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace core {

namespace detail {

engine::Routine DelayedAction(std::function<void()> action, float delay, bool isRealTime, ZeroDelayStep zeroStep) {
    if (std::abs(delay) < EngineComponentExt::ZeroDelayThreshold) {
        if (zeroStep == ZeroDelayStep::NextFrame) co_await engine::NextFrame();
        else co_await engine::EndOfFrame();
    } else if (delay > 0) {
        if (isRealTime) co_await engine::WaitSecondsRealtime(delay);
        else co_await engine::WaitSeconds(delay);
    }
    if (action) action();
}

engine::Routine FrameDelayedAction(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame();
    if (action) action();
}

}  // namespace detail

namespace {

engine::Routine DownloadRoutine(std::shared_ptr<DownloadRequest> request,
                                EngineComponentExt::ProgressCallback onProgress,
                                EngineComponentExt::ErrorCallback onError,
                                EngineComponentExt::CompleteCallback onComplete) {
    request->Send();
    while (!request->isDone()) {
        if (onProgress) onProgress(request->progress());
        co_await engine::NextFrame();
    }
    const std::string error = request->error();
    if (request->IsHttpError() || request->IsTransportError() || !error.empty()) {
        if (onError) onError(error);
    } else if (onComplete) {
        onComplete(request);
    }
    co_await engine::NextFrame();
}

// The engine's 2D vector equality.
bool SameDirection(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

void EngineComponentExt::Download(engine::Component* behaviour, std::string url, int timeOut,
                                  ProgressCallback onProgress, ErrorCallback onError, CompleteCallback onComplete) {
    auto request = std::make_shared<DownloadRequest>(std::move(url), timeOut);
    detail::CheckedHost(behaviour)->StartRoutine(
        DownloadRoutine(std::move(request), std::move(onProgress), std::move(onError), std::move(onComplete)));
}

bool EngineComponentExt::ContainsXY(const Bounds& b, engine::Vector3 p) {
    const auto min = b.min();
    const auto max = b.max();
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
}

bool EngineComponentExt::IntersectsXY(const Bounds& b1, const Bounds& b2) {
    return b1.min().x <= b2.max().x && b1.max().x >= b2.min().x && b1.min().y <= b2.max().y && b1.max().y >= b2.min().y;
}

bool EngineComponentExt::IntersectsXY(const Bounds& b1, const Bounds& b2, engine::Vector3 addPosition) {
    Bounds moved = b2;
    moved.center.x += addPosition.x;
    moved.center.y += addPosition.y;
    return IntersectsXY(b1, moved);
}

engine::Vector3 EngineComponentExt::AllowableDistanceXY(const Bounds& b1, const Bounds& b2, engine::Vector3 add,
                                                        engine::Vector2 direction) {
    const auto min1 = b1.min(), max1 = b1.max(), min2 = b2.min(), max2 = b2.max();
    if (SameDirection(direction, {1, 0}) && min1.x <= add.x + max2.x) return {min1.x - ContactMargin - max2.x, 0, 0};
    if (SameDirection(direction, {-1, 0}) && max1.x >= add.x + min2.x) return {max1.x + ContactMargin - min2.x, 0, 0};
    if (SameDirection(direction, {0, 1}) && min1.y <= add.y + max2.y) return {0, min1.y - ContactMargin - max2.y, 0};
    if (SameDirection(direction, {0, -1}) && max1.y >= add.y + min2.y) return {0, max1.y + ContactMargin - min2.y, 0};
    return {};
}

void EngineComponentExt::DestroyWithObject(const engine::Ref<engine::Component>& component) {
    if (!component) return;
    engine::Destroy(component->gameObject());
}

void EngineComponentExt::Destroy(engine::Component* component) { engine::Destroy(component); }

}  // namespace core
