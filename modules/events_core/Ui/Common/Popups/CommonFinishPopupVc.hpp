#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Ui/Common/Components/CommonLabelTextFontPair.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonEventCorePopupVcBase.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupScalers.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupSettings.hpp"

namespace events_core {

// The event's own part of the finish popup; event types derive it.
class CommonFinishPopupContent : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rt;
    std::uint32_t EventId = 0;

    virtual void SetEventId(std::uint32_t eventId) { EventId = eventId; }
    // Shows the content and answers its height.
    virtual float ShowAndGetHeight() = 0;
    virtual void AfterHide() {}
};

// The finish popup's "time is up" line: an icon and a text, centred as one group.
class CommonFinishPopupTimer : public engine::Component {
public:
    CommonLabelTextFontPair _title;
    engine::Ref<engine::RectTransform> _icon;
    float _space = 8;
    float _minHeight = 24;

    // Shows the text and answers the line's height.
    float SetText(const std::string& text);
};

// The popup at an event's end: title, the event's content, the optional timer line, a text and
// one button; the back key acts as the button.
class CommonFinishPopupVc : public CommonEventCorePopupVcBase, public virtual ui::IOpen<CommonFinishPopupSettings> {
public:
    using WindowBases = base::TypeList<CommonEventCorePopupVcBase>;
    static constexpr const char* DefaultScreenId = "events_finish_common";

    CommonLabelTextFontPair _title;
    CommonLabelTextFontPair _text;
    engine::Ref<engine::Label> _buttonText;
    engine::Ref<CommonFinishPopupScaler> _scaler;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _contentHolder;
    engine::Ref<engine::RectTransform> _timerHolder;
    // Its root carries a CommonFinishPopupTimer.
    ui::WindowTemplate _timerTemplate;

    void Open(CommonFinishPopupSettings settings) override;
    std::string ScreenId() const override;
    // The screen its analytics name.
    std::string AnalyticsScreen() const;

    const std::optional<CommonFinishPopupSettings>& Settings() const noexcept { return _settings; }
    CommonFinishPopupContent* Content() const { return _content.Get(); }
    CommonFinishPopupTimer* Timer() const { return _timer.Get(); }
    void OnButtonClick();

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void ClosingWork() override;

private:
    std::optional<CommonFinishPopupSettings> _settings;
    engine::Ref<CommonFinishPopupContent> _content;
    engine::Ref<CommonFinishPopupTimer> _timer;
    base::ScopedConnection buttonClick_;
};

// The avatar promotion and avatar reward popups: windows with their ids and layouts, opened by
// no code of the framework yet.
class CommonAvatarPromotionPopupVc : public CommonEventCorePopupVcBase {
public:
    using WindowBases = base::TypeList<CommonEventCorePopupVcBase>;
    static constexpr const char* Id = "events_avatar_promo";

    CommonLabelTextFontPair _title;
    CommonLabelTextFontPair _text;
    engine::Ref<CommonAvatarPromotionPopupScaler> _scaler;

    std::string ScreenId() const override { return Id; }

protected:
    void ShowLogic(ui::Action onComplete) override;
};

class CommonAvatarRewardPopupVc : public CommonEventCorePopupVcBase {
public:
    using WindowBases = base::TypeList<CommonEventCorePopupVcBase>;
    static constexpr const char* Id = "events_avatar_reward";

    CommonLabelTextFontPair _title;
    CommonLabelTextFontPair _text;
    engine::Ref<CommonAvatarRewardPopupScaler> _scaler;

    std::string ScreenId() const override { return Id; }

protected:
    void ShowLogic(ui::Action onComplete) override;
};

}  // namespace events_core
