/*
 * Builds the pages of a paged popup, lays them side by side in a strip and runs the dots and the
 * dragging that go with it. CommonSliderBase makes a page from each template, gives it its event
 * id and text, and only then asks for its height, because the height depends on that text. Pages
 * given an object of their own may also show an award picture or a counter. An award picture
 * arrives through callbacks that can outlive the page, so they check that it still exists.
 * CommonPaginator and CommonDragListener know nothing of the slider: they take a page count, an
 * index or position limits from outside and answer with events.
 */
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace events_core {

namespace {

engine::Color ThemeColor(const std::string& key) {
    engine::Color color = engine::Color::White();
    // White is set again on failure, so whatever the lookup left in the colour is not used.
    if (!themes::ThemeManager::GetColorStatic(key, color)) color = engine::Color::White();
    return color;
}

// Sets sprite, tint and size together, because spinner, no-wifi mark and award share one image and
// each must replace all that the last one set.
void ShowImage(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size,
               engine::Color color) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    engine::RectTransform::Of(image->transform())->SetSizeDelta(size);
    image->gameObject()->SetActive(true);
}

}  // namespace

const std::string& CommonSliderPageBase::LocalizationKey() const {
    static const std::string none;
    return none;
}

float CommonTextSliderPage::ShowAndGetHeight() {
    // The font goes on before measuring, since the preferred height depends on it.
    _description.ApplyFont();
    return _description.PreferredHeight() + _additionalHeight;
}

// Puts the raw text in first; the Arabic line fix then works on the label with its font already
// applied, because where lines break depends on the font. Without fixLinesOrder the font waits for
// ShowAndGetHeight.
void CommonTextSliderPage::SetText(const std::string& text, bool fixLinesOrder) {
    if (auto* label = _description.Text.Get()) label->SetText(text);
    if (!fixLinesOrder) return;
    _description.ApplyFont();
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (auto* label = _description.Text.Get(); label && localization && localization->IsArabic())
        localization::LabelTextExt::FixArabicLines(*label, true, text);
}

// Returns the height of the text at once and never waits for the picture, which changes only the
// image later. The object must hold exactly a std::uint32_t: any_cast does not convert, so an id
// stored as a plain int shows the text alone.
float CommonRewardSliderPageAward::ShowAndGetHeight(const std::any& specificData) {
    if (const auto* awardId = std::any_cast<std::uint32_t>(&specificData)) {
        _isShowPlaceholder = true;
        // The spinner is up before the request goes out, so a callback that runs at once replaces
        // it and is not covered by it.
        ShowImage(_awardImage.Get(), _spinnerSprite, _spinnerSize, ThemeColor(_colorKeySpinner));
        if (auto* spinner = _spinner.Get()) spinner->SetEnabled(true);
        sprites_ = EventsAwardSprites::Instance();
        // The callbacks hold only a weak mark and a Ref, so a pending request does not keep the
        // page's mark alive; OnDestroy drops alive_ and the mark expires.
        std::weak_ptr<bool> alive = alive_;
        engine::Ref<CommonRewardSliderPageAward> self(this);
        sprites_->ProvideSprite(
            *awardId,
            [alive, self](const IEventsAwardSprites::SpritePtr& sprite) {
                auto* page = self.Get();
                if (alive.expired() || !page || page->IsDestroyed) {
                    // Nobody shows it: the use goes back at once.
                    if (auto provider = EventsAwardSprites::Instance(); provider && sprite)
                        provider->ReleaseSprite(sprite);
                    return;
                }
                if (auto* spinner = page->_spinner.Get()) spinner->SetEnabled(false);
                page->_isShowPlaceholder = false;
                page->_isShowAward = true;
                // Kept together with _isShowAward so that OnDestroy can give back this one use.
                page->shownSprite_ = sprite;
                ShowImage(page->_awardImage.Get(), sprite, page->_awardSize, engine::Color::White());
            },
            [alive, self] {
                auto* page = self.Get();
                if (alive.expired() || !page || page->IsDestroyed) return;
                if (auto* spinner = page->_spinner.Get()) spinner->SetEnabled(false);
                ShowImage(page->_awardImage.Get(), page->_noWifiSprite, page->_noWifiSize,
                          ThemeColor(page->_colorKeyNoWifi));
            });
    }
    return ShowAndGetHeight();
}

