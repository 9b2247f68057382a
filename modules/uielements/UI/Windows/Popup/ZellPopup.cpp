/*
 * Shows a generic popup from one data record: texts looked up by key, one or two buttons, and a
 * fade and scale animation. The controller takes the record in Open, wires the buttons through the
 * view and the back key through the manager in OnSubscribe, then fills the view in OnShow. OnHide
 * drops the record unless only the view is being swapped. Arabic text takes a longer path, with a
 * second pass over its lines at the end of the frame.
 */
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

#include "engine/core/Routine.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace uielements {

// ---- data ------------------------------------------------------------------------------------

ZellPopupData::ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                             std::optional<ZellPopupButtonData> button1Data,
                             std::optional<ZellPopupButtonData> button2Data)
    : TitleKey(std::move(titleKey)),
      TextKey(std::move(textKey)),
      ScreenId(std::move(screenId)),
      Button1Data(std::move(button1Data)),
      Button2Data(std::move(button2Data)),
      BackButtonClick(Button1Data ? Button1Data->ButtonClick : ui::Action()) {}

// Delegates to the shorter constructor, so the back key still takes button 1's action.
ZellPopupData::ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                             std::optional<ZellPopupButtonData> button1Data,
                             std::optional<ZellPopupButtonData> button2Data, bool overrideSorting,
                             std::int32_t sortingOrder)
    : ZellPopupData(std::move(titleKey), std::move(textKey), std::move(screenId), std::move(button1Data),
                    std::move(button2Data)) {
    OverrideSorting = overrideSorting;
    SortingOrder = sortingOrder;
}

ZellPopupData::ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                             std::optional<ZellPopupButtonData> button1Data,
                             std::optional<ZellPopupButtonData> button2Data, ui::Action backButtonClick)
    : ZellPopupData(std::move(titleKey), std::move(textKey), std::move(screenId), std::move(button1Data),
                    std::move(button2Data)) {
    // Replaces the default taken from button 1. An empty action is a valid choice here: it leaves
    // the back key to the manager.
    BackButtonClick = std::move(backButtonClick);
}

ZellPopupData::ZellPopupData(std::string titleKey, std::string textKey, std::string screenId,
                             std::optional<ZellPopupButtonData> button1Data,
                             std::optional<ZellPopupButtonData> button2Data, bool overrideSorting,
                             std::int32_t sortingOrder, ui::Action backButtonClick)
    : ZellPopupData(std::move(titleKey), std::move(textKey), std::move(screenId), std::move(button1Data),
                    std::move(button2Data), overrideSorting, sortingOrder) {
    // Set after the delegated constructor has filled in button 1's action, so the caller's choice
    // wins.
    BackButtonClick = std::move(backButtonClick);
}

// ---- animation -------------------------------------------------------------------------------

namespace {

// Changes alpha only and keeps the image's red, green and blue. A null image is ignored, so
// callers need not check.
void SetImageAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    auto color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

// Plays the opening: the start state is set at once, then backdrop and content animate side by
// side. Either part may be missing.
void ZellPopupAnimation::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    engine::Image* back = _back.Get();
    engine::CanvasGroup* content = _content.Get();
    // Must be read before the next line clears it, because it is the value the backdrop fades up
    // to. A backdrop authored at alpha 0.6 goes from 0 back to 0.6, not to 1.
    const float target = back ? back->color().a : 1;
    SetImageAlpha(back, 0);
    if (content) {
        content->SetAlpha(0);
        content->transform()->SetLocalScale({StartScale_, StartScale_, 1});
    }
    // Runs once everything is transparent and shrunk, so what it turns on does not flash at full
    // strength first.
    if (showLogic) showLogic();
    auto sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear).SetUpdate(true);
    // The backdrop takes 0.3 and the content 0.4, so with both present the content finishes last
    // and decides when onComplete runs.
    if (back) sequence.Join(engine::DOFade(back, target, BackAnimationDuration_).SetEase(FadeEase_));
    if (content) {
        sequence.Join(engine::DOFade(content, 1.0f, ShowAnimationDuration_).SetEase(ScaleEase_, ScaleFactor_));
        sequence.Join(engine::DOScale(content->transform(), engine::Vector3{1, 1, 1}, ShowAnimationDuration_)
                          .SetEase(ScaleEase_, ScaleFactor_));
    } else {
        // Gives the sequence a length when there is no content to animate, so completion does not
        // come at once.
        sequence.AppendInterval(ShowAnimationDuration_);
    }
    sequence.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Plays the closing. Unlike PlayShow, it holds hideLogic back until the fade is over, since hiding
