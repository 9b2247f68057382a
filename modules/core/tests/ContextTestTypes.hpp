#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Contexts/SceneContext.hpp"
#include "modules/core/tests/DITestTypes.hpp"

// Contexts for the tests: their set-up is whatever the test puts in `fill`, and they count how
// often their container was filled.
namespace context_test {

using di_test::Journal;

template <class Base>
class Fillable : public Base {
public:
    using Base::Bind;
    using Base::BindLazy;
    using Base::BindWithImplementation;
};

class TestProjectContext : public Fillable<core::ProjectContext> {
public:
    static inline std::function<void(TestProjectContext&)> fill;
    static inline int filled = 0;

protected:
    void InitContainer() override {
        ++filled;
        if (fill) fill(*this);
    }
};

class TestSceneContext : public Fillable<core::SceneContext> {
public:
    TestSceneContext() = default;
    explicit TestSceneContext(std::vector<std::shared_ptr<core::AssetContext>> assets) {
        SetAssetContexts(std::move(assets));
    }

    std::function<void(TestSceneContext&)> fill;
    static inline std::function<void(TestSceneContext&)> fillNext;

protected:
    void InitContainer() override {
        if (!fill) fill = fillNext;
        if (fill) fill(*this);
    }
};

// Notes its start and unload in the journal and binds what `fill` says.
class TestAsset : public Fillable<core::AssetContext> {
public:
    TestAsset(std::shared_ptr<Journal> sharedJournal, std::string assetName)
        : journal(std::move(sharedJournal)), name(std::move(assetName)) {}

    void Unload() override {
        journal->push_back(name + " unload");
        AssetContext::Unload();
    }

    std::function<void(TestAsset&)> fill;
    std::shared_ptr<Journal> journal;
    std::string name;

protected:
    void InitContainer() override {
        journal->push_back(name + " fill");
        if (fill) fill(*this);
    }
};

// Waits for a plain object before it starts.
class WaitingAsset : public TestAsset {
public:
    using Dependencies = base::TypeList<di_test::Plain>;
    using TestAsset::TestAsset;
};

// Every test starts from a fresh engine and process: no scene objects, no registered containers.
class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            (type == engine::LogType::Warning ? warnings : errors).emplace_back(message);
        });
        Fresh();
    }

    // A clean engine and process with the app's "ProjectContext" template registered.
    void Fresh() {
        Clean();
        templatesMade = 0;
        engine::Resources::RegisterTemplate("ProjectContext", [this] {
            ++templatesMade;
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<TestProjectContext>();
            return object;
        });
    }
    void TearDown() override {
        Clean();
        engine::Debug::SetSink(std::move(previousSink_));
    }

    static void Clean() {
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        TestProjectContext::fill = nullptr;
        TestProjectContext::filled = 0;
        TestSceneContext::fillNext = nullptr;
    }

    static void Step() { engine::Engine::Frame(1.0f / 60.0f); }

    // A scene whose only object holds a scene context filled by `fill`, listing `assets`.
    static void RegisterScene(const std::string& name, std::function<void(TestSceneContext&)> fill,
                              std::vector<std::shared_ptr<core::AssetContext>> assets = {}) {
        engine::SceneManager::Register(name, [fill, assets] {
            auto* object = engine::GameObject::Create("SceneContext");
            auto* context = object->AddComponent<TestSceneContext>(assets);
            context->fill = fill;
        });
    }

    int templatesMade = 0;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

private:
    engine::Debug::Sink previousSink_;
};

}  // namespace context_test
