#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/ValueTween.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelData.hpp"
#include "modules/event_preparation/ui/EventPreparationScreenSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace engine {
class Canvas;
class Image;
class Label;
class Material;
}  // namespace engine

namespace events_core {
class CommonUiTimer;
class CommonEventsThemedColorList;
class CommonEventsLocalizedLabelText;
}  // namespace events_core

namespace ui {
class UiSceneSettings;
}

namespace event_preparation {

class ButtonWithThemedSelectionStates;
class EventPreparationField;
class EventPreparationGiftBoxAnimation;
class EventPreparationItem;
class EventPreparationItemsContainer;
class EventPreparationLevelItem;
class EventPreparationLevelsPanel;
class EventPreparationParticleSystemsContainer;
class EventPreparationScreenController;
class EventPreparationTutorialHand;
class PreparationEvent;
enum class PreparationEventState : std::uint8_t;

// The event screen's parts as its template wires them, and what it shows of one opening.
class EventPreparationScreenView : public engine::Component {
public:
    engine::Ref<engine::Canvas> _windowCanvas;
    engine::Ref<EventPreparationField> _field;
    engine::Ref<EventPreparationItemsContainer> _itemsContainer;
    engine::Ref<EventPreparationParticleSystemsContainer> _particleSystemsContainer;
    engine::Ref<engine::GameObject> _title;
    engine::Ref<engine::GameObject> _titleCompleted;
    engine::Ref<EventPreparationLevelsPanel> _levelsPanel;
    engine::Ref<events_core::CommonUiTimer> _timer;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<ButtonWithThemedSelectionStates> _helpButton;
    engine::Ref<ButtonWithThemedSelectionStates> _actionButton;
    engine::Ref<engine::Label> _actionButtonText;
    engine::Ref<EventPreparationTutorialHand> _tutorialHand;
    engine::Ref<events_core::CommonEventsThemedColorList> _commonEventsThemedColorList;
    std::vector<engine::Ref<events_core::CommonEventsLocalizedLabelText>> _commonEventsLocalizedLabelTextList;
    // The look the new-item tweens copy for a revealed item.
    std::shared_ptr<engine::Material> _selectedItemMaterial;

    EventPreparationLevelsPanel* LevelsPanel() const;
    ButtonWithThemedSelectionStates* HelpButton() const;
    ButtonWithThemedSelectionStates* ActionButton() const;
    EventPreparationItemsContainer* ItemsContainer() const;
    EventPreparationParticleSystemsContainer* ParticleSystemsContainer() const;
    EventPreparationField* Field() const;
    events_core::CommonUiTimer* Timer() const;
    // The badge is never interactive.
    bool AvatarBadgeInteractable() const noexcept { return false; }

    void Initialize();
    void Configure(const EventPreparationScreenSettings& settings, const std::vector<std::string>& itemsIds,
                   const std::string& actionButtonText, bool isCompleted);
    void ConfigureTimer();
    void Subscribe(std::function<void()> onBack, std::function<void()> onInfo, std::function<void()> onPlay);
    void Unsubscribe();
    void StopAnimations();
    void ShowPlayButtonTutorial();
    void HideTutorialHand();
    void OnOrientationChanged();

private:
    const EventPreparationScreenSettings* settings_ = nullptr;
    std::vector<std::pair<engine::Ref<engine::Button>, base::EventToken>> clicks_;
    bool initialized_ = false;
};

// One of the four ways the screen opens: what the levels strip and the field do on show and
// when the screen takes input.
class EventPreparationScreenAnimationBase {
public:
    EventPreparationScreenAnimationBase(EventPreparationScreenController& controller, EventPreparationScreenView& view,
                                        const EventPreparationScreenSettings& settings, PreparationEvent& ev);
    virtual ~EventPreparationScreenAnimationBase() = default;

    EventPreparationScreenController& ScreenController;
    EventPreparationScreenView& View;
    const EventPreparationScreenSettings& Settings;
    PreparationEvent& Event;
    EventPreparationLevelsData LevelsPanelData;
    int LevelsPanelIndex = 0;

    virtual void OnShow() = 0;
    virtual void OnSubscribe() = 0;
    virtual void OnHide() {}

protected:
    void SetPanelData(int levelIndex, bool isWin, bool needFullProgress);
    void ConfigurePanel(bool needUpdateProgress);
    void SetControlsInteractable(bool value, bool animated);
};

class EventPreparationScreenAnimationCompleted final : public EventPreparationScreenAnimationBase {
public:
    EventPreparationScreenAnimationCompleted(EventPreparationScreenController& controller,
                                             EventPreparationScreenView& view,
                                             const EventPreparationScreenSettings& settings, PreparationEvent& ev);
    void OnShow() override;
    void OnSubscribe() override;
};

class EventPreparationScreenAnimationNoNewItems : public EventPreparationScreenAnimationBase {
public:
    EventPreparationScreenAnimationNoNewItems(EventPreparationScreenController& controller,
                                              EventPreparationScreenView& view,
                                              const EventPreparationScreenSettings& settings, PreparationEvent& ev);
    void OnShow() override;
    void OnSubscribe() override;
    virtual void OnStartAnimationCompleted();
};

// The levels won since the last visit: each after a short wait reveals what its level shows and
// hides, then the strip moves on to the next group (or hides after the event's last level).
class EventPreparationScreenAnimationNewItems : public EventPreparationScreenAnimationBase {
public:
    static constexpr float kGiftWait = 0.5f;
    static constexpr float kItemStep = 5.0f / 60.0f;
    static constexpr float kReplaceWait = 55.0f / 60.0f;
    static constexpr float kScroll = 0.4f;

