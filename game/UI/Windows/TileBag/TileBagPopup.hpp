#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

class GameInstance;

// One number of the tile bag popup: the number and how many of it are left; dimmed when none.
class NumberInBag : public engine::Component {
public:
    static constexpr float _NoNumbersAlpha = 0.4f;

    engine::Ref<engine::Label> _numberLabel;
    engine::Ref<engine::Label> _numbersCountLabel;
    engine::Ref<engine::CanvasGroup> _numberTileCanvasGroup;

    void Init(int number, int count);
};

using GameInstancePointer = GameInstance*;

struct TileBagPopupSettings {
    explicit TileBagPopupSettings(GameInstancePointer gameInstance) : GameInstance(gameInstance) {}
    GameInstancePointer GameInstance = nullptr;
};

class TileBagPopupView : public ui::AbstractWindowView {
public:
    std::vector<engine::Ref<ZellButton>> _closeButtons;
    // The cells of the numbers 1 to 9, in order.
    std::vector<engine::Ref<NumberInBag>> _numberTiles;
    engine::Ref<engine::Label> _remainingTilesCountLabel;
    float _targetWidth = 920;
    float _minHorizontalPadding = 40;
    float _minVerticalPadding = 40;
    engine::Ref<engine::RectTransform> _screenTransform;
    engine::Ref<engine::RectTransform> _contentTransform;
    std::vector<engine::Ref<engine::RectTransform>> _leftSideNumbersTransforms;
    std::vector<engine::Ref<engine::RectTransform>> _rightSideNumbersTransforms;

    using ui::AbstractWindowView::Subscribe;

    void Init() override;
    void Subscribe(const ButtonAction& closeAction);
    // Fills the popup from the bag as it is now; it does not follow later changes.
    void Init(GameInstance& gameInstance);
    // On a screen narrower than the content and its margins the content takes the room there is
    // and both side columns close up towards the middle; on a screen lower than it, it is drawn
    // smaller to fit.
    void ApplyContentSize();

protected:
    void OnUnsubscribe() override;
    void Update() override;

private:
    struct Baseline {
        float width;
        std::vector<float> left, right;
    };
    localization::LocalizationControllerBase* _localizationController = nullptr;
    std::optional<Baseline> baseline_;
    engine::Vector2 fitted_{-1, -1};
};

class TileBagPopupController : public ui::AbstractWindowController<TileBagPopupView>,
                               public virtual ui::IOpen<TileBagPopupSettings> {
public:
    static constexpr const char* Id = "tile_bag";

    std::string ScreenId() const override { return Id; }
    void Open(TileBagPopupSettings settings) override;
    // Reports the close, clicks and goes back to the game screen.
    void Back();

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;

private:
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<PendraAnalytics> _analytics;
    ButtonAction closeAction_;
};

}  // namespace game
