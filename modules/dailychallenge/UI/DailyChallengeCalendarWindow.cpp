/*
 * Runs the calendar window: digit sprites, day cells, month pages, the paged list that holds them,
 * and the star, cup, toast and download flows on top. The window owns the list and binds pages to
 * months taken from the calendar data; a page binds its cells and picks the selected day; a cell
 * reports taps back through its callbacks. Showing goes in a fixed order: data is snapshotted,
 * pages are bound, the star flies, cups are handed out, then rotation is allowed again. Input is
 * live between OnSubscribe and OnUnsubscribe. The opening month index decides which page counts as
 * the current one, and it changes when a jump ends.
 */
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace dailychallenge {

namespace {

using core::DateTime;
// Tolerance in scroll units: a drag that ends within it of its start counts as no drag at all and
// moves no page.
constexpr float kEqualPositions = 1e-6f;

// Compares full tick values, time of day included. Dates of the same day count as not after one
// another only if the first carries no later time, which matters because this test is what locks a
// day cell.
bool After(const DateTime& a, const DateTime& b) { return a.Ticks() > b.Ticks(); }
bool SameMonth(const DateTime& a, const DateTime& b) { return a.Year() == b.Year() && a.Month() == b.Month(); }
// The sum of a level's progress may miss 1 by a rounding error, so 0.9999995 counts as done. A
// value clearly above 1 does not.
bool Done(float progress) { return std::abs(1 - progress) < 1e-6f; }

// Asked for at each use instead of being kept, and null when no localization is registered; the
// callers below all have an answer for that.
std::shared_ptr<localization::ILocalizationController> Texts() {
    return DailyChallengeContext::GetInstance<localization::ILocalizationController>();
}

// A text of the language, shaped for Arabic.
std::string Localize(const std::string& key) {
    auto texts = Texts();
    if (!texts) return key;
    std::string value = texts->GetValueByKey(key);
    if (texts->IsArabic()) value = localization::ArabicFixer::Fix(value, false, texts->UseHindu());
    return value;
}

// "May 2026": the month's key with its number in two digits, else as the shipped texts name it,
// filled with the year and then shaped, so that the year takes the language's digits.
std::string MonthTitle(const core::DateTime& month) {
    // Without a localization May 2026 reads "5/2026". Otherwise "month_05_year" is tried first and
    // "month_5_year" when that text is empty.
    auto texts = Texts();
    if (!texts) return std::to_string(month.Month()) + "/" + std::to_string(month.Year());
    char key[24];
    std::snprintf(key, sizeof key, "month_%02d_year", month.Month());
    std::string pattern = texts->GetValueByKey(key);
    if (pattern.empty()) {
        std::snprintf(key, sizeof key, "month_%d_year", month.Month());
        pattern = texts->GetValueByKey(key);
    }
    std::string text = localization::FillMask(pattern, std::to_string(month.Year()));
    if (texts->IsArabic()) text = localization::ArabicFixer::Fix(text, false, texts->UseHindu());
    return text;
}

bool IsArabic() {
    auto texts = Texts();
    return texts && texts->IsArabic();
}

// A key the theme does not know gives white, so a missing entry shows up as a white part rather
// than an invisible one.
engine::Color CommonColor(const std::string& key) {
    themes::Color color;
    if (!themes::ThemeManager::GetColorStatic(key, color)) return engine::Color::White();
    return color;
}

void Click() {
    if (auto sound = DailyChallengeContext::GetInstance<DailyChallengeSoundController>()) sound->PlayClick();
}

// The glyph of `c` copied into a sprite of its own, so each digit keeps its own width.
std::shared_ptr<engine::Sprite> DigitSprite(char c, bool bold, int pixelSize) {
    // Each missing piece is tolerated: without a font or glyph the result is a clear sprite one
    // pixel wide, so callers get a sprite whose width can be used for layout.
    auto font = engine::Font::Default();
    const engine::GlyphImage* glyph =
        font ? font->Glyph(static_cast<char32_t>(c), bold ? engine::kFontBold : engine::kFontNormal, pixelSize)
             : nullptr;
    const int w = glyph ? std::max(1, static_cast<int>(glyph->pixels.width)) : 1;
    const int h = std::max(1, pixelSize);
    auto texture = engine::Texture::Create(w, h);
    // The glyph covers just part of the cell, so the rest has to be cleared by hand before the
    // copy.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, engine::Color::Clear());
    if (glyph && glyph->page) {
        // The baseline sits at 80 % of the cell, as the digits' optical centre.
        const int top = static_cast<int>(std::lround(static_cast<float>(h) * 0.8f - glyph->ascentPixels));
        for (int y = 0; y < static_cast<int>(glyph->pixels.height); ++y)
            for (int x = 0; x < w; ++x) {
                const int ty = top + y;
                // A glyph taller than its cell is cut at the cell's border instead of writing
                // outside the texture.
                if (ty < 0 || ty >= h) continue;
                // Only the coverage is taken over, on white, so that TintDigits can colour the
                // digit through the image's colour.
                const engine::Color p =
                    glyph->page->GetPixel(static_cast<int>(glyph->pixels.x) + x, static_cast<int>(glyph->pixels.y) + y);
                texture->SetPixel(x, ty, engine::Color::White().WithAlpha(p.a));
            }
    }
    texture->SetName(std::string("DailyDigit") + c + (bold ? "b" : ""));
    return engine::Sprite::Create(std::move(texture));
}

}  // namespace

// ---- digits ----------------------------------------------------------------------------------

const DailyChallengeNumberSprites& DailyChallengeNumberSprites::Shared(int pixelSize) {
    // One set per size, kept for the program's life. A std::map keeps its nodes in place, so a
    // returned reference stays valid when other sizes are added later.
    static std::map<int, DailyChallengeNumberSprites> cache;
    // Clamped before the lookup, so sizes 300 and 400 share the entry of 256 and a zero or
    // negative size ends at 8.
    pixelSize = std::clamp(pixelSize, 8, 256);
    auto [it, added] = cache.try_emplace(pixelSize);
    // All twenty digits of a size are drawn at its first request; later requests cost a lookup.
    if (added)
        for (int d = 0; d < 10; ++d) {
            it->second.NumbersDefaultSprites[static_cast<std::size_t>(d)] =
                DigitSprite(static_cast<char>('0' + d), false, pixelSize);
            it->second.NumbersBoldSprites[static_cast<std::size_t>(d)] =
                DigitSprite(static_cast<char>('0' + d), true, pixelSize);
        }
    return it->second;
}

// ---- day cells -------------------------------------------------------------------------------

void DailyChallengeCalendarDayAbstractBehaviour::Start() {
    // Not on awaking: the template hands the cell its button only after adding it.
    if (auto* button = _button.Get()) click_ = button->onClick.Connect([this] { Tap(); });
}

// A NaN or infinite progress gives an empty ring. The upper limit keeps a gap in the ring of a day
// that is nearly or fully done.
float DailyChallengeCalendarDayAbstractBehaviour::RingFill(float progress) {
    if (!std::isfinite(progress)) return 0;
    return std::min(std::max(progress, 0.0f), MaxRingFill);
}

// IgnoreProgressForAnimation holds back a freshly finished day: its progress is already 1, but the
// cell goes on looking unfinished until the star has landed and the page clears the flag.
bool DailyChallengeCalendarDayAbstractBehaviour::ShowsDone() const {
    return Done(data_.Progress) && !data_.IgnoreProgressForAnimation;
}

// Done is tested as well as < 1 because a progress of 0.9999995 passes the plain comparison
// although the day is complete. A held-back day is at full progress too, so it gets no ring here
// either.
bool DailyChallengeCalendarDayAbstractBehaviour::InProgress() const {
    return data_.Progress > 0 && data_.Progress < 1 && !Done(data_.Progress) && !_isLocked;
}

// Changes the cell's own flag and colours. The selection frame belongs to the page, which moves it
// to the new day by itself.
void DailyChallengeCalendarDayAbstractBehaviour::DisableSelection() {
    _isSelected = false;
    UpdateState();
}

// The page is told before the cell marks itself, so while OnClick runs the page can still take the
// selection from the former day. A tap is dropped on a locked day, on the day already selected and
// while the window is not subscribed, for example during an animation.
void DailyChallengeCalendarDayAbstractBehaviour::Tap() {
    if (_isLocked || _isSelected) return;
    if (IsSubscribe && !IsSubscribe()) return;
    if (OnClick) OnClick(this, true);
    _isSelected = true;
    UpdateState();
}

// Day 27 takes sprites 2 and 7, day 5 a single centred one with the second image switched off. The
// second image may be missing, the first may not. The images are resized to their sprites, because
// digits differ in width.
void DailyChallengeCalendarDayAbstractBehaviour::SetDate(int day, bool bold) {
    const auto& sprites = DailyChallengeNumberSprites::Shared(DigitPixels);
    const auto& set = bold ? sprites.NumbersBoldSprites : sprites.NumbersDefaultSprites;
    engine::Image* n1 = Num1.Get();
    engine::Image* n2 = Num2.Get();
    if (!n1) return;
    auto* r1 = n1->rectTransform();
    auto* r2 = n2 ? n2->rectTransform() : nullptr;
    const float h = static_cast<float>(DigitPixels);
    if (day >= 10) {
        n1->SetSprite(set[static_cast<std::size_t>(day / 10 % 10)]);
        if (n2) {
            n2->SetSprite(set[static_cast<std::size_t>(day % 10)]);
            n2->gameObject()->SetActive(true);
        }
        const float w1 = n1->sprite() ? n1->sprite()->rect().width : h;
        // A units digit without a sprite is taken to be as wide as the tens, which keeps the pair
        // balanced.
        const float w2 = n2 && n2->sprite() ? n2->sprite()->rect().width : w1;
        // Tens end and units start at the centre; a wider units digit shifts both left.
        const float x = DigitsX(w1, w2, 100) / 100;
        // The tens hang by their right edge and the units by their left edge from the same x, so
        // they meet there whatever their widths.
        r1->SetPivot({1, 0.5f});
        r1->SetSizeDelta({w1, h});
        r1->SetAnchoredPosition({x, 0});
        if (r2) {
            r2->SetPivot({0, 0.5f});
            r2->SetSizeDelta({w2, h});
            r2->SetAnchoredPosition({x, 0});
        }
    } else {
        // A negative day is drawn as 0, as it must not index the sprite set.
        n1->SetSprite(set[static_cast<std::size_t>(std::max(0, day))]);
        const float w1 = n1->sprite() ? n1->sprite()->rect().width : h;
        r1->SetPivot({0.5f, 0.5f});
        r1->SetSizeDelta({w1, h});
        r1->SetAnchoredPosition({0, 0});
        if (n2) n2->gameObject()->SetActive(false);
    }
}

// Selection wins over locking, and both images get the same colour. It is called from both kinds
// of cell at the end of their update, when the flags are settled.
void DailyChallengeCalendarDayAbstractBehaviour::TintDigits() const {
    const engine::Color digit = DailyColor(_isSelected ? DailyThemeColorKey::text_calendar_day_selected
                                           : _isLocked ? DailyThemeColorKey::text_calendar_day_locked
                                                       : DailyThemeColorKey::text_calendar_day_unlocked,
                                           engine::Color::Black());
    for (auto* image : {Num1.Get(), Num2.Get()})
        if (image) image->SetColor(digit);
}

// Either image may be null. The bar goes through RingFill, so a bad progress value does not reach
// the image.
void DailyChallengeCalendarDayAbstractBehaviour::DrawRing(engine::Image* back, engine::Image* bar) const {
    if (back)
        back->SetColor(DailyColor(_isSelected ? DailyThemeColorKey::calendar_day_progress_bar_back_selected
                                              : DailyThemeColorKey::calendar_day_progress_bar_back_default));
    if (bar) {
        bar->SetColor(DailyColor(_isSelected ? DailyThemeColorKey::calendar_day_progress_bar_select
                                             : DailyThemeColorKey::calendar_day_progress_bar_default));
        bar->SetFillAmount(RingFill(data_.Progress));
    }
}

// ---- star cell -------------------------------------------------------------------------------

void DailyChallengeCalendarDayStarBehaviour::ShowWinAnimation(float duration) {
    // The animation goes out and back in two loops, so each takes half: 0.8 seconds is 0.4 each
    // way. A negative duration counts as zero.
    const float half = std::max(duration, 0.0f) / 2;
    // Made at the first win and kept for the next ones, since few cells ever need it.
    if (!winStar_ && _winAnimationStarSprite) {
        engine::GameObject* object = engine::GameObject::Create("WinAnimationStar", gameObject());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(_winAnimationStarSize);
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(_winAnimationStarSprite);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        // Over the done day's back and star, under the digits.
        if (auto* completed = _completed.Get()) object->SetSiblingIndex(completed->GetSiblingIndex() + 1);
        winStar_ = image;
    }
    if (auto* star = winStar_.Get()) {
        // The earlier fade is dropped where it stands, as the colour is set back to clear right
        // after. The object is hidden again when both loops are through.
        DailyChallengeUtils::SafeKill(starTween_, false);
        star->SetColor(_colorCompletedStar.WithAlpha(0));
        star->gameObject()->SetActive(true);
        starTween_ = engine::DOFade(star, 1, half)
                         .SetEase(engine::Ease::InOutCubic)
                         .SetLoops(2, engine::LoopType::Yoyo)
                         .SetLink(gameObject())
                         .OnComplete([this] {
                             if (auto* s = winStar_.Get()) s->gameObject()->SetActive(false);
                         });
    }
    if (auto* background = _completedBackground.Get()) {
        // Here the earlier pulse is completed instead, because the new one starts from the size it
        // finds: a pulse cut off halfway would leave its swollen size as the one to come back to.
        DailyChallengeUtils::SafeKill(backgroundTween_, true);
        backgroundTween_ = engine::DOSizeDelta(background->rectTransform(), _winAnimationDaySize, half)
                               .SetEase(engine::Ease::InOutCubic)
                               .SetLoops(2, engine::LoopType::Yoyo)
                               .SetLink(gameObject());
    }
}

void DailyChallengeCalendarDayStarBehaviour::SetData(const DailyChallengeCalendarDayData& data, const DateTime& today,
                                                     bool isSelected) {
    data_ = data;
    _isLocked = After(data.Date, today);
    _isSelected = isSelected;
    // The selected day reports itself so that the page moves its frame here; false keeps this
    // silent and without a fade, unlike a tap.
    if (isSelected && OnClick) OnClick(this, false);
    UpdateState();
}

// Redraws the cell from data_, _isLocked and _isSelected alone, so it can be called again after
// any change of them. Locked days get plain digits and no input, days under way a ring, and done
// days the star in place of the digits.
void DailyChallengeCalendarDayStarBehaviour::UpdateState() {
    SetDate(data_.Date.Day(), !_isLocked);
    const bool inProgress = InProgress();
    const bool done = ShowsDone() && !_isLocked;
    if (auto* content = _progressContent.Get()) content->SetActive(inProgress);
    if (inProgress) DrawRing(_progressBack.Get(), _progressBar.Get());
    if (auto* completed = _completed.Get()) completed->SetActive(done);
    if (auto* star = _completedStar.Get()) star->SetColor(_colorCompletedStar);
    if (auto* digits = _digitsParent.Get()) digits->gameObject()->SetActive(!done);
    TintDigits();
    if (auto* button = _button.Get()) button->SetInteractable(!_isLocked);
}

// ---- picture cell ----------------------------------------------------------------------------

void DailyChallengeCalendarDayImageBehaviour::SetData(const DailyChallengeCalendarDayData& data, const DateTime& today,
                                                      bool isSelected) {
    // A cell reused for another day gives the old day's picture back before asking for the new.
    if (hasShownDate_ && data_.Date != data.Date) ReleasePreview();
    data_ = data;
    hasShownDate_ = true;
    _isLocked = After(data.Date, today);
    // data_ and _isLocked are already those of the new day here: the page answers this call by
    // asking UseDefaultSelection, which judges the cell's data.
    if (isSelected && OnClick) OnClick(this, false);
    _isSelected = isSelected;
    // Before UpdateState, so the request's placeholder is set up first. A provider that answers at
    // once redraws the cell from inside this call, and the update below then repeats the same
    // result.
    LoadDayPreviewTexture();
    UpdateState();
}

// False just when the finished day shows its picture, which wants the frame on top. While the
// picture is still on its way the plain selection is used, and the preview's arrival asks for the
// frame again.
bool DailyChallengeCalendarDayImageBehaviour::UseDefaultSelection() const {
    return !(Done(data_.Progress) && !data_.IgnoreProgressForAnimation && _isSpriteSeted);
}

void DailyChallengeCalendarDayImageBehaviour::LoadDayPreviewTexture() {
    engine::GameObject* placeholder = _starPreviewRect ? _starPreviewRect->gameObject() : nullptr;
    // Nothing to fetch for a day that is not shown as done, or when the picture is already in
    // place; the placeholder star goes away in both cases.
    if (!ShowsDone() || _isSpriteSeted) {
        if (placeholder) placeholder->SetActive(false);
        return;
    }
    if (auto* image = _imageCompleted.Get()) image->gameObject()->SetActive(false);
    if (placeholder) placeholder->SetActive(true);
    // Kept in the cell, because ReleasePreview has to give the picture back to the same provider.
    if (!previews_) previews_ = DailyChallengeContext::GetInstance<IDailyChallengeLevelPreviewProvider>();
    if (!previews_) return;
    previews_->GetCalendarDayLevelPreview(data_.Date,
                                          [weak = engine::Ref<DailyChallengeCalendarDayImageBehaviour>(this),
                                           date = data_.Date](std::shared_ptr<engine::Sprite> sprite) {
                                              // A missing picture leaves the placeholder star; one for a day the cell
                                              // no longer shows, or for a cell already showing its picture, is not
                                              // taken.
                                              auto* cell = weak.Get();
                                              if (!sprite || !cell || cell->data_.Date != date || cell->_isSpriteSeted)
                                                  return;
                                              engine::Image* image = cell->_imageCompleted.Get();
                                              if (!image) return;
                                              image->SetSprite(std::move(sprite));
                                              if (auto* star = cell->_starPreviewRect.Get())
                                                  star->gameObject()->SetActive(false);
                                              image->gameObject()->SetActive(true);
                                              // Set before UpdateState, which shows the picture
                                              // only with this flag, and before the selection
                                              // update, which now gets the picture frame instead
                                              // of the plain one.
                                              cell->_isSpriteSeted = true;
                                              cell->UpdateState();
                                              // The day was selected while it still had its
                                              // placeholder, so its selection has to be drawn
                                              // anew, this time without a fade.
                                              if (cell->_isSelected && cell->OnUpdateSelection)
                                                  cell->OnUpdateSelection(cell, false);
                                          });
}

// Uses data_.Date as the key of the picture to return, so it has to run before data_ takes another
// day; SetData keeps to that order. The flag makes a second call do nothing, so one picture is
// returned once.
void DailyChallengeCalendarDayImageBehaviour::ReleasePreview() {
    if (!_isSpriteSeted) return;
    _isSpriteSeted = false;
    if (previews_) previews_->UnloadSprite(data_.Date, _imageCompleted.Get());
}

void DailyChallengeCalendarDayImageBehaviour::UpdateState() {
    SetDate(data_.Date.Day(), !_isLocked);
    const bool done = ShowsDone();
    if (auto* digits = _digitsParent.Get()) digits->gameObject()->SetActive(!done || _isLocked);
    engine::Image* back = _imageSelectionBackCenter.Get();
    // The coloured centre gives way when a done day has its picture, and stays behind the
    // placeholder until then.
    if (back) back->gameObject()->SetActive(!done || !_isSpriteSeted);
    if (auto* image = _imageCompleted.Get()) image->gameObject()->SetActive(done && !_isLocked && _isSpriteSeted);
    const bool inProgress = InProgress();
    // The ring is made from its template when the cell first shows a day under way, and is then
    // kept and merely switched on and off.
    if (inProgress && !progressBar_ && _progressBarTemplate) progressBar_ = _progressBarTemplate(rectTransform());
    if (auto* bar = progressBar_.Get()) {
        if (auto* content = bar->ContentProgressBar.Get()) content->SetActive(inProgress);
        if (inProgress) DrawRing(bar->ImageProgressBarBack.Get(), bar->ImageProgressBar.Get());
    }
    if (back) {
        // Dropped without completing, so the new change starts from the colour on screen and a
        // quick change of selection does not jump.
        DailyChallengeUtils::SafeKill(backTween_, false);
        const engine::Color to = DailyColor(_isSelected ? DailyThemeColorKey::calendar_day_progress_bar_default
                                                        : DailyThemeColorKey::back_calendar_month);
        backTween_ = engine::DOColor(back, to, BackColorSeconds).SetLink(gameObject());
    }
    TintDigits();
    if (auto* button = _button.Get()) button->SetInteractable(!_isLocked);
}

// Grows the picture to the win size and back, half the duration each way. The running pulse is
// completed first, so that the new one starts from the resting size.
void DailyChallengeCalendarDayImageBehaviour::ShowWinAnimation(float duration) {
    engine::RectTransform* rect = _completedImageRect.Get();
    if (!rect) return;
    DailyChallengeUtils::SafeKill(winTween_, true);
    winTween_ = engine::DOSizeDelta(rect, _winAnimationDaySelectSize, std::max(duration, 0.0f) / 2)
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetLink(gameObject());
}

void DailyChallengeCalendarDayImageBehaviour::OnDestroy() {
    // The provider shares its pictures among the cells that show them: a cell going away gives
    // its share back.
    ReleasePreview();
}

// ---- month page ------------------------------------------------------------------------------

std::array<std::string, 7> DailyChallengeCalendarMonthBehaviour::ShortDayKeys(int firstDayOfWeek, bool arabic) {
    std::array<std::string, 7> keys;
    // The double remainder brings negative values into 0 to 6 too: -1 becomes 6.
    int d = ((firstDayOfWeek % 7) + 7) % 7;
    for (int c = 0; c < 7; ++c) {
        keys[static_cast<std::size_t>(c)] = "dc_short_" + std::to_string(arabic ? 7 - d : d + 1);
        d = (d + 1) % 7;
    }
    return keys;
}

// Picks the index of the day to select, or -1 if none fits. A level just completed in this month
// wins. Otherwise the scan from the month's end takes the latest done day if all available days
// are done, else the latest open one. With today the 10th, the 9th and 10th done and the 8th open,
// the result is index 7.
int DailyChallengeCalendarMonthBehaviour::ChooseSelectedDay(const DailyChallengeCalendarMonthData& month,
                                                            const DateTime& completedLevelDate, const DateTime& today) {
    // A default DateTime stands for no completed level.
    const bool inMonth = completedLevelDate != DateTime() && SameMonth(completedLevelDate, month.MonthDate);
    bool found = false;
    int chosen = -1;
    for (int i = static_cast<int>(month.Days.size()) - 1; i >= 0; --i) {
        const auto& day = month.Days[static_cast<std::size_t>(i)];
        bool selected;
        if (inMonth) {
            selected = day.Date.Year() == completedLevelDate.Year() && day.Date.Month() == completedLevelDate.Month() &&
                       day.Date.Day() == completedLevelDate.Day();
        } else if (found) {
            selected = false;
        } else if (month.IsCompletedMonth || month.IsCompletedAllAvailableDays) {
            // Days after today are left out in both cases, since their cells are locked and could
            // not be played.
            selected = Done(day.Progress) && !After(day.Date, today);
            found = selected;
        } else {
            selected = day.Progress < 1 && !Done(day.Progress) && !After(day.Date, today);
            found = selected;
        }
        if (selected && chosen < 0) chosen = i;
    }
    return chosen;
}

// Fills the head of a page: month name, progress such as "12/31", and the icon beside it. It may
// run many times on the same page, for different months and languages, so each value is set in
// full and nothing is built on what the last call left.
void DailyChallengeCalendarMonthInfo::UpdateProgress(const DailyChallengeCalendarMonthData& month, int completed,
                                                     bool useCustomImageForDays) {
    engine::Image* star = _starProgressIcon.Get();
    engine::Image* picture = _imageProgressIcon.Get();
    // The template's positions are remembered at the first call, before place overwrites them.
    // Reading them later would take a mirrored position for the original one.
    if (star && !starIconPosition_) starIconPosition_ = star->rectTransform()->anchoredPosition();
    if (picture && !imageIconPosition_) imageIconPosition_ = picture->rectTransform()->anchoredPosition();
    const bool arabic = IsArabic();
    // The window is mirrored for Arabic: the name and the progress with its icon are turned back
    // so they read the right way round, the name keeping to the reading side.
    const float readable = arabic ? -1.0f : 1.0f;
    if (auto* title = _monthText.Get()) {
        title->SetText(MonthTitle(month.MonthDate));
        title->SetAlignment(arabic ? engine::TextAlignment::Right : engine::TextAlignment::Left);
        title->transform()->SetLocalScale({readable, 1, 1});
    }
    const int total = static_cast<int>(month.Days.size());
    if (auto* progress = _progressText.Get()) {
        // The count is held between 0 and the month's length, so the text does not read more than
        // its total.
        progress->SetText(std::to_string(std::clamp(completed, 0, total)) + "/" + std::to_string(total));
        // The parent is as wide as the text, so the icons beside it follow its length.
        const float w = progress->preferredWidth();
        auto* r = progress->rectTransform();
        // A text 40 wide is centred at x -20, and its parent gets the same width and place.
        r->SetSizeDelta({w, r->sizeDelta().y});
        r->SetAnchoredPosition({-w / 2, 0});
        if (auto* parent = _progressParent.Get()) {
            parent->SetSizeDelta({w, parent->sizeDelta().y});
            parent->SetAnchoredPosition({-w / 2, 0});
            parent->SetLocalScale({readable, 1, 1});
        }
    }
    if (star) star->gameObject()->SetActive(!useCustomImageForDays);
    if (picture) picture->gameObject()->SetActive(useCustomImageForDays);
    // On a mirrored page the icon changes sides: anchor and pivot swap ends and the remembered
    // offset is negated. It starts from the remembered position each time, so repeated calls do
    // not flip it back and forth.
    const auto place = [arabic](engine::Image* icon, const std::optional<engine::Vector2>& at) {
        if (!icon || !at) return;
        auto* r = icon->rectTransform();
        r->SetAnchorMin({arabic ? 1.0f : 0.0f, 0.5f});
        r->SetAnchorMax({arabic ? 1.0f : 0.0f, 0.5f});
        r->SetPivot({arabic ? 0.0f : 1.0f, 0.5f});
        r->SetAnchoredPosition(arabic ? engine::Vector2{-at->x, -at->y} : *at);
    };
    place(star, starIconPosition_);
    place(picture, imageIconPosition_);
}

// Binds the page to a month, both at the first use and when the list reuses the page for another
// one. The order matters: the old selection is dropped, the cells exist and have their callbacks,
// then each cell gets its day, and the layout comes last because it needs the month's first
// weekday.
void DailyChallengeCalendarMonthBehaviour::SetData(const DailyChallengeCalendarMonthData& month,
                                                   const DateTime& completedLevelDate,
                                                   std::function<bool()> isSubscribe) {
    month_ = month;
    hasData_ = true;
    isSubscribe_ = isSubscribe;
    // Cleared before the cells are bound: the chosen cell calls into OnDayClick from its SetData,
    // and a day left from the former month would be treated there as the previous selection.
    selected_ = nullptr;
    if (auto* cup = _cupImage.Get()) cup->LoadCupSprite(month.MonthDate);
    if (days_.empty() && _daysContent) {
        // Made once for the page's life from the cell the calendar draws its days with.
        auto controller = DailyChallengeContext::GetInstance<DailyChallengeController>();
        // Picture cells are used when the controller asks for them and their factory is set;
        // otherwise the star cells are. The choice holds for the page's life, since the cells are
        // not made again.
        const auto& factory =
            controller && controller->UseCustomImageForDays() && _imageDayFactory ? _imageDayFactory : _dayFactory;
        if (factory)
            for (int i = 0; i < DaysInMonth; ++i)
                if (auto* day = factory(_daysContent.Get())) days_.emplace_back(day);
    }
    const DateTime today = DailyChallengeTimeManager::Today();
    const int chosen = ChooseSelectedDay(month_, completedLevelDate, today);
    int completed = 0;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        DailyChallengeCalendarDayAbstractBehaviour* view = days_[i].Get();
        if (!view) continue;
        // The page has cells for the longest month: with 30 days the cell at index 30 is switched
        // off, and comes back when a longer month is bound.
        if (i >= month_.Days.size()) {
            view->gameObject()->SetActive(false);
            continue;
        }
        view->gameObject()->SetActive(true);
        // The callbacks go in before SetData, as the chosen cell calls OnClick from inside it.
        view->IsSubscribe = isSubscribe;
        view->OnClick = [this](DailyChallengeCalendarDayAbstractBehaviour* day, bool withSound) {
            OnDayClick(day, withSound);
        };
        view->OnUpdateSelection = [this](DailyChallengeCalendarDayAbstractBehaviour* day, bool animated) {
            OnUpdateSelection(day, animated);
        };
        view->SetData(month_.Days[i], today, static_cast<int>(i) == chosen);
        // Counts by progress alone, so a day whose star is still flying is already in the number.
        completed += Done(month_.Days[i].Progress);
    }
    UpdateShortDays();
    if (auto* info = _monthInfo.Get()) {
        auto controller = DailyChallengeContext::GetInstance<DailyChallengeController>();
        info->UpdateProgress(month_, completed, controller && controller->UseCustomImageForDays());
    }
    // The window is mirrored for Arabic; digits read the right way round.
    const float readable = IsArabic() ? -1.0f : 1.0f;
    for (const auto& ref : days_)
        if (auto* view = ref.Get(); view && view->_digitsParent) view->_digitsParent->SetLocalScale({readable, 1, 1});
    UpdateLayout();
}

