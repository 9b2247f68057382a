/*
 * Lays out an animated face with a text bubble and optional smaller text, and builds the tween
 * sequence that shows, plays and hides them. Initialize stores the data and settings, then
 * UpdateView picks the face and sizes the element from the top down. That order matters, because
 * the smaller text is placed under the measured bubble and the final height sums both boxes.
 * PlayAnimation joins ShowAnimation, the face's own sequence and HideAnimation. Sequences carry
 * the game object as their id, which is how a new play finds the running one.
 */
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"
#include "modules/uielements/Controller/Constants.hpp"

namespace uielements {

// The argument order differs from the field order: isArabic comes second here but is stored near
// the end. The flags are plain bools, so swapped ones still compile.
ZellEmojiData::ZellEmojiData(int emojiId, bool isArabic, std::string text, std::string subText,
                             engine::Vector2 emojiAreaSize, bool showParticles, bool fitEmojiHeightInReferenceAreaSize,
                             bool needArabicFix)
    : EmojiId(emojiId),
      Text(std::move(text)),
      SubText(std::move(subText)),
      EmojiAreaSize(emojiAreaSize),
      ShowParticles(showParticles),
      FitEmojiHeightInAreaSize(fitEmojiHeightInReferenceAreaSize),
      IsArabic(isArabic),
      NeedArabicFix(needArabicFix) {}

ZellEmojiElementBase::ZellEmojiElementBase()
    : AnimationCurveShow(ui::AnimationUtils::CreateCurve(0.4f, 2.5f, 0.53f, 0.74f)) {}

void ZellEmojiElementBase::Initialize(std::shared_ptr<ZellEmojiData> data,
                                      std::optional<UiElementsEmojisAssetSettings> emojisData) {
    SetData(std::move(data));
    SetEmojisData(std::move(emojisData));
    SetIsInitialized(true);
    UpdateView();
}

// The data is stored before the service is looked up, so a missing service leaves new data in
// place with the view not refreshed. A service without settings still initializes: the texts are
// laid out, while UpdateEmojiInstance returns early.
void ZellEmojiElementBase::Initialize(std::shared_ptr<ZellEmojiData> data) {
    SetData(std::move(data));
    auto service = core::ProjectContext::GetInstance<UiElementsController>();
    if (!service) return;  // no elements service: nothing is shown or laid out
    SetEmojisData(service->Settings() ? std::optional(service->Settings()->Emojis) : std::nullopt);
    SetIsInitialized(true);
    UpdateView();
}

void ZellEmojiElementBase::UpdateView() {
    if (!IsInitialized() || !Data()) return;
    UpdateEmojiInstance();
    UpdateText();
    UpdateSubText();
    UpdateInstanceScale();
}

void ZellEmojiElementBase::OnEnable() {
    engine::UIBehaviour::OnEnable();
    // The labels measure again after layout or font changes.
    if (IsInitialized() && Data()) {
        UpdateText();
        UpdateSubText();
    }
}

// Makes the face match the data's id. A face that already has the id is kept, so refreshing the
// same data doesn't instantiate it again.
void ZellEmojiElementBase::UpdateEmojiInstance() {
    if (!Data() || !EmojisData()) return;
    ZellEmojiAnimationBase* current = EmojiInstance();
    if (current && current->EmojiId == Data()->EmojiId) return;
    if (current) engine::DestroyImmediate(current->gameObject());
    // Cleared before the lookup, so the early returns below leave no reference to the destroyed
    // face. PlayAnimation copes with a null instance.
    SetEmojiInstance(nullptr);
    // The templates are keyed by the decimal text of the id, so id 12 is looked up as "12".
    auto entry = EmojisData()->EmojisTemplates.find(std::to_string(Data()->EmojiId));
    if (entry == EmojisData()->EmojisTemplates.end() || !engine::Resources::HasTemplate(entry->second)) return;
    engine::GameObject* object =
        engine::Resources::Instantiate(entry->second, EmojiParent ? EmojiParent->gameObject() : gameObject());
    auto* instance = object->GetComponent<ZellEmojiAnimationBase>();
    if (!instance || instance->EmojiId != Data()->EmojiId) {
        // A template that is not the face it is listed as counts as none.
        engine::DestroyImmediate(object);
        return;
    }
    if (engine::RectTransform* rect =
            instance->Rect ? instance->Rect.Get() : engine::RectTransform::Of(instance->transform()))
        rect->SetAnchoredPosition({0, 0});
    // Saved after the face is moved to its anchor, since PlayAnimation calls RestoreInitialState
    // before a play.
    instance->SaveInitialState();
    SetEmojiInstance(instance);
}

// Measures the text, sizes the box, then measures again inside that box to trim spare width.
// Data() is dereferenced unchecked, so callers test it first.
engine::Vector2 ZellEmojiElementBase::LayoutBox(engine::Label& label, engine::RectTransform& box,
                                                localization::LocalizedLabelFont* font, const std::string& text,
                                                engine::Vector2 paddings, engine::Vector2 minSize) {
    const ZellEmojiData& data = *Data();
    label.SetText(text);
    if (font) font->Start();
    // The fix starts from the raw text, not from what the label holds, so repeated layouts don't
    // fix already fixed text.
    if (data.IsArabic && data.NeedArabicFix) label.SetText(localization::ArabicFixer::Fix(text));
    label.ForceMeshUpdate();

    float area = 0;
    // The side margins come off the area first, then the box's own paddings. With the default
    // margins and bubble paddings, an area 300 wide gives 300 - 48 = 252 for the box and 252 - 40
    // = 212 for the text.
    if (data.EmojiAreaSize.x > 0) area = std::max(data.EmojiAreaSize.x - 2 * Paddings, 0.0f);
    const engine::Vector2 preferred = label.GetPreferredValues(area - 2 * paddings.x, 0);
    float width = std::max(std::min(area, preferred.x + 2 * paddings.x), minSize.x);
    const float height = std::max(preferred.y + 2 * paddings.y, minSize.y);
    box.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    box.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);

