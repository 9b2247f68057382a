/*
 * Keeps named builders and turns them into placed object hierarchies, and runs the callbacks that
 * let caches drop unused assets. Instantiate collects what a builder creates in a staging area and
 * places it once the builder has returned, so builders can call Instantiate themselves.
 */
#include "engine/core/Resources.hpp"

#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/detail/EngineState.hpp"

namespace engine {

// An empty builder removes the name, and removing an unknown name does nothing.
void Resources::RegisterTemplate(std::string name, TemplateBuilder builder) {
    auto& templates = detail::TheState().templates;
    if (!builder) {
        templates.erase(name);
        return;
    }
    templates.insert_or_assign(std::move(name), std::move(builder));
}

bool Resources::HasTemplate(std::string_view name) {
    const auto& templates = detail::TheState().templates;
    return templates.find(name) != templates.end();
}

namespace {

// For the process: caches register once, whatever scenes come and go.
std::vector<Resources::UnusedAssetsReleaser>& Releasers() {
    static std::vector<Resources::UnusedAssetsReleaser> releasers;
    return releasers;
}

}  // namespace

void Resources::AddUnusedAssetsReleaser(UnusedAssetsReleaser releaser) {
    if (releaser) Releasers().push_back(std::move(releaser));
}

std::size_t Resources::UnloadUnusedAssets() {
    // A releaser registered during this call is first asked on the next one.
    std::size_t released = 0;
    // A copy: a releaser may register another.
    const auto releasers = Releasers();
    for (const auto& releaser : releasers) released += releaser();
    return released;
}

bool Resources::IsBuilding() { return !detail::TheState().stagedRoots.empty(); }

GameObject* Resources::Instantiate(std::string_view name, GameObject* parent) {
    using detail::Lifecycle;
    detail::State& state = detail::TheState();
    const auto found = state.templates.find(name);
    if (found == state.templates.end())
        throw base::ArgumentException("template not found: " + std::string(name), "name");
    if (parent && (!parent->IsAlive()))
        throw base::InvalidOperationException("cannot instantiate under a destroyed game object");
    // A copy: the builder may register templates itself.
    const TemplateBuilder builder = found->second;

    Lifecycle::BeginStaging();
    GameObject* root = nullptr;
    try {
        root = builder();
    } catch (...) {
        // Staging must be closed on this path too, and whatever the builder had already created is
        // destroyed before the error goes on.
        for (GameObject* staged : Lifecycle::EndStaging()) Lifecycle::DestroyObjectNow(staged);
        throw;
    }
    std::vector<GameObject*> staged = Lifecycle::EndStaging();
    if (!root || !root->IsAlive()) {
        for (GameObject* object : staged) Lifecycle::DestroyObjectNow(object);
        throw base::InvalidOperationException("template returned no object: " + std::string(name));
    }
    // Inside another build everything stays asleep until that build is placed.
    const bool nested = !state.stagedRoots.empty();
    // Objects the builder made outside the root's hierarchy are kept: they join the outer build,
    // or become roots of their own.
    for (GameObject* object : staged) {
        if (object == root) continue;
        if (nested) Lifecycle::Stage(Lifecycle::Detach(object));
        else Lifecycle::Unstage(object, nullptr);
    }
    // A nested root without a parent is handed to the outer build. With a living parent it goes
    // straight under it, nested or not.
    if (nested && !parent) Lifecycle::Stage(Lifecycle::Detach(root));
    else if (parent && parent->IsAlive()) Lifecycle::Unstage(root, parent);
    else if (!parent) Lifecycle::Unstage(root, nullptr);
    return root;
}

}  // namespace engine