// The week's first day comes from the calendar data and falls back to 0. Texts and colours are set
// at each binding, which is how a new language or theme reaches the labels.
void DailyChallengeCalendarMonthBehaviour::UpdateShortDays() {
    auto calendar = DailyChallengeContext::GetInstance<DailyChallengeCalendarDataController>();
    const int first = calendar ? calendar->GetFirstDayOfWeek() : 0;
    const bool arabic = IsArabic();
    // The mirrored window already lays the row out right to left, as it does the day cells;
    // the reversed Arabic order on top of it put Sunday back on the left, over the Mondays.
    const auto keys = ShortDayKeys(first, false);
    const engine::Color color = DailyColor(DailyThemeColorKey::text_calendar_day_short, engine::Color::Black());
    for (std::size_t c = 0; c < _shortDays.size() && c < keys.size(); ++c)
        if (auto* label = _shortDays[c].Get()) {
            label->SetText(Localize(keys[c]));
            label->SetColor(color);
            // The window is mirrored for Arabic; the labels read the right way round.
            label->transform()->SetLocalScale({arabic ? -1.0f : 1.0f, 1, 1});
        }
}

// Places everything on the page by hand, from the bottom up for the two areas and from the top
// down inside the calendar. It reads the page's present size, so it has to be called again after
// each change of size; at the end it tells the window where the play button goes.
void DailyChallengeCalendarMonthBehaviour::UpdateLayout() {
    engine::RectTransform* page = rectTransform();
    if (!page) return;
    const float height = page->rect().height, width = page->rect().width;
    // A page that has not been laid out yet has no size; it is left alone, and no button position
    // is sent, until a later call finds one.
    if (height <= 0 || width <= 0) return;
    const float u = _unit;
    const float cell = _dayCellSize * u;
    const float rowGap = cell * _layout.BetweenRowsMultiplier;
    // Room for six rows whatever the month: 31 days starting in the last column take slots 6 to
    // 36, which reach the sixth row. A cell of 40 with gaps of 10 gives 290.
    const float grid = 6 * cell + 5 * rowGap;
    const float bottomNeeded = _layout.TopPaddingMultiplier * cell + 28 * u + _layout.SpaceAfterMonthInfo * u + 16 * u +
                               _layout.SpaceAfterMonthShortPanel * u + grid + _layout.BottomPaddingsMultiplier * cell +
                               _layout.ButtonHeight * u + _layout.TabBarHeight * u + 16 * u;
    // The calendar takes the largest of its three claims and the cup gets the rest. On a page 800
    // high with a top share of 0.4 the share leaves 480; if the content needs 500, the calendar
    // gets 500 and the cup 300.
    const float bottom = std::max({_minRectHeight * u, bottomNeeded, height * (1 - _topContentSizeInPercents)});
    const float top = std::max(0.0f, height - bottom);
    if (auto* cup = _cupArea.Get()) {
        cup->SetAnchorMin({0, 1});
        cup->SetAnchorMax({1, 1});
        cup->SetPivot({0.5f, 1});
        cup->SetSizeDelta({0, top});
        cup->SetAnchoredPosition({0, 0});
        // A short space above the calendar (a landscape tablet) shrinks the cup to fit rather
        // than cutting it at the screen's top.
        const float fit = std::clamp(top / (CupAreaHeight * u), 0.0f, 1.0f);
        for (engine::GameObject* part : cup->gameObject()->children()) {
            engine::Transform* t = part->transform();
            // The sign of the part's own x scale is kept, so a part that was mirrored stays
            // mirrored while it shrinks. The scale is set from fit and not multiplied, so repeated
            // layouts do not shrink it further.
            const float side = t->localScale().x < 0 ? -1.0f : 1.0f;
            t->SetLocalScale({side * fit, fit, 1});
        }
    }
    if (auto* area = _calendarArea.Get()) {
        area->SetAnchorMin({0.5f, 0});
        area->SetAnchorMax({0.5f, 0});
        area->SetPivot({0.5f, 0});
        const bool landscape = engine::Screen::width() > engine::Screen::height();
        const float tabletWidth = (landscape ? _widthTabletLandscape : _widthTabletPortrait) * u;
        area->SetSizeDelta({_tablet ? std::min(width, tabletWidth) : width, bottom});
        area->SetAnchoredPosition({0, 0});
    }
    // Read after the area was resized above, since on a tablet it may be narrower than the page.
    const float areaWidth = _calendarArea ? _calendarArea->rect().width : width;
    const float paddings = (_tablet ? 0 : _paddings) * u;
    // Distance between column centres. For a width of 375, paddings of 16 and a cell of 40 it is
    // 50.5: the first centre lies at 36 and the seventh at 339, 36 from the right edge.
    const float step = (areaWidth - 2 * paddings - cell) / (DaysPerRow - 1);
    // Running distance from the calendar's top edge, growing downwards; it is negated where it
    // becomes a position.
    float y = _layout.TopPaddingMultiplier * cell;
    if (auto* info = _monthInfo.Get()) {
        auto* r = info->rectTransform();
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({-2 * paddings, 28 * u});
        r->SetAnchoredPosition({0, -y});
    }
    y += 28 * u + _layout.SpaceAfterMonthInfo * u;
    // The short-day row is dropped on screens too short for it.
    const bool shortRow = bottom >= bottomNeeded;
    if (auto* row = _shortDaysContent.Get()) row->gameObject()->SetActive(shortRow);
    for (std::size_t c = 0; c < _shortDays.size(); ++c)
        if (auto* label = _shortDays[c].Get()) {
            auto* r = label->rectTransform();
            r->SetAnchorMin({0, 1});
            r->SetAnchorMax({0, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({cell * 1.3f, 16 * u});
            r->SetAnchoredPosition({paddings + cell / 2 + step * static_cast<float>(c), -y});
        }
    if (shortRow) y += 16 * u + _layout.SpaceAfterMonthShortPanel * u;
    // Number of empty slots before the first day. With an offset of 3 the day at index 10 falls in
    // slot 13, which is column 6 of row 1. The clamp keeps a bad weekday from pushing cells out of
    // the grid.
    const int offset = std::clamp(month_.FirstDayOfWeek, 0, 6);
    for (std::size_t i = 0; i < days_.size(); ++i) {
        DailyChallengeCalendarDayAbstractBehaviour* day = days_[i].Get();
        if (!day) continue;
        const int slot = static_cast<int>(i) + offset;
        auto* r = day->rectTransform();
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
        r->SetPivot({0.5f, 0.5f});
        r->SetSizeDelta({cell, cell});
        r->SetAnchoredPosition({paddings + cell / 2 + step * static_cast<float>(slot % DaysPerRow),
                                -(y + cell / 2 + (cell + rowGap) * static_cast<float>(slot / DaysPerRow))});
    }
    // Adds the full six-row grid even for a shorter month, so the play button keeps its height
    // from page to page.
    y += grid + _layout.BottomPaddingsMultiplier * cell;
    // The last value is measured from the page's top, because the button hangs from the window and
    // not from the calendar area.
    UpdateButtonPosition.Raise(top, bottom, top + y);
}

// Ends the holding back of the finished day and binds the page anew, which now draws the day as
// done. No completed date is passed, so the selection moves on to the day ChooseSelectedDay finds
// instead of staying on the one just finished.
void DailyChallengeCalendarMonthBehaviour::UpdateDayStateAfterStarAnimation(const DateTime& date) {
    if (!hasData_) return;
    for (auto& day : month_.Days)
        if (day.Date.Year() == date.Year() && day.Date.Month() == date.Month() && day.Date.Day() == date.Day())
            day.IgnoreProgressForAnimation = false;
    // SetData writes its argument into month_, so a copy keeps source and target apart.
    const DailyChallengeCalendarMonthData month = month_;
    SetData(month, DateTime(), isSubscribe_);
}

// Switched-off cells are passed over, since they still hold a day from a month bound earlier. Null
// means that the date is not on this page.
DailyChallengeCalendarDayAbstractBehaviour* DailyChallengeCalendarMonthBehaviour::DayAt(const DateTime& date) const {
    for (const auto& ref : days_)
        if (auto* view = ref.Get(); view && view->gameObject()->activeSelf()) {
            const DateTime& d = view->Data().Date;
            if (d.Year() == date.Year() && d.Month() == date.Month() && d.Day() == date.Day()) return view;
        }
    return nullptr;
}

// Gives two opposite corners of the cup's picture as shares of the screen, or of its area if there
// is no picture. Without any rectangle both corners are zero. The cup screen uses them to start
// from the place where the cup stands.
std::array<engine::Vector2, 2> DailyChallengeCalendarMonthBehaviour::CupCorners() const {
    const DailyChallengeCupImage* cup = _cupImage.Get();
    const engine::Image* image = cup ? cup->_image.Get() : nullptr;
    const engine::RectTransform* rect = image ? image->rectTransform() : _cupArea.Get();
    if (!rect) return {};
    if (const engine::Camera* camera = engine::Camera::main())
        return DailyChallengeUiUtils::GetRectCorners(*rect, camera, false);
    // An overlay canvas draws in screen pixels: the viewport is the screen. The window may be
    // mirrored, so the corners are sorted.
    const auto world = rect->GetWorldCorners();
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    const float x0 = std::min(world[0].x, world[2].x), x1 = std::max(world[0].x, world[2].x);
    const float y0 = std::min(world[0].y, world[2].y), y1 = std::max(world[0].y, world[2].y);
    // On a screen 1000 wide a left edge at 250 becomes 0.25.
    return {engine::Vector2{x0 / w, y0 / h}, engine::Vector2{x1 / w, y1 / h}};
}

// Plays the wave over the days, pulses the selection frame, reports the end and then asks for the
// cup screen. It spans many frames, so whatever it touches after a wait has to be looked up again
// through its reference. SetData fills days_ only while it is empty, so the loop's position holds
// over the waits.
engine::Routine DailyChallengeCalendarMonthBehaviour::CupAnimation(std::function<void()> onComplete,
                                                                   OpenCupScreen openCupScreen) {
    _isCupAnimationRunning = true;
    // Pulses of an earlier run are completed first, so the frame is back at its resting size when
    // the new one reads it.
    for (auto& tween : waveTweens_) DailyChallengeUtils::SafeKill(tween, true);
    waveTweens_.clear();
    // A wave of little pulses over the days, one after another.
    for (auto& ref : days_) {
        {
            auto wait = engine::WaitSeconds(0.005f);
            co_await wait;
        }
        // Looked up after the wait, as the cell may have been destroyed or switched off meanwhile.
        auto* view = ref.Get();
        if (!view || !view->gameObject()->activeSelf()) continue;
        view->ShowWinAnimation(0.8f);
    }
    if (auto* selection = _selection.Get(); selection && selection->gameObject()->activeSelf()) {
        engine::RectTransform* rect = selection->rectTransform();
        waveTweens_.push_back(engine::DOSizeDelta(rect, _winAnimationDaySelectSize, 0.4f)
                                  .SetEase(engine::Ease::InOutCubic)
                                  .SetLoops(2, engine::LoopType::Yoyo)
                                  .SetLink(gameObject()));
    }
    {
        // As long as one pulse, 0.4 seconds out and 0.4 back, so the last cell and the frame come
        // to rest before the cup screen opens.
        auto wait = engine::WaitSeconds(0.8f);
        co_await wait;
    }
    // The caller hears of the end before the cup screen is requested, with a frame between them,
    // so its own work is done by then.
    if (onComplete) onComplete();
    co_await engine::NextFrame();
    // The corners are measured at the last moment, so they match what is on screen when the cup
    // takes off.
    if (openCupScreen) openCupScreen(month_, CupCorners());
}

void DailyChallengeCalendarMonthBehaviour::SetCupObjectActive(bool active) {
    if (auto* cup = _cupImage.Get()) cup->SetCupObjectActive(active);
}

// Brings the cup back after the cup screen hid it. month_ is the page's own copy, so the award is
// noted here as well as in the stored data, which OpenCupWindow updates.
void DailyChallengeCalendarMonthBehaviour::EnableCupAfterCupAnimation(bool awardReceived) {
    _isCupAnimationRunning = false;
    month_.IsAwardReceived = awardReceived;
    if (auto* cup = _cupImage.Get()) {
        cup->SetCupObjectActive(true);
        cup->SetColor(DailyColor(month_.IsCompletedMonth && awardReceived ? DailyThemeColorKey::cup_unlocked
                                                                          : DailyThemeColorKey::cup_locked));
    }
}

// Gives the play button a day to act on. If none was chosen it selects the first cell silently;
// OnDayClick moves the frame but leaves the cell's own flag alone, hence the separate
// MarkSelected. Null is left for a page without cells or days.
DailyChallengeCalendarDayAbstractBehaviour* DailyChallengeCalendarMonthBehaviour::SelectedDay() {
    if (auto* day = selected_.Get()) return day;
    if (days_.empty() || month_.Days.empty()) return nullptr;
    if (auto* first = days_.front().Get()) {
        OnDayClick(first, false);
        first->MarkSelected();
        return first;
    }
    return nullptr;
}

// Called for taps and, with withSound false, for the day selected while binding. The frame moves
// first, then the former day loses its look and the new one is remembered.
void DailyChallengeCalendarMonthBehaviour::OnDayClick(DailyChallengeCalendarDayAbstractBehaviour* day, bool withSound) {
    if (!day) return;
    // Only a tap sounds, and only a tap fades the selection in.
    SelectDay(day, withSound);
    DailyChallengeCalendarDayAbstractBehaviour* previous = selected_.Get();
    // Compared by date as well as by cell: a cell standing for the same date is not a change of
    // selection.
    if (previous && previous != day && !(previous->Data().Date == day->Data().Date)) previous->DisableSelection();
    selected_ = day;
    // The page may be bound while the window has no input; the click sounds only when it is
    // subscribed.
    if (withSound && day->IsSubscribe && day->IsSubscribe()) Click();
}

// The selected day stays the same and just its frame is redrawn, so selected_ is left as it is.
void DailyChallengeCalendarMonthBehaviour::OnUpdateSelection(DailyChallengeCalendarDayAbstractBehaviour* day,
                                                             bool animated) {
    SelectDay(day, animated);
}

// One selection image serves the whole page: it is hung under the chosen cell, stretched to a
// square of the cell's height and given the sprite that fits the cell. Moving it to another cell
// takes it away from the former one.
void DailyChallengeCalendarMonthBehaviour::SelectDay(DailyChallengeCalendarDayAbstractBehaviour* day, bool animated) {
    engine::Image* selection = _selection.Get();
    if (!selection || !day) return;
    selection->gameObject()->SetActive(true);
    // A fade still running from an earlier tap would otherwise finish over this selection.
    DailyChallengeUtils::SafeKill(selectionFade_, false);
    const engine::Color color = DailyColor(DailyThemeColorKey::calendar_day_selected);
    // A fade starts clear and ends at the theme colour's own alpha, so a half-transparent colour
    // does not end opaque.
    selection->SetColor(animated ? color.WithAlpha(0) : color);
    if (animated)
        selectionFade_ = engine::DOFade(selection, color.a, SelectionFadeSeconds).SetLink(selection->gameObject());
    // The plain selection lies under the cell's content; a level picture keeps its frame on top.
    const bool plain = day->UseDefaultSelection();
    if (const auto& sprite = plain ? _selectionSpriteDefault : _selectionSpriteImage) selection->SetSprite(sprite);
    auto* r = selection->rectTransform();
    // The local values are kept on the move and then set in full below, so nothing of the former
    // cell's placement is left over.
    r->SetParent(day->transform(), false);
    if (plain) r->SetAsFirstSibling();
    else r->SetAsLastSibling();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    const float side = day->rectTransform()->rect().height;
    r->SetSizeDelta({side, side});
    r->SetAnchoredPosition({0, 0});
}

// ---- window ----------------------------------------------------------------------------------

void DailyChallengeCalendarWindow::OnInit() {
    controller_ = DailyChallengeContext::GetInstance<DailyChallengeController>();
    calendar_ = DailyChallengeContext::GetInstance<DailyChallengeCalendarDataController>();
    resources_ = DailyChallengeContext::GetInstance<DailyChallengeResourceManager>();
    // Guarded by tabBar_, so a second call does not add another bar.
    if (controller_ && _tabBarRoot && !tabBar_) {
        uielements::ElementTemplate<uielements::TabBarController> bar{controller_->InitializationData().TabBarTemplate};
        // The bar is laid out in points: it stands on a layer in points, as the menu's does.
        tabBar_ = bar.Instantiate(DailyChallengeUtils::PointsLayer(*_tabBarRoot, _tabBarScale)->gameObject());
    }
    if (auto* list = _scrollList.Get()) {
        auto* scroll = list->scroll();
        list->Setup(
            scroll, engine::VirtualizedScrollList::Axis::Horizontal,
            [this](engine::RectTransform* parent) -> engine::GameObject* {
                auto* page = _pageFactory ? _pageFactory(parent) : nullptr;
                if (!page) return nullptr;
                // Neighbouring pages lay themselves out too and raise the same event. Only the
                // current page may move the button, gradient included, since these are shared by
                // the whole window. The weak reference covers a page destroyed before the event
                // comes.
                pageConnections_.push_back(page->UpdateButtonPosition.Connect(
                    [this, weak = engine::Ref<DailyChallengeCalendarMonthBehaviour>(page)](float t, float b, float y) {
                        if (weak.Get() && weak.Get() == GetCurrentMonth()) OnUpdateButtonPosition(t, b, y);
                    }));
                return page->gameObject();
            },
            [this](engine::GameObject* cell, std::size_t index) { BindPage(cell, index); });
    }
    UpdateScrollData();
}

// The list calls this each time it gives a page an index, so it also runs for pages reused while
// scrolling. An index beyond the data is ignored and leaves the page as it was.
void DailyChallengeCalendarWindow::BindPage(engine::GameObject* cell, std::size_t index) {
    auto* page = cell ? cell->GetComponent<DailyChallengeCalendarMonthBehaviour>() : nullptr;
    if (!page || index >= _scrollData.size() || !_scrollData[index]) return;
    const DateTime completed = calendar_ && calendar_->IsLevelCompleted() ? calendar_->CurrentLevelDate() : DateTime();
    // PlayShow resets the calendar's own completed flag early, so for the rest of the show the
    // window's snapshot says which day was just finished. The page gets a function for the
    // subscribed state, not its present value, so taps are judged at the time they come.
    page->SetData(*_scrollData[index], _isLevelCompleted ? _currentDateForAnimation : completed,
                  [this] { return IsSubscribed(); });
}

// Holds pointers to the calendar's months, not copies. They go stale when the calendar rebuilds
// its data, so this has to run again then; OnCalendarDataChanged does that and rebinds the pages.
void DailyChallengeCalendarWindow::UpdateScrollData() {
    _scrollData.clear();
    if (!calendar_) return;
    for (const auto& month : calendar_->GetMonthsData()) _scrollData.push_back(&month);
}

int DailyChallengeCalendarWindow::PageCount() const { return static_cast<int>(_scrollData.size()); }

// Falls back to 1 before the first layout, so the divisions by the page width in the move
// functions are defined.
float DailyChallengeCalendarWindow::PageWidth() const {
    const engine::RectTransform* rect = _calendarRect.Get();
    return rect && rect->rect().width > 0 ? rect->rect().width : 1;
}

// Brings the list to the opening month. The month index is clamped and written back, so the rest
// of the window can use it as an index. With five months and index 3 the list opens at 0.75; a
// single month opens at 0.
void DailyChallengeCalendarWindow::SetDataToScroll(bool clear) {
    engine::VirtualizedScrollList* list = _scrollList.Get();
    if (!list || !calendar_) return;
    const int n = PageCount();
    int i = std::clamp(calendar_->OpeningMonthIndex(), 0, std::max(0, n - 1));
    calendar_->SetOpeningMonthIndex(i);
    const float normalized = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    list->SetElementSize(PageWidth());
    // Set as if a drag had started on this page, because the arrows count their target from this
    // position too.
    _scrollPositionOnDragStarted = PageWidth() * static_cast<float>(i);
    SetArrows(i, false);
    list->SetData(static_cast<std::size_t>(n), normalized, clear);
    if (n > 0)
        DailyChallengeAnalytics::DailyChallengeMonthShow(_scrollData[static_cast<std::size_t>(i)]->MonthDate,
                                                         CalendarMoving::show_calendar);
    // The page may have been laid out before it became the current one, and its button position
    // was then ignored; this sends it again.
    if (auto* page = GetCurrentMonth()) page->UpdateLayout();
}

// Null when the list has no cell for the index at the moment, as for a month far from the visible
// one or before the list's first layout.
DailyChallengeCalendarMonthBehaviour* DailyChallengeCalendarWindow::PageAt(int index) const {
    engine::VirtualizedScrollList* list = _scrollList.Get();
    if (!list || index < 0) return nullptr;
    engine::GameObject* cell = list->CellAt(static_cast<std::size_t>(index));
    return cell ? cell->GetComponent<DailyChallengeCalendarMonthBehaviour>() : nullptr;
}

// Follows the opening month index, which JumpCompleted moves, so during a jump this is still the
// page being left.
DailyChallengeCalendarMonthBehaviour* DailyChallengeCalendarWindow::GetCurrentMonth() const {
    return calendar_ ? PageAt(calendar_->OpeningMonthIndex()) : nullptr;
}

bool DailyChallengeCalendarWindow::OpeningPageShown() const { return GetCurrentMonth() != nullptr; }

// Shows the window and starts the animations. The order carries the data: the snapshot is taken
// before showLogic, which binds the pages with it, and the calendar's flag is reset after that, so
// that the next show does not play the same star again.
void DailyChallengeCalendarWindow::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    if (controller_) controller_->DisableAutorotation();
    if (auto* fade = _fadeImage.Get()) {
        // With star corners given, the reveal mask of the star fly does the transition, so the
        // fade image stays off.
        if (settings_ && settings_->StarCorners) {
            fade->gameObject()->SetActive(false);
        } else {
            fade->gameObject()->SetActive(true);
            fade->SetColor(fade->color().WithAlpha(1));
            // Hiding sits on the kill callback, so the image is switched off also when the fade is
            // cut short.
            fadeTween_ = engine::DOFade(fade, 0, 0.1f)
                             .SetEase(engine::Ease::Linear)
                             .SetLink(gameObject())
                             .OnKill([weak = engine::Ref<engine::Image>(fade)] {
                                 if (auto* f = weak.Get()) f->gameObject()->SetActive(false);
                             });
        }
    }
    UpdateScrollData();
    if (calendar_) {
        _currentDateForAnimation = calendar_->CurrentLevelDate();
        _isLevelCompleted = calendar_->IsLevelCompleted();
    }
    // Copied into locals, because showLogic may lead to code that changes the members.
    const DateTime date = _currentDateForAnimation;
    const bool completed = _isLevelCompleted;
    if (showLogic) showLogic();
    // A star fly left from the show before is brought to its end first, so its star, mask and
    // held-back day do not mix with the new one.
    if (_isStarFlyAnimationPlayed) CompletedStarFlyAnimation();
    if (calendar_) calendar_->ResetLevelCompleted();
    if (!gameObject()->activeInHierarchy()) {
        // Nothing can animate on a hidden window; the caller still learns that the show ended.
        if (onComplete) onComplete();
        return;
    }
    // A sequence of animations still running from an earlier show is replaced; two of them would
    // move the same list.
    if (showAnimations_) StopRoutine(showAnimations_);
    showAnimations_ = StartRoutine(UpdateDataAndShowAnimations(date, completed, std::move(onComplete)));
}

// Runs the star, then the cups one by one, then reports the end of the show and allows rotation
// again. The arguments are taken by value because the routine goes on after its caller has
// returned.
engine::Routine DailyChallengeCalendarWindow::UpdateDataAndShowAnimations(DateTime date, bool completed,
                                                                          ui::Action onComplete) {
    const int month = calendar_ ? calendar_->OpeningMonthIndex() : -1;
    co_await StarFly(date, completed, month);
    co_await engine::NextFrame();
    // The show ends once, whether or not cups are handed out meanwhile.
    auto done = std::make_shared<ui::Action>(std::move(onComplete));
    // A copy, since the calendar's own list may change during the waits and is cleared at the end.
    const std::vector<int> months = calendar_ ? calendar_->MonthIndicesForAnimation() : std::vector<int>{};
    // The newest month first.
    for (auto it = months.rbegin(); it != months.rend(); ++it) {
        const int m = *it;
        // Scrolls only if the list is not already at that month, then waits for the jump to end:
        // the cup's corners have to be measured on a page at rest.
        if (auto* list = _scrollList.Get();
            list && std::abs(PageWidth() * static_cast<float>(m) - list->Position()) > 1e-6f)
            MoveToCurrentSlide(m);
        while (_isJumpActive) co_await engine::NextFrame();
        co_await CupAnimation(m, done);
    }
    _isLevelCompleted = false;
    // Reached with the action still set when no month in the list was there to run it. It is moved
    // out and cleared before the call, so a call back into the window cannot run it twice.
    if (*done) {
        ui::Action action = std::move(*done);
        *done = nullptr;
        action();
    }
    if (calendar_) calendar_->ClearMonthIndicesForAnimation();
    co_await engine::NextFrame();
    if (controller_) controller_->EnableAutorotation();
}

// Hands out the cup of one month and returns when the cup screen has closed. Both flags it waits
// for are set by callbacks given to the cup window, or at once by OpenCupWindow if that window
// does not open.
engine::Routine DailyChallengeCalendarWindow::CupAnimation(int monthIndex, std::shared_ptr<ui::Action> onComplete) {
    // The action is shared with the other months, so whichever comes first runs it and clears it
    // for the rest. The shared pointer is captured by value, as the page's routine keeps this
    // function over its waits.
    auto complete = [onComplete] {
        if (onComplete && *onComplete) {
            ui::Action action = std::move(*onComplete);
            *onComplete = nullptr;
            action();
        }
    };
    const DailyChallengeCalendarMonthData* month = calendar_ ? calendar_->GetMonthByIndex(monthIndex) : nullptr;
    engine::Ref<DailyChallengeCalendarMonthBehaviour> page(PageAt(monthIndex));
    // A month that is unfinished, already awarded or without a page has nothing to play, but the
    // show's end must still be reported.
    if (!month || !month->IsCompletedMonth || month->IsAwardReceived || !page.Get()) {
        complete();
        co_return;
    }
    _isOpenCupScreenAndLoadCup = false;
    _isCloseCupScreen = false;
    // No toast while the cup is handed out.
    _isToastOfflineAvailable = false;
    _isToastErrorAvailable = false;
    if (auto sound = DailyChallengeContext::GetInstance<DailyChallengeSoundController>())
        sound->PlaySound(DailyChallengeSoundType::CalendarMonthAnimation);
    // An empty handler swallows the escape key, so the window cannot be left halfway through the
    // wave.
    if (Manager()) Manager()->SetOnEscape([] {});
    {
        auto wave = page->CupAnimation(
            complete, [this](const DailyChallengeCalendarMonthData& shown, std::array<engine::Vector2, 2> corners) {
                OpenCupWindow(shown, corners);
            });
        co_await std::move(wave);
    }
    while (!_isOpenCupScreenAndLoadCup) co_await engine::NextFrame();
    // The page's cup is hidden while the cup screen shows its own, and comes back once that is
    // closed. The reference is read again after each wait, as the list may have dropped the page.
    if (auto* p = page.Get()) p->SetCupObjectActive(false);
    while (!_isCloseCupScreen) co_await engine::NextFrame();
    if (auto* p = page.Get()) p->EnableCupAfterCupAnimation(true);
    co_await engine::NextFrame();
}

// Takes input away, marks the award and opens the cup window over the calendar. The award is
// stored before the window opens, so closing the app during the cup screen does not depend on the
// rest of the animation.
void DailyChallengeCalendarWindow::OpenCupWindow(const DailyChallengeCalendarMonthData& month,
                                                 std::array<engine::Vector2, 2> corners) {
    Unsubscribe();
    const DateTime date = month.MonthDate;
    auto* data = controller_ ? controller_->DataController() : nullptr;
    if (data) data->UpdateAwardStateForMonth(date, true);
    DailyChallengeCupWindowSettings settings(
        date, corners, [this] { _isOpenCupScreenAndLoadCup = true; }, [this] { _isCloseCupScreen = true; });
    const DateTime today = DailyChallengeTimeManager::Today();
    // Zero or negative: a cup for March got in May of the same year gives -2, and one for December
    // got in January gives -1.
    const int monthDiff = -((today.Year() - date.Year()) * 12 + today.Month() - date.Month());
    auto* sender = controller_ ? controller_->AppStateSender() : nullptr;
    DailyChallengeAnalytics::DailyChallengeCupGot(data ? data->GetCompletedCupsCount() : 0, monthDiff, date,
                                                  sender ? sender->UserLevel() : std::nullopt);
    ui::IWindowsManager* manager = Manager();
    if (!manager ||
        !manager->Open<DailyChallengeCupWindow, DailyChallengeCupWindowSettings>(std::move(settings), true)) {
        // No cup screen to hand the cup over: the calendar goes on by itself.
        _isOpenCupScreenAndLoadCup = true;
        _isCloseCupScreen = true;
    }
}

// Size of the layer the star flies in, or of the window itself without one; zero when neither has
// a rectangle.
engine::Vector2 DailyChallengeCalendarWindow::RootSize() const {
    const engine::RectTransform* layer = _animationLayer.Get();
    const engine::RectTransform* rect = layer ? layer : engine::RectTransform::Of(transform());
    return rect ? engine::Vector2{rect->rect().width, rect->rect().height} : engine::Vector2{0, 0};
}

std::pair<engine::Vector2, engine::Vector2> DailyChallengeCalendarWindow::DayPlace(
    DailyChallengeCalendarMonthBehaviour* page, const DateTime& date) const {
    const engine::RectTransform* layer = _animationLayer.Get();
    DailyChallengeCalendarDayAbstractBehaviour* day = page ? page->DayAt(date) : nullptr;
    if (!layer || !day) {
        // No cell to land on: the star shrinks away at the lower-left corner.
        const engine::Vector2 root = RootSize();
        return {engine::Vector2{-root.x / 2, -root.y / 2}, engine::Vector2{0, 0}};
    }
    // The cell's corners are taken through world space into the layer's own space, as the cell
    // sits deep inside the scrolled list. The size uses absolute values because a mirrored page
    // swaps left and right.
    const auto world = day->rectTransform()->GetWorldCorners();
    const engine::Vector3 a = layer->InverseTransformPoint(world[0]);
    const engine::Vector3 b = layer->InverseTransformPoint(world[2]);
    return {engine::Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2},
            engine::Vector2{std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// Flies the star from the place given by the settings to its day. First the mask's hole opens over
// the calendar, then the star lifts and flies while it changes size. Two flags steer it: playing
// is set for the whole flight, played once there is something to finish. After each wait they are
// read again, because a rotation or a new show may have ended the flight.
engine::Routine DailyChallengeCalendarWindow::StarFly(DateTime date, bool completed, int monthIndex) {
    if (!completed) co_return;
    // Kept in members, since CompletedStarFlyAnimation needs them and may be called from outside
    // this routine.
    _currentDateForAnimation = date;
    _currentMonthIndex = monthIndex;
    // The list makes its cells at the next layout pass: give the page a couple of frames.
    for (int frame = 0; frame < 3 && !PageAt(monthIndex); ++frame) co_await engine::NextFrame();
    engine::Ref<DailyChallengeCalendarMonthBehaviour> held(PageAt(monthIndex));
    if (!held.Get()) co_return;
    // Without a start place there is no flight: the day is marked and redrawn as done at once.
    if (!settings_ || !settings_->StarCorners) {
        if (calendar_) calendar_->ShowDayCompletion(date);
        held->UpdateDayStateAfterStarAnimation(date);
        co_return;
    }
    _isStarFlyAnimationPlaying = true;
    for (engine::Sequence* sequence : {&flySequence_, &maskSequence_}) {
        engine::Sequence old = std::move(*sequence);
        *sequence = {};
        if (old && old.IsActive()) old.Kill(true);
    }
    if (auto sound = DailyChallengeContext::GetInstance<DailyChallengeSoundController>())
        sound->PlaySound(DailyChallengeSoundType::StarFlyAnimation);
    engine::RectTransform* layer = _animationLayer.Get();
    // The cover first, so the star flies over it.
    if (layer && !mask_ && _maskFactory) mask_ = _maskFactory(layer);
    const bool levelImages = controller_ && controller_->UseCustomImageForDays() && _levelImageFactory;
    // Star and mask are made once and reused for later flights; the level picture is chosen over
    // the star when days are shown as pictures.
    if (layer && !flying_) {
        if (levelImages) flying_ = _levelImageFactory(layer);
        else if (_starFactory) flying_ = _starFactory(layer);
    }
    if (levelImages && flying_)
        if (auto previews = DailyChallengeContext::GetInstance<IDailyChallengeLevelPreviewProvider>())
            previews->GetWinScreenLevelPreview(date, [weak = flying_](std::shared_ptr<engine::Sprite> sprite) {
                // A missing picture leaves the template's own.
                if (!sprite) return;
                if (auto* flyingImage = weak.Get(); flyingImage && flyingImage->Image)
                    flyingImage->Image->SetSprite(std::move(sprite));
            });
    DailyChallengeAnimationBehaviour* flying = flying_.Get();
    DailyChallengeAnimationInvertedMask* mask = mask_.Get();
    engine::RectTransform* flyRect = flying ? flying->Rect.Get() : nullptr;
    engine::RectTransform* hole = mask ? mask->MaskImageRect.Get() : nullptr;
    // Without a star or a mask the flight cannot be drawn. The flag is set first because
    // CompletedStarFlyAnimation acts on it; this way the day is still marked as done.
    if (!flyRect || !hole) {
        _isStarFlyAnimationPlayed = true;
        CompletedStarFlyAnimation();
        co_return;
    }
    const engine::Vector2 root = RootSize();
    engine::Vector2 p0, s0;
    // Turns the start corners, given as shares of the screen, into a centre and a size within the
    // layer.
    DailyChallengeUiUtils::SetRectByCorners(*settings_->StarCorners, p0, s0, root);
    for (engine::RectTransform* r : {flyRect, hole}) {
        r->SetAnchorMin({0.5f, 0.5f});
        r->SetAnchorMax({0.5f, 0.5f});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition(p0);
    }
    flyRect->SetSizeDelta(s0);
    // The hole starts at 90 % of the star, so a star 100 wide hides the edge of a hole 90 wide.
    hole->SetSizeDelta({0.9f * s0.x, 0.9f * s0.y});
    flying->SetShown(true);
    mask->SetShown(true);
    if (auto* group = mask->CanvasGroup.Get()) group->SetAlpha(1);
    // One frame with star and mask in place before they move, so the new rectangles are laid out.
    co_await engine::NextFrame();
    if (!_isStarFlyAnimationPlaying) co_return;
    _isStarFlyAnimationPlayed = true;
    // The hole grows to a square well beyond the screen: for a layer of 600 by 800 and a hole 200
    // high it is (1000 + 200) * 1.2 = 1440.
    const float side = (std::sqrt(root.x * root.x + root.y * root.y) + std::abs(hole->sizeDelta().y)) * 1.2f;
    static const engine::AnimationCurve defaultCurve(engine::CubicBezier(0.25f, 0.1f, 0.25f, 1));
    maskSequence_ = engine::Tweens::Sequence();
    maskSequence_.Append(engine::DOSizeDelta(hole, {side, side}, StarMaskSeconds).SetEase(defaultCurve))
        .OnComplete([weak = mask_] {
            if (auto* m = weak.Get()) m->SetShown(false);
        })
        .SetLink(gameObject());
    {
        // The star stays where it is until the mask has opened, so the calendar is in full view
        // when it takes off.
        auto wait = engine::WaitSeconds(StarMaskSeconds);
        co_await wait;
    }
    // Ended meanwhile (an orientation change or the next show).
    if (!_isStarFlyAnimationPlayed) co_return;
    DailyChallengeCalendarMonthBehaviour* page = held.Get();
    const auto* shown = page ? page->Data() : nullptr;
    // A page recycled meanwhile shows another month: land on the one that shows the day's.
    if (!page || (shown && !SameMonth(shown->MonthDate, date))) page = PageAt(monthIndex);
    // Measured now and not at the start, since the page may have been laid out again or replaced
    // while the mask opened.
    const auto [p1, s1] = DayPlace(page, date);
    const float h = flyRect->sizeDelta().y;
    flySequence_ = engine::Tweens::Sequence();
    // Lift and flight follow one another, while the change of size is inserted at time 0 and runs
    // alongside both. The sequence's end, not this routine's, finishes the flight.
    flySequence_
        .Append(engine::DOAnchorPos(flyRect, {p0.x, p0.y + h / 2}, StarLiftSeconds).SetEase(engine::Ease::OutCubic))
        .Append(engine::DOAnchorPos(flyRect, p1, StarFlightSeconds).SetEase(engine::Ease::InSine))
        .Insert(0, engine::DOSizeDelta(flyRect, s1, StarResizeSeconds).SetEase(engine::Ease::InSine))
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { CompletedStarFlyAnimation(); })
        .SetLink(page ? page->gameObject() : gameObject());
    {
        auto wait = engine::WaitSeconds(StarResizeSeconds);
        co_await wait;
    }
}

// The one place where a star fly ends, whether it arrives, is interrupted by a rotation or is
// overtaken by the next show. Both flags are cleared before anything else, so when killing a
// sequence calls back here the day is not completed a second time.
void DailyChallengeCalendarWindow::CompletedStarFlyAnimation() {
    if (_isStarFlyAnimationPlayed) {
        _isStarFlyAnimationPlaying = false;
        _isStarFlyAnimationPlayed = false;
        if (auto* flying = flying_.Get()) flying->SetShown(false);
        if (auto* mask = mask_.Get()) mask->SetShown(false);
        // The stored data is updated before the page, so both agree that the day is done when the
        // cells are redrawn.
        if (calendar_) calendar_->ShowDayCompletion(_currentDateForAnimation);
        if (auto* page = PageAt(_currentMonthIndex)) page->UpdateDayStateAfterStarAnimation(_currentDateForAnimation);
    }
    for (engine::Sequence* sequence : {&flySequence_, &maskSequence_}) {
        // Taken out first: completing a sequence may call back here.
        engine::Sequence old = std::move(*sequence);
        *sequence = {};
        if (old && old.IsActive()) old.Kill(true);
    }
}

// The star's object while it is flying, else null; the star itself is kept after a flight, so its
// mere existence says nothing.
engine::GameObject* DailyChallengeCalendarWindow::FlyingStar() const {
    auto* star = flying_.Get();
    return _isStarFlyAnimationPlaying && star ? star->gameObject() : nullptr;
}

// The hide logic runs when the fade image has covered the screen, so the window is not seen
// vanishing. Without a fade image it runs at once.
void DailyChallengeCalendarWindow::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    _isLevelCompleted = false;
    auto finish = [hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
    };
    engine::Image* fade = _fadeImage.Get();
    if (!fade) {
        finish();
        return;
    }
    fade->gameObject()->SetActive(true);
    fade->SetColor(fade->color().WithAlpha(0));
    fadeTween_ = engine::DOFade(fade, 1, 0.1f).SetEase(engine::Ease::Linear).SetLink(gameObject()).OnComplete(finish);
}

// Prepares the window for a show with input still off: the list takes drags only from OnSubscribe
// on. The data is refreshed before the pages are bound by SetDataToScroll, and the base is called
// last with the caller's action.
void DailyChallengeCalendarWindow::ShowLogic(ui::Action onComplete) {
    gameObject()->SetActive(true);
    // Each kind of toast may appear once per show; OnToastRequest takes the permission away again.
    _isToastOfflineAvailable = true;
    _isToastErrorAvailable = true;
    UpdateScrollData();
    // Tested first because the connection is kept until the window hides, and a repeated show
    // would otherwise connect anew.
    if (calendar_ && !calendarChanged_.Connected())
        calendarChanged_ = calendar_->CalendarDataChanged.Connect([this] { OnCalendarDataChanged(); });
    if (auto* bar = tabBar_.Get()) {
        auto* adapter = controller_ ? controller_->AdapterUi() : nullptr;
        bar->SetButtons(adapter ? adapter->GetTabBarButtons() : std::vector<uielements::TabBarButtonType>{},
                        uielements::TabBarButtonType::DailyChallenge);
        bar->Show();
        // The bar measures itself in points; the factor turns its height into the units of the
        // window's canvas.
        if (auto* root = _tabBarRoot.Get())
            root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            bar->GetPreferredHeight() * _tabBarScale);
    }
    if (auto* text = _playText.Get()) {
        text->SetText(Localize("dc_calendar_play"));
        text->transform()->SetLocalScale({IsArabic() ? -1.0f : 1.0f, 1, 1});
    }
    if (auto* text = _popoverText.Get()) text->SetText(Localize(_popoverTextKey));
    _isJumpActive = false;
    if (auto* list = _scrollList.Get()) list->SetInputEnabled(false);
    if (auto* popover = _popover.Get()) popover->SetAlpha(0);
    if (auto* rect = engine::RectTransform::Of(transform())) rect->SetAsLastSibling();
    SetDataToScroll(false);
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
}

