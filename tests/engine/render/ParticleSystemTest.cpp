/*
 * Samples a particle burst at chosen moments of scene time and compares what it reports with
 * motion worked out by hand. Burst sets the fields while the object is inactive and then activates
 * it, which starts the burst; the tests may still change fields after that and expect
 * CollectParticles to follow.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    eng::ParticleSystem* Burst(const glm::vec3& at) {
        eng::SceneObject* object = scene.Create("Burst");
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* p = object->AddComponent<eng::ParticleSystem>();
        p->count = 16;
        p->duration = 0.3f;
        p->lifetime = 1.0f;
        p->speed = 2.0f;
        // Without spread the particles share one speed, so their distance from the centre can be
        // predicted.
        p->speedSpread = 0.0f;
        p->size = 0.4f;
        p->endSize = 0.0f;
        p->color = {1, 1, 1, 1};
        p->endColor = {1, 1, 1, 0};
        object->SetActive(true);
        return p;
    }
    std::vector<eng::ParticleDraw> Particles(const eng::ParticleSystem& p) {
        std::vector<eng::ParticleDraw> out;
        p.CollectParticles(out);
        return out;
    }

    TestScene scene;
};

TEST_F(ParticleSystemTest, ABurstFliesOutAtItsSpeedShrinksFadesAndIsGoneAfterItsLifetime) {
    eng::ParticleSystem* p = Burst({1, 2, 3});
    EXPECT_EQ(Particles(*p).size(), 16u) << "all out at once when shown";
    scene->RunFor(0.25);
    // Taken from the system instead of assuming 0.25, so the expected distance does not depend on
    // how RunFor divides time into frames.
    double age = p->BurstAge();
    std::vector<eng::ParticleDraw> out = Particles(*p);
    ASSERT_EQ(out.size(), 16u);
    for (const eng::ParticleDraw& d : out) {
        EXPECT_NEAR(glm::distance(d.position, glm::vec3(1, 2, 3)), 2.0f * age, 1e-3f);
        EXPECT_LT(d.size, 0.4f);
        EXPECT_LT(d.color.w, 1.0f);
        EXPECT_GT(d.color.w, 0.0f);
    }
    // About 1.25 seconds in total, past the lifetime of 1.
    scene->RunFor(1.0);
    EXPECT_TRUE(Particles(*p).empty());
}

TEST_F(ParticleSystemTest, TheSameBurstDrawsTheSameParticlesAndARingStaysInItsPlane) {
    eng::ParticleSystem* p = Burst({0, 0, 0});
    p->shape = eng::ParticleSystem::Shape::Ring;
    // Any fall would take the particles out of the plane y = 0.
    p->gravity = 0.0f;
    scene->RunFor(0.2);
    std::vector<eng::ParticleDraw> a = Particles(*p), b = Particles(*p);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_NEAR(a[i].position.y, 0.0f, 1e-5f) << "out along the object's XZ plane";
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndAHiddenSystemDrawsNothing) {
    eng::ParticleSystem* p = Burst({0, 10, 0});
    p->speed = 0.0f;
    p->gravity = 10.0f;
    scene->RunFor(0.4);
    double t = p->BurstAge();
    // Fall from rest is half of gravity times t squared: at t = 0.4 that is 0.8, so y is about
    // 9.2.
    for (const eng::ParticleDraw& d : Particles(*p)) EXPECT_NEAR(d.position.y, 10.0f - 5.0f * t * t, 1e-3f);
    // At this age the particles are still within their lifetime, so an empty result comes from
    // hiding the object.
    p->Owner().SetActive(false);
    EXPECT_TRUE(Particles(*p).empty());
}

}  // namespace