// first would leave nothing to see.
void ZellPopupAnimation::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    engine::Image* back = _back.Get();
    engine::CanvasGroup* content = _content.Get();
    // Taken before the fade so the kill handler can put it back; the next PlayShow reads its
    // target alpha from the image.
    const float remembered = back ? back->color().a : 1;
    auto sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear).SetUpdate(true);
    if (back) sequence.Join(engine::DOFade(back, 0.0f, HideAnimationDuration_).SetEase(HideEase_));
    if (content) {
        sequence.Join(engine::DOFade(content, 0.0f, HideAnimationDuration_).SetEase(HideEase_));
        sequence.Join(
            engine::DOScale(content->transform(), engine::Vector3{StartScale_, StartScale_, 1}, HideAnimationDuration_)
                .SetEase(HideEase_));
    } else {
        sequence.AppendInterval(HideAnimationDuration_);
    }
    sequence.OnComplete([hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        // The window is hidden before the caller hears of completion.
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
    });
    // The next show starts from the authored look.
    engine::Ref<engine::Component> self(this);
    // The kill handler may run after these objects are gone, so it holds references it can test
    // instead of the raw pointers.
    engine::Ref<engine::Image> backRef(back);
    engine::Ref<engine::CanvasGroup> contentRef(content);
    // Restoring is tied to the kill and not to completion, so a hide that is cut short also puts
    // back the alpha and the full scale.
    sequence.OnKill([self, backRef, contentRef, remembered] {
        if (!self) return;
        SetImageAlpha(backRef.Get(), remembered);
        if (auto* group = contentRef.Get()) {
            group->SetAlpha(1);
            group->transform()->SetLocalScale({1, 1, 1});
        }
    });
}

// ---- view ------------------------------------------------------------------------------------

void ZellPopupView::OnSubscribe(const std::optional<ZellPopupButtonData>& button1Data,
                                const std::optional<ZellPopupButtonData>& button2Data) {
    // A button is wired only when its data, the button itself and the action are all present. The
    // action is passed on from a const reference, so the controller's record keeps its own.
    if (button1Data && _button1 && button1Data->ButtonClick)
        button1Click_ = _button1->onClick.Connect(button1Data->ButtonClick);
    if (button2Data && _button2 && button2Data->ButtonClick)
        button2Click_ = _button2->onClick.Connect(button2Data->ButtonClick);
}

void ZellPopupView::OnUnsubscribe() {
    button1Click_.Disconnect();
    button2Click_.Disconnect();
}

// Chooses how the body is sized before the base shows the view.
void ZellPopupView::ShowLogic(ui::Action onComplete) {
    if (auto* fitter = ContentSizeFitter.Get()) {
        float available = ParentRect ? ParentRect->rect().width : 0;
        // Only the space inside the padding counts. With a parent 600 wide and 20 of padding on
        // each side, 560 is available: a body that wants 500 or exactly 560 gets PreferredSize,
        // one that wants 580 gets MinSize.
        if (auto* group = ContentLayoutGroup.Get()) available -= group->padding().left + group->padding().right;
        const float wanted = ContentLayoutElement ? ContentLayoutElement->preferredWidth() : 0;
        // A body wider than the room shrinks to its minimum instead of spilling out.
        fitter->SetHorizontalFit(wanted <= available ? engine::ContentSizeFitter::FitMode::PreferredSize
                                                     : engine::ContentSizeFitter::FitMode::MinSize);
    }
    ui::AbstractWindowView::ShowLogic(std::move(onComplete));
}