    label.ForceMeshUpdate();
    // Uses the size of the text as laid out in the new box. A bubble text 50 wide first gets
    // max(50 + 40, 110) = 110, then content is 50 + 2 + 40 = 92, so the box ends at 92.
    const float content = label.textInfo().textSize.x + static_cast<float>(TextSizeAdditionalWidth) + 2 * paddings.x;
    // A short text shrinks the box, below the minimum width too.
    if (width > content) {
        width = content;
        box.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
    // Runs once the box has its final width, because where lines break depends on that width.
    if (data.IsArabic) localization::LabelTextExt::FixArabicLines(label, true, {});
    return {width, height};
}

void ZellEmojiElementBase::UpdateText() {
    if (!Text || !Data() || !TextParent) return;
    LayoutBox(*Text, *TextParent, TextFont.Get(), Data()->Text, PaddingsText, MinTextSize);
}

// Needs UpdateText to have run, as the position depends on the bubble's current height. An empty
// text hides its box, and a later non-empty one shows it again before measuring.
void ZellEmojiElementBase::UpdateSubText() {
    if (!Data() || Data()->SubText.empty()) {
        if (SubText && SubTextParent) SubTextParent->gameObject()->SetActive(false);
        return;
    }
    if (!SubText || !SubTextParent) return;
    SubTextParent->gameObject()->SetActive(true);
    const engine::Vector2 size =
        LayoutBox(*SubText, *SubTextParent, SubTextFont.Get(), Data()->SubText, PaddingsSubText, MinSubTextSize);
    const float bubble = TextParent ? TextParent->rect().height : 0;
    // With the default offsets and a bubble 54 high, the top inset is 54 + 54 + 8 = 116.
    SubTextParent->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top,
                                                 TextTopOffset + bubble + OffsetBetweenTexts, size.y);
}

