#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_postcard/Data/PostcardRecords.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenCreateSettings.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;
class PostcardLevelView;
class PostcardStageCounter;

struct PostcardAnimationData {
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::Image> PostcardImage;
    std::uint32_t EventType = 107;
    std::uint32_t EventId = 0;
    std::uint32_t Stage = 0;
};

struct PostcardStageAnimationData {
    std::uint32_t EventId = 0;
    std::uint32_t Stage = 0;
};

// A card's own postcard animation, carried by a card template that has one.
class PostcardStageAnimationBase : public engine::Component {
public:
    PostcardStageAnimationData Data;
    virtual void Initialize(const PostcardStageAnimationData& data) { Data = data; }
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual void FinalizeAnimation() = 0;
};

// The module host's optional postcard animation; the app passes none.
class IPostcardAnimationController : public virtual base::Object {
public:
    virtual void Initialize() = 0;
    virtual void StartAnimation(const PostcardAnimationData& data) = 0;
    virtual void StopAnimation(const PostcardAnimationData& data) = 0;
    virtual void FinalizeAnimation(const PostcardAnimationData& data) = 0;
};

// What the cards are made from: the event, its current stage, each stage's level records and
// picture. `Of` reads them from a live event; a test fills its own.
struct PostcardCardsSource {
    std::uint32_t EventId = 0;
    std::uint32_t CurrentStage = 0;
    std::function<std::vector<PostcardLevelProgressData>(std::uint32_t stage)> StageLevels;
    std::function<std::shared_ptr<engine::Sprite>(std::uint32_t stage)> Picture;
    std::shared_ptr<IPostcardAnimationController> AnimationHook;

    static PostcardCardsSource Of(PostcardController& controller, PostcardEvent& ev);
};

// One postcard card: the stage's picture, its counter, a locked face, and on the stage being
// played the grid of level cells.
class PostcardStageView : public engine::Component {
public:
    enum class StageState : std::uint8_t { Locked = 0, Playing = 1, Complete = 2 };

    static constexpr float _FadeDuration = 0.33f;
    static constexpr float _DimmedAlpha = 0.2f;

    engine::Ref<engine::RectTransform> _winAnimationRoot;
    engine::Ref<engine::GameObject> cardLockedObject;
    engine::Ref<engine::GameObject> cardUnlockedObject;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Ref<engine::RectTransform> gridLayoutRectTransform;
    engine::Ref<PostcardStageCounter> _counter;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _missClickButton;
    engine::Ref<PostcardStageAnimationBase> _postcardAnimation;

    // Makes the card's face for its stage and returns the cell to select, if it is the card
    // being played.
    PostcardLevelView* Initialize(const PostcardCardsSource& source, std::vector<PostcardLevelProgressData> stageLevels,
                                  std::uint32_t stageNumber, std::function<void(PostcardLevelView*)> onLevelClick,
                                  std::function<void()> onMissClick, bool alreadySelected, float cardSize,
                                  const PostcardEventScreenCreateSettings& screenSettings);
    void ConfigureLevelsLayout(float cardSize);
    void Resize(float cardSize);
    // The stage-complete pop: an optional wait, down to 0.4, back to 1; on the fixed step.
    void StartWinAnimation(std::function<void()> onAnimationFinished);
    void SetUpAlpha(bool isShow);
    void SetupAlphaToCounter(bool isShow, bool withAnimation);
    void SetupAnimation(bool isShow);
    void StartAnimation();
    void StopAnimation();

    StageState State() const noexcept { return _state; }
    std::uint32_t Stage() const noexcept { return stage_; }
    const std::vector<engine::Ref<PostcardLevelView>>& LevelViews() const noexcept { return _levelViews; }
    PostcardStageCounter* Counter() const { return _counter.Get(); }
    bool IsWinAnimationRunning() const { return _winSequence.IsActive(); }
    bool IsFading() const { return _tween.IsActive(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    PostcardLevelView* ConfigurePlaying(const std::vector<PostcardLevelProgressData>& stageLevels, float cardSize);

    std::vector<engine::Ref<PostcardLevelView>> _levelViews;
    StageState _state = StageState::Locked;
    engine::Tween _tween;
    engine::Tween _winSequence;
    std::shared_ptr<IPostcardAnimationController> _postcardAnimationController;
    PostcardAnimationData _animationData;
    PostcardEventScreenCreateSettings _screenSettings;
    std::function<void(PostcardLevelView*)> onLevelClick_;
    std::uint32_t stage_ = 0;
};

}  // namespace events_postcard