// Clears what a show may have left behind: the toast's timer, the toast itself without an
// animation, the waiting routine and the loading state. The timer goes first, so it cannot close a
// toast that is already gone.
void DailyChallengeCalendarWindow::HideLogic(ui::Action onComplete) {
    if (toastClose_ && toastClose_.IsActive()) toastClose_.Kill(false);
    toastClose_ = {};
    if (auto* toast = toast_.Get()) {
        toast->OnUnsubscribe();
        toast->PlayHide(nullptr, false);
    }
    _isToastShown = false;
    _toastHideAnimationInProgress = false;
    if (afterSubscribe_) StopRoutine(afterSubscribe_);
    calendarChanged_.Disconnect();
    HideLoading();
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
}

// Makes the window live. The connections are collected in subscriptions_, so OnUnsubscribe drops
// them together by clearing the list; the tab bar and the escape handler are undone one by one.
void DailyChallengeCalendarWindow::OnSubscribe() {
    if (auto* list = _scrollList.Get()) list->SetInputEnabled(true);
    if (auto* drag = _dragListener.Get()) {
        // The start is taken from the list at each drag, and the end compares with it: any move
        // beyond the tolerance turns one page in that direction, however long the drag was.
        subscriptions_.push_back(drag->DragStarted.Connect([this] {
            if (auto* list = _scrollList.Get()) _scrollPositionOnDragStarted = list->Position();
        }));
        subscriptions_.push_back(drag->DragEnded.Connect([this] {
            engine::VirtualizedScrollList* list = _scrollList.Get();
            if (!list) return;
            const float now = list->Position();
            if (now > _scrollPositionOnDragStarted + kEqualPositions) MoveToNextSlide(CalendarMoving::swipe);
            else if (now < _scrollPositionOnDragStarted - kEqualPositions) MoveToPreviousSlide(CalendarMoving::swipe);
        }));
    }
    if (auto* arrow = _previousArrow.Get())
        subscriptions_.push_back(arrow->onClick.Connect([this] { MoveToPreviousSlide(CalendarMoving::arrow_tap); }));
    if (auto* arrow = _nextArrow.Get())
        subscriptions_.push_back(arrow->onClick.Connect([this] { MoveToNextSlide(CalendarMoving::arrow_tap); }));
    if (auto* play = _playButton.Get())
        subscriptions_.push_back(play->onClick.Connect([this] { OnPlayButtonClick(); }));
    if (auto* bar = tabBar_.Get())
        bar->Subscribe(
            [this](uielements::TabBarButtonType type) {
                // The calendar's own tab is already open, so a tap on it does nothing.
                if (type == uielements::TabBarButtonType::DailyChallenge) return;
                if (settings_ && settings_->OnTabBarClick) settings_->OnTabBarClick(type);
            },
            [] { Click(); });
    if (Manager())
        Manager()->SetOnEscape([this] {
            if (settings_ && settings_->OnBackEscape) settings_->OnBackEscape();
        });
    if (resources_) {
        subscriptions_.push_back(resources_->OnQvrDownloaded.Connect(
            [this](const DailyChallengeBackendFileModel& file, bool ok) { OnQvrDownloaded(file, ok); }));
        subscriptions_.push_back(resources_->OnContentUpdated.Connect([this] { OnContentUpdated(); }));
        subscriptions_.push_back(resources_->OnDownloadError.Connect(
            [this](const DailyChallengeZellPopupData& popup, const DailyChallengeResourceManager::Payload& data) {
                OnDownloadError(popup, data);
            }));
        // Both download errors get the same treatment; OnDownloadError decides whether the failure
        // concerns the day the player waits for.
        subscriptions_.push_back(resources_->OnDownloadAttemptError.Connect(
            [this](const DailyChallengeZellPopupData& popup, const DailyChallengeResourceManager::Payload& data) {
                OnDownloadError(popup, data);
            }));
    }
    afterSubscribe_ = StartRoutine(AfterSubscribe());
}

