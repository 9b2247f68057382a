/*
 * Decodes downloaded image bytes into textures and sprites, and holds layout, font and tween
 * helpers that keep no state between calls. Image bytes go through a decoder chosen by the
 * caller's PVR flag or by signature, and a failure at any stage travels on as a null pointer,
 * ending as a null sprite. The layout and font helpers replace unusable scales with 1, so callers
 * need not check them first.
 */
#include "modules/dailychallenge/Awards/DailyChallengeUtils.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/DataTypes/PVRImage/PVRImage.hpp"

namespace dailychallenge {
namespace {

// The size test must come first, since std::equal reads as many bytes as the signature has.
bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

}  // namespace

void DailyChallengeUtils::SafeKill(engine::TweenBase& tween, bool complete) {
    if (tween && tween.IsActive()) tween.Kill(complete);
}

std::shared_ptr<engine::Texture> DailyChallengeUtils::ToTexture(std::span<const std::uint8_t> bytes) {
    // The limit applies to the encoded bytes and is tested before any decoding: 16 << 20 is
    // 16777216 bytes, and exactly that many still pass.
    if (bytes.empty() || bytes.size() > MaxEncodedImageBytes) return nullptr;
    // Starting from a failure means bytes with neither signature take the same null return as a
    // broken image.
    base::Result<std::shared_ptr<engine::Texture>> decoded = base::Fail("not an image");
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G'})) decoded = engine::Texture::FromPngBytes(bytes, "image");
    else if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) decoded = engine::Texture::FromJpegBytes(bytes, "image");
    if (!decoded) return nullptr;
    const auto& texture = *decoded;
    // The side lengths are known only after decoding. A side of 4096 passes and 4097 is refused.
    if (texture->width() > MaxImageSide || texture->height() > MaxImageSide) return nullptr;
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> DailyChallengeUtils::ToTexturePvr(std::span<const std::uint8_t> bytes,
                                                                   engine::FilterMode filterMode) {
    core::PVRImage image(bytes);
    auto texture = core::PVREngineExtensions::LoadIntoTextureUsingIntPtr(image);
    if (!texture) return nullptr;
    (*texture)->SetFilterMode(filterMode);
    (*texture)->Apply();
    return *texture;
}

std::shared_ptr<engine::Sprite> DailyChallengeUtils::ToSprite(std::span<const std::uint8_t> bytes, bool isPvr,
                                                              float ppu) {
    auto texture = isPvr ? ToTexturePvr(bytes, engine::FilterMode::Bilinear) : ToTexture(bytes);
    // A null texture is passed on deliberately: the overload below turns it into a null sprite.
    return ToSprite(texture, ppu);
}

std::shared_ptr<engine::Sprite> DailyChallengeUtils::ToSprite(const std::shared_ptr<engine::Texture>& texture,
                                                              float ppu) {
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, ppu);
}

std::string DailyChallengeUtils::ToDateTimeStringNormalized(std::string dateTimeStringOriginal) {
    std::replace(dateTimeStringOriginal.begin(), dateTimeStringOriginal.end(), ':', '_');
    return dateTimeStringOriginal;
}

engine::RectTransform* DailyChallengeUtils::PointsLayer(engine::RectTransform& parent, float unitsPerPoint) {
    // Zero, negative and NaN scales all fail the comparison and become 1, which also keeps the
    // divisions below finite.
    const float scale = unitsPerPoint > 0 ? unitsPerPoint : 1.0f;
    auto* object = engine::GameObject::Create("PointsLayer", parent.gameObject());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    // The anchors shrink the rect by the factor the local scale then enlarges it by. With a scale
    // of 3 and a parent 1080 wide, the rect is 360 wide and is drawn 1080 wide. The pivot at the
    // lower left corner keeps both corners matching the parent's.
    rect->SetAnchorMax({1 / scale, 1 / scale});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({scale, scale, 1});
    return rect;
}

float DailyChallengeUtils::SafeAreaTopInset(const engine::RectTransform& inside) {
    const int screenHeight = engine::Screen::height();
    if (screenHeight <= 0) return 0;
    auto* canvas = inside.GetComponentInParent<engine::Canvas>();
    // A nested canvas may cover only part of the screen, so the conversion needs the root canvas.
    if (canvas) canvas = canvas->rootCanvas();
    const engine::RectTransform* root = canvas ? engine::RectTransform::Of(canvas->transform()) : nullptr;
    if (!root || root->rect().height <= 0) return 0;
    // The safe area's top edge is measured from the bottom of the screen. With a height of 2400, a
    // top edge at 2300 and a root canvas 1200 units high, the inset is 100 pixels, or 100 * 1200 /
    // 2400 = 50 units.
    const float insetPixels = static_cast<float>(screenHeight) - engine::Screen::safeArea().yMax();
    // Written as a negation so that NaN returns 0 as well.
    if (!(insetPixels > 0)) return 0;
    // The root canvas spans the screen: its height over the screen's is units per pixel.
    return std::min(insetPixels, static_cast<float>(screenHeight)) * root->rect().height /
           static_cast<float>(screenHeight);
}

bool DailyChallengeUtils::ApplyFontStyle(engine::Label* label, localization::ProjectFontStyle style,
                                         float unitsPerSize) {
    localization::LabelFontsControllerBase* fonts = localization::LabelFontsControllerBase::Instance();
    if (!label || !fonts) return false;
    // All lookups that can fail come before the first setter, which is what leaves the label
    // untouched on false.
    const std::shared_ptr<localization::ILabelFont> font = fonts->GetFont(style);
    if (!font || !font->Asset()) return false;
    // A font size of 20 with a scale of 1.5 gives 30, used for both the size and the auto-size
    // maximum.
    const float size = static_cast<float>(font->FontSize()) * (unitsPerSize > 0 ? unitsPerSize : 1.0f);
    label->SetFont(font->Asset());
    label->SetCharacterSpacing(font->CharSpace());
    label->SetLineSpacing(font->LineSpace());
    label->SetFontSize(size);
    label->SetFontSizeMax(size);
    return true;
}

}  // namespace dailychallenge
