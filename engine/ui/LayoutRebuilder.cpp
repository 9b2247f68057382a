/*
 * Queues and runs layout rebuilds, and answers which size an element asks for. A change is marked
 * on an element, climbs to the outermost group in the unbroken chain above it, and waits in a
 * shared list until RebuildPending runs it. Each rebuild collects the active subtree once, then
 * walks it bottom-up to calculate and top-down to place, first horizontally and then vertically.
 * Groups and fitters can query LayoutUtility for sizes, which picks among the components of one
 * object by priority. A file-wide flag makes marks raised during a rebuild count for nothing.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
namespace {

// Set for the whole of a Rebuild and read by MarkLayoutForRebuild. It is a plain bool with no
// locking, as is the queue, so marking and rebuilding must stay on one thread.
bool rebuilding = false;

std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> pending;
    return pending;
}

// The highest priority with a value of 0 or more wins, and equal priorities take the larger value.
// With (priority 0, 300), (1, 120), (1, 150) and (2, -1), 300 is replaced by 120, the tie raises
// it to 150, and -1 is skipped despite its priority.
template <class Fn>
float Pick(const RectTransform& rect, float fallback, Fn value) {
    if (LayoutUtility::IsIgnored(rect)) return fallback;
    float best = fallback;
    // A start value far below ordinary priorities, so that the first valid component replaces the
    // fallback. A priority below this number would never be picked.
    int bestPriority = -1000000;
    for (const auto& component : rect.gameObject()->components()) {
        UIBehaviour* ui = UIBehaviour::Of(component.get());
        const ILayoutElement* element = ui ? ui->roles().layoutElement : nullptr;
        if (!element || !component->isActiveAndEnabled()) continue;
        const float v = value(*element);
        if (v < 0) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

// The pick above for several values at once: each keeps its own best and priority.
template <std::size_t N, class Fn>
std::array<float, N> PickAll(const RectTransform& rect, Fn values) {
    std::array<float, N> best{};
    if (LayoutUtility::IsIgnored(rect)) return best;
    // Priorities are tracked per value because a component may have an opinion on one size and not
    // another. If priority 1 offers min 50 and preferred -1, and priority 0 offers min 20 and
    // preferred 80, the result is 50 and 80.
    std::array<int, N> bestPriority;
    bestPriority.fill(-1000000);
    for (const auto& component : rect.gameObject()->components()) {
        UIBehaviour* ui = UIBehaviour::Of(component.get());
        const ILayoutElement* element = ui ? ui->roles().layoutElement : nullptr;
        if (!element || !component->isActiveAndEnabled()) continue;
        const std::array<float, N> v = values(*element);
        const int priority = element->layoutPriority();
        for (std::size_t i = 0; i < N; ++i) {
            if (v[i] < 0) continue;
            if (priority > bestPriority[i]) {
                best[i] = v[i];
                bestPriority[i] = priority;
            } else if (priority == bestPriority[i]) {
                best[i] = std::max(best[i], v[i]);
            }
        }
    }
    return best;
}

// A disabled or inactive group does not count, so it also ends the climb in MarkLayoutForRebuild.
// Null gives false.
bool HasGroup(const GameObject* object) {
    if (!object) return false;
    for (const auto& component : object->components())
        if (UIBehaviour* ui = UIBehaviour::Of(component.get());
            ui && ui->roles().layoutGroup && ui->isActiveAndEnabled())
            return true;
    return false;
}

// Parents go in before their children, and both walk directions in Rebuild depend on that. An
// inactive object drops its whole subtree, and so does a child without a RectTransform, even if
// rect transforms sit below it.
void Collect(RectTransform& rect, std::vector<RectTransform*>& preorder) {
    if (!rect.gameObject()->activeInHierarchy()) return;
    preorder.push_back(&rect);
    for (GameObject* child : rect.gameObject()->children())
        if (auto* rt = RectTransform::Of(child->transform())) Collect(*rt, preorder);
}

template <class Fn>
void ForElements(RectTransform& rect, Fn fn) {
    for (const auto& component : rect.gameObject()->components())
        if (UIBehaviour* ui = UIBehaviour::Of(component.get());
            ui && ui->roles().layoutElement && ui->isActiveAndEnabled())
            fn(*ui->roles().layoutElement);
}

// Controllers of the element's own rectangle (fitters) before those of its children (groups).
template <class Fn>
void ForControllers(RectTransform& rect, Fn fn) {
    // Gathered first so that the two kinds can run in order whatever the component order: a group
    // must place its children in a rectangle its fitter has already set. The pointers are not
    // owning, so a controller must not destroy components of this object while it runs.
    std::vector<ILayoutController*> own, groups;
    for (const auto& component : rect.gameObject()->components()) {
        UIBehaviour* ui = UIBehaviour::Of(component.get());
        ILayoutController* controller = ui ? ui->roles().layoutController : nullptr;
        if (!controller || !component->isActiveAndEnabled()) continue;
        (ui->roles().layoutGroup ? groups : own).push_back(controller);
    }
    for (auto* c : own) fn(*c);
    for (auto* c : groups) fn(*c);
}

void Rebuild(RectTransform& root) {
    // The rectangles set here report their own changes; they are this rebuild's work, not new work.
    struct Guard {
        // The old value is restored instead of false, so a forced rebuild nested in another one
        // does not lift the flag while the outer one is still running.
        bool previous = rebuilding;
        Guard() { rebuilding = true; }
        ~Guard() { rebuilding = previous; }
    } guard;
    std::vector<RectTransform*> nodes;
    Collect(root, nodes);
    // Reverse preorder reaches children before their parent, so a group can sum sizes that are
    // already known. For R with children A (holding A1) and B, the list is R, A, A1, B and this
    // walk goes B, A1, A, R.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForElements(**it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    // Forward order sets a parent's width before its children divide up theirs.
    for (RectTransform* rt : nodes) ForControllers(*rt, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Must follow the horizontal placement, since a height may depend on the width just set.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForElements(**it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    for (RectTransform* rt : nodes) ForControllers(*rt, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    for (const auto& component : rect.gameObject()->components()) {
        UIBehaviour* ui = UIBehaviour::Of(component.get());
        if (ui && ui->roles().layoutIgnorer && ui->isActiveAndEnabled() && ui->roles().layoutIgnorer->ignoreLayout())
            return true;
    }
    return false;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal
               ? Pick(rect, 0, [](const ILayoutElement& e) { return e.minWidth(); })
               : Pick(rect, 0, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
    const float preferred = axis == RectTransform::Axis::Horizontal
                                ? Pick(rect, 0, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                : Pick(rect, 0, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // Preferred never falls below min: a min of 200 with a preferred of 120 gives 200.
    return std::max(preferred, GetMinSize(rect, axis));
}

// Gives the same results as the three single queries, including the raise of preferred to min, for
// callers that need all of them.
LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    const auto picked =
        axis == RectTransform::Axis::Horizontal
            ? PickAll<3>(rect,
                         [](const ILayoutElement& e) {
                             return std::array<float, 3>{e.minWidth(), e.preferredWidth(), e.flexibleWidth()};
                         })
            : PickAll<3>(rect, [](const ILayoutElement& e) {
                  return std::array<float, 3>{e.minHeight(), e.preferredHeight(), e.flexibleHeight()};
              });
    return {picked[0], std::max(picked[1], picked[0]), picked[2]};
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal
               ? Pick(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
               : Pick(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->IsAlive() || rebuilding) return;
    RectTransform* root = rect;
    // Climbs only while the direct parent has an active group, because a group's size can affect
    // the group above it. With Panel > Row > Icon and groups on both, marking Icon queues Panel;
    // without a group on Panel, it queues Row.
    for (GameObject* up = rect->gameObject()->parent(); up && HasGroup(up); up = up->parent())
        if (auto* rt = RectTransform::Of(up->transform())) root = rt;
    auto& pending = Pending();
    // One entry per root, so many changes under the same group cost one rebuild.
    for (const auto& queued : pending)
        if (queued.Get() == root) return;
    pending.emplace_back(root);
}

// Rebuilds from exactly this element, without climbing to a group above, and leaves queued entries
// in place.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->IsAlive()) Rebuild(*rect);
}

void LayoutRebuilder::RebuildPending() {
    // Setting rectangles can queue more work; run until it settles, within reason.
    // The two lists trade places and keep their room, so marking a warm screen allocates nothing.
    static std::vector<Ref<RectTransform>> work;
    // At most four rounds, so layouts that keep triggering each other cannot hang the frame.
    // Whatever is still queued afterwards waits for the next call.
    for (int round = 0; round < 4 && !Pending().empty(); ++round) {
        work.clear();
        // Taking the entries out first keeps the loop below off the live queue. `work` is shared
        // between calls, so this function must not be called again from inside a rebuild.
        work.swap(Pending());
        for (const auto& ref : work)
            if (RectTransform* rt = ref.Get()) Rebuild(*rt);
    }
    work.clear();
}

bool LayoutRebuilder::HasPending() {
    // Dead entries are dropped first, so a queue holding only destroyed elements reports no work.
    std::erase_if(Pending(), [](const Ref<RectTransform>& r) { return !r; });
    return !Pending().empty();
}

}  // namespace engine