// Decides what happens once the window is live: the tutorial, or the automatic start of a level,
// or a toast that had to wait. Just one of them happens per subscription, and the others keep
// their flags for the next one.
engine::Routine DailyChallengeCalendarWindow::AfterSubscribe() {
    auto* data = controller_ ? controller_->DataController() : nullptr;
    if (data && !data->Data().IsTutorialShown) {
        co_await engine::NextFrame();
        OpenTutorial();
        co_return;
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (settings_ && settings_->AutoClickPlay) {
        // Cleared before the click, so the window coming back later does not start the level
        // again.
        settings_->AutoClickPlay = false;
        OnPlayButtonClick();
    } else if (_needToShowToastAfterSubscribe && IsSubscribed()) {
        // The request was kept by OnToastRequest while the window had no input. The kind is worked
        // out again from the present connection, which may have changed since.
        _needToShowToastAfterSubscribe = false;
        OnToastRequest(_toastRequestActualMonth,
                       engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable
                           ? DailyChallengeToastType::offline
                           : DailyChallengeToastType::error);
    }
}

// The tutorial is marked as shown and saved as soon as it is opened, not when it is closed, so it
// comes once even if the app ends while it is up.
void DailyChallengeCalendarWindow::OpenTutorial() {
    auto* data = controller_ ? controller_->DataController() : nullptr;
    if (!data || !Manager()) return;
    DailyChallengeTutorialSettings tutorial;
    if (const auto settings = DailyChallengeContext::GetInstance<const DailyChallengeSettings>())
        tutorial.Pages = settings->TutorialPages;
    tutorial.StartIndex = 0;
    Manager()->Open<DailyChallengeTutorialPopupVc, DailyChallengeTutorialSettings>(std::move(tutorial), true);
    data->Data().IsTutorialShown = true;
    data->SaveModuleData();
    DailyChallengeAnalytics::DailyChallengeCalendarInfoShow();
}

// Takes the input away again: the list stops scrolling, the connections go and the escape handler
// is removed. The routine started by OnSubscribe is stopped as well, or it could open the tutorial
// or start a level over another window.
void DailyChallengeCalendarWindow::OnUnsubscribe() {
    if (auto* list = _scrollList.Get()) list->SetInputEnabled(false);
    subscriptions_.clear();
    if (auto* bar = tabBar_.Get()) bar->Unsubscribe();
    if (Manager()) Manager()->SetOnEscape(nullptr);
    _isLevelCompleted = false;
    if (afterSubscribe_) StopRoutine(afterSubscribe_);
}

// The months may have moved in memory, so the pointers are rebuilt first and the visible pages are
// bound again. The list keeps its place through a normalized position; an empty list has no scroll
// size and goes to 0.
void DailyChallengeCalendarWindow::OnCalendarDataChanged() {
    UpdateScrollData();
    SetDataToScroll(false);
    if (auto* list = _scrollList.Get())
        list->Reload(list->ScrollSize() > 0 ? list->Position() / list->ScrollSize() : 0);
}

// A rotation ends the star fly at once, since its start, target and sizes were measured for the
// old screen. The layout is renewed now and once more by AfterOrientation.
void DailyChallengeCalendarWindow::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    ui::AbstractWindowViewController::OnOrientationChanged(orientation);
    UpdateOrientation();
    // The flight may still be in its first frame, before it counts as played. Setting the flag
    // makes the call below finish it, and the waiting routine then sees that it is over.
    if (_isStarFlyAnimationPlaying && !_isStarFlyAnimationPlayed) _isStarFlyAnimationPlayed = true;
    CompletedStarFlyAnimation();
    if (auto* toast = toast_.Get(); toast && toast->gameObject()->activeInHierarchy()) toast->OnOrientationChanged();
    if (afterOrientation_) StopRoutine(afterOrientation_);
    if (gameObject()->activeInHierarchy()) afterOrientation_ = StartRoutine(AfterOrientation());
}

