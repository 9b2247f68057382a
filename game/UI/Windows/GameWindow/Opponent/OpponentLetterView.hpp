#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class SoundManager;

// One pooled tile of the opponent's move: it flies from where its default parent places it into
// its target cell, then fades out.
class OpponentLetterView : public engine::Component {
public:
    static constexpr float LetterHideDuration = 0.3f;
    static constexpr float FlightDuration = 0.4f;
    static constexpr float AppearScaleDuration = 0.1f;
    static constexpr float AppearFadeDuration = 0.05f;
    static constexpr float SoundDelay = 0.25f;
    static constexpr float AfterSoundDelay = 0.15f;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Label> _letterText;

    engine::Routine PlayMove(engine::RectTransform* moveTarget, std::string letterText);
    engine::Routine PlayHide();
    // Back under its default parent, invisible, at scale 0 and with no text.
    void Clear();

    engine::GameObject* DefaultParent() const { return _defaultParent.Get(); }

protected:
    void Awake() override;

private:
    static engine::Routine PlayMoveRoutine(OpponentLetterView* self, engine::Ref<engine::RectTransform> target,
                                           std::string letterText);
    static engine::Routine PlayHideRoutine(OpponentLetterView* self);
    void PlayPlacementSound();

    engine::Ref<engine::GameObject> _defaultParent;
    std::shared_ptr<SoundManager> _soundManager;
};

}  // namespace game
