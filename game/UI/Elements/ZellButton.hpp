#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

// A tap action with an identity, so the very action that was subscribed can be unsubscribed.
using ButtonAction = std::shared_ptr<const std::function<void()>>;
using ButtonValueAction = std::shared_ptr<const std::function<void(int)>>;

inline ButtonAction MakeButtonAction(std::function<void()> action) {
    return std::make_shared<const std::function<void()>>(std::move(action));
}
inline ButtonValueAction MakeButtonAction(std::function<void(int)> action) {
    return std::make_shared<const std::function<void(int)>>(std::move(action));
}

// The wrapper through which screens subscribe to a toolkit button's taps and switch its
// interactivity. It plays no sound and no animation: the press feedback is the button's own.
class ZellButton : public engine::Component {
public:
    // The toolkit button on this object, looked up again whenever it is missing or destroyed.
    engine::Button* Button();
    void SetButton(engine::Button* button) { _button = button; }

    virtual void Subscribe(const ButtonAction& onClick);
    // The value is bound at subscription and handed to the action at every tap.
    virtual void Subscribe(const ButtonValueAction& onClick, int value);
    virtual void Unsubscribe(const ButtonValueAction& onClick, int value);
    virtual void Unsubscribe(const ButtonAction& onClick);
    // Removes every listener code added to the button's click; the template's own stay.
    virtual void UnsubscribeAll();

    bool IsInteractable();
    void SetIsInteractable(bool value);

protected:
    void Awake() override;

    engine::Ref<engine::Button> _button;

private:
    struct Listener {
        const void* action = nullptr;
        std::optional<int> value;
        base::EventToken token;
    };
    void Forget(const void* action, std::optional<int> value);
    std::vector<Listener> listeners_;
};

}  // namespace game
