/*
 * Hooks the UI into the frame: layout and then pointer events in the input phase, fades in the
 * update phase, layout again in the layout phase. Canvases that draw on their own are handed to
 * the renderer through a separate source.
 */
#include "engine/ui/UiSystem.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

namespace engine {
namespace {

bool installed = false;

// Held by the hooks: an engine reset drops them, and with them this, so the next UI component
// installs them again.
struct InstalledFlag {
    InstalledFlag() { installed = true; }
    ~InstalledFlag() { installed = false; }
};

void RegisterCanvasSource() {
    // Once per process, unlike the hooks: a function-local static is not undone by an engine
    // reset.
    static const bool registered = [] {
        RenderSystem::AddSource([](std::vector<DrawEntry>& entries) {
            for (Canvas* canvas : Canvas::AllCanvases())
                if (canvas->drawsOnItsOwn()) entries.push_back(canvas->Entry());
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

void UiSystem::EnsureInstalled() {
    RegisterCanvasSource();
    RenderSystem::EnsureInstalled();
    if (installed) return;
    auto flag = std::make_shared<InstalledFlag>();
    Engine::AddPhaseHook(Phase::Input, [flag] {
        // Layout comes first, so pointer events meet up-to-date rectangles.
        UpdateLayout();
        if (EventSystem* system = EventSystem::current()) system->Process();
    });
    Engine::AddPhaseHook(Phase::Update, [flag] { Graphic::StepFades(); });
    Engine::AddPhaseHook(Phase::Layout, [flag] { UpdateLayout(); });
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : Canvas::AllCanvases()) {
        if (!canvas->isRootCanvas()) continue;
        // Scale before placement, and both before the rebuilds, which work from the resulting
        // sizes.
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        canvas->UpdatePlacement();
    }
    LayoutRebuilder::RebuildPending();
}

}  // namespace engine
