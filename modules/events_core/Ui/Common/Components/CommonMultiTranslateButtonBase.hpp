#pragma once

#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"

namespace events_core {

// A button whose label follows its state: each state shows its own text.
template <class T>
class CommonMultiTranslateButtonBase : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _text;
    T State{};
    std::map<T, std::string> Translates;

    engine::Button* Button() const { return _button.Get(); }
    void Setup(std::map<T, std::string> translates) { Translates = std::move(translates); }
    // The same state again changes nothing, even when the texts changed since.
    void Set(T state) {
        if (state == State) return;
        State = state;
        const auto found = Translates.find(state);
        if (found == Translates.end()) return;
        if (auto* label = _text.Get()) label->SetText(found->second);
    }
};

}  // namespace events_core