// Reads the heights the two text updates have just set, so it comes last in UpdateView.
void ZellEmojiElementBase::UpdateInstanceScale() {
    if (!Rect || !Data()) return;
    float height = TextTopOffset + (TextParent ? TextParent->rect().height : 0);
    if (!Data()->SubText.empty() && SubTextParent) height += SubTextParent->rect().height + OffsetBetweenTexts;
    Rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (Data()->FitEmojiHeightInAreaSize && height > 0) {
        // Shrinks but never enlarges. A height of 150 in an area 120 high gives 0.8, while an area
        // 200 high stays at 1.
        const float scale = std::min(Data()->EmojiAreaSize.y / height, 1.0f);
        Rect->SetLocalScale({scale, scale, 1});
    } else {
        Rect->SetLocalScale({1, 1, 1});
    }
}

engine::Sequence ZellEmojiElementBase::ShowAnimation() {
    // The start state is applied while the sequence is being built, not as its first step, so the
    // element is already small and transparent when it becomes active.
    if (Root) Root->SetLocalScale({MinScale, MinScale, 0});
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    gameObject()->SetActive(true);
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.AppendInterval(0);
    if (Root) sequence.Insert(0, engine::DOScale(Root.Get(), 1.0f, Duration).SetEase(AnimationCurveShow));
    if (CanvasGroup) sequence.Insert(0, engine::DOFade(CanvasGroup.Get(), 1.0f, Duration).SetEase(AnimationCurveShow));
    // With nothing to tween, an interval keeps the pop-in at its usual length, so what follows
    // starts at the same time.
    if (!Root && !CanvasGroup) sequence.AppendInterval(Duration);
    engine::Ref<ZellEmojiElementBase> self(this);
    sequence.InsertCallback(DelayBeforeParticles, [self] {
        // The element and its data are checked when the callback runs, since either may have
        // changed after the sequence was built.
        if (!self || !self->ParticleSystem || !self->Data() || !self->Data()->ShowParticles) return;
        self->ParticleSystem->gameObject()->SetActive(true);
        self->ParticleSystem->Play(true);
    });
    // The end state is set in the kill handler, so a pop-in stopped halfway doesn't leave the
    // element half scaled or half transparent.
    sequence.OnKill([self] {
        if (!self) return;
        if (self->Root) self->Root->SetLocalScale({1, 1, 0});
        if (self->CanvasGroup) self->CanvasGroup->SetAlpha(1);
    });
    return sequence;
}

engine::Sequence ZellEmojiElementBase::HideAnimation() {
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.AppendInterval(0);
    if (Root)
        sequence.Insert(
            0,
            engine::DOScale(Root.Get(), engine::Vector3{MinScale, MinScale, 0}, Duration).SetEase(Constants::ZellBoth));
    if (CanvasGroup) sequence.Insert(0, engine::DOFade(CanvasGroup.Get(), 0.0f, Duration).SetEase(Constants::ZellBoth));
    if (!Root && !CanvasGroup) sequence.AppendInterval(Duration);
    engine::Ref<ZellEmojiElementBase> self(this);
    // Deactivation belongs to the kill handler too, so an interrupted pop-out still ends hidden.
    sequence.OnKill([self] {
        if (!self) return;
        if (self->Root) self->Root->SetLocalScale({self->MinScale, self->MinScale, 0});
        if (self->CanvasGroup) self->CanvasGroup->SetAlpha(0);
        self->gameObject()->SetActive(false);
    });
    return sequence;
}

engine::Sequence ZellEmojiElementBase::PlayAnimation(std::function<void()> onComplete) {
    // A running play stops where it is.
    engine::Tweens::Kill(engine::TweenId(gameObject()), false);
    ZellEmojiAnimationBase* instance = EmojiInstance();
    if (instance) {
        instance->StopAllAnimations();
        instance->RestoreInitialState();
    }
    // The play carries the element as its id, so the next play finds and stops it.
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.Append(ShowAnimation());
    if (instance) {
        // The callback is moved into one branch or the other, so it is handed over once per play.
        sequence.Append(instance->PlayAnimation(std::move(onComplete)));
    } else {
        // No face to play: the caller still hears when the face would have ended.
        sequence.AppendCallback([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
    }
    sequence.Append(HideAnimation());
    return sequence;
}

}  // namespace uielements