// Expires the mark first, so a sprite arriving later is returned by its own callback. A sprite
// already shown goes back to the provider kept in sprites_, the same one that was asked for it.
void CommonRewardSliderPageAward::OnDestroy() {
    CommonRewardSliderPage::OnDestroy();
    alive_.reset();
    if (_isShowAward && shownSprite_) {
        if (sprites_) sprites_->ReleaseSprite(shownSprite_);
        shownSprite_.reset();
        if (auto* image = _awardImage.Get()) image->SetSprite(nullptr);
    }
}

// Fits the badge to its text but never below _minWidth, and keeps its height. With the defaults 16
// and 38, a text 15 wide gives 31 and so 38, while one 40 wide gives 56.
float CommonRewardSliderPageCounted::ShowAndGetHeight(const std::any& specificData) {
    if (const auto* text = std::any_cast<std::string>(&specificData)) {
        if (auto* label = _counterText.Get()) {
            label->SetText(*text);
            // Runs before the width is read, as another font would change the preferred width.
            if (auto* font = _localizedLabelFont.Get()) font->Start();
            if (auto* root = _counterRoot.Get())
                root->SetSizeDelta(
                    {std::max(label->GetPreferredValues().x + _offsets, _minWidth), root->sizeDelta().y});
        }
    }
    return ShowAndGetHeight();
}

// Sizes the strip for all pages: 3 pages of 600 make it 1800 wide. Old entries in Pages are
// overwritten without destroying their objects, so ClearPages has to come first when pages are
// still shown.
void CommonSliderBase::PrepareViewer(int count, float pageWidth) {
    Count = count;
    PageWidth = pageWidth;
    Pages.assign(static_cast<std::size_t>(std::max(count, 0)), {});
    if (auto* parent = _slidesParent.Get()) parent->SetSizeDelta({pageWidth * static_cast<float>(count), 0});
}

void CommonSliderBase::ShowPages(const std::vector<ui::WindowTemplate>& pages, const SlideTranslator& translation,
                                 std::uint32_t eventId, float pageWidth, const std::vector<std::any>& specificObjects,
                                 float& requiredHeight) {
    PrepareViewer(static_cast<int>(pages.size()), pageWidth);
    Height = 0;
    auto* parent = _slidesParent.Get();
    // Without a parent nothing is built: Pages keeps its empty entries and the required height is
    // 0.
    for (std::size_t index = 0; index < pages.size() && parent; ++index) {
        engine::GameObject* instance = pages[index].Instantiate(parent->gameObject());
        auto* page = instance ? instance->GetComponent<CommonSliderPageBase>() : nullptr;
        if (!page) {
            // A template that makes no page leaves an empty place in the strip.
            if (instance) engine::Destroy(instance);
            continue;
        }
        auto* rect = engine::RectTransform::Of(instance->transform());
        // Anchored to the strip's left edge and stretched over its full height, so the zero in the
        // size below means "as tall as the strip". With the pivot on the left, page 2 of width 600
        // starts at x = 1200.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetAnchoredPosition({pageWidth * static_cast<float>(index), 0});
        rect->SetSizeDelta({pageWidth, 0});
        page->SetEventId(eventId);
        if (translation) {
            const auto [text, fixLinesOrder] = translation(page->LocalizationKey());
            page->SetText(text, fixLinesOrder);
        }
        // The list of objects may be shorter than the list of pages, and an empty object counts as
        // none; such pages use the plain overload.
        const bool hasSpecific = index < specificObjects.size() && specificObjects[index].has_value();
        const float height = hasSpecific ? page->ShowAndGetHeight(specificObjects[index]) : page->ShowAndGetHeight();
        Height = std::max(Height, height);
        Pages[index] = page;
    }
    requiredHeight = Height;
}

void CommonSliderBase::ClearPageAction(CommonSliderPageBase* page) {
    if (page) engine::Destroy(page->gameObject());
}

// Empty places are passed on as null, which ClearPageAction has to accept. Count and Height keep
// their last values here.
void CommonSliderBase::ClearPages() {
    for (auto& page : Pages) ClearPageAction(page.Get());
    Pages.clear();
}

void CommonPaginator::OnEnable() {
    // The direction is read at the moment of the click, so the handler follows each later Select
    // without connecting again.
    if (auto* button = _paginatorButton.Get())
        click_ = button->onClick.Connect([this] { OnPaginatorClick(_isForwardMove); });
}

void CommonPaginator::OnDisable() { click_.Disconnect(); }

