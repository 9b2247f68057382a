/*
 * Gives UI tests a headless engine that moves only when the test steps it, with a canvas, a chosen
 * screen size and a fixed device class. Reset builds this world from nothing and SetUp calls it
 * with phone defaults; a test may call it again for another shape, after which objects from before
 * must not be used. Box and Picture supply simple content, and Step and Run move time forward.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace event_preparation::uitest {

// Each channel may differ by up to the tolerance, alpha included. A NaN channel fails, because its
// comparison is false.
inline ::testing::AssertionResult ColorNear(engine::Color a, engine::Color b, float tolerance = 1e-4f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
        std::abs(a.a - b.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// Says phone or tablet whatever the screen's shape.
class PreparationFixedDevice final : public core::IDeviceTypeDetector {
public:
    explicit PreparationFixedDevice(bool tablet) : tablet_(tablet) {}
    // The argument is ignored, so a test can pair any resolution with either class.
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

// A fresh engine stepped headless, a canvas with an expanding scaler and a device class.
class PreparationUiTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(1080, 1920, false); }
    void TearDown() override {
        backend_.reset();
        engine::Engine::Reset();
        // The detector is static, so one left in place would reach later tests in the same
        // process.
        core::ScreenUtils::SetDeviceTypeDetector(nullptr);
    }
    void Reset(int width, int height, bool tablet, engine::Vector2 reference = {1080, 1920}) {
        // The old backend goes before the engine is reset, and the new one is created only when
        // the resolution and the device class are set.
        backend_.reset();
        engine::Engine::Reset();
        engine::Screen::SetResolution(width, height);
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<PreparationFixedDevice>(tablet));
        backend_ = std::make_unique<engine::HeadlessBackend>();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution(reference);
        canvas_ = root;
    }
    // A child of the canvas of this size, its lower-left corner at the canvas's.
    engine::RectTransform* Box(const std::string& name, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        auto* rt = engine::GameObject::Create(name, parent ? parent : canvas_)->AddComponent<engine::RectTransform>();
        // With both anchors at the same point the size delta is the full size and does not depend
        // on the parent's size.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        return rt;
    }
    void Step(float seconds = 1.0f / 60) { backend_->Step(seconds); }
    // Steps frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) {
        // The small margin absorbs float rounding, so no extra frame slips in: 0.05 seconds gives
        // three frames. Zero or less gives none.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Step();
    }
    static std::shared_ptr<engine::Sprite> Picture(int width, int height,
                                                   engine::Color color = engine::Color::White()) {
        return engine::Sprite::Create(engine::Texture::Create(width, height, color), 100);
    }

    std::unique_ptr<engine::HeadlessBackend> backend_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace event_preparation::uitest
