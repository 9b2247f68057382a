#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_postcard/ui/PostcardMultiTextButton.hpp"

namespace events_postcard {

// The screen's play button: "play" on the card being played, "next" or "back" on the others.
class PostcardPlayButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<PostcardMultiTextButtonThreeStates> _localizedButton;

    base::Event<> OnClick;

    void SetPlayIndex(std::int32_t playIndex) { _playIndex = playIndex; }
    std::int32_t PlayIndex() const noexcept { return _playIndex; }
    void SetCurrentIndex(std::int32_t currentIndex);
    void SetWon();
    void Subscribe();
    void Unsubscribe();

protected:
    void OnDestroy() override { Unsubscribe(); }

private:
    std::int32_t _playIndex = 0;
    base::EventToken click_{};
    bool subscribed_ = false;
};

}  // namespace events_postcard
