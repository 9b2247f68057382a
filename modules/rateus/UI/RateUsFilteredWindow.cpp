/*
 * Lays out and runs the star prompt, whose answer comes from two buttons; the stars are only sized
 * and placed here. On show the controller zeroes the view's recorded width, which makes
 * OnRootResized run UpdateLayout. That pass first calls back into the controller to refresh the
 * captions, then measures them, since the heights and button widths follow from the text. The
 * button handlers report the choice, act through the controller held in the settings and go back.
 * Open has to store the settings first, or captions and handlers have nothing to work with.
 */
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"

#include <algorithm>
#include <cmath>

#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rateus/UI/RateUsWindowCommon.hpp"

namespace rateus {

namespace {

using Edge = engine::RectTransform::Edge;

engine::Label* LabelOf(const engine::Ref<RateUsLocalizedLabelTextField>& field) {
    return field ? field->Text() : nullptr;
}

// Measures the text at the label's present width, so the label must already have its final width.
// A missing label gives 0, and the caller's minimum height then applies.
float PreferredHeight(const engine::Ref<RateUsLocalizedLabelTextField>& field) {
    engine::Label* label = LabelOf(field);
    if (!label) return 0;
    const float width = engine::RectTransform::Of(label->transform())->rect().width;
    return label->GetPreferredValues(width, 0).y;
}

// The huge width limit keeps the caption from wrapping, so the result is its full width.
float PreferredWidth(const engine::Ref<RateUsLocalizedLabelTextField>& field) {
    engine::Label* label = LabelOf(field);
    return label ? label->GetPreferredValues(1e6f, 0).x : 0;
}

void PlaceFromTop(engine::RectTransform* rect, float offset, float height) {
    if (rect) rect->SetInsetAndSizeFromParentEdge(Edge::Top, offset, height);
}

}  // namespace

// ---- view ------------------------------------------------------------------------------------

float RateUsFilteredWindowView::ContentWidth(const Layout& l, float rootWidth) {
    // Padding comes off first, then the limits apply. With the defaults a root of 375 gives 343,
    // cut to 327; 340 gives 308; 300 gives 268, raised to 288, which leaves less padding than
    // asked.
    return std::clamp(rootWidth - static_cast<float>(l.MinContentPadding), static_cast<float>(l.ContentMinWidth),
                      static_cast<float>(l.ContentMaxWidth));
}

// Tries equal halves with the default gap, then equal halves with the smaller gap, then widths in
// proportion to the captions. In each case the two buttons and the gap add up to the width inside
// the margins.
RateUsFilteredWindowView::ButtonsLayout RateUsFilteredWindowView::LayoutButtons(const Layout& l, float width, float w1,
                                                                                float w2) {
    const float pad = 2.0f * static_cast<float>(l.ButtonPaddings);
    const float inner = width - 2.0f * static_cast<float>(l.ButtonMargins);
    ButtonsLayout out;
    out.Space = static_cast<float>(l.ButtonSpaceDefault);
    float half = (inner - out.Space) / 2;
    // At width 327 the inner width is 279 and each half 131.5. A caption of 100 needs 132 with its
    // paddings, so the gap drops to 8 and the halves grow to 135.5, which is enough.
    if (w1 + pad > half || w2 + pad > half) {
        out.Space = static_cast<float>(l.ButtonSpaceMin);
        half = (inner - out.Space) / 2;
    }
    out.Button1Width = out.Button2Width = half;
    // Two empty captions have nothing to share out.
    out.AutoSize = (w1 + pad > half || w2 + pad > half) && w1 + w2 > 0;
    if (out.AutoSize) {
        // The paddings stay fixed and only the room for text is shared. Captions of 120 and 60 at
        // width 327 share 207: 138 + 32 = 170 and 69 + 32 = 101, which with the gap of 8 fill the
        // 279.
        out.Button1Width = w1 / (w1 + w2) * 2 * (half - pad) + pad;
        out.Button2Width = w2 / (w1 + w2) * 2 * (half - pad) + pad;
    }
    return out;
}

void RateUsFilteredWindowView::OnRootResized() {
    engine::RectTransform* root = RootRect.Get();
    if (!root) return;
    // The parent is measured because UpdateLayout changes the root's own size and scale. The
    // division gives layout units, and the floor keeps a zero UnitScale from dividing by zero.
    auto* parent = engine::RectTransform::Of(root->transform()->parent());
    const float width = (parent ? parent->rect().width : root->rect().width) / std::max(UnitScale, 1e-3f);
    if (std::abs(width - _width) <= 1e-3f) return;
    _width = width;
    UpdateLayout();
}

void RateUsFilteredWindowView::UpdateLayout() {
    if (!UpdateLocalization) return;
    // Captions must be current before anything is measured: text in the previous language would
    // give the wrong heights and button widths.
    UpdateLocalization();
    const Layout& l = LayoutSettings;
    engine::RectTransform* root = RootRect.Get();
    engine::RectTransform* content = ContentRect.Get();
    if (!root || !content) return;

    // The root covers the window in layout units.
    if (auto* parent = engine::RectTransform::Of(root->transform()->parent())) {
        const auto size = parent->rect();
        const float scale = std::max(UnitScale, 1e-3f);
        // The delta is relative to the parent's size. For a parent 1125 wide and a scale of 3 it
        // is 375 - 1125 = -750, so the root is 375 units wide and its scale brings it back to
        // 1125.
        root->SetSizeDelta({size.width / scale - size.width, size.height / scale - size.height});
        root->SetLocalScale({scale, scale, 1});
    }
    const float rootWidth = root->rect().width;
    const float width = ContentWidth(l, rootWidth);
    // The labels' preferred heights depend on the content's width: set it first.
    content->SetSizeDelta({width, content->sizeDelta().y});

    const float title = std::max(static_cast<float>(l.MinTitleHeight), PreferredHeight(Title));
    const float d1 = std::max(static_cast<float>(l.MinDescription1Height), PreferredHeight(Description1));
    const float d2 = std::max(static_cast<float>(l.MinDescription2Height), PreferredHeight(Description2));
    // With each text at its minimum the sum is 28 + 40 + 20 + 250 = 338, the minimum height
    // itself; a title of 56 raises it to 366.
    const float height = std::max(static_cast<float>(l.ContentMinHeight),
                                  title + d1 + d2 +
                                      static_cast<float>(l.SpaceBeforeTitle + l.SpaceBeforeDescription +
                                                         l.SpaceBetweenDescription + l.SpaceAfterDescription));
    content->SetSizeDelta({width, height});

    // SpaceBeforeStars assumes a title of minimum height, so only the excess pushes the row down:
    // a title of 28 puts it at 92, one of 56 at 120.
    if (auto* stars = StarsRect.Get())
        PlaceFromTop(stars, title + static_cast<float>(l.SpaceBeforeStars) - static_cast<float>(l.MinTitleHeight),
                     stars->rect().height);
    auto rectOf = [](const engine::Ref<RateUsLocalizedLabelTextField>& field) {
        engine::Label* label = LabelOf(field);
        return label ? engine::RectTransform::Of(label->transform()) : nullptr;
    };
    PlaceFromTop(rectOf(Title), static_cast<float>(l.SpaceBeforeTitle), title);
    const float d1Top = static_cast<float>(l.SpaceBeforeTitle) + title + static_cast<float>(l.SpaceBeforeDescription);
    PlaceFromTop(rectOf(Description1), d1Top, d1);
    PlaceFromTop(rectOf(Description2), d1Top + d1 + static_cast<float>(l.SpaceBetweenDescription), d2);

    // The content's width decides, not the root's: 288 gets the small stars, 312 already the large
    // ones.
    const bool small = width < static_cast<float>(l.StarsSmallResolution);
    const float size = static_cast<float>(small ? l.StarsSizeSmall : l.StarsSize);
    const float gap = static_cast<float>(small ? l.StarsSpaceSmall : l.StarsSpace);
    for (std::size_t i = 0; i < StarsRects.size(); ++i) {
        engine::RectTransform* star = StarsRects[i].Get();
        if (!star) continue;
        // A missing star is skipped but keeps its slot, because the offset comes from the index:
        // large stars start at 0, 51, 102 and so on.
        star->SetInsetAndSizeFromParentEdge(Edge::Left, static_cast<float>(i) * (size + gap), size);
        star->SetInsetAndSizeFromParentEdge(Edge::Top, 0, size);
    }
    if (auto* stars = StarsRect.Get()) {
        // The row's height can grow to the star size but is not reduced when the stars turn small.
        // Its width counts a gap after the last star too.
        const float rowHeight = std::max(stars->rect().height, size);
        stars->SetSizeDelta({static_cast<float>(StarsRects.size()) * (size + gap), rowHeight});
    }

    const ButtonsLayout buttons = LayoutButtons(l, width, PreferredWidth(Button1), PreferredWidth(Button2));
    const bool autoSize = buttons.AutoSize;
    const float b1 = buttons.Button1Width, b2 = buttons.Button2Width, space = buttons.Space;
    // Font auto-sizing is switched off again once the captions fit, so an earlier narrow layout
    // leaves no trace.
    for (auto* label : {LabelOf(Button1), LabelOf(Button2)})
        if (label) label->SetEnableAutoSizing(autoSize);
    if (auto* rect = Button1Rect.Get()) rect->SetInsetAndSizeFromParentEdge(Edge::Left, 0, b1);
    if (auto* rect = Button2Rect.Get()) rect->SetInsetAndSizeFromParentEdge(Edge::Left, b1 + space, b2);
}

// ---- controller ------------------------------------------------------------------------------

void RateUsFilteredWindowController::OnInit() {
    // The view calls this at the start of each layout pass; until it is set, UpdateLayout returns
    // at once.
    if (auto* view = View()) view->UpdateLocalization = [this] { UpdateLocalization(); };
}

void RateUsFilteredWindowController::Open(RateUsWindowSettings value) {
    _settings = value;
    RateUsFilteredWindowView* view = View();
    // A sorting order of 0 leaves the canvas's own sorting untouched; the settings are stored
    // either way.
    if (!view || value.SortingOrder == 0) return;
    if (auto* canvas = view->Canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(value.SortingOrder);
    }
}

void RateUsFilteredWindowController::UpdateLocalization() {
    RateUsFilteredWindowView* view = View();
    RateUsLocalizationFacade* facade = _settings ? _settings->LocalizationFacade : nullptr;
    if (!view || !facade) return;
    for (auto* label : {view->Title.Get(), view->Description1.Get(), view->Description2.Get(), view->Button1.Get(),
                        view->Button2.Get()}) {
        if (!label) continue;
        // The facade is asked on each call, so a layout pass picks up the language and fonts
        // current at that moment.
        label->SetLocalization(facade->CurrentController(), facade->CurrentFontsController());
        label->Restart();
    }
}

void RateUsFilteredWindowController::ApplyLocalization(const std::string& languageCode) {
    RateUsLocalizationFacade* facade = _settings ? _settings->LocalizationFacade : nullptr;
    if (auto* view = View(); view && facade)
        ui::ApplyMirroring(view->gameObject(), facade->LocalizationListener()->IsArabic());
    OnLanguageChanged(languageCode);
}

void RateUsFilteredWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<RateUsFilteredWindowView>::OnShow(playAnimation, std::move(onComplete));
    if (auto* view = View()) {
        // Zero makes the width count as changed, so reopening at the same size still lays out
        // again with fresh captions.
        view->_width = 0;
        view->OnRootResized();
    }
}

