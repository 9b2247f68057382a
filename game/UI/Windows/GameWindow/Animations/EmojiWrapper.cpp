/*
 * Creates the emoji element on first use, places it in a container and passes data and play
 * requests on to it. Initialize has to succeed before PlayAnimation has anything to play; later
 * calls fill the same emoji with new data.
 */
#include "game/UI/Windows/GameWindow/Animations/EmojiWrapper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void EmojiWrapper::Awake() {
    if (!_uiElementsController) (void)core::ProjectContext::TryGetInstance(_uiElementsController);
}

// Returns true at once when an emoji exists. Otherwise it needs the controller, its settings and a
// known template name, and gives false if one is missing, so a later call can try again.
bool EmojiWrapper::TryCreateEmoji() {
    if (_baseEmoji) return true;
    if (!_uiElementsController || !_uiElementsController->Settings()) return false;
    const std::string& name = _uiElementsController->Settings()->Emojis.BaseEmojiTemplate;
    if (name.empty() || !engine::Resources::HasTemplate(name)) return false;
    // Without a container the emoji is placed under this component's own object.
    engine::GameObject* parent = gameObject();
    if (engine::RectTransform* container = _emojiContainerTransform.Get()) parent = container->gameObject();
    // A holder centred in the container carries the change of units, since the emoji sets its own
    // scale when it fits itself into its area.
    engine::GameObject* holder = engine::GameObject::Create("EmojiHolder", parent);
    auto* holderRect = holder->AddComponent<engine::RectTransform>();
    holderRect->SetAnchorMin({0.5f, 0.5f});
    holderRect->SetAnchorMax({0.5f, 0.5f});
    holderRect->SetSizeDelta({0, 0});
    holderRect->SetLocalScale({ElementUnitsScale, ElementUnitsScale, 1});
    engine::GameObject* object = engine::Resources::Instantiate(name, holder);
    auto* emoji = object ? object->GetComponent<uielements::ZellEmojiElementBase>() : nullptr;
    if (emoji == nullptr) {
        // The holder was made before the template could be checked for an emoji component;
        // destroying it also removes the instantiated object beneath it, so failed attempts leave
        // nothing behind.
        engine::Destroy(holder);
        return false;
    }
    // The element shows itself when its appearing phase starts.
    object->SetActive(false);
    _baseEmoji = emoji;
    return true;
}

bool EmojiWrapper::Initialize(std::shared_ptr<uielements::ZellEmojiData> emojiData) {
    if (!TryCreateEmoji()) return false;
    _baseEmoji->Initialize(std::move(emojiData), _uiElementsController->Settings()->Emojis);
    return true;
}

engine::Sequence EmojiWrapper::PlayAnimation(std::function<void()> onComplete) {
    if (uielements::ZellEmojiElementBase* emoji = _baseEmoji.Get()) return emoji->PlayAnimation(std::move(onComplete));
    // With no emoji the caller gets a default-constructed sequence and onComplete is not called.
    return {};
}

// Anchors at the parent's lower left and a pivot at the container's upper left make x and y the
// position of its top-left corner. A rect at (20, 500) sized 300 by 200 covers x from 20 to 320
// and y from 300 to 500.
void EmojiWrapper::SetRect(engine::Rect layoutDataGridRect) {
    engine::RectTransform* container = _emojiContainerTransform.Get();
    if (container == nullptr) return;
    container->SetAnchorMin({0, 0});
    container->SetAnchorMax({0, 0});
    container->SetPivot({0, 1});
    container->SetAnchoredPosition({layoutDataGridRect.x, layoutDataGridRect.y});
    container->SetSizeDelta({layoutDataGridRect.width, layoutDataGridRect.height});
}

}  // namespace game
