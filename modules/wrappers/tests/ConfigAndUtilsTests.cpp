/*
 * Checks the mapping from Android modules to Java class names: a mapped module yields its class,
 * and the others raise argument errors.
 */
#include <gtest/gtest.h>

#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

TEST(AndroidInvokerTest, ModulesWithoutAJavaClassAreRefused) {
    EXPECT_EQ(AndroidInvoker::GetNativeClassName(AndroidModule::Analytics),
              "com.quorvanta.analytics.engine.AnalyticsPlugin");
    // EXPECT_THROW would not give access to the parameter name; ADD_FAILURE covers the case that
    // nothing is thrown.
    try {
        AndroidInvoker::GetNativeClassName(AndroidModule::EngineUtils);
        ADD_FAILURE() << "no error";
    } catch (const base::ArgumentOutOfRangeException& e) { EXPECT_EQ(e.ParamName(), "androidModule"); }
    try {
        AndroidInvoker::GetNativeClass(static_cast<AndroidModule>(19));
        ADD_FAILURE() << "no error";
    } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), "Wrong android module type: 19"); }
}

}  // namespace
}  // namespace wrappers