engine::Routine DailyChallengeCalendarWindow::AfterOrientation() {
    // The rects settle over the next frames; lay out again once they have.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    UpdateOrientation();
}

// Gives the list its new page width and puts the opening month back in view. During a star fly the
// list is not reloaded, so the cell the star is heading for is not rebuilt under it.
void DailyChallengeCalendarWindow::UpdateOrientation() {
    engine::VirtualizedScrollList* list = _scrollList.Get();
    if (!list || !calendar_) return;
    const float width = PageWidth();
    list->SetElementSize(width);
    const int n = PageCount();
    const int i = std::clamp(calendar_->OpeningMonthIndex(), 0, std::max(0, n - 1));
    float normalized = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    if (!_isStarFlyAnimationPlaying) {
        const float size = list->ScrollSize();
        normalized = size > 0 ? std::clamp(width * static_cast<float>(i) / size, 0.0f, 1.0f) : 0;
        list->Reload(normalized);
    }
    // Scroll position of the page under the new width: with 300 per page, five months and a
    // normalized 0.5 it is 600, the third page.
    _scrollPositionOnDragStarted = width * normalized * static_cast<float>(std::max(0, n - 1));
    if (auto* page = GetCurrentMonth()) page->UpdateLayout();
}

void DailyChallengeCalendarWindow::OnUnload() {
    if (auto* toast = toast_.Get()) toast->OnUnload();
    calendarChanged_.Disconnect();
}

