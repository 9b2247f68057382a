/*
 * Plays emojis through one element that is built on demand under the container and then reused:
 * Play gets it from TryCreateEmoji, hands it the data and the emoji settings, and starts its
 * animation with the caller's callback.
 */
#include "game/ModulesImplementation/Ads/UiElementsEmojiPlayer.hpp"

#include <string>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

UiElementsEmojiPlayer::UiElementsEmojiPlayer(engine::RectTransform* container,
                                             std::shared_ptr<uielements::UiElementsController> elements)
    : container_(container), elements_(std::move(elements)) {}

float UiElementsEmojiPlayer::ContainerWidth() const {
    const engine::RectTransform* container = container_.Get();
    return container ? container->rect().width : 0.0f;
}

bool UiElementsEmojiPlayer::TryCreateEmoji() {
    if (baseEmoji_) return true;
    engine::RectTransform* container = container_.Get();
    if (!container) return false;
    if (!elements_) elements_ = core::ProjectContext::GetInstance<uielements::UiElementsController>();
    if (!elements_ || !elements_->Settings()) return false;
    const std::string& name = elements_->Settings()->Emojis.BaseEmojiTemplate;
    // The settings are content: a name no template answers shows nothing rather than throwing
    // into the move routine.
    if (name.empty() || !engine::Resources::HasTemplate(name)) return false;
    engine::GameObject* object = engine::Resources::Instantiate(name, container->gameObject());
    if (!object) return false;
    auto* emoji = object->GetComponent<uielements::ZellEmojiElementBase>();
    if (!emoji) {
        // The object already sits under the container, so without this each failed play would
        // leave another one there.
        engine::Destroy(object);
        return false;
    }
    // The element shows itself when its appearing phase starts.
    object->SetActive(false);
    // Set only after every check has passed, so a failed attempt leaves it empty and the next play
    // tries again from the start.
    baseEmoji_ = emoji;
    return true;
}

void UiElementsEmojiPlayer::Play(std::shared_ptr<uielements::ZellEmojiData> data, std::function<void()> onComplete) {
    if (!data || !TryCreateEmoji()) {
        if (onComplete) onComplete();
        return;
    }
    // A set baseEmoji_ implies that elements_ was found, because TryCreateEmoji stores the element
    // last and nothing here clears the service afterwards.
    uielements::ZellEmojiElementBase* emoji = baseEmoji_.Get();
    emoji->Initialize(std::move(data), elements_->Settings()->Emojis);
    emoji->PlayAnimation(std::move(onComplete));
}

}  // namespace game
