#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace game {

// The difficulty popup's open data: the button it is anchored to on a tablet.
struct SelectDifficultySettings {
    engine::Ref<engine::RectTransform> TargetRect;
    explicit SelectDifficultySettings(engine::Ref<engine::RectTransform> targetRect)
        : TargetRect(std::move(targetRect)) {}
};

// The difficulty popup's window, as the commands open it; the list of difficulties comes with the
// main menu.
class SelectDifficultyWindowView : public ui::AbstractWindowView {
public:
    engine::Ref<engine::RectTransform> TargetRect;

protected:
    void OnUnsubscribe() override {}
};

class SelectDifficultyWindowController : public ui::AbstractWindowController<SelectDifficultyWindowView>,
                                         public virtual ui::IOpen<SelectDifficultySettings> {
public:
    std::string ScreenId() const override { return "select_difficulty"; }
    void Open(SelectDifficultySettings settings) override {
        if (View()) View()->TargetRect = settings.TargetRect;
    }

protected:
    void OnSubscribe() override {}
};

}  // namespace game
