#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/TypeKey.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/DI/GlobalContext.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/DI/QInitializeBase.hpp"

// Services shared by the container tests. Each records what happened to it in a shared journal,
// so a test can check the order across objects.
namespace di_test {

using Journal = std::vector<std::string>;

class IService : public virtual base::Object {};
class IOther : public virtual base::Object {};

// A plain object: no start-up, no unload.
class Plain : public IService, public IOther {};
class OtherPlain : public IService {};

// Starts when asked and finishes when the test says so.
class Manual : public core::QInitializeBase, public virtual core::IQUnload, public IService, public IOther {
public:
    Manual() = default;
    Manual(std::shared_ptr<Journal> sharedJournal, std::string serviceName)
        : journal(std::move(sharedJournal)), name(std::move(serviceName)) {}

    void Finish() { SetInitialized(); }
    void MarkInitialized() { SetInitialized(); }

    bool IsUnloaded() const override { return unloaded; }
    void Unload() override {
        unloaded = true;
        ++unloads;
        Note("unload");
    }

    int starts = 0;
    int unloads = 0;
    bool unloaded = false;
    std::shared_ptr<Journal> journal;
    std::string name;

protected:
    void OnInitialize() override {
        ++starts;
        Note("start");
    }
    void Note(const std::string& what) {
        if (journal) journal->push_back(name + " " + what);
    }
};

// Finishes its start-up at once.
class Instant : public Manual {
public:
    using Manual::Manual;

protected:
    void OnInitialize() override {
        Manual::OnInitialize();
        SetInitialized();
    }
};

// Distinct classes, for tests that need several keys.
class ManualA : public Manual {
public:
    using Manual::Manual;
};
class ManualB : public Manual {
public:
    using Manual::Manual;
};
class InstantA : public Instant {
public:
    using Instant::Instant;
};
class InstantB : public Instant {
public:
    using Instant::Instant;
};

// Waits for ManualA and ManualB.
class NeedsBoth : public Instant {
public:
    using Dependencies = base::TypeList<ManualA, ManualB>;
    using Instant::Instant;
};

// Waits for a plain object.
class NeedsPlain : public Instant {
public:
    using Dependencies = base::TypeList<Plain>;
    using Instant::Instant;
};

// A dependency cycle.
class CycleB;
class CycleA : public Instant {
public:
    using Dependencies = base::TypeList<CycleB>;
    using Instant::Instant;
};
class CycleB : public Instant {
public:
    using Dependencies = base::TypeList<CycleA>;
    using Instant::Instant;
};

// Collects the engine log while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Warning) warnings.emplace_back(message);
        });
    }
    ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
    std::vector<std::string> warnings;

private:
    engine::Debug::Sink previous_;
};

template <class T>
std::string Name() {
    return base::TypeKey::Of<T>().FullName();
}

}  // namespace di_test