    EventPreparationScreenAnimationNewItems(EventPreparationScreenController& controller,
                                            EventPreparationScreenView& view,
                                            const EventPreparationScreenSettings& settings, PreparationEvent& ev,
                                            std::vector<EventPreparationAwardedLevelInfo> awarded);
    ~EventPreparationScreenAnimationNewItems() override;

    std::vector<EventPreparationAwardedLevelInfo> AwardedLevelsInfoList;
    // The one copy of the centred item's gift box that flies for every won group of this visit.
    engine::Ref<EventPreparationGiftBoxAnimation> GiftBoxAnimation;
    std::optional<engine::Sequence> Animation;

    void OnShow() override;
    void OnSubscribe() override;
    void OnHide() override;
    // Makes the copy once; false when the centred item has no gift box that can fly.
    bool InitGiftBox();
    virtual void AppendGiftAnimation(engine::Sequence& sequence);
    virtual void AppendItemsAnimation(const ItemIds& hideItemIds, const ItemIds& showItemIds,
                                      const ItemIds& finalHideItemIds, engine::Sequence& sequence);
    virtual void OnAnimationComplete();

protected:
    // The centred item's gift box placed under the copy and hidden in the strip.
    void PlaceGiftBoxCopy();
    void PlaySound(const char* id) const;
    // The gift's sound: the event's own animation sound, else its box opening, else none.
    void PlayGiftSound() const;

private:
    void AppendScrollOrHide(const EventPreparationAwardedLevelInfo& entry, engine::Sequence& sequence);
};

// The older look of the same reveal: the box bursts over the square, trails fly to the items and
// their changes play together.
class EventPreparationScreenAnimationNewItemsOld final : public EventPreparationScreenAnimationNewItems {
public:
    static constexpr float kTrailFlight = 0.85f;

    using EventPreparationScreenAnimationNewItems::EventPreparationScreenAnimationNewItems;

    void AppendGiftAnimation(engine::Sequence& sequence) override;
    void AppendItemsAnimation(const ItemIds& hideItemIds, const ItemIds& showItemIds, const ItemIds& finalHideItemIds,
                              engine::Sequence& sequence) override;
    void AppendItemsAnimation(const ItemIds& hideItemIds, const ItemIds& showItemIds, const ItemIds& finalHideItemIds,
                              engine::Sequence& sequence, bool needTrailParticles);

private:
    void AppendTrail(const std::vector<EventPreparationItem*>& items, engine::Sequence& sequence);
};

// Every decision of the screen: what it shows, which animation plays and what its buttons do.
class EventPreparationScreenStrategyBase {
public:
    EventPreparationScreenStrategyBase(EventPreparationScreenController& controller, EventPreparationScreenView& view,
                                       const EventPreparationScreenSettings& settings, ui::IWindowsManager* manager);
    virtual ~EventPreparationScreenStrategyBase();

    EventPreparationScreenController& ScreenController;
    EventPreparationScreenView& View;
    const EventPreparationScreenSettings& Settings;
    ui::IWindowsManager* Manager;
    PreparationEvent& Event;
    bool IsCompletedState = false;
    bool NeedUpdateAnimationOnSubscribe = false;
    std::unique_ptr<EventPreparationScreenAnimationBase> Animation;

    std::string ScreenId() const;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
    virtual void OnLevelsPanelItemClick(EventPreparationLevelItem* levelItem) = 0;
    virtual void OnBackButton();
    void OnInfoButton();
    void OnPlayButton();
    void OnMainButton();
    void OpenStartScreen();
    bool TryOpenTutorialPop();
    bool TryOpenFinishWinPopup();
    void OnAvatarBadgeClick() {}

protected:
    void ScreenAction(const char* action) const;
    void Click() const;
};

class EventPreparationScreenStrategyDefault final : public EventPreparationScreenStrategyBase {
public:
    using EventPreparationScreenStrategyBase::EventPreparationScreenStrategyBase;

    void OnShow() override;
    void OnHide() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnLevelsPanelItemClick(EventPreparationLevelItem*) override {}
    void SetAnimation(bool isNewAnimations);
    void OnStateChanged(PreparationEventState state);

private:
    void AfterSubscribeFrame();

    base::ScopedConnection stateChanged_;
    std::uint64_t subscribeCount_ = 0;
};

// The window: its view is the component beside it on the template's root.
class EventPreparationScreenController : public ui::AbstractWindowViewController,
                                         public virtual ui::IOpen<EventPreparationScreenSettings> {
public:
    engine::Ref<EventPreparationScreenView> _view;
    engine::Ref<engine::Image> _appearCover;

    std::string ScreenId() const override;
    void Open(EventPreparationScreenSettings settings) override;
    void OnLevelsPanelItemClick(EventPreparationLevelItem* levelItem);
    EventPreparationScreenStrategyBase* Strategy() const { return _strategy.get(); }
    const EventPreparationScreenSettings& OpenSettings() const { return _settings; }
    EventPreparationScreenView* View() const;
    ui::IWindowsManager* WindowsManager() const { return Manager(); }
    bool Subscribed() const { return IsSubscribed(); }

    // Registers the screen's phone and tablet templates and makes it the event's screen window.
    static void Register(ui::UiSceneSettings& settings);

protected:
    void OnInit() override;
    void ShowLogic(ui::Action onComplete) override;
    void HideLogic(ui::Action onComplete) override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnUnload() override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;

private:
    EventPreparationScreenSettings _settings;
    std::unique_ptr<EventPreparationScreenStrategyBase> _strategy;
    std::optional<engine::ValueTween<float>> appear_;
};

}  // namespace event_preparation
