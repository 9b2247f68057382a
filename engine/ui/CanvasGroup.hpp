#pragma once

#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// Fades, disables or makes click-through a whole subtree. Alphas multiply down the tree; a group
// that ignores its parent groups starts the product (and the flags) afresh.
class CanvasGroup : public UIBehaviour {
public:
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Whether the groups at and above `object` allow interaction (all enabled groups up to the
    // first that ignores its parents).
    static bool AllowsInteraction(const class GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