// ---- controller ------------------------------------------------------------------------------

void ZellPopupController::OnInit() { _localizationController = localization::LocalizationControllerBase::Instance(); }

void ZellPopupController::OnSubscribe() {
    // Both the buttons and the back action come from the record, so without one there is nothing
    // to wire.
    if (!_data) return;
    if (auto* view = View()) view->OnSubscribe(_data->Button1Data, _data->Button2Data);
    // Without a back action the back key falls to the manager's back step, which closes the popup.
    if (auto* manager = Manager()) manager->SetOnEscape(_data->BackButtonClick);
}

// Fills the view from the record. The base call goes first, and the view is fetched after it.
void ZellPopupController::OnShow(bool playAnimation, ui::Action onComplete) {
    ui::AbstractWindowController<ZellPopupView>::OnShow(playAnimation, std::move(onComplete));
    ZellPopupView* view = View();
    if (!view || !_data) return;
    SetSortingOrder();
    RebuildLayout();
    SetText(view->Title.Get(), _data->TitleKey);
    SetText(view->Text.Get(), _data->TextKey);
    // Without data for button 1 the lookup is made with an empty key.
    SetText(view->Button1Text(), _data->Button1Data ? _data->Button1Data->ButtonTextKey : std::string());
    if (!_data->Button2Data) {
        // Hides the whole container, not just the button. The button's text can stay as it is,
        // since nobody sees it.
        if (auto* container = view->Button2Container.Get()) container->SetActive(false);
        return;
    }
    // The same view may have shown a one-button popup before, which left the container off.
    if (auto* container = view->Button2Container.Get()) container->SetActive(true);
    SetText(view->Button2Text(), _data->Button2Data->ButtonTextKey);
}

void ZellPopupController::OnHide(bool playAnimation, ui::Action onComplete) {
    // A turn hides the old view only to show the new one: the popup keeps its texts and buttons.
    if (!IsViewChanging()) _data.reset();
    // Comes after the reset, so a record given by an Open from within onComplete is not wiped by
    // this hide.
    ui::AbstractWindowController<ZellPopupView>::OnHide(playAnimation, std::move(onComplete));
}

void ZellPopupController::RebuildLayout() {
    if (auto* view = View())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(view->transform()));
}

// Writes both values even when the override is off, so a popup without one also clears what an
// earlier opening left on the canvas.
void ZellPopupController::SetSortingOrder() {
    ZellPopupView* view = View();
    engine::Canvas* canvas = view ? view->RootCanvas() : nullptr;
    if (!canvas || !_data) return;
    canvas->SetOverrideSorting(_data->OverrideSorting);
    canvas->SetSortingOrder(_data->SortingOrder);
}

namespace {
// Takes the reference by value, so the suspended routine holds its own copy. The label may be
// destroyed before the frame ends, hence the test after the wait.
engine::Routine FixLinesAtEndOfFrame(engine::Ref<engine::Label> label) {
    co_await engine::EndOfFrame();
    if (auto* target = label.Get()) localization::LabelTextExt::FixArabicLines(*target, true, {});
}
}  // namespace

// Looks the key up and puts the result on the label. With no localization controller the label is
// blanked, so no text from an earlier popup stays behind.
void ZellPopupController::SetText(engine::Label* label, const std::string& key) {
    if (!label) return;
    const std::string value = _localizationController ? _localizationController->GetValueByKey(key) : std::string();
    if (!_localizationController || !_localizationController->IsArabic()) {
        label->SetText(value);
        return;
    }
    // The whole string is fixed first. The line pass that follows needs this text already laid out
    // on the label.
    label->SetText(localization::ArabicSupport::Fix(value));
    label->ForceMeshUpdate();
    // The wrapped lines are known once the label has its final width, at the end of the frame.
    if (ZellPopupView* view = View(); view && view->gameObject()->activeInHierarchy())
        view->StartRoutine(FixLinesAtEndOfFrame(engine::Ref<engine::Label>(label)));
}

}  // namespace uielements
