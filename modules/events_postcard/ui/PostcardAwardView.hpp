#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsSpinner.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonAwardSprites.hpp"

namespace events_postcard {

class PostcardEvent;

// One stage's award thumbnail in the finish popup: a spinner while it loads, the no-network
// picture when it cannot, the award once it arrives.
class PostcardAwardView : public engine::Component {
public:
    engine::Ref<engine::Image> _awardImage;
    std::uint32_t _stageId = 0;
    engine::Ref<events_core::CommonEventsSpinner> _spinner;
    engine::Vector2 _awardSize{96, 96};
    engine::Ref<engine::GameObject> _loadFailedBg;
    std::shared_ptr<engine::Sprite> _noWifiSprite;
    engine::Vector2 _noWifiSize{48, 48};
    std::shared_ptr<engine::Sprite> _spinnerSprite;
    engine::Vector2 _spinnerSize{40, 40};
    std::string _colorKeySpinner = "um_ev_core_popup_loader";
    std::string _colorKeyNoWifi = "um_ev_core_popup_no_wifi";
    bool _isShowAward = false;
    bool _isShowPlaceholder = false;
    bool _isShowSkeleton = false;
    bool _isDestroyed = false;

    // The award the event gives for this view's stage; 0 when it gives none.
    static std::uint32_t AwardIdOf(PostcardEvent& ev, std::uint32_t stage);

    void TryShowAward(PostcardEvent& ev);
    void ShowSpinner();
    void HideSpinner();
    void ShowPlaceholder();
    void HidePlaceholder();
    void ShowAward(const std::shared_ptr<engine::Sprite>& sprite);
    void HideAward();
    engine::Color GetSpinnerColor() const;
    engine::Color GetNoWifiColor() const;

protected:
    void OnDestroy() override;

private:
    void SetImage(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size, engine::Color color);

    std::shared_ptr<events_core::IEventsAwardSprites> sprites_;
    // Answers of the awards manager may come after this view is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace events_postcard
