#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiAnimationBase.hpp"

namespace uielements {

class ZellEmojiData {
public:
    int EmojiId = 0;
    std::string Text;
    std::string SubText;
    // x: the width the texts may use (0 or less: the bubble keeps its minimum width);
    // y: the height the whole element is fitted into.
    engine::Vector2 EmojiAreaSize{};
    bool ShowParticles = false;
    bool FitEmojiHeightInAreaSize = false;
    bool IsArabic = false;
    bool NeedArabicFix = false;

    ZellEmojiData(int emojiId, bool isArabic, std::string text, std::string subText, engine::Vector2 emojiAreaSize,
                  bool showParticles, bool fitEmojiHeightInReferenceAreaSize, bool needArabicFix);
};

// An emoji pop-up: an animated face over a text bubble with an optional smaller text below. A play
// pops it in, runs the face's animation and pops it out, as one sequence the caller may extend.
class ZellEmojiElementBase : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> Rect;
    engine::Ref<engine::RectTransform> EmojiParent;
    engine::Ref<engine::RectTransform> TextParent;
    engine::Ref<engine::Label> Text;
    engine::Ref<localization::LocalizedLabelFont> TextFont;
    engine::Vector2 PaddingsText{20, 10};
    engine::Vector2 MinTextSize{110, 54};
    int TextSizeAdditionalWidth = 2;
    engine::Ref<engine::RectTransform> SubTextParent;
    engine::Ref<engine::Label> SubText;
    engine::Ref<localization::LocalizedLabelFont> SubTextFont;
    engine::Vector2 PaddingsSubText{20, 3};
    engine::Vector2 MinSubTextSize{0, 34};
    engine::Ref<engine::ParticleSystem> ParticleSystem;
    float OffsetBetweenTexts = 8;
    float TextTopOffset = 54;
    float Paddings = 24;
    engine::Ref<engine::RectTransform> Root;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    float Duration = 0.3f;
    float DelayBeforeParticles = 0.15f;
    float MinScale = 0.5f;
    engine::AnimationCurve AnimationCurveShow;

    ZellEmojiElementBase();

    virtual ZellEmojiAnimationBase* EmojiInstance() const { return emojiInstance_.Get(); }
    virtual void SetEmojiInstance(ZellEmojiAnimationBase* instance) { emojiInstance_ = instance; }
    virtual const std::shared_ptr<ZellEmojiData>& Data() const { return data_; }
    virtual void SetData(std::shared_ptr<ZellEmojiData> data) { data_ = std::move(data); }
    virtual const std::optional<UiElementsEmojisAssetSettings>& EmojisData() const { return emojisData_; }
    virtual void SetEmojisData(std::optional<UiElementsEmojisAssetSettings> settings) {
        emojisData_ = std::move(settings);
    }
    virtual bool IsInitialized() const { return isInitialized_; }
    virtual void SetIsInitialized(bool value) { isInitialized_ = value; }
    virtual void Initialize(std::shared_ptr<ZellEmojiData> data,
                            std::optional<UiElementsEmojisAssetSettings> emojisData);
    virtual void Initialize(std::shared_ptr<ZellEmojiData> data);
    virtual void UpdateView();
    virtual void UpdateEmojiInstance();
    virtual void UpdateText();
    virtual void UpdateSubText();
    virtual void UpdateInstanceScale();
    // `onComplete` runs when the face animation ends, before the pop-out.
    virtual engine::Sequence PlayAnimation(std::function<void()> onComplete);
    virtual engine::Sequence ShowAnimation();
    virtual engine::Sequence HideAnimation();

protected:
    void OnEnable() override;

private:
    // Lays a label out in its box; returns the box's size.
    engine::Vector2 LayoutBox(engine::Label& label, engine::RectTransform& box, localization::LocalizedLabelFont* font,
                              const std::string& text, engine::Vector2 paddings, engine::Vector2 minSize);

    engine::Ref<ZellEmojiAnimationBase> emojiInstance_;
    std::shared_ptr<ZellEmojiData> data_;
    std::optional<UiElementsEmojisAssetSettings> emojisData_;
    bool isInitialized_ = false;
};

}  // namespace uielements
