/*
 * Checks the two helpers that put components on objects: one copies a component's fields onto
 * another object, the other finds a component or adds it. The crate types exist only for these
 * tests and hold fields of different kinds, so that a copy which misses one shows up. The copy
 * tests cover a target without the component, one that has it, and one that has only a derived
 * type.
 */
#include "fixtures/TestScene.h"

#include "game/support/ComponentUtil.h"
#include "game/support/SceneObjectUtils.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A typical authored component: text, numbers, a vector, a list, a reference.
class Crate : public eng::Component {
public:
    std::string label = "crate";
    float mass = 1.0f;
    glm::vec3 tint{1.0f};
    std::vector<int> drops;
    eng::Ref<eng::SceneObject> target;
    float Secret() const { return _secret; }
    void SetSecret(float secret) { _secret = secret; }

private:
    // Reached only through the accessors, so a copy that set just the public fields would leave it
    // at 0.
    float _secret = 0.0f;
};

// Is a Crate too, so a lookup that accepts derived types would wrongly pick it as the place to
// copy to.
class HeavyCrate : public Crate {
public:
    float extraMass = 10.0f;
};

class ComponentUtilTest : public ::testing::Test {
protected:
    TestScene scene;
};

TEST_F(ComponentUtilTest, CopyAddsTheComponentWithEveryField) {
    eng::SceneObject* from = scene.Create("From");
    eng::SceneObject* to = scene.Create("To");
    Crate* source = from->AddComponent<Crate>();
    source->label = "gold";
    source->mass = 4.5f;
    source->tint = {0.1f, 0.2f, 0.3f};
    source->drops = {1, 2, 3};
    // Points at the source's own object, so the check below shows that the reference is copied as
    // it is and not redirected to the new owner.
    source->target = from;
    source->SetSecret(7.0f);

    Crate* copy = ComponentUtil::CopyComponent(*source, *to);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(to->GetComponent<Crate>(), copy);
    // The owner is the one thing that must not come over from the source, or the copy would
    // believe it sits on `from`.
    EXPECT_EQ(&copy->Owner(), to) << "the copy stays on its own object";
    EXPECT_EQ(copy->label, "gold");
    EXPECT_EQ(copy->mass, 4.5f);
    EXPECT_EQ(copy->tint, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(copy->drops, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy->target.Get(), from);
    EXPECT_EQ(copy->Secret(), 7.0f) << "private fields are copied too";
}

TEST_F(ComponentUtilTest, CopyOverwritesAnExistingComponentOfTheSameType) {
    eng::SceneObject* to = scene.Create("To");
    Crate* existing = to->AddComponent<Crate>();
    // A plain local that was never added to an object: the copy needs only its fields.
    Crate source;
    source.label = "silver";

    Crate* copy = ComponentUtil::CopyComponent(source, *to);

    EXPECT_EQ(copy, existing);
    EXPECT_EQ(to->GetComponents<Crate>().size(), 1u);
    EXPECT_EQ(existing->label, "silver");
}

TEST_F(ComponentUtilTest, CopyLooksForTheExactTypeOnly) {
    eng::SceneObject* to = scene.Create("To");
    HeavyCrate* heavy = to->AddComponent<HeavyCrate>();
    Crate source;
    source.label = "plain";

    Crate* copy = ComponentUtil::CopyComponent(source, *to);

    EXPECT_NE(copy, heavy) << "a derived component is not the source's type";
    // Still the default label, so nothing was written into the derived component.
    EXPECT_EQ(heavy->label, "crate");
    EXPECT_EQ(copy->label, "plain");
}

TEST_F(ComponentUtilTest, GetOrAddComponentAddsOnlyWhenAbsent) {
    eng::SceneObject* object = scene.Create("Object");
    Crate* added = SceneObjectUtils::GetOrAddComponent<Crate>(*object);
    ASSERT_NE(added, nullptr);
    // The second call must return the same component; a repeat that added another would also show
    // in the count below.
    EXPECT_EQ(SceneObjectUtils::GetOrAddComponent<Crate>(*object), added);
    EXPECT_EQ(object->GetComponents<Crate>().size(), 1u);
}

}  // namespace
