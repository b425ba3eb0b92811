#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Runtime.h"

namespace {

// Recycled copies are handed out oldest first, also after many spawn-and-recycle rounds in which the
// list reuses the room its front has left.
TEST(ObjectPool, SpawnsTheOldestRecycledCopyThroughManyRounds) {
    engine::Runtime rt;
    auto prefab = engine::GameObject::CreateDetached("Piece");
    engine::ObjectPool& pool = engine::ObjectPool::Current();
    pool.Prepare(*prefab, 3);

    std::vector<engine::GameObject*> queue;  // the order the pool should follow
    for (int i = 0; i < 3; ++i) queue.push_back(&pool.Spawn(*prefab, nullptr, {}, {}));
    for (engine::GameObject* copy : queue) pool.Recycle(*copy);

    for (int round = 0; round < 40; ++round) {
        // Two out, then back in the reverse order: the next round must start with the one left waiting.
        engine::GameObject& a = pool.Spawn(*prefab, nullptr, {}, {});
        engine::GameObject& b = pool.Spawn(*prefab, nullptr, {}, {});
        ASSERT_EQ(&a, queue[0]) << "round " << round;
        ASSERT_EQ(&b, queue[1]) << "round " << round;
        EXPECT_TRUE(a.activeSelf());
        pool.Recycle(b);
        pool.Recycle(a);
        queue = {queue[2], &b, &a};
        ASSERT_EQ(pool.waitingCount(*prefab), 3u);
    }
}

}  // namespace
