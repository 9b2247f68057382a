#include "engine/tween/detail/TweenManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"

namespace engine::detail {
namespace {

std::shared_ptr<TweenManager>& Shared() {
    static std::shared_ptr<TweenManager> instance = std::make_shared<TweenManager>();
    return instance;
}

// Lives inside the frame hook: when the engine is reset (which forgets every hook) it dies with
// the hook and takes the tweens of the old engine state with it.
struct HookSentinel {
    std::weak_ptr<TweenManager> manager;
    HookSentinel(const HookSentinel&) = delete;
    HookSentinel& operator=(const HookSentinel&) = delete;
    explicit HookSentinel(std::weak_ptr<TweenManager> m) : manager(std::move(m)) {}
    ~HookSentinel() {
        if (auto m = manager.lock()) m->Drop();
    }
};

}  // namespace

TweenManager& TweenManager::Instance() { return *Shared(); }

void TweenManager::EnsureHooked() {
    if (hooked_) return;
    auto sentinel = std::make_shared<HookSentinel>(Shared());
    const HookToken token = Engine::AddPhaseHook(Phase::Tweens, [sentinel] {
        if (auto m = sentinel->manager.lock()) m->Update();
    });
    hooked_ = static_cast<bool>(token);
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    EnsureHooked();
    roots.push_back(std::move(tween));
}

void TweenManager::Update() {
    const float scaled = Time::deltaTime() * timeScale;
    const float unscaled = Time::unscaledDeltaTime() * timeScale;
    updating_ = true;
    // Tweens made while this runs wait for the next frame.
    const std::size_t count = roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = roots[i].get();
        if (!tween->active || !tween->IsRoot()) continue;
        try {
            tween->Update(tween->independentUpdate ? unscaled : scaled);
        } catch (...) { LogTweenError("tween update"); }
    }
    updating_ = false;
    if (removed_ > 0) Compact();
}

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        std::shared_ptr<TweenCore>& tween = roots[i];
        if (tween->active && tween->IsRoot()) {
            if (kept != i) roots[kept] = std::move(tween);
            ++kept;
        } else if (!tween->active && tween->IsRoot()) {
            graveyard_.push_back(std::move(tween));
        } else {
            tween.reset();  // now driven by its sequence
        }
    }
    roots.resize(kept);
    removed_ = 0;
    // Released outside the loop: letting go of a callback may run destructors that make tweens.
    for (auto& dead : graveyard_) dead->ReleaseCallbacks();
    graveyard_.clear();
}

void TweenManager::Drop() {
    hooked_ = false;
    timeScale = 1;
    removed_ = 0;
    std::vector<std::shared_ptr<TweenCore>> dropped = std::move(roots);
    roots.clear();
    for (auto& tween : dropped) tween->MarkInactive();
    for (auto& tween : dropped) tween->ReleaseCallbacks();
}

}  // namespace engine::detail
