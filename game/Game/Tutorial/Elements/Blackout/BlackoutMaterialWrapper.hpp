#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/FloatTexture.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutShapes.hpp"

namespace game {

// The tutorials' dark overlay: owns the hole data its material reads. Holes fade in and out
// through their slot's opacity, and every fade step rewrites the whole data texture.
class BlackoutMaterialWrapper final : public engine::Component {
public:
    static constexpr int DataTextureSize = 64;
    static constexpr float ShapeFadeSeconds = 0.3f;

    engine::Ref<engine::HoleOverlay> _image;

    // The overlay's material, or null without an image.
    engine::Material* Material() const;
    bool IsInitialized() const noexcept { return _isInitialized; }

    // The slot index of the new hole, or -1 when uninitialized or all 64 slots are taken.
    int AddShape(const ShapeInfo& shape);
    // Fades the hole out; its slot is free again once the fade has ended. A negative, unknown,
    // free or already fading index is ignored.
    void RemoveShape(int index);
    // The hole in a used or fading slot takes the shape's place, size and corners; its opacity
    // and fade are kept. Other indices are ignored.
    void MoveShape(int index, const ShapeInfo& shape);
    void Show(float duration);
    void Hide(float duration);

    int SlotCount() const noexcept { return static_cast<int>(_shapes.size()); }
    const MaterialShapeData& Slot(int index) const { return _shapes.at(static_cast<std::size_t>(index)); }
    const std::shared_ptr<engine::FloatTexture>& DataTexture() const noexcept { return _dataTexture; }
    // Writes every slot into the data texture, uploads it and sets the slot count.
    void UpdateMaterialProperties();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class SlotState : std::uint8_t { InUse, Removing, Free };

    void Initialize();
    void FadeSlot(int index, float target, engine::Tween& handle, std::function<void()> onComplete);
    void FadeOverlay(float target, float duration, bool deactivateAtEnd);

    std::shared_ptr<engine::FloatTexture> _dataTexture;
    std::vector<MaterialShapeData> _shapes;
    std::vector<SlotState> _states;
    std::array<engine::Tween, DataTextureSize> _fades{};
    // First in, first out: the oldest freed slot is reused first.
    std::array<int, DataTextureSize> _freeIndices{};
    int _freeHead = 0, _freeCount = 0;
    engine::Tween _overlayFade;
    bool _isInitialized = false;
};

}  // namespace game
