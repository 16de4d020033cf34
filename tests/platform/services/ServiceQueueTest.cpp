/*
 * Exercises a queue that holds tasks until someone calls deliver, which runs those that are due on
 * the calling thread. Tasks are grouped into lanes by an address, and the tests check order within
 * a lane, posting from another thread, a throwing task and dropping a lane.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/services/ServiceQueue.hpp"

namespace snoozle::test {
namespace {

TEST(ServicesQueueTest, DelaysCountDeliveriesAndALaneNeverOvertakesItself) {
    ServiceQueue q;
    std::string log;
    // Only the addresses of these two matter, as lane keys.
    int laneA = 0;
    int laneB = 0;
    q.post(
        &laneA, "a-late", [&] { log += "A2;"; }, 2);
    q.post(
        &laneA, "a-now", [&] { log += "A0;"; }, 0);  // waits behind A2
    q.post(
        &laneB, "b-now", [&] { log += "B0;"; }, 0);
    q.post(
        &laneB, "b-one",
        [&] {
            log += "B1;";
            q.post(
                &laneB, "b-follow", [&] { log += "Bf;"; }, 0);  // next delivery, not this one
        },
        1);
    std::vector<std::string> perDelivery;
    for (int i = 0; i < 4; ++i) {
        q.deliver();
        perDelivery.push_back(log);
        log.clear();
    }
    // Delivery one runs B0. Delivery two runs B1, which posts Bf. In delivery three A2 comes due,
    // A0 behind it is freed, and Bf runs. The fourth has nothing left.
    EXPECT_EQ(perDelivery, (std::vector<std::string>{"B0;", "B1;", "A2;A0;Bf;", ""}));
    EXPECT_EQ(q.pending(), 0u);
}

TEST(ServicesQueueTest, TasksFromOtherThreadsRunOnTheDeliveringThread) {
    ServiceQueue q;
    const auto main = std::this_thread::get_id();
    int ranOnMain = 0;
    std::thread sdk([&] {
        for (int i = 0; i < 100; ++i)
            q.post(&q, "from sdk thread", [&] { ranOnMain += std::this_thread::get_id() == main; });
    });
    // Joining first means that all 100 posts are in the queue before the single delivery.
    sdk.join();
    q.deliver();
    EXPECT_EQ(ranOnMain, 100);
}

TEST(ServicesQueueTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    ServiceQueue q;
    int after = 0;
    q.post(&q, "reward received", [] { throw std::runtime_error("boom"); });
    q.post(&q, "hidden", [&] { ++after; });
    q.deliver();
    // Removed here because the sink refers to a local vector.
    Log::setSink({});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"Error in service event reward received: boom"});
}

TEST(ServicesQueueTest, DroppingALaneForgetsItsTasks) {
    ServiceQueue q;
    int a = 0;
    int b = 0;
    q.post(
        &a, "a", [&] { ++a; }, 3);
    q.post(&b, "b", [&] { ++b; });
    q.drop(&a);
    for (int i = 0; i < 5; ++i)
        q.deliver();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace snoozle::test
