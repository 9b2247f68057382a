/*
 * Fills award cells in two steps with an image load between them. SetData stores the award, writes
 * the texts and asks the shared provider for the picture; once a picture for the award still held
 * is in the icon, the base calls AfterSetSprite, which colours and shows the parts. Until then the
 * skeleton placeholders stand in. Reused cells are refilled through SetNewData, and surplus ones
 * go through Deactivate, which gives the picture back and hides the texts. Trophies may also get a
 * crown badge, built on first need and then kept.
 */
#include "modules/awards/UI/Rows/AwardCells.hpp"

#include "engine/core/Resources.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace awards {

namespace {

// References on a cell may be unset, so a null target is skipped.
void Enable(engine::Component* behaviour, bool enabled) {
    if (behaviour) behaviour->SetEnabled(enabled);
}

void Colour(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->SetColor(color);
}

}  // namespace

// ---- cups ------------------------------------------------------------------------------------

void ChallengeCellView::SetData(const std::shared_ptr<AwardChallengeModel>& award) {
    if (!awards_) awards_ = AwardsManager::Instance();
    // Both lookups are kept after they succeed; if there is no manager yet, the next fill tries
    // again.
    if (!Manager && awards_) Manager = awards_->SpriteProvider();
    SetAward(award);
    // Deactivate switched the object off, so a reused cell has to be switched on again.
    gameObject()->SetActive(true);
    if (engine::Button* button = _button.Get()) button->SetInteractable(true);
    if (award && awards_) {
        if (engine::Label* progress = _progressLabel.Get()) {
            if (IsCompleted(*award)) {
                progress->SetText(awards_->GetDcCompleted());
            } else {
                // The share is a fraction of the goal, so 7 of 28 gives 0.25; a goal of zero gives
                // 0 instead of a division by zero.
                const float share = award->RequiredValue == 0 ? 0.0f
                                                              : static_cast<float>(award->CurrentValue) /
                                                                    static_cast<float>(award->RequiredValue);
                if (ProgressBar* bar = _progressBar.Get()) bar->SetProgress(share, awards_->ShowProgressOnZero());
                progress->SetText(awards_->GetProgressTextLocalized(*award));
            }
        }
        if (engine::Label* title = _title.Get())
            title->SetText(awards_->GetMonthLocalized(awards_->GetMonthParam(award->AwardId()), true, true));
    }
    if (engine::Button* button = _button.Get()) click_ = button->onClick.Connect([this] { OnAwardClick(); });
    RequestSprite();
}

void ChallengeCellView::SetNewData(const std::shared_ptr<AwardChallengeModel>& award) {
    // The cell has no tap handler while it refills; SetData connects one again just before it asks
    // for the new image.
    click_.Disconnect();
    SetData(award);
}

// Hides the texts, marks and bar that AfterSetSprite showed, so a cell used again keeps them
// hidden until its next image arrives.
void ChallengeCellView::Deactivate() {
    click_.Disconnect();
    ReleaseGraphic();
    gameObject()->SetActive(false);
    if (engine::GameObject* bar = _progressBarObject.Get()) bar->SetActive(false);
    Enable(_title.Get(), false);
    Enable(_progressLabel.Get(), false);
    Enable(_completedIcon.Get(), false);
    Enable(_completedMark.Get(), false);
    AwardsCellAbstract::Deactivate();
}

