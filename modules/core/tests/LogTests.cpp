/*
 * Checks the log switches, the tag registry, the macros that drop their arguments, and two logger
 * types. Tags are declared by objects with static storage, so they are registered before a test
 * runs, and the switchboard is shared by the whole process. The tests therefore use tag names of
 * their own and count just those entries, rather than comparing whole lists.
 */
#include "modules/core/Logging/IZellLogger.hpp"
#include "modules/core/Logging/QDebug.hpp"
#include "modules/core/Logging/QLog.hpp"
#include "modules/core/Logging/QLogAttribute.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"

namespace {

using core::QLog;
using core::QLogAttribute;

struct DeclaresBot {
    static inline const QLogAttribute LogTag{"[LogTestBot]"};
};
// Repeats the tag of DeclaresBot on purpose, so the registry test can show that duplicates
// collapse into one entry, and adds a second tag.
struct DeclaresBotAgain {
    static inline const QLogAttribute LogTag{"[LogTestBot]", {"[LogTestAardvark]"}};
};
// Its second name has no brackets, so it is a different tag from the bracketed one above.
const core::QLogsEnumAttribute kMarkedEnum{"LogTestZebra", "LogTestAardvark"};

TEST(Log, EverySwitchIsOff) {
    for (const char* tag : {"[Bot]", "[Awards]", "", "[LogTestBot]"}) EXPECT_FALSE(QLog::IsLog(tag)) << tag;
    QLog::SetLog("[LogTestSwitched]", true);
    // The static query stays false even after the tag has been switched on. The stored switch is
    // visible through IsLogEnabled on the current switchboard.
    EXPECT_FALSE(QLog::IsLog("[LogTestSwitched]"));
}

TEST(Log, AttributeTagsKeepTheirOrder) {
    EXPECT_EQ(QLogAttribute("[Bot]").Tags(), std::vector<std::string>{"[Bot]"});
    EXPECT_EQ(QLogAttribute("[Bot]", {"[Score]", "[Locker]"}).Tags(),
              (std::vector<std::string>{"[Bot]", "[Score]", "[Locker]"}));
}

TEST(Log, UpdateLogTagsReplacesTheListWithTheDeclaredTagsOnceEachSorted) {
    // Starts with an entry that nobody declares, to show that the list is replaced and not
    // extended.
    std::vector<std::string> tags{"stale entry"};
    QLog::UpdateLogTags(tags);
    EXPECT_EQ(std::ranges::count(tags, "stale entry"), 0);
    EXPECT_EQ(std::ranges::count(tags, "[LogTestBot]"), 1);
    EXPECT_EQ(std::ranges::count(tags, "[LogTestAardvark]"), 1);
    EXPECT_EQ(std::ranges::count(tags, "LogTestZebra"), 1);
    EXPECT_TRUE(std::ranges::is_sorted(tags));
}

TEST(Log, TheSwitchboardKeepsOneEntryPerTagAndSavesIt) {
    QLog::SetLog("[LogTestT]", true);
    // Setting the same tag again overwrites the first value, so one entry with false must remain.
    QLog::SetLog("[LogTestT]", false);
    const auto current = QLog::GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(QLog::GetCurrent(), current);
    EXPECT_FALSE(current->IsLogEnabled("[LogTestT]"));
    QLog::SetLog("[LogTestOn]", true);
    EXPECT_TRUE(current->IsLogEnabled("[LogTestOn]"));
    EXPECT_FALSE(current->IsLogEnabled("[LogTestNever]"));
    // The serialized list is inspected after Save, which has to bring it in line with the switches
    // set before.
    QLog::Save();
    EXPECT_EQ(std::ranges::count(current->Serialized(), QLog::LogPair{"[LogTestT]", false}), 1);
    EXPECT_EQ(std::ranges::count(current->Serialized(), QLog::LogPair{"[LogTestOn]", true}), 1);

    QLog copy = nlohmann::json(*current).get<QLog>();
    // Asking the copy for a tag shows that lookups work after the JSON round trip, not merely that
    // the list was carried over.
    EXPECT_TRUE(copy.IsLogEnabled("[LogTestOn]"));
    EXPECT_EQ(copy.Serialized(), current->Serialized());
}

TEST(Log, DebugFacadeCallsAndTheirArgumentsCompileAway) {
    int evaluated = 0;
    auto message = [&] {
        ++evaluated;
        return std::string("text");
    };
    QDEBUG_LOG(message());
    QDEBUG_LOG_ERROR(message());
    QDEBUG_LOG_D("[Bot]", message());
    QDEBUG_LOG_E("[Bot]", message());
    // The counter stays at zero because the macros never evaluate the message. An argument with a
    // side effect the program needs must not be placed in such a call.
    EXPECT_EQ(evaluated, 0);
}

TEST(Log, StringBuilderLogGroupsByKind) {
    core::StringBuilderLog log;
    EXPECT_EQ(log.GetLog(), "");
    log.LogWarning("w");
    log.LogError("e");
    EXPECT_EQ(log.GetLog(), "e\nw\n");
    log.Log("l");
    log.LogAssert("a");
    log.LogException(base::InvalidOperationException("bad state"));
    // The groups come out as exception, error, assert, warning and log, whatever the order of the
    // calls. An exception is written as its type name and message.
    EXPECT_EQ(log.GetLog(), "InvalidOperationException: bad state\ne\na\nw\nl\n");
    EXPECT_EQ(log.GetLog(core::LogType::Assert), "a\n");
    EXPECT_EQ(log.GetLog(core::LogType::Warning), "w\n");
}

TEST(Log, TypedEntriesGoToTheirBuffersAndUnknownKindsAreRefused) {
    core::StringBuilderLog log;
    log.Log("e", core::LogType::Error);
    log.Log("a", core::LogType::Assert);
    log.Log("w", core::LogType::Warning);
    log.Log("x", core::LogType::Exception);
    EXPECT_EQ(log.GetLog(core::LogType::Error), "e\n");
    // An entry typed as Assert lands in the plain log buffer and the assert buffer stays empty,
    // whereas LogAssert in the previous test does fill it.
    EXPECT_EQ(log.GetLog(core::LogType::Log), "a\n");
    EXPECT_EQ(log.GetLog(core::LogType::Assert), "");
    EXPECT_EQ(log.GetLog(core::LogType::Warning), "w\n");
    EXPECT_EQ(log.GetLog(core::LogType::Exception), "x\n");
    // Values outside the named kinds raise an error, both when writing and when reading.
    EXPECT_THROW(log.Log("?", static_cast<core::LogType>(5)), base::ArgumentOutOfRangeException);
    EXPECT_THROW(log.GetLog(static_cast<core::LogType>(-1)), base::ArgumentOutOfRangeException);
}

TEST(Log, EngineLogWritesEverythingButAsserts) {
    std::vector<std::pair<engine::LogType, std::string>> lines;
    auto previous =
        engine::Debug::SetSink([&](engine::LogType type, std::string_view line) { lines.emplace_back(type, line); });
    core::EngineLog log;
    log.Log("i");
    log.LogWarning("w");
    log.LogError("e");
    log.LogAssert("a");
    log.LogException(base::IOException("disk"));
    // Restored before the first ASSERT, which would leave the function on failure. The sink refers
    // to the local vector and must not outlive it.
    engine::Debug::SetSink(previous);
    // Five calls give four lines, since the assert is the one left out.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogType::Log, std::string("i")));
    EXPECT_EQ(lines[1], std::make_pair(engine::LogType::Warning, std::string("w")));
    EXPECT_EQ(lines[2], std::make_pair(engine::LogType::Error, std::string("e")));
    EXPECT_EQ(lines[3].first, engine::LogType::Exception);
}

}  // namespace
