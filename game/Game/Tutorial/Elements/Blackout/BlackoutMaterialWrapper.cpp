/*
 * Keeps up to 64 holes in slots on the CPU side and mirrors them into a float texture that the
 * overlay's material samples. Adding, moving or removing a hole edits its slot, and each edit or
 * fade step goes out through UpdateMaterialProperties. Until Initialize has succeeded, adding,
 * moving, removing, showing and hiding all return without effect. The opacity of the overlay as a
 * whole is a separate material value with its own tween, so it can fade independently of the
 * holes.
 */
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"

#include <exception>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/Analytics/PendraAnalytics.hpp"

namespace game {
namespace {

using engine::HoleOverlay;

std::string FailureMessage(const std::exception& error) {
    const engine::GraphicsDeviceInfo& device = engine::GraphicsDeviceInfo::Current();
    return "Graphics Type: " + device.deviceType + ", \nGraphics Version: " + device.deviceVersion + ", \n" +
           error.what() + "\n";
}

void Stop(engine::Tween& tween) {
    // A handle that has never been given a tween tests false, so slots that never faded are passed
    // over.
    if (tween) tween.Kill();
}

// A slot's geometry from the shape; its opacity is the fades' to set.
void Place(MaterialShapeData& slot, const ShapeInfo& shape) {
    slot.Position = {shape.Position.x, shape.Position.y, 0, 0};
    slot.Size = {shape.Size.x, shape.Size.y, 0, 0};
    slot.CornerRadius = shape.CornerRadius;
    slot.Smoothness = shape.Smoothness;
    slot.ShapeType = shape.ShapeType == ShapeType::Circle ? 1.0f : 0.0f;
}

}  // namespace

engine::Material* BlackoutMaterialWrapper::Material() const { return _image ? _image->material().get() : nullptr; }

void BlackoutMaterialWrapper::Awake() {
    if (Material()) Initialize();
}

void BlackoutMaterialWrapper::Initialize() {
    try {
        // Awake calls this only after finding a material, so the pointer is dereferenced without
        // another test.
        engine::Material& material = *Material();
        material.SetFloat(HoleOverlay::kGeneralOpacity, 0);
        _shapes.clear();
        _shapes.reserve(DataTextureSize);
        _states.clear();
        _states.reserve(DataTextureSize);
        _freeHead = _freeCount = 0;
        // One column for each slot and two rows: row 0 takes centre and size, row 1 takes corner
        // radius, smoothness, shape type and opacity.
        auto texture = engine::FloatTexture::Create(DataTextureSize, 2);
        // Texels are raw numbers. Blending between neighbours would mix the values of adjacent
        // slots.
        texture->SetFilterMode(engine::FilterMode::Point);
        material.SetTexture(HoleOverlay::kDataTexture, texture);
        // The move empties the local pointer, so the material has to be given the texture first.
        _dataTexture = std::move(texture);
        // Set last: an exception in any step above leaves the wrapper switched off.
        _isInitialized = true;
    } catch (const std::exception& error) {
        // The tutorials go on without the dark overlay.
        _isInitialized = false;
        PendraAnalytics::SendGameHandledException(GameHandledExceptionData(
            "BlackoutMaterialWrapper", GameHandledExceptionReason::invalid_value, FailureMessage(error)));
    }
}

void BlackoutMaterialWrapper::OnDestroy() {
    // The fades' callbacks capture this object, so they are stopped before its data goes.
    for (engine::Tween& fade : _fades) Stop(fade);
    Stop(_overlayFade);
    if (engine::Material* material = Material();
        material && _dataTexture && material->GetTexture(HoleOverlay::kDataTexture) == _dataTexture)
        material->SetTexture(HoleOverlay::kDataTexture, nullptr);
    _dataTexture.reset();
}

int BlackoutMaterialWrapper::AddShape(const ShapeInfo& shape) {
    if (!_isInitialized) return -1;
    int index;
    // Freed slots are preferred; a new one is appended only when none is waiting. _states grows
    // together with _shapes, so one index serves both.
    if (_freeCount == 0) {
        if (SlotCount() >= DataTextureSize) return -1;
        index = SlotCount();
        _shapes.emplace_back();
        _states.push_back(SlotState::InUse);
    } else {
        index = _freeIndices[static_cast<std::size_t>(_freeHead)];
        // The queue is a ring: after position 63 the head goes back to (63 + 1) % 64 = 0.
        _freeHead = (_freeHead + 1) % DataTextureSize;
        --_freeCount;
        _states[static_cast<std::size_t>(index)] = SlotState::InUse;
    }

    MaterialShapeData& slot = _shapes[static_cast<std::size_t>(index)];
    Place(slot, shape);
    slot.Opacity = 0;
    UpdateMaterialProperties();
    FadeSlot(index, 1, _fades[static_cast<std::size_t>(index)], nullptr);
    return index;
}

void BlackoutMaterialWrapper::MoveShape(int index, const ShapeInfo& shape) {
    // The range test has to come before the state lookup below, which does no bounds check of its
    // own.
    if (index < 0 || !_isInitialized || index >= SlotCount()) return;
    if (_states[static_cast<std::size_t>(index)] == SlotState::Free) return;
    MaterialShapeData& slot = _shapes[static_cast<std::size_t>(index)];
    Place(slot, shape);
    UpdateMaterialProperties();
}

void BlackoutMaterialWrapper::RemoveShape(int index) {
    if (index < 0 || !_isInitialized || index >= SlotCount()) return;
    auto& state = _states[static_cast<std::size_t>(index)];
    // A second removal would queue the index twice and hand one slot to two holes.
    if (state != SlotState::InUse) return;
    // While Removing, the slot is not yet in the free queue, so AddShape cannot hand it out during
    // its fade. No other fade replaces this one either, so its completion is what frees the slot.
    state = SlotState::Removing;
    FadeSlot(index, 0, _fades[static_cast<std::size_t>(index)], [this, index] {
        _shapes[static_cast<std::size_t>(index)].Reset();
        _states[static_cast<std::size_t>(index)] = SlotState::Free;
        // The tail of the ring: with _freeHead 62 and _freeCount 3 the index goes to (62 + 3) % 64
        // = 1. A slot is queued once per removal, so at most 64 entries wait and none is
        // overwritten.
        _freeIndices[static_cast<std::size_t>((_freeHead + _freeCount) % DataTextureSize)] = index;
        ++_freeCount;
        UpdateMaterialProperties();
    });
}

void BlackoutMaterialWrapper::FadeSlot(int index, float target, engine::Tween& handle,
                                       std::function<void()> onComplete) {
    // The newer fade of a slot replaces the older one.
    Stop(handle);
    auto* self = this;
    engine::Tween fade =
        engine::Tweens::To([self, index] { return self->_shapes[static_cast<std::size_t>(index)].Opacity; },
                           [self, index](float value) {
                               self->_shapes[static_cast<std::size_t>(index)].Opacity = value;
                               self->UpdateMaterialProperties();
                           },
                           target, ShapeFadeSeconds)
            .SetLink(gameObject());
    // AddShape passes nullptr, which becomes an empty function and is not attached.
    if (onComplete) fade.OnComplete(std::move(onComplete));
    handle = fade;
}

void BlackoutMaterialWrapper::UpdateMaterialProperties() {
    // There is no texture before Initialize or after OnDestroy.
    if (!_dataTexture) return;
    engine::FloatTexture& texture = *_dataTexture;
    for (int i = 0; i < SlotCount(); ++i) {
        const MaterialShapeData& slot = _shapes[static_cast<std::size_t>(i)];
        texture.SetPixel(i, 0, {slot.Position.x, slot.Position.y, slot.Size.x, slot.Size.y});
        texture.SetPixel(i, 1, {slot.CornerRadius, slot.Smoothness, slot.ShapeType, slot.Opacity});
    }
    texture.Apply();
    // The count includes freed slots, because indices held by callers must not shift: with slots 0
    // to 2 in use, removing slot 1 leaves the count at 3, and the reset slot is written with
    // opacity 0.
    if (engine::Material* material = Material()) material->SetInt(HoleOverlay::kShapeCount, SlotCount());
}

void BlackoutMaterialWrapper::Show(float duration) {
    if (!_isInitialized) return;
    // A finished Hide has switched the object off, so it is switched on before the fade starts.
    _image->gameObject()->SetActive(true);
    FadeOverlay(1, duration, false);
}

void BlackoutMaterialWrapper::Hide(float duration) {
    if (!_isInitialized) return;
    FadeOverlay(0, duration, true);
}

void BlackoutMaterialWrapper::FadeOverlay(float target, float duration, bool deactivateAtEnd) {
    // A show during a hide's fade must not be switched off when that fade ends.
    Stop(_overlayFade);
    auto* self = this;
    engine::Tween fade =
        engine::Tweens::To(
            [self] { return self->Material() ? self->Material()->GetFloat(HoleOverlay::kGeneralOpacity) : 0.0f; },
            [self](float value) {
                if (engine::Material* material = self->Material())
                    material->SetFloat(HoleOverlay::kGeneralOpacity, value);
            },
            target, duration)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(gameObject());
    if (deactivateAtEnd)
        fade.OnComplete([self] {
            if (self->_image) self->_image->gameObject()->SetActive(false);
        });
    _overlayFade = fade;
}

}  // namespace game
