#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/awards/Images/AwardImageTypes.hpp"
#include "modules/awards/UI/Rows/AwardsCellAbstract.hpp"
#include "modules/awards/UI/Rows/AwardsRowAbstract.hpp"
#include "modules/awards/UI/Rows/ProgressBar.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace uielements {
class UIGradient;
}

namespace awards {

class AwardsManager;

// A monthly cup: its month, its progress or a completed mark, and a tap that opens the calendar
// at its month once its image shows.
class ChallengeCellView : public AwardsCellAbstract<AwardChallengeModel> {
public:
    engine::Ref<engine::Label> _title;
    engine::Ref<ProgressBar> _progressBar;
    engine::Ref<engine::Label> _progressLabel;
    engine::Ref<engine::GameObject> _progressBarObject;
    engine::Ref<engine::Image> _completedIcon;
    engine::Ref<engine::Image> _completedMark;
    engine::Ref<engine::Button> _button;
    engine::Vector2 _progressPositionInProgress{0, -46};
    engine::Vector2 _progressPositionCompleted{0, -24};

    void SetData(const std::shared_ptr<AwardChallengeModel>& award) override;
    void SetNewData(const std::shared_ptr<AwardChallengeModel>& award) override;
    void Deactivate() override;
    void AfterSetSprite() override;
    void OnAwardClick();

    const AwardChallengeModel* Cup() const { return dynamic_cast<const AwardChallengeModel*>(Award().get()); }
    static bool IsCompleted(const AwardChallengeModel& cup) {
        return cup.CurrentValue == cup.RequiredValue && cup.RequiredValue != 0;
    }

private:
    AwardsManager* awards_ = nullptr;
    base::ScopedConnection click_;
};

// The rank badge over a ranked trophy.
class EventCellCrownView : public engine::UIBehaviour {
public:
    static constexpr localization::ProjectFontStyle DefaultNumberStyle = localization::ProjectFontStyle::FootnoteMedium;
    static constexpr localization::ProjectFontStyle BigNumberStyle = localization::ProjectFontStyle::Caption2Bold;

    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Image> _crownImage;
    engine::Ref<localization::LocalizedLabelFont> _rankFont;
    engine::Ref<engine::Label> _rankLabel;

    void SetCrown(const std::optional<CrownSettings>& crownSettings, std::uint32_t place);
    void SetActive(bool state);
};

// A trophy: its image, title, the date it was won and an optional crown with a rank.
class EventCellView : public AwardsCellAbstract<AwardEventModel> {
public:
    engine::Ref<engine::Label> _title;
    engine::Ref<localization::LocalizedLabelFont> _titleFont;
    engine::Ref<engine::Label> _dateLabel;
    engine::Vector2 _medalSize{77, 100};
    // The crown's template name, made on the first crowned trophy.
    std::string _crownTemplate;

    void SetData(const std::shared_ptr<AwardEventModel>& award) override;
    void SetNewData(const std::shared_ptr<AwardEventModel>& award) override;
    void Deactivate() override;
    void AfterSetSprite() override;
    void ProceedAdditionalParams(const std::optional<AdditionalParamsMap>& params);

    EventCellCrownView* Crown() const { return _crownView.Get(); }

private:
    AwardsManager* awards_ = nullptr;
    engine::Ref<EventCellCrownView> _crownView;
    bool _isCrownCreated = false;
};

// A row of cups over a two-colour gradient.
class ChallengeRowView : public AwardsRowAbstract<ChallengeCellView, AwardChallengeModel> {
public:
    engine::Ref<uielements::UIGradient> _gradient;

    void SetData(const AwardsRowDataAbstract<AwardChallengeModel>& rowData, float maxWidth, AwardsRowPaddings paddings,
                 float space) override;
};

class EventRowView : public AwardsRowAbstract<EventCellView, AwardEventModel> {};

}  // namespace awards