// The sequences are moved out of their members before they are killed, since completing them calls
// back into this window. The connections go before the base is destroyed, as their functions hold
// a pointer to this window.
void DailyChallengeCalendarWindow::OnDestroy() {
    for (engine::Sequence* sequence : {&flySequence_, &maskSequence_}) {
        engine::Sequence old = std::move(*sequence);
        *sequence = {};
        if (old && old.IsActive()) old.Kill(true);
    }
    calendarChanged_.Disconnect();
    subscriptions_.clear();
    pageConnections_.clear();
    ui::AbstractWindowViewController::OnDestroy();
}

// Fades out the arrow that leads nowhere: the previous one on the first month, the next one on the
// last, both if there is a single month. Raycasts are switched at once, so an arrow that is still
// fading out takes no more taps.
void DailyChallengeCalendarWindow::SetArrows(int index, bool animated) {
    const int n = PageCount();
    auto set = [animated, this](engine::CanvasGroup* group, engine::Tween& tween, float alpha) {
        if (!group) return;
        if (tween && tween.IsActive()) tween.Kill(false);
        if (animated) tween = engine::DOFade(group, alpha, 0.2f).SetLink(gameObject());
        else group->SetAlpha(alpha);
        group->SetBlocksRaycasts(alpha > 0);
    };
    set(_previousArrowGroup.Get(), previousArrowTween_, index <= 0 ? 0.0f : 1.0f);
    set(_nextArrowGroup.Get(), nextArrowTween_, index >= n - 1 ? 0.0f : 1.0f);
}

