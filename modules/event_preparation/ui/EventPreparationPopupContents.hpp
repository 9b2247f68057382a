#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonAwardSprites.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace event_preparation {

// The won popup's content: it takes a fixed height in the popup's layout.
class EventPreparationFinishPopupContent : public events_core::CommonFinishPopupContent {
public:
    float _height = 156;
    float ShowAndGetHeight() override { return _height; }
};

// The award picture inside a finish content: a loading look, then the thumbnail or a
// no-connection look. The thumbnail is one use of the award sprites, given back when the
// content goes away or when it arrives after the content stopped showing.
class EventPreparationAwardsPopupContent : public engine::Component {
public:
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _noInternet;
    engine::Ref<engine::Image> _image;

    std::uint32_t AwardId() const { return _awardId; }
    bool IsLoading() const { return _isLoading; }
    void OnSpriteReceived(bool success, const std::shared_ptr<engine::Sprite>& sprite);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();

    std::shared_ptr<events_core::IEventsAwardSprites> _awardsController;
    std::uint32_t _awardId = 0;
    bool _isDisabled = false;
    bool _isLoading = false;
    bool requestSent_ = false;
    std::shared_ptr<engine::Sprite> held_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A tutorial page whose colours follow the event's themes.
class EventPreparationTutorialSliderPage : public events_core::CommonTutorialSliderPage {
public:
    engine::Ref<events_core::CommonEventsThemedColorList> _commonEventsThemedColorList;

    using events_core::CommonTutorialSliderPage::ShowAndGetHeight;
    float ShowAndGetHeight() override;
};

// A window change with no animation: both windows stay as they are.
class EventPreparationEmptyTransition final : public ui::IWindowTransition {
public:
    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, ui::Action onComplete) override {
        (void)oldWindow, (void)newWindow;
        if (onComplete) onComplete();
    }
};

}  // namespace event_preparation
