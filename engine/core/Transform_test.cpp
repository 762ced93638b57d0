/*
 * Tests that kept world placements never go stale. Each check compares what Transform returns with
 * a reference worked out afresh from local values, after moves, turns, scalings, reparenting,
 * adoption of a detached tree, component updates and tweens. The fixture reads every placement
 * before a change, because an object that is still out of date would be derived anew anyway and
 * would prove nothing about invalidation.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

// The world placement worked out from the local values alone, up the whole chain at every read, so that a
// placement kept from before a change cannot hide in the answer: an object sits at its parent's world
// position plus its local position scaled by the parent's world scale and turned by its world rotation.
float ReferenceRotation(const GameObject& object) {
    // Rotations about one axis simply add up, so the order of the walk does not matter.
    float r = 0;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) r += o->transform().localRotation();
    return r;
}

// Scales multiply axis by axis without regard to rotation, the same rule Refresh follows.
Vec3 ReferenceScale(const GameObject& object) {
    Vec3 s{1, 1, 1};
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        s = Vec3::Scale(s, o->transform().localScale());
    return s;
}

// Recurses to the root, whose local position is its world position. For the fixture's Child: the
// parent stands at (4, 2, 1) turned by 30, so local (0, 2, 0) turns into about (-1, 1.732, 0) and
// lands at about (3, 3.732, 1).
Vec3 Reference(const GameObject& object) {
    const Vec3 local = object.transform().localPosition();
    const GameObject* up = object.parent();
    if (up == nullptr)
        return local;
    const Vec3 origin = Reference(*up);
    const Vec3 s = ReferenceScale(*up);
    const Vec2 r = Rotate({local.x * s.x, local.y * s.y}, ReferenceRotation(*up));
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z * s.z};
}

// World scale is not compared directly; a wrong one shows in the position of a child that has a
// local offset. The tolerance allows for float rounding, as the two ways of working it out add and
// multiply in different order.
void ExpectPlaced(const GameObject& object) {
    SCOPED_TRACE(object.name());
    const Vec3 p = object.transform().position();
    const Vec3 want = Reference(object);
    EXPECT_NEAR(p.x, want.x, 1e-3);
    EXPECT_NEAR(p.y, want.y, 1e-3);
    EXPECT_NEAR(p.z, want.z, 1e-3);
    EXPECT_NEAR(object.transform().rotation(), ReferenceRotation(object), 1e-3);
}

// Root > Parent > Child > Grandchild, with a second root to move things under; every placement is read
// (and so kept) before each change, and every object must be right at the very next read.
class TransformCache : public ::testing::Test {
public:
    // The values mix turned, scaled and upright parents, so that both the plain offset and the
    // full calculation are used when children are placed.
    TransformCache() {
        root = &world.CreateObject("Root");
        parent = &world.CreateObject("Parent", root);
        child = &world.CreateObject("Child", parent);
        grandchild = &world.CreateObject("Grandchild", child);
        other = &world.CreateObject("Other");
        root->transform().SetLocalPosition({1, 2, 0});
        parent->transform().SetLocalPosition({3, 0, 1});
        parent->transform().SetLocalRotation(30);
        child->transform().SetLocalPosition({0, 2, 0});
        child->transform().SetLocalScale({2, 3, 1});
        grandchild->transform().SetLocalPosition({1, 1, 1});
        other->transform().SetLocalPosition({-5, 4, 0});
        other->transform().SetLocalRotation(-45);
        other->transform().SetLocalScale({0.5f, 0.5f, 1});
    }

    // Does two jobs: it checks all five objects, and by reading them it leaves every placement up
    // to date, ready for the next change to invalidate.
    void ReadAll() {
        for (const GameObject* o : {root, parent, child, grandchild, other}) ExpectPlaced(*o);
    }

    World world;
    GameObject* root = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
    GameObject* other = nullptr;
};

// All entries work on the same fixture objects, and nothing is reset between them, so each starts
// from the tree its predecessors left. Reordering or removing an entry changes what the later ones
// test.
TEST_F(TransformCache, EveryChangeUpTheChainReachesEveryDescendantAtTheNextRead) {
    const struct {
        const char* what;
        std::function<void(TransformCache&)> change;
    } changes[] = {
        {"root moved",
         [](TransformCache& t) {
             t.root->transform().SetLocalPosition({-2, 7, 0});
         }},
        {"root moved in the world",
         [](TransformCache& t) {
             t.root->transform().SetPosition({4, -1, 0});
         }},
        {"parent rotated", [](TransformCache& t) { t.parent->transform().SetLocalRotation(135); }},
        {"parent rotated in the world", [](TransformCache& t) { t.parent->transform().SetRotation(-60); }},
        {"root scaled",
         [](TransformCache& t) {
             t.root->transform().SetLocalScale({3, 0.5f, 2});
         }},
        {"parent moved twice unread, read, then moved again",
         [](TransformCache& t) {
             // The parent is up to date here, so its position is worked out at once and its
             // children are marked. The second move finds them still marked and skips the walk.
             // The read clears that mark, and the third move has to set it again.
             t.parent->transform().SetLocalPosition({1, 1, 0});
             t.parent->transform().SetLocalPosition({2, 1, 0});
             t.ReadAll();
             t.parent->transform().SetLocalPosition({3, 1, 0});
         }},
        {"root turned and scaled, then upright again",
         [](TransformCache& t) {
             // Turning away from upright and back makes the upright flag change both ways, and the
             // kept sine and cosine must follow the angle from 20 back to 0.
             t.root->transform().SetLocalRotation(20);
             t.root->transform().SetLocalScale({2, 2, 1});
             t.ReadAll();
             t.root->transform().SetLocalRotation(0);
             t.root->transform().SetLocalScale({1, 1, 1});
         }},
        {"child moved under the other root, keeping its place",
         [](TransformCache& t) { t.child->transform().SetParent(&t.other->transform(), true); }},
        {"child moved under the other root, keeping its local values",
         [](TransformCache& t) { t.child->transform().SetParent(&t.other->transform(), false); }},
        {"parent moved to the scene root",
         [](TransformCache& t) { t.parent->transform().SetParent(nullptr, false); }},
        {"the other root moved after taking the child",
         [](TransformCache& t) {
             t.child->transform().SetParent(&t.other->transform(), false);
             t.ReadAll();
             // The child joined by the reparenting must now hear of changes to its new parent.
             t.other->transform().SetLocalRotation(90);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ReadAll();
        c.change(*this);
        ReadAll();
    }
}

TEST_F(TransformCache, ObjectsBuiltDetachedArePlacedUnderTheParentTheyJoin) {
    ReadAll();
    auto tree = world.CreateDetached("Built");
    tree->transform().SetLocalPosition({2, 0, 0});
    // This read leaves the tree's placement up to date while it has no parent. Adopt has to mark
    // it again, or the next read would still return (2, 0, 0).
    EXPECT_EQ(tree->transform().position(), (Vec3{2, 0, 0}));  // read while it stands alone
    GameObject& built = world.Adopt(std::move(tree), grandchild);
    ExpectPlaced(built);
    // Turning the new parent shows that the adopted object is also reached by later changes.
    grandchild->transform().SetLocalRotation(90);
    ExpectPlaced(built);
}

// A component that moves its parent during its Update, and one later in the frame that reads the child.
class MovesParent : public Component {
public:
    void Update() override {
        Transform& up = *transform().parent();
        up.SetLocalPosition(up.localPosition() + Vec3{1, 0, 0});
        up.SetLocalRotation(up.localRotation() + 10);
    }
};

class ReadsChild : public Component {
public:
    GameObject* target = nullptr;
    std::vector<Vec3> seen;
    std::vector<Vec3> expected;
    void Update() override {
        seen.push_back(target->transform().position());
        // The reference is taken at the same moment as the kept value, since later steps of the
        // frame may move things again.
        expected.push_back(Reference(*target));
    }
};

TEST_F(TransformCache, ChangesMadeDuringAFrameAndByTweensShowInTheSameFrame) {
    // The mover is added before the reader, and updates run in list order, so the reader sees the
    // child after its parent has moved in that same frame.
    child->AddComponent<MovesParent>();
    auto& reader = other->AddComponent<ReadsChild>();
    reader.target = grandchild;
    Tweens::Of(world).Move(root->transform(), {10, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::Of(world).Scale(parent->transform(), {2, 2, 1}, 0.5f).SetEase(Ease::Linear);
    // 40 frames of 1/60 are about 0.67 seconds, so both tweens of 0.5 seconds run to their end
    // with some frames to spare.
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(1.0 / 60);
        ReadAll();
    }
    // An assertion that stops the test, as the loop below relies on the recordings; it also shows
    // one Update per frame.
    ASSERT_EQ(reader.seen.size(), 40u);
    for (std::size_t i = 0; i < reader.seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(reader.seen[i].x, reader.expected[i].x, 1e-3);
        EXPECT_NEAR(reader.seen[i].y, reader.expected[i].y, 1e-3);
    }
    EXPECT_NEAR(root->transform().position().x, 10, 1e-4);
}

}  // namespace
}  // namespace Engine
