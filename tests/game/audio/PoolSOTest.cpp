/*
 * Tests a pool of ints whose values tell which members are new and which are reused. The fixture
 * gives the pool a counting factory and clears the captured log, so creations and warnings counted
 * in a test belong to that test.
 */
#include "game/audio/PoolSO.h"
#include "engine/core/Logger.h"
#include "game/audio/FactorySO.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Numbers 1, 2, 3, ... in the order they are made, so a test can tell new members from reused ones.
class NumberFactory : public FactorySO<int> {
public:
    int Create() override { return ++made; }
    int made = 0;
};

class NumberPool : public PoolSO<int> {
public:
    IFactory<int>* Factory() const override { return _factory; }
    void SetFactory(IFactory<int>* factory) override { _factory = factory; }

private:
    IFactory<int>* _factory = nullptr;
};

class PoolSOTest : public ::testing::Test {
protected:
    PoolSOTest() {
        pool.SetName("Numbers");
        pool.SetFactory(&factory);
        eng::Logger::ClearCapture();
    }
    // Declared before the pool, so it is destroyed after the pool that holds a bare pointer to it.
    NumberFactory factory;
    NumberPool pool;
};

TEST_F(PoolSOTest, PrewarmingTwiceWarnsOnceAndKeepsTheFirstFill) {
    pool.Prewarm(3);
    pool.Prewarm(5);
    EXPECT_TRUE(pool.HasBeenPrewarmed());
    EXPECT_EQ(pool.Available.size(), 3u);
    EXPECT_EQ(factory.made, 3);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), 1);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "Pool Numbers has already been prewarmed."));
}

TEST_F(PoolSOTest, AnEmptyPoolMakesNewMembersAndReturnedOnesComeBackLastFirst) {
    EXPECT_EQ(pool.Request(3), (std::vector<int>{1, 2, 3}));
    pool.Return(std::vector<int>{1, 2, 3});
    // The idle 1, 2, 3 come off the back; the fourth request finds nothing idle, so the factory
    // makes 4.
    EXPECT_EQ(pool.Request(4), (std::vector<int>{3, 2, 1, 4}));
    pool.Return(4);
    pool.Return(4);  // not checked for being idle already
    EXPECT_EQ(pool.Request(2), (std::vector<int>{4, 4}));
}

TEST_F(PoolSOTest, DisablingForgetsTheMembersAndAllowsAnotherPrewarm) {
    pool.Prewarm(2);
    pool.OnDisable();
    EXPECT_FALSE(pool.HasBeenPrewarmed());
    EXPECT_TRUE(pool.Available.empty());
    pool.Prewarm(1);
    // The first prewarm made 1 and 2 and the second made 3, so getting 3 shows the old members are
    // gone.
    EXPECT_EQ(pool.Request(), 3);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Warning), 0);
}

}  // namespace
