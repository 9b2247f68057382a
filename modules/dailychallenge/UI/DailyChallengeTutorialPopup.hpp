#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace dailychallenge {

// What the tutorial opens with: the slides' text keys and the first slide.
struct DailyChallengeTutorialSettings {
    std::vector<std::string> Pages;
    int StartIndex = 0;
};

enum class CommonTutorialButtonStates : std::int32_t { None = 0, Next = 1, Done = 2 };

// The page dots: one active dot among the inactive ones, and one tap target over them that
// walks forward to the last page and back again.
class DailyChallengePaginator : public engine::UIBehaviour {
public:
    engine::Ref<engine::Button> _paginatorButton;
    engine::Ref<engine::Image> _activeDot;
    std::vector<engine::Ref<engine::Image>> _inactiveDots;
    // Makes a further inactive dot under `parent` when there are more pages than dots.
    std::function<engine::Image*(engine::GameObject* parent)> _dotFactory;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor = engine::Color::White().WithAlpha(115.0f / 255.0f);

    base::Event<bool> OnPaginatorClick;

    // Recolour the dots; the template's themed dots keep the theme's colours otherwise.
    void SetActiveColor(engine::Color color);
    void SetInactiveColor(engine::Color color);
    void Configure(int count);
    void Select(int index);
    bool IsForwardMove() const noexcept { return _isForwardMove; }
    int ActiveInactiveDots() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _currentCount = 0;
    bool _isForwardMove = true;
    base::ScopedConnection tap_;
};

// "dc_tutorial": the daily challenge explained in a few slides, paged by swipes, the dots, the
// main button (Next, then Done, which closes) and the back key (one slide back, never closing).
class DailyChallengeTutorialPopupVc : public ui::AbstractWindowViewController,
                                      public virtual ui::IOpen<DailyChallengeTutorialSettings> {
public:
    static constexpr std::string_view ScreenIdName = "dc_tutorial";
    static constexpr float MoveSeconds = 0.33f;

    engine::Ref<engine::Label> _title;
    engine::Ref<engine::RectTransform> _popupRect;
    engine::Ref<engine::RectTransform> _slidesParent;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _buttonText;
    engine::Ref<DailyChallengePaginator> _paginator;
    engine::Ref<uielements::DragListener> _dragListener;
    // Makes one slide with its text under `parent`, `width` wide, and returns its height.
    std::function<float(engine::RectTransform* parent, const std::string& text, float width)> _slideFactory;
    // Layout units to canvas units, and the scaler's values in layout units.
    float _unit = 3;
    float _minIndent = 16, _maxWidth = 327, _constHeight = 198, _titleHeight = 40;

    std::string ScreenId() const override { return std::string(ScreenIdName); }
    void Open(DailyChallengeTutorialSettings value) override;

    int CurrentSlideIndex() const noexcept { return _currentSlideIndex; }
    int SlidesCount() const noexcept { return _slidesCount; }
    CommonTutorialButtonStates ButtonState() const noexcept { return _buttonState; }
    float Width() const noexcept { return width_; }
    void OnActiveButtonPressed();
    void OnBackButtonPressed();
    void OnPaginatorClick(bool forward);
    void MoveContentToSlideIndex(int index, bool animated);

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnDestroy() override;

private:
    void NextSlide();
    void PreviousSlide();
    void OnDragStarted();
    void OnDragEnded();
    void ClearSlides();

    DailyChallengeTutorialSettings _settings;
    int _slidesCount = 0;
    int _currentSlideIndex = 0;
    bool _isAborted = false;
    float _contentStartPosition = 0;
    float width_ = 0;
    CommonTutorialButtonStates _buttonState = CommonTutorialButtonStates::None;
    engine::Tween _scrollAnimation;
    std::vector<engine::Ref<engine::GameObject>> slides_;
    std::vector<base::ScopedConnection> connections_;
};

}  // namespace dailychallenge