// Counts from where the drag started and not from where it ended, so a long drag still turns one
// page. A start at 620 with pages 300 wide rounds to page 2, and the target is 3. Going past the
// last month is left to the clamp in MoveTo.
void DailyChallengeCalendarWindow::MoveToNextSlide(CalendarMoving by) {
    const float w = PageWidth();
    MoveTo(static_cast<int>(std::nearbyint(_scrollPositionOnDragStarted / w)) + 1, by, true);
}

void DailyChallengeCalendarWindow::MoveToPreviousSlide(CalendarMoving by) {
    const float w = PageWidth();
    MoveTo(static_cast<int>(std::nearbyint(_scrollPositionOnDragStarted / w)) - 1, by, true);
}

// Used by the cup animation. It leaves the loading state alone, as no one asked to leave the month
// being loaded.
void DailyChallengeCalendarWindow::MoveToCurrentSlide(int index) {
    MoveTo(index, CalendarMoving::show_calendar, false);
}

// Starts a jump to a month; a call that comes while one is running is dropped. The target is
// clamped, so a swipe beyond either end scrolls back to the page it began on.
void DailyChallengeCalendarWindow::MoveTo(int target, CalendarMoving by, bool hideLoading) {
    if (_isJumpActive || !calendar_) return;
    engine::VirtualizedScrollList* list = _scrollList.Get();
    if (!list) return;
    _isJumpActive = true;
    if (hideLoading) HideLoading();
    const int n = PageCount();
    target = std::clamp(target, 0, std::max(0, n - 1));
    // Remembered for JumpCompleted, and for OnToastRequest, which treats the target as the month
    // on screen while the list is still moving.
    _scrollMoveDirectionDataIndex = target;
    // Sound and analytics belong to a real change of month, not to a page springing back.
    if (target != calendar_->OpeningMonthIndex() && n > 0) {
        Click();
        DailyChallengeAnalytics::DailyChallengeMonthShow(_scrollData[static_cast<std::size_t>(target)]->MonthDate, by);
    }
    SetArrows(target, true);
    if (controller_) controller_->DisableAutorotation();
    list->JumpToIndex(static_cast<std::size_t>(target), PageChangeSeconds, [this] { JumpCompleted(); });
}

// The opening month index takes its new value here, before the layout call: the page's button
// position is accepted just from the page that GetCurrentMonth returns.
void DailyChallengeCalendarWindow::JumpCompleted() {
    if (auto* list = _scrollList.Get()) _scrollPositionOnDragStarted = list->Position();
    if (calendar_) calendar_->SetOpeningMonthIndex(_scrollMoveDirectionDataIndex);
    _isJumpActive = false;
    if (controller_) controller_->EnableAutorotation();
    if (auto* page = GetCurrentMonth()) page->UpdateLayout();
}

// Follows the current page's layout with the parts that belong to the window. The middle value,
// the calendar's height, is not needed here.
void DailyChallengeCalendarWindow::OnUpdateButtonPosition(float top, float, float y) {
    if (auto* gradient = _gradientRect.Get()) {
        // Centred on the top area; it keeps its shape as it follows the area's height.
        const engine::Vector2 size = gradient->sizeDelta();
        // With a multiplier of 2, a top area of 300 makes the gradient 600 wide; a shape half as
        // high as wide gives 300 for the height. A gradient without a width is made square.
        const float width = _gradientRectMultiplier * top;
        const float height = size.x > 0 ? width * (size.y / size.x) : width;
        gradient->SetSizeDelta({width, height});
        gradient->SetAnchoredPosition({0, -top / 2});
    }
    engine::RectTransform* parent = _playButtonParent.Get();
    if (!parent) return;
    // y counts down from the page's top, hence the sign.
    parent->SetAnchoredPosition({0, -y});
    auto* button = _playButton.Get();
    auto* rect = button ? button->rectTransform() : nullptr;
    if (!rect) return;
    if (_tablet) {
        rect->SetAnchorMin({0.5f, rect->anchorMin().y});
        rect->SetAnchorMax({0.5f, rect->anchorMax().y});
        const bool landscape = engine::Screen::width() > engine::Screen::height();
        const float width = landscape ? _widthButtonTabletLandscape : _widthButtonTabletPortrait;
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    } else {
        rect->SetSizeDelta({_widthButtonPhone, rect->sizeDelta().y});
    }
}

// ---- toasts ---------------------------------------------------------------------------------

void DailyChallengeCalendarWindow::OnToastRequest(const DateTime& month, DailyChallengeToastType type) {
    // A reference, so that clearing it below uses up the permission of this kind alone: an offline
    // toast does not stop a later error toast.
    bool& available = type == DailyChallengeToastType::offline ? _isToastOfflineAvailable : _isToastErrorAvailable;
    if (!available || !calendar_) return;
    const int onScreen = _isJumpActive ? _scrollMoveDirectionDataIndex : calendar_->OpeningMonthIndex();
    const DailyChallengeCalendarMonthData* shown = calendar_->GetMonthByIndex(onScreen);
    // A failure that concerns a month the player is not looking at shows nothing and keeps its
    // permission.
    if (!shown || !SameMonth(shown->MonthDate, month)) return;
    // While the window has no input the toast could not be closed by hand, so the request is kept
    // and AfterSubscribe takes it up.
    if (!IsSubscribed()) {
        _needToShowToastAfterSubscribe = true;
        _toastRequestActualMonth = month;
        return;
    }
    available = false;
    ShowToast(type);
}