// Shows count - 1 inactive dots, the active one making up the rest: 5 pages need 4. Missing dots
// are copied from the first, and without a first none are made. Surplus dots are hidden, not
// destroyed, so a later, larger count uses them again.
void CommonPaginator::Configure(int count) {
    _currentCount = count;
    _isForwardMove = true;
    if (auto* root = _dotsRoot.Get()) root->SetActive(count >= 2);
    const std::size_t wanted = static_cast<std::size_t>(std::max(count - 1, 0));
    auto* first = _inactiveDots.empty() ? nullptr : _inactiveDots.front().Get();
    while (_inactiveDots.size() < wanted && first) {
        engine::GameObject* copy = engine::GameObject::Create(
            first->gameObject()->name(),
            first->transform()->parent() ? first->transform()->parent()->gameObject() : nullptr);
        auto* rect = copy->AddComponent<engine::RectTransform>();
        const auto* model = engine::RectTransform::Of(first->transform());
        rect->SetAnchorMin(model->anchorMin());
        rect->SetAnchorMax(model->anchorMax());
        rect->SetSizeDelta(model->sizeDelta());
        auto* image = copy->AddComponent<engine::Image>();
        image->SetSprite(first->sprite());
        image->SetColor(_inactiveColor);
        // Copies take no pointer hits, which leaves clicks to the one button over the dots.
        image->SetRaycastTarget(false);
        // A dot whose colour follows the theme keeps following it in its copies.
        if (auto* themed = first->gameObject()->GetComponent<themes::ThemedColorCommon>())
            copy->AddComponent<themes::ThemedColorCommon>(themed->Key(), themed->UseAlpha(), image);
        _inactiveDots.emplace_back(image);
    }
    for (std::size_t i = 0; i < _inactiveDots.size(); ++i)
        if (auto* dot = _inactiveDots[i].Get()) dot->gameObject()->SetActive(i < wanted);
}

// The direction turns only at the ends and is kept in between. With 3 pages, selecting 0, 1, 2, 1,
// 0 gives forward, forward, backward, backward, forward. The last-page test comes first, so a
// single page ends up as backward.
void CommonPaginator::Select(int index) {
    if (index >= _currentCount - 1) _isForwardMove = false;
    else if (index == 0) _isForwardMove = true;
    // The active dot moves by changing its place among its siblings, which ActiveIndex reads back.
    if (auto* dot = _activeDot.Get())
        engine::RectTransform::Of(dot->transform())->SetSiblingIndex(static_cast<std::size_t>(std::max(index, 0)));
}

// Counts by each dot's own active flag, which Configure sets apart from that of _dotsRoot.
int CommonPaginator::ShownInactiveDots() const {
    int shown = 0;
    for (const auto& dot : _inactiveDots)
        if (auto* image = dot.Get(); image && image->gameObject()->activeSelf()) ++shown;
    return shown;
}

int CommonPaginator::ActiveIndex() const {
    auto* dot = _activeDot.Get();
    return dot ? static_cast<int>(dot->gameObject()->GetSiblingIndex()) : -1;
}

void CommonPaginator::SetActiveColor(engine::Color color) {
    _activeColor = color;
    if (auto* dot = _activeDot.Get()) dot->SetColor(color);
}

void CommonPaginator::SetInactiveColor(engine::Color color) {
    // Stored as well as applied, because Configure tints new copies with it.
    _inactiveColor = color;
    for (auto& dot : _inactiveDots)
        if (auto* image = dot.Get()) image->SetColor(color);
}

void CommonDragListener::OnBeginDrag(engine::PointerEventData&) { DragStarted(); }

// Turns the pointer's present and previous positions into the parent's space and moves the strip
// by their difference, so screen scale does not matter. The parent is used because it stays still
// while the content moves. If either point cannot be converted, this move is skipped.
void CommonDragListener::OnDrag(engine::PointerEventData& data) {
    auto* content = _content.Get();
    auto* parent =
        content && content->transform()->parent() ? engine::RectTransform::Of(content->transform()->parent()) : nullptr;
    if (!parent) return;
    const auto now = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, data.position,
                                                                                      data.pressEventCamera.Get());
    const auto before = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, data.position - data.delta, data.pressEventCamera.Get());
    if (!now || !before) return;
    auto position = content->anchoredPosition();
    // With limits -1200 and 0, a strip at -1150 dragged by -100 stops at -1200. std::clamp needs
    // its lower bound not above the upper one, so a _minX greater than _maxX is lowered to _maxX
    // and the strip is held there.
    position.x = std::clamp(position.x + now->x - before->x, std::min(_minX, _maxX), _maxX);
    content->SetAnchoredPosition(position);
}

void CommonDragListener::OnEndDrag(engine::PointerEventData&) { DragEnded(); }

}  // namespace events_core
