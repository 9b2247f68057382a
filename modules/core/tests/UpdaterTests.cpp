#include "modules/core/Threading/QUpdater.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modules/core/Threading/QLateUpdater.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using UpdaterTest = testing::EngineFixture;

// Records each call in a shared journal and runs an optional step inside it.
class Recorder : public IQUpdate {
public:
    Recorder(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void QUpdate() override {
        journal_->push_back(name_);
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

TEST_F(UpdaterTest, CallsInRegistrationOrderOncePerRegistration) {
    std::vector<std::string> journal;
    Recorder a("a", &journal), b("b", &journal);
    QUpdater* updater = QUpdater::Instance();
    updater->Add(&a);
    updater->Add(&b);
    updater->Add(&a);
    updater->Add(nullptr);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(UpdaterTest, RemovalTakesTheFirstRegistrationAtTheStartOfTheNextFrame) {
    std::vector<std::string> journal;
    Recorder a("a", &journal), b("b", &journal), never("never", &journal);
    QUpdater* updater = QUpdater::Instance();
    updater->Add(&a);
    updater->Add(&b);
    Step();

    // Remove then Add in one frame: the add appended a second entry, the removal took the first.
    updater->Remove(&a);
    updater->Add(&a);
    updater->Remove(&never);  // never added: no effect
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"})) << "registered once";
}

TEST_F(UpdaterTest, ObjectsAddedDuringAPassRunInItAndRemovedOnesLeaveNextFrame) {
    std::vector<std::string> journal;
    Recorder a("a", &journal), b("b", &journal), late("late", &journal);
    QUpdater* updater = QUpdater::Instance();
    a.onUpdate = [&] {
        updater->Remove(&b);
        updater->Add(&late);
        a.onUpdate = nullptr;
    };
    updater->Add(&a);
    updater->Add(&b);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "late"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "late"}));
}

TEST_F(UpdaterTest, AnUpdateThatRaisesEndsThatFramesPass) {
    std::vector<std::string> journal;
    Recorder a("a", &journal), b("b", &journal);
    bool fail = true;
    a.onUpdate = [&] {
        if (std::exchange(fail, false)) throw std::runtime_error("update failed");
    };
    QUpdater* updater = QUpdater::Instance();
    updater->Add(&a);
    updater->Add(&b);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Logged("update failed"));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(UpdaterTest, AnObjectDestroyedWhileRegisteredIsNeverCalledAgain) {
    std::vector<std::string> journal;
    auto doomed = std::make_unique<Recorder>("doomed", &journal);
    auto pending = std::make_unique<Recorder>("pending", &journal);
    Recorder killer("killer", &journal), after("after", &journal);
    QUpdater* updater = QUpdater::Instance();
    updater->Add(&killer);
    updater->Add(doomed.get());
    updater->Add(&after);
    updater->Add(pending.get());
    Step();

    // Destroyed during a pass, before its turn; and destroyed with a removal still pending.
    killer.onUpdate = [&] { doomed.reset(); };
    updater->Remove(pending.get());
    pending.reset();
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"killer", "after"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"killer", "after"}));
}

TEST_F(UpdaterTest, RegisteredObjectsMayOutliveTheUpdater) {
    std::vector<std::string> journal;
    auto a = std::make_unique<Recorder>("a", &journal);
    QUpdater::Instance()->Add(a.get());
    Step();
    engine::Engine::Reset();  // destroys the updater first
    a.reset();
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace core