void RateUsFilteredWindowController::OnSubscribe() {
    if (auto* view = View()) {
        if (auto* button = view->ButtonYes.Get()) yes_ = button->onClick.Connect([this] { OnYes(); });
        if (auto* button = view->ButtonNo.Get()) no_ = button->onClick.Connect([this] { OnNo(); });
        if (auto* button = view->Close.Get()) close_ = button->onClick.Connect([this] { OnClose(); });
        if (auto* button = view->Background.Get()) background_ = button->onClick.Connect([this] { OnClose(); });
    }
    // The back key neither closes the prompt nor goes back.
    if (auto* manager = Manager()) manager->SetOnEscape([] {});
}

// The handlers capture this controller, so they are dropped here, and the empty back-key handler
// is taken off the manager.
void RateUsFilteredWindowController::OnUnsubscribe() {
    yes_.Disconnect();
    no_.Disconnect();
    close_.Disconnect();
    background_.Disconnect();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void RateUsFilteredWindowController::SendAction(RateUsAnalytics::PopupAction action,
                                                std::optional<std::string_view> scenario) {
    // Nothing is reported without settings and their controller; if only the inner logic is
    // missing, the success count goes out as 0.
    if (!_settings || !_settings->Controller) return;
    auto* logic = _settings->Controller->Controller();
    RateUsAnalytics::SendAction(logic ? logic->SuccessCounter() : 0, RateUsAnalytics::Type::filtred, action,
                                _settings->Placement, scenario);
}

void RateUsFilteredWindowController::Back() {
    if (auto* manager = Manager()) manager->Back(nullptr);
}

void RateUsFilteredWindowController::OnYes() {
    PlayClickSound();
    // Reported before SetAsRated, so the success count is read ahead of that change.
    SendAction(RateUsAnalytics::PopupAction::stars5, std::nullopt);
    if (_settings && _settings->Controller) {
        RateUsController* controller = _settings->Controller;
        // The press itself marks the app as rated, whatever comes of the dialog and even when
        // there is no provider to show it.
        if (auto* logic = controller->Controller()) logic->SetAsRated();
        if (auto* provider = controller->RateUsProvider()) provider->ShowRateDialog(RateUsController::ShowRateDelayMs);
    }
    Back();
}

void RateUsFilteredWindowController::OnNo() {
    PlayClickSound();
    // The same action and scenario are sent for every NoButtonMode, including Default, which opens
    // nothing further.
    SendAction(RateUsAnalytics::PopupAction::stars1, "feedback");
    // The window is gone once the next screen opens: keep what is needed.
    const auto settings = _settings;
    // Going back comes before the follow-up screen; from here on only the local copy is used, not
    // the members.
    Back();
    if (!settings || !settings->Controller) return;
    RateUsController* controller = settings->Controller;
    switch (settings->NoButtonMode) {
        case RateUsConfig::RateUsNoButtonMode::OpenFeedbackPopup: controller->OpenFeedbackWindow(); break;
        case RateUsConfig::RateUsNoButtonMode::OpenZendesk:
            if (auto* desk = controller->Zendesk())
                CallSupportDesk([desk] { desk->StartNewRequest(0); }, "RateUs StartNewRequest");
            break;
        case RateUsConfig::RateUsNoButtonMode::Default: break;
    }
}

void RateUsFilteredWindowController::OnClose() {
    PlayClickSound();
    // Shared by the close button and the background; closing does not mark the app as rated.
    SendAction(RateUsAnalytics::PopupAction::close, std::nullopt);
    Back();
}

}  // namespace rateus