void ChallengeCellView::AfterSetSprite() {
    const AwardChallengeModel* cup = Cup();
    if (!cup) return;
    if (engine::Label* title = _title.Get()) {
        title->SetColor(Palette::Label);
        title->SetEnabled(true);
    }
    engine::Image* icon = _icon.Get();
    engine::RectTransform* progressRect =
        _progressLabel ? engine::RectTransform::Of(_progressLabel->transform()) : nullptr;
    // Equality decides here: 28 of 28 is complete, while 0 of 0 is not, because the goal must be
    // above zero.
    if (cup->CurrentValue == cup->RequiredValue && cup->RequiredValue > 0) {
        Colour(icon, engine::Color::White());
        if (engine::Image* completed = _completedIcon.Get()) {
            completed->SetColor(Palette::MainColor);
            completed->SetEnabled(true);
        }
        if (engine::Image* mark = _completedMark.Get()) {
            mark->SetColor(Palette::awards_dc_complete_mark);
            mark->SetEnabled(true);
        }
        // By default the text moves to y -24 here, against -46 for a cup in progress.
        if (progressRect) progressRect->SetAnchoredPosition(_progressPositionCompleted);
    } else {
        Colour(icon, Palette::awards_dc_locked_cup);
        if (progressRect) progressRect->SetAnchoredPosition(_progressPositionInProgress);
        if (ProgressBar* bar = _progressBar.Get()) bar->UpdateColors();
        if (engine::GameObject* bar = _progressBarObject.Get()) bar->SetActive(true);
    }
    if (engine::Label* progress = _progressLabel.Get()) {
        progress->SetColor(Palette::Label2);
        progress->SetEnabled(true);
    }
    Enable(icon, true);
}

void ChallengeCellView::OnAwardClick() {
    if (!IsSpriteSet) return;
    const AwardChallengeModel* cup = Cup();
    if (!cup || !awards_) return;
    const std::int32_t month = awards_->GetMonthParam(cup->AwardId());
    const std::int32_t year = awards_->GetYearParam(cup->AwardId());
    // Without the daily challenge there is no calendar to open: the tap does nothing.
    const auto& adapter = awards_->AdapterChallenges();
    if (!adapter || !adapter->OpenCalendar(year, month)) return;
    // Reached only when OpenCalendar returned true, so a refused tap is neither heard nor
    // reported.
    if (const auto& sounds = awards_->Sounds()) sounds->SoundRequest(AwardsSoundPlacements::click);
    Analytics::Action(AwardsActions::dc_calendar);
}

// ---- trophies --------------------------------------------------------------------------------

void EventCellCrownView::SetCrown(const std::optional<CrownSettings>& crownSettings, std::uint32_t place) {
    // No settings means no crown: the badge is hidden and its old picture and rank stay as they
    // were.
    if (!crownSettings) {
        SetActive(false);
        return;
    }
    // A place of 99 still uses DefaultNumberStyle, and 100 switches to BigNumberStyle. The style
    // is chosen before UpdateFonts runs below.
    if (auto* font = _rankFont.Get()) font->SetProjectFontStyle(place < 100 ? DefaultNumberStyle : BigNumberStyle);
    SetActive(true);
    if (engine::Image* crown = _crownImage.Get()) crown->SetSprite(crownSettings->CrownSprite);
    if (auto* font = _rankFont.Get()) font->UpdateFonts();
    if (engine::Label* rank = _rankLabel.Get()) {
        rank->SetText(std::to_string(place));
        rank->SetColor(crownSettings->RankColor);
    }
}

void EventCellCrownView::SetActive(bool state) {
    // Without an assigned root the badge switches its own game object.
    if (engine::GameObject* root = _root ? _root.Get() : gameObject()) root->SetActive(state);
}

void EventCellView::SetData(const std::shared_ptr<AwardEventModel>& award) {
    if (!awards_) awards_ = AwardsManager::Instance();
    if (!Manager && awards_) Manager = awards_->SpriteProvider();
    SetAward(award);
    gameObject()->SetActive(true);
    if (award && awards_) {
        if (engine::Label* title = _title.Get()) title->SetText(awards_->GetAwardLocalized(*award));
        if (engine::Label* date = _dateLabel.Get())
            date->SetText(awards_->GetCollectedDateTextLocalized(award->ReceivedTimestamp()));
    }
    RequestSprite();
    // RequestSprite disables the icon and AfterSetSprite enables it again, so a disabled icon here
    // means the image is still awaited. The crown of the previous trophy must not show in the
    // meantime.
    if (_crownView && _icon && !_icon->enabled()) _crownView->SetActive(false);
}