// Makes the toast at the first need, places it, shows it and starts the timer that closes it. It
// is kept for later showings, so texts, colours and place are set each time.
void DailyChallengeCalendarWindow::ShowToast(DailyChallengeToastType type) {
    engine::RectTransform* parent = _toastParent.Get();
    if (!toast_ && parent && !_toastTemplate.empty()) {
        uielements::ElementTemplate<uielements::ToastController> toastTemplate{_toastTemplate};
        // The toast is laid out in points: it hangs from the top of a layer in points.
        engine::RectTransform* layer = DailyChallengeUtils::PointsLayer(*parent, _toastScale);
        if (auto* made = toastTemplate.Instantiate(layer->gameObject())) toast_ = made;
    }
    uielements::ToastController* toast = toast_.Get();
    if (!toast) return;
    // Placed again at every showing (the toast rests where it stands when shown), below the
    // screen's bars and cut-outs.
    if (auto* rect = toast->Rect()) {
        const float inset = parent ? DailyChallengeUtils::SafeAreaTopInset(*parent) : 0.0f;
        // The inset is measured in the parent's units and the toast in points: an inset of 44 at a
        // scale of 2 puts it at -32. A scale of zero or less counts as 1.
        rect->SetAnchoredPosition({0, -10 - inset / (_toastScale > 0 ? _toastScale : 1.0f)});
    }
    DailyChallengeAnalytics::DailyChallengeToastShow(ToastScreen::calendar, type);
    _isToastShown = true;
    auto [title, description] = ToastTexts();
    uielements::ToastControllerSettings settings(
        std::move(title), std::move(description),
        [this] {
            Click();
            CloseToast();
        },
        CommonColor("toast_background"), DailyColor(DailyThemeColorKey::dc_toast_offline_icon_background),
        DailyColor(DailyThemeColorKey::dc_toast_offline_icon), CommonColor("toast_title_text"),
        CommonColor("toast_description_text"), CommonColor("toast_cross_icon_background"),
        CommonColor("toast_cross_icon"));
    toast->OnInit(std::move(settings));
    // The toast takes input when its show animation has ended, not before.
    toast->PlayShow(
        [weak = toast_] {
            if (auto* t = weak.Get()) t->OnSubscribe();
        },
        true);
    // A timer from an earlier toast would close this one too soon.
    if (toastClose_ && toastClose_.IsActive()) toastClose_.Kill(false);
    toastClose_ = engine::Tweens::DelayedCall(
                      ToastSeconds,
                      [this] {
                          toastClose_ = {};
                          uielements::ToastController* shown = toast_.Get();
                          // A toast that is closing already, by a tap on its cross, must not be
                          // closed a second time.
                          if (!shown || _toastHideAnimationInProgress || !shown->gameObject()->activeInHierarchy())
                              return;
                          CloseToast();
                      },
                      true)
                      .SetLink(gameObject());
}

// Chosen by the connection at this moment, not by the kind of toast requested, so a change of
// language later uses the texts that fit the connection then.
std::pair<std::string, std::string> DailyChallengeCalendarWindow::ToastTexts() const {
    const bool online = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
    return {Localize(online ? "dc_toast_title" : "dc_toast_offline_title"),
            Localize(online ? "dc_toast_description" : "dc_toast_offline_description")};
}

void DailyChallengeCalendarWindow::ApplyLocalization(const std::string& languageCode) {
    ui::AbstractWindowViewController::ApplyLocalization(languageCode);
    if (auto* toast = toast_.Get()) {
        auto [title, description] = ToastTexts();
        toast->OnLanguageChange(title, description);
    }
}

// Input goes first, so a second tap on the cross during the hide animation has no effect. The flag
// tells the timer that the toast is on its way out.
void DailyChallengeCalendarWindow::CloseToast() {
    uielements::ToastController* toast = toast_.Get();
    if (!toast) return;
    toast->OnUnsubscribe();
    _toastHideAnimationInProgress = true;
    toast->PlayHide(
        [this] {
            _isToastShown = false;
            _toastHideAnimationInProgress = false;
        },
        true);
}

// ---- play ------------------------------------------------------------------------------------

void DailyChallengeCalendarWindow::OnPlayButtonClick() {
    // A jump leaves it open which month is meant, so the button waits for its end. Otherwise the
    // click leads to one of three outcomes: the level starts if its pack is there, the pack is
    // downloaded if there is a connection, and without one an error is requested.
    if (_isJumpActive || !controller_) return;
    Click();
    DailyChallengeCalendarMonthBehaviour* page = GetCurrentMonth();
    DailyChallengeCalendarDayAbstractBehaviour* day = page ? page->SelectedDay() : nullptr;
    if (!day) {
        // No page or no day to act on: the list is filled again and asked once more, and the click
        // is dropped if that does not help.
        UpdateScrollData();
        SetDataToScroll(false);
        page = GetCurrentMonth();
        day = page ? page->SelectedDay() : nullptr;
        if (!day) return;
    }
    // A copy, because starting a level or a download may bind the cell to other data.
    const DailyChallengeCalendarDayData selected = day->Data();
    auto* data = controller_->DataController();
    auto* cache = controller_->CacheManager();
    const auto settings = DailyChallengeContext::GetInstance<const DailyChallengeSettings>();
    const bool custom = settings && settings->UseCustomQvr;
    const DailyChallengeBackendFileModel* file =
        data ? data->GetFileByDateWithRepeatableReplacement(selected.Date) : nullptr;
    if ((cache && cache->IsFileAndDataExists(file)) || custom) {
        controller_->LastRequestedLevelDate = selected.Date;
        if (auto* sender = controller_->AppStateSender())
            sender->RequestLevelStart(selected.Date, selected.Progress, PlayClickSource::calendar, custom);
        return;
    }
    if (engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable) {
        // The level is not forgotten: OnQvrDownloaded calls this method again when the selected
        // day's file has arrived, and it then finds the pack in the cache.
        ShowLoading(true);
        if (resources_) resources_->DownloadContent();
        return;
    }
    if (OpeningPageShown())
        RequestError(DailyChallengePopupDataProvider::NoInternet(), std::make_shared<core::NetworkFallbackData>());
}

// Asks the host to show the error for the selected day, or for today if no page or day is there.
void DailyChallengeCalendarWindow::RequestError(const DailyChallengeZellPopupData& popup,
                                                std::shared_ptr<core::IFallbackData> data) {
    DailyChallengeCalendarMonthBehaviour* page = GetCurrentMonth();
    DailyChallengeCalendarDayAbstractBehaviour* day = page ? page->SelectedDay() : nullptr;
    const DateTime date = day ? day->Data().Date : DailyChallengeTimeManager::Today();
    if (auto* sender = controller_ ? controller_->AppStateSender() : nullptr)
        sender->RequestLevelStartError(date, popup, std::move(data));
}

// Answers the download started by the play button. It acts only while the loading state is on and
// the list is at rest, so a file that arrives unasked for changes nothing.
void DailyChallengeCalendarWindow::OnQvrDownloaded(const DailyChallengeBackendFileModel& file, bool success) {
    if (!_isLoadingActive || _isJumpActive || !OpeningPageShown() || !controller_) return;
    // GetCurrentMonth is used without a test because OpeningPageShown has just confirmed it.
    DailyChallengeCalendarDayAbstractBehaviour* day = GetCurrentMonth()->SelectedDay();
    auto* data = controller_->DataController();
    const DailyChallengeBackendFileModel* own =
        day && data ? data->GetFileByDateWithRepeatableReplacement(day->Data().Date) : nullptr;
    // Compared by file id, as the files of other months arrive through the same event.
    if (!own || own->FileId != file.FileId) return;
    // Has to come before the new click: the loading state would block ShowLoading if another
    // download were needed.
    HideLoading();
    if (success) {
        OnPlayButtonClick();
        return;
    }
    const auto& popup = resources_ ? resources_->LastErrorPopupData() : std::nullopt;
    const DailyChallengeZellPopupData shown = popup ? *popup : DailyChallengePopupDataProvider::SomethingWrong();
    RequestError(shown, resources_ ? resources_->LastErrorFallbackData() : nullptr);
    DailyChallengeAnalytics::DailyChallengeNoContent(shown.Reason);
}

// The content list has been refreshed. If it has an entry for the selected day the download goes
// on and nothing is done here; if not, no file will come for it, so the loading ends with an
// error.
void DailyChallengeCalendarWindow::OnContentUpdated() {
    if (!_isLoadingActive || _isJumpActive || !controller_) return;
    DailyChallengeCalendarMonthBehaviour* page = GetCurrentMonth();
    DailyChallengeCalendarDayAbstractBehaviour* day = page ? page->SelectedDay() : nullptr;
    auto* data = controller_->DataController();
    if (day && data && data->GetContentByDate(day->Data().Date)) return;
    HideLoading();
    const DailyChallengeZellPopupData popup =
        resources_ ? resources_->DefineErrorPopupData() : DailyChallengePopupDataProvider::SomethingWrong();
    RequestError(popup, std::make_shared<PackageFallbackData>());
    DailyChallengeAnalytics::DailyChallengeNoContent(popup.Reason);
}

void DailyChallengeCalendarWindow::OnDownloadError(const DailyChallengeZellPopupData& popup,
                                                   const std::shared_ptr<core::IFallbackData>& data) {
    if (!_isLoadingActive || _isJumpActive || !OpeningPageShown() || !controller_) return;
    // An error that is not tied to a package, such as a lost connection, concerns the waiting day
    // whatever its file, and skips this test.
    if (const auto* package = dynamic_cast<const PackageFallbackData*>(data.get())) {
        DailyChallengeCalendarDayAbstractBehaviour* day = GetCurrentMonth()->SelectedDay();
        auto* model = controller_->DataController();
        const DailyChallengeBackendFileModel* own = day && model ? model->GetFileByDate(day->Data().Date) : nullptr;
        // A failure of another month's pack is not this day's.
        if (own && own->FileId != package->FileId) return;
    }
    HideLoading();
    RequestError(popup, data);
    DailyChallengeAnalytics::DailyChallengeNoContent(popup.Reason);
}

// Locks the play button, fades its progress in and lets the popover rise into place after a delay.
// It does nothing during a jump or when already on. The running tweens are completed first, so the
// popover stands at a defined place when its position is read.
void DailyChallengeCalendarWindow::ShowLoading(bool animated) {
    if (_isJumpActive || _isLoadingActive) return;
    for (engine::Tween* t : {&popoverTween_, &popoverMove_, &progressTween_})
        if (*t && t->IsActive()) t->Kill(true);
    if (auto* play = _playButton.Get()) play->SetInteractable(false);
    _isLoadingActive = true;
    const float d = animated ? 0.3f : 0;
    if (auto* group = _playProgressGroup.Get()) progressTween_ = engine::DOFade(group, 1, d).SetLink(gameObject());
    engine::CanvasGroup* popover = _popover.Get();
    engine::RectTransform* rect = _popoverRect.Get();
    // The popover is an extra: without it the loading state is still on and the button locked.
    if (!popover || !rect) return;
    popover->SetAlpha(0);
    const engine::Vector2 rest = rect->anchoredPosition();
    // The resting height is read once and kept, since HideLoading leaves the popover 16 lower.
    // Reading it each time would let it sink by 16 with every download.
    const float baseY = popoverRestY_.value_or(rest.y);
    popoverRestY_ = baseY;
    rect->SetAnchoredPosition({rest.x, baseY - 16});
    popoverTween_ = engine::DOFade(popover, 1, d)
                        .SetDelay(animated ? PopoverDelaySeconds : 0)
                        .SetUpdate(true)
                        .SetLink(gameObject());
    popoverMove_ = engine::DOAnchorPosY(rect, baseY, d)
                       .SetDelay(animated ? PopoverDelaySeconds : 0)
                       .SetUpdate(true)
                       .SetLink(gameObject());
}

// The button is unlocked and the tweens completed in any case; the rest is for a loading state
// that is really on, so a call without one does no harm to the view.
void DailyChallengeCalendarWindow::HideLoading() {
    if (auto* play = _playButton.Get()) play->SetInteractable(true);
    for (engine::Tween* t : {&popoverTween_, &popoverMove_, &progressTween_})
        if (*t && t->IsActive()) t->Kill(true);
    if (!_isLoadingActive) return;
    _isJumpActive = false;
    _isLoadingActive = false;
    if (auto* group = _playProgressGroup.Get()) progressTween_ = engine::DOFade(group, 0, 0.3f).SetLink(gameObject());
    engine::CanvasGroup* popover = _popover.Get();
    engine::RectTransform* rect = _popoverRect.Get();
    // A popover in view fades while it sinks 16 below its resting height, from 40 to 24 for
    // example. One that is still clear is just kept clear.
    if (popover && rect && popover->alpha() > 0) {
        popoverTween_ = engine::DOFade(popover, 0, 0.3f).SetLink(gameObject());
        popoverMove_ = engine::DOAnchorPosY(rect, popoverRestY_.value_or(rect->anchoredPosition().y) - 16, 0.3f)
                           .SetLink(gameObject());
    } else if (popover) {
        popover->SetAlpha(0);
    }
}

}  // namespace dailychallenge
