/*
 * Drives the static notification service through one scenario and reads it back through its
 * getters: a refused send, a channel registered twice, two sends, two single cancels and a cancel
 * of everything. The call log is checked at the end because it must hold the whole sequence in
 * order.
 */
#include "engine/notifications/LocalNotifications.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    // The service's state is static and outlives a test, so it is reset on both sides: ids start
    // from 1 whatever ran before.
    void SetUp() override { LocalNotifications::ResetForTests(); }
    void TearDown() override { LocalNotifications::ResetForTests(); }
};

TEST_F(LocalNotificationsTest, RecordsWhatItIsHandedOnRegisteredChannelsOnly) {
    LocalNotification notification;
    notification.Title = "Come back";
    EXPECT_EQ(LocalNotifications::SendNotification(notification, "nowhere"), -1);
    EXPECT_TRUE(LocalNotifications::Calls().empty());

    NotificationChannel channel;
    channel.Id = "main";
    channel.Name = "first";
    LocalNotifications::RegisterChannel(channel);
    channel.Name = "second";
    LocalNotifications::RegisterChannel(channel);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u) << "a known id is replaced";
    EXPECT_EQ(LocalNotifications::Channel("main")->Name, "second");
    EXPECT_FALSE(LocalNotifications::Channel("other"));

    EXPECT_EQ(LocalNotifications::SendNotification(notification, "main"), 1);
    EXPECT_EQ(LocalNotifications::SendNotification(notification, "main"), 2);
    LocalNotifications::CancelNotification(1);
    // 99 was not handed out, so the pending list keeps its entry, yet the call still appears in
    // the log.
    LocalNotifications::CancelNotification(99);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].Id, 2);
    EXPECT_EQ(LocalNotifications::Pending()[0].ChannelId, "main");
    LocalNotifications::CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_EQ(LocalNotifications::Calls(),
              (std::vector<std::string>{"send 1", "send 2", "cancel 1", "cancel 99", "cancel all"}));
}

}  // namespace
}  // namespace engine
