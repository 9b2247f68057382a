#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"

namespace events_postcard {

// A button label whose text is a localization key's value.
class PostcardMultiTextButtonBase : public engine::Component {
public:
    engine::Ref<engine::Label> _text;

    // The app's text of `key` (main texts, then the events' own; empty when missing), shaped
    // for Arabic with `withFix`.
    virtual void SetText(const std::string& key, bool withFix);
    // How many times the label's text was set (a label set once per change, never more).
    int TextSets() const noexcept { return textSets_; }

private:
    int textSets_ = 0;
};

// The play button's label: the text of the next, current or back key.
class PostcardMultiTextButtonThreeStates : public PostcardMultiTextButtonBase {
public:
    enum class States : std::uint8_t { None = 0, GoNext = 1, Current = 2, GoBack = 3 };

    std::string _keyGoNext;
    std::string _keyCurrent;
    std::string _keyGoBack;

    // Nothing for the state it already has; `None` leaves the text.
    void SetState(States state);
    States State() const noexcept { return _state; }

private:
    States _state = States::None;
};

}  // namespace events_postcard
