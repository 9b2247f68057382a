/*
 * Pins down the exact report text and numeric code of the fallback payload types. Payloads are
 * built in place, printed with ToString and compared character by character, so spacing and key
 * order count as part of the format. The last test feeds in awkward strings and parses the output
 * again, to show that it stays valid JSON with the message intact.
 */
#include "modules/core/Utils/IFallbackData.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"

namespace {

using namespace core;

TEST(FallbackData, TextsAndCodesAreExactlyTheReportedOnes) {
    StorageFallbackData storage;
    EXPECT_EQ(storage.ToString(), R"({"Code": 10001,"Available":0,"Required":0})");
    storage.AvailableSpace = 1024;
    // Five billion does not fit into 32 bits, whose unsigned maximum is 4294967295, so a narrower
    // field would print another number.
    storage.RequiredStorageSpace = 5'000'000'000;
    EXPECT_EQ(storage.ToString(), R"({"Code": 10001,"Available":1024,"Required":5000000000})");

    EXPECT_EQ(NetworkFallbackData().ToString(), R"({"Code": 10002})");
    EXPECT_EQ(MessageFallbackData("no ad").ToString(), R"({"Code": 10004,"Message":"no ad"})");

    ServerFallbackData server;
    server.Url = "https://api.example.test/v1";
    server.ServerCode = 503;
    server.Message = "busy";
    server.Time1s = 12;  // not part of the text
    EXPECT_EQ(server.ToString(),
              R"({"Code": 10005,"Message":"busy","ServerCode":503,"Url":"https://api.example.test/v1"})");

    EXPECT_EQ(storage.Code(), 10001);
    EXPECT_EQ(NetworkFallbackData().Code(), 10002);
    EXPECT_EQ(ExceptionFallbackData().Code(), 10003);
    EXPECT_EQ(MessageFallbackData().Code(), 10004);
    EXPECT_EQ(server.Code(), 10005);
    EXPECT_EQ(static_cast<int>(FallbackReason::None), 0);
}

TEST(FallbackData, AnErrorPrintsItsMessageAndAMissingOneNothing) {
    EXPECT_EQ(ExceptionFallbackData().ToString(), R"({"Code": 10003,"Message":""})");
    ExceptionFallbackData io(std::make_exception_ptr(std::runtime_error("disk full")));
    EXPECT_EQ(io.ToString(), R"({"Code": 10003,"Message":"disk full"})");
    // This exception builds its message from the text and the parameter name, and the report
    // carries the composed form.
    ExceptionFallbackData argument(std::make_exception_ptr(base::ArgumentException("bad size", "size")));
    // The expected text contains a closing parenthesis followed by a quote, which would end a
    // plain raw string early, hence the x delimiter.
    EXPECT_EQ(argument.ToString(), R"x({"Code": 10003,"Message":"bad size (Parameter 'size')"})x");
    ExceptionFallbackData odd(std::make_exception_ptr(42));  // not an error object: no message
    EXPECT_EQ(odd.ToString(), R"({"Code": 10003,"Message":""})");
    EXPECT_EQ(MessageFallbackData().ToString(), R"({"Code": 10004,"Message":""})");
}

// Covers quotes, a backslash, a newline, a control character and a byte that is invalid in UTF-8.
// That byte becomes EF BF BD, the UTF-8 form of the replacement character U+FFFD. The literals
// with "b" are split because b is a hex digit and would otherwise be read as part of the escape
// before it.
TEST(FallbackData, StringValuesAreEscapedSoTheTextStaysValidJson) {
    // The control character stands last, so no following character can extend its hex escape.
    const std::string hostile = "[Rewarded] reward key \"coins\" not exist \\ in\nsettings\x01";
    MessageFallbackData message(hostile);
    EXPECT_EQ(message.ToString(),
              R"({"Code": 10004,"Message":"[Rewarded] reward key \"coins\" not exist \\ in\nsettings\u0001"})");

    ServerFallbackData server;
    server.Url = "https://x.test/?q=\"a\"";
    server.Message = hostile;
    ExceptionFallbackData error(std::make_exception_ptr(std::runtime_error(hostile)));
    const std::vector<std::shared_ptr<IFallbackData>> payloads{std::make_shared<MessageFallbackData>(message),
                                                               std::make_shared<ServerFallbackData>(server),
                                                               std::make_shared<ExceptionFallbackData>(error)};
    // Reads the reports back through the common interface: parsing must succeed, and the message
    // must equal the unescaped original.
    for (const auto& payload : payloads) {
        const auto parsed = nlohmann::json::parse(payload->ToString());
        EXPECT_EQ(parsed["Code"], payload->Code());
        EXPECT_EQ(parsed["Message"], hostile);
    }

    // Text that is not UTF-8 still gives a report.
    EXPECT_EQ(MessageFallbackData("a\xFF"
                                  "b")
                  .ToString(),
              "{\"Code\": 10004,\"Message\":\"a\xEF\xBF\xBD"
              "b\"}");
    // Non-ASCII text is written as it is.
    EXPECT_EQ(MessageFallbackData("\xC3\xA9t\xC3\xA9").ToString(),
              "{\"Code\": 10004,\"Message\":\"\xC3\xA9t\xC3\xA9\"}");
}

}  // namespace
