/*
 * Checks how the component pools lend out and take back scene objects. A factory makes the
 * members; the pool keeps idle ones inactive under a root object of its own, activates one on
 * request and takes it back on return. The transform tests share a fixture with factory and pool
 * already joined, while the particle test builds its own. Members are held through references that
 * turn false when their object is destroyed, which is how the tests tell who survived.
 */
#include "fixtures/TestScene.h"

#include "engine/render/ParticleSystem.h"
#include "game/audio/ParticleFactorySO.h"
#include "game/audio/ParticlePoolSO.h"
#include "game/audio/TransformFactorySO.h"
#include "game/audio/TransformPoolSO.h"

#include <gtest/gtest.h>

namespace {

// A pool of coins built from a template, as the scene builders would author it.
class TransformPoolTest : public ::testing::Test {
protected:
    TransformPoolTest() {
        factory = scene->Assets().Create<TransformFactorySO>("CoinFactory");
        factory->_prefab = [](eng::Transform* parent) { return eng::SceneObject::Create("Coin", parent); };
        pool = scene->Assets().Create<TransformPoolSO>("CoinPool");
        pool->SetFactory(factory);
    }
    // Both halves matter: a member hidden but left under another parent would go down with that
    // parent.
    bool Idle(eng::Transform& member) {
        return !member.Owner().ActiveSelf() && member.Parent() == pool->PoolRoot();
    }

    TestScene scene;
    TransformFactorySO* factory = nullptr;
    TransformPoolSO* pool = nullptr;
};

TEST_F(TransformPoolTest, IdleMembersWaitHiddenUnderTheRootAndRequestedOnesAreShown) {
    pool->Prewarm(2);
    eng::Transform* root = pool->PoolRoot();
    EXPECT_EQ(root->Owner().Name(), "CoinPool");
    ASSERT_EQ(root->ChildCount(), 2);
    for (eng::Transform* child : root->Children()) EXPECT_TRUE(Idle(*child));

    eng::Ref<eng::Transform> coin = pool->Request();
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->Owner().ActiveSelf());
    eng::SceneObject* elsewhere = scene.Create("Level");
    // Moves the coin away from the pool, so that the return has to bring it home as well as hide
    // it.
    coin->SetParent(&elsewhere->GetTransform());
    pool->Return(coin);
    EXPECT_TRUE(Idle(*coin));
    // The other prewarmed member is idle too, so getting this one back shows that the pool works
    // as a stack.
    EXPECT_EQ(pool->Request().Get(), coin.Get()) << "the one returned last comes out first";
}

TEST_F(TransformPoolTest, SetParentMovesTheRootUnderTheGivenTransform) {
    eng::SceneObject* manager = scene.Create("PoolManager");
    // The parent is given before any member exists; the root then appears under it, with the
    // member below.
    pool->SetParent(&manager->GetTransform());
    pool->Prewarm(1);
    EXPECT_EQ(pool->PoolRoot()->Parent(), &manager->GetTransform());
    EXPECT_EQ(pool->PoolRoot()->ChildCount(), 1);
}

TEST_F(TransformPoolTest, DisablingDestroysTheRootWithItsIdleMembersButNotThoseHandedOut) {
    pool->Prewarm(3);
    eng::Ref<eng::Transform> out = pool->Request();
    // Destroying the root takes its whole subtree along, so the member in use is first moved out
    // from under it.
    out->SetParent(nullptr);
    eng::Ref<eng::Transform> idle(pool->PoolRoot()->GetChild(0));
    pool->OnDisable();
    // Lets the destruction go through before the references are tested.
    scene->RunFrames(1);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out);
    EXPECT_FALSE(pool->HasBeenPrewarmed());
    pool->Prewarm(1);
    // The new root holds just the one new member; nothing idle from before the disabling is
    // carried over.
    EXPECT_EQ(pool->PoolRoot()->ChildCount(), 1) << "a fresh root";
}

TEST_F(TransformPoolTest, AMemberDestroyedFromOutsideIsNeverHandedOut) {
    pool->Prewarm(1);
    eng::Ref<eng::Transform> idle(pool->PoolRoot()->GetChild(0));
    // Destroys the sole idle member behind the pool's back. The request that follows can only be
    // met by making a new one.
    eng::SceneObject::Destroy(&idle->Owner());
    scene->RunFrames(1);
    eng::Ref<eng::Transform> member = pool->Request();
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->Owner().ActiveSelf());
}

TEST_F(TransformPoolTest, KeepsOnlyAFactoryOfItsOwnType) {
    // Makes the right kind of value but is not the factory type this pool works with. SetFactory
    // takes it without complaint, then holds null, which also displaces the factory set by the
    // fixture.
    struct OtherFactory : FactorySO<eng::Ref<eng::Transform>> {
        eng::Ref<eng::Transform> Create() override { return nullptr; }
    } other;
    pool->SetFactory(&other);
    EXPECT_EQ(pool->Factory(), nullptr);
    EXPECT_FALSE(pool->Request()) << "no factory, no member";
    pool->SetFactory(factory);
    EXPECT_EQ(pool->Factory(), factory);
}

TEST(ParticlePoolTest, MakesPlayingParticleSystemsOnObjectsNamedParticleSystem) {
    TestScene scene;
    auto* pool = scene->Assets().Create<ParticlePoolSO>("Sparks");
    // No prefab is set here: this factory builds its objects by itself and names them.
    pool->SetFactory(scene->Assets().Create<ParticleFactorySO>("SparkFactory"));
    pool->Prewarm(2);
    std::vector<eng::Ref<eng::ParticleSystem>> sparks = pool->Request(2);
    ASSERT_EQ(sparks.size(), 2u);
    for (const auto& spark : sparks) {
        ASSERT_TRUE(spark);
        EXPECT_EQ(spark->Owner().Name(), "ParticleSystem");
        EXPECT_TRUE(spark->IsPlaying());
    }
    pool->Return(sparks);
    // Not alive is more than stopped: the particles already in flight are gone too, so a reused
    // system starts empty.
    EXPECT_FALSE(sparks[0]->IsAlive());
    EXPECT_EQ(pool->Available.size(), 2u);
}

}  // namespace
