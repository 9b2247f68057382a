#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ModulesImplementation/Ads/GsInterController.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"

namespace game {

// Plays the UI elements' emoji in a container of the game screen: the element is made from the
// elements settings' base emoji template on first use and kept for later plays. Main thread.
class UiElementsEmojiPlayer final : public IEmojiPlayer {
public:
    // The elements service is taken from the project context when none is given.
    explicit UiElementsEmojiPlayer(engine::RectTransform* container,
                                   std::shared_ptr<uielements::UiElementsController> elements = nullptr);

    float ContainerWidth() const override;
    // Without a container, an elements service or a template, nothing shows and `onComplete` runs
    // at once, so the caller never waits for an emoji that cannot come.
    void Play(std::shared_ptr<uielements::ZellEmojiData> data, std::function<void()> onComplete) override;

    uielements::ZellEmojiElementBase* BaseEmoji() const { return baseEmoji_.Get(); }

private:
    bool TryCreateEmoji();

    engine::Ref<engine::RectTransform> container_;
    std::shared_ptr<uielements::UiElementsController> elements_;
    engine::Ref<uielements::ZellEmojiElementBase> baseEmoji_;
};

}  // namespace game