void EventCellView::SetNewData(const std::shared_ptr<AwardEventModel>& award) {
    // The image has to go back while the old award is still set: ReleaseGraphic does nothing when
    // the award is null, and the new one may be.
    ReleaseGraphic();
    SetData(award);
}

void EventCellView::Deactivate() {
    gameObject()->SetActive(false);
    // The release comes before the award is cleared because ReleaseGraphic returns early without
    // one. With the award cleared, SetSprite gives back an image that arrives late.
    ReleaseGraphic();
    SetAward(nullptr);
    Enable(_title.Get(), false);
    Enable(_dateLabel.Get(), false);
    AwardsCellAbstract::Deactivate();
}

void EventCellView::AfterSetSprite() {
    const auto* trophy = dynamic_cast<const AwardEventModel*>(Award().get());
    // Fonts are updated first, so the title height below is measured after that change.
    if (auto* font = _titleFont.Get()) font->UpdateFonts();
    if (engine::Label* title = _title.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(title->transform());
        // The height is measured at the title's current width, so wrapped lines count. Only the
        // height is changed; without a manager the label's own preferred height is used.
        const float height = awards_ ? awards_->FixMultilineTextExtended(*title, rect->rect().width)
                                     : title->GetPreferredValues(rect->rect().width, 0).y;
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        title->SetColor(Palette::Label);
        title->SetEnabled(true);
    }
    if (engine::Label* date = _dateLabel.Get()) {
        date->SetColor(Palette::Label2);
        date->SetEnabled(true);
    }
    if (engine::Image* icon = _icon.Get()) {
        icon->SetColor(engine::Color::White());
        engine::RectTransform::Of(icon->transform())->SetSizeDelta(_medalSize);
        icon->SetEnabled(true);
    }
    if (trophy) ProceedAdditionalParams(trophy->AdditionalParams);
}

// A crown needs both a crown type and a rank in the parameters, a type that converts to a medal
// other than None, and settings for that medal. If a step fails, `entry` stays empty and no crown
// is shown.
void EventCellView::ProceedAdditionalParams(const std::optional<AdditionalParamsMap>& params) {
    std::optional<CrownSettings> entry;
    std::uint32_t rank = 0;
    if (params && !params->empty() && awards_) {
        const auto type = params->find(AdditionalParamsKeys::CrownTypeKey);
        const auto place = params->find(AdditionalParamsKeys::RankKey);
        MedalSubType medal = MedalSubType::None;
        if (type != params->end() && place != params->end() &&
            AdditionalParamsExtensions::TryConvertToMedalSubType(type->second, medal) && medal != MedalSubType::None) {
            awards_->Settings().CrownAwardSettings.TryGetSettingsByMedalType(medal, entry);
            rank = place->second;
        }
    }
    if (!entry) {
        // A reused cell may still show the crown of its previous trophy.
        if (_isCrownCreated && _crownView) _crownView->SetActive(false);
        return;
    }
    // The badge is made under the icon the first time it is needed; later trophies refill it with
    // their own sprite and rank.
    if (!_isCrownCreated && !_crownTemplate.empty() && _icon) {
        engine::GameObject* made = engine::Resources::Instantiate(_crownTemplate, _icon->gameObject());
        _crownView = made->GetComponent<EventCellCrownView>();
        _isCrownCreated = _crownView.Get() != nullptr;
    }
    if (_crownView) _crownView->SetCrown(entry, rank);
}

// ---- rows ------------------------------------------------------------------------------------

void ChallengeRowView::SetData(const AwardsRowDataAbstract<AwardChallengeModel>& rowData, float maxWidth,
                               AwardsRowPaddings paddings, float space) {
    // Both colours are written before ManualUpdate, and this is repeated on each fill, including
    // that of a reused row.
    if (uielements::UIGradient* gradient = _gradient.Get()) {
        gradient->m_color1 = Palette::awards_dc_background_row_top;
        gradient->m_color2 = Palette::awards_dc_background_row_down;
        gradient->ManualUpdate();
    }
    AwardsRowAbstract::SetData(rowData, maxWidth, paddings, space);
}

}  // namespace awards
