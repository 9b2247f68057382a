#include <gtest/gtest.h>

#include <string>

#include "engine/core/SharedLibrary.hpp"

namespace engine {
namespace {

TEST(SharedLibrary, OpensOnFirstUseAndNamesWhatIsMissing) {
    SharedLibrary math({"libm.so.6"});
    ASSERT_TRUE(math.Open());
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(math.Find("cos", cosine));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    int (*missing)() = nullptr;
    const auto notThere = math.Find("no_such_function_here", missing);
    ASSERT_FALSE(notThere);
    EXPECT_NE(notThere.error().message.find("no_such_function_here"), std::string::npos);
    EXPECT_EQ(missing, nullptr);

    // A library that is nowhere fails, keeps failing, and has no functions; the next name in the
    // list is tried before giving up.
    SharedLibrary absent({"libno-such-library-here.so.9"});
    const auto opened = absent.Open();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find("libno-such-library-here.so.9"), std::string::npos);
    EXPECT_FALSE(absent.Open());
    EXPECT_FALSE(absent.Find("cos", cosine));
    SharedLibrary fallback({"libno-such-library-here.so.9", "libm.so.6"});
    EXPECT_TRUE(fallback.Open());
}

}  // namespace
}  // namespace engine
