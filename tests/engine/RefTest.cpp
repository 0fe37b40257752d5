// Reference counting: create() and the pool drained at the end of a frame, RefPtr ownership.
#include <gtest/gtest.h>

#include <vector>

#include "Stage.h"
#include "engine/Node.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// Checks when reference-counted objects die: when the pool drains, when the last RefPtr lets go,
// or when a parent gives them up. Counted reports its destruction through the caller's counter and
// can hand a second object to the pool from its destructor. A new object starts with one
// reference, which autorelease() leaves to the pool and release() gives up at once.
class Counted : public Ref {
public:
    explicit Counted(int* destroyed, Ref* dropOnDestroy = nullptr) : m_destroyed(destroyed), m_drop(dropOnDestroy) {}
    ~Counted() override {
        ++*m_destroyed;
        if (m_drop) m_drop->autorelease();  // a destructor may hand objects to the pool while it drains
    }

private:
    int* m_destroyed;
    Ref* m_drop;
};

}  // namespace

TEST(Ref, CreatedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
    testkit::Stage stage;
    Node* dropped = Node::create();
    Node* kept = Node::create();
    // The count is now two; the drain at the end of the frame takes one, and the release() below
    // gives up the last.
    kept->retain();
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(dropped));
    stage.step(1);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(kept));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST(Ref, DrainingReleasesObjectsThatDestructorsHandToThePool) {
    int destroyed = 0;
    // Only the outer object's destructor puts inner into the pool, so a single clear() must also
    // handle entries added while it runs.
    auto* inner = new Counted(&destroyed);
    (new Counted(&destroyed, inner))->autorelease();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(Ref, RefPtrRetainsReleasesAndMoves) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    {
        RefPtr<Counted> a(object);
        object->release();  // a is now the only owner
        EXPECT_EQ(object->getReferenceCount(), 1u);
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        // A move hands over b's reference, so the count stays at two and b ends up empty.
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        c = c;  // self-assignment keeps it
        EXPECT_EQ(object->getReferenceCount(), 2u);
        // a still holds the object here; it dies when a leaves the scope.
        c.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, AParentOwnsItsChildren) {
    testkit::Stage stage;
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    stage.step(1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Without this second reference the child would die in removeChild() and could not be examined
    // afterwards.
    RefPtr<Node> watch(child);
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
}
