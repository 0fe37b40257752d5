// The notification centre: order, exact names, changes during a post, and observers kept alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Observes a name in its constructor and stops observing in its destructor, as the game's overlays do.
class ObservingNode : public Node {
public:
    // The name is registered here, after both pointers are set, so no notice can reach the node
    // half prepared. The callback captures a bare pointer, which is why the destructor has to take
    // the registration out again.
    static ObservingNode* create(const std::string& name, Journal* journal, bool* destroyed) {
        auto* node = new ObservingNode();
        node->m_journal = journal;
        node->m_destroyed = destroyed;
        NotificationCenter::getInstance()->addObserver(node, [node](Ref*) { node->onNotice(); }, name, nullptr,
                                                       node);
        node->autorelease();
        return node;
    }
    ~ObservingNode() override {
        // Without this the centre would keep a callback to a node that is gone.
        NotificationCenter::getInstance()->removeAllObservers(this);
        *m_destroyed = true;
    }

private:
    // Uses its own members after giving up the parent's reference. This holds because the post
    // keeps the node alive until the callback returns; the journal entry records exactly that.
    void onNotice() {
        removeFromParent();  // the parent held the only reference
        m_journal->push_back(getReferenceCount() > 0 && !isRunning() ? "removed, still alive" : "gone");
    }
    // Both pointers belong to the test, whose variables must outlive the node: the destructor
    // still writes through the second one.
    Journal* m_journal = nullptr;
    bool* m_destroyed = nullptr;
};

}  // namespace

TEST(NotificationCenter, ObserversAreCalledSynchronouslyInTheOrderTheyWereAddedByExactName) {
    auto* center = NotificationCenter::getInstance();
    Journal journal;
    int a = 0, b = 0, c = 0;
    // The addresses of local integers serve as observer keys; their values are not used.
    center->addObserver(&b, [&](Ref*) { journal.push_back("b"); }, "EVENT_PAUSE");
    center->addObserver(&a, [&](Ref*) { journal.push_back("a"); }, "EVENT_PAUSE");
    center->addObserver(&c, [&](Ref*) { journal.push_back("c"); }, "EVENT_RESUME");
    center->addObserver(&c, [&](Ref*) { journal.push_back("c again"); }, "EVENT_PAUSE");
    // Key and name together identify a registration. This pair exists already, so the first
    // callback stays and the new one is ignored, whereas c may observe two different names.
    center->addObserver(&a, [&](Ref*) { journal.push_back("a twice"); }, "EVENT_PAUSE");  // already observing
    center->postNotification("EVENT_PAUSE");
    journal.push_back("posted");
    EXPECT_EQ(journal, (Journal{"b", "a", "c again", "posted"}));

    journal.clear();
    // Names must match exactly: cut short, lengthened, in another case, with a trailing space or
    // empty, they reach nobody.
    for (const char* near : {"EVENT_PAUS", "EVENT_PAUSE ", "event_pause", "EVENT_PAUSED", ""}) {
        center->postNotification(near);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(center->getObserverCount("EVENT_PAUSE"), 3);
    // The return value is the number of registrations removed, here one for each of the two names
    // c observes.
    EXPECT_EQ(center->removeAllObservers(&c), 2);
    EXPECT_EQ(center->getObserverCount("EVENT_PAUSE"), 2);
    center->removeObserver(&a, "EVENT_PAUSE");
    center->postNotification("EVENT_PAUSE");
    EXPECT_EQ(journal, (Journal{"b"}));
}

TEST(NotificationCenter, ObserversRemovedDuringAPostAreNotCalledAndAddedOnesWaitForTheNextPost) {
    auto* center = NotificationCenter::getInstance();
    Journal journal;
    int self = 0, later = 0, fresh = 0, last = 0;
    // The first callback changes the list while it is being walked: it takes out itself and the
    // observer after it, and appends a new one. The walk must neither call the removed one nor
    // skip "last".
    center->addObserver(&self, [&](Ref*) {
        journal.push_back("self");
        center->removeAllObservers(&self);
        center->removeObserver(&later, "N");
        center->addObserver(&fresh, [&](Ref*) { journal.push_back("fresh"); }, "N");
    }, "N");
    center->addObserver(&later, [&](Ref*) { journal.push_back("later"); }, "N");
    center->addObserver(&last, [&](Ref*) { journal.push_back("last"); }, "N");
    center->postNotification("N");
    EXPECT_EQ(journal, (Journal{"self", "last"}));
    journal.clear();
    center->postNotification("N");
    // The new observer was appended at the end, so it comes after "last", which has been there
    // since before the first post.
    EXPECT_EQ(journal, (Journal{"last", "fresh"}));
}

TEST(NotificationCenter, AnObserverNodeRemovedDuringThePostLivesUntilItsCallbackReturns) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    Journal journal;
    bool firstDestroyed = false, secondDestroyed = false;
    scene->addChild(ObservingNode::create("EVENT_RMEOVEGUIDE", &journal, &firstDestroyed));
    scene->addChild(ObservingNode::create("EVENT_RMEOVEGUIDE", &journal, &secondDestroyed));
    stage.step(1);  // the pool lets go: the scene owns the two nodes

    // Both callbacks remove their own node from the scene. Each node has to survive its callback
    // and be destroyed by the time the post returns, and the removal of the first must not disturb
    // the second.
    NotificationCenter::getInstance()->postNotification("EVENT_RMEOVEGUIDE");
    EXPECT_EQ(journal, (Journal{"removed, still alive", "removed, still alive"}));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_TRUE(secondDestroyed);
    EXPECT_TRUE(scene->getChildren().empty());
    // The destructors have taken out their registrations, so the second post finds nobody and the
    // journal keeps its two entries.
    EXPECT_EQ(NotificationCenter::getInstance()->getObserverCount("EVENT_RMEOVEGUIDE"), 0);
    NotificationCenter::getInstance()->postNotification("EVENT_RMEOVEGUIDE");
    EXPECT_EQ(journal.size(), 2u);
}

TEST(NotificationCenter, AnObserverDestroyedByAnEarlierObserverOfTheSamePostIsSkipped) {
    testkit::Stage stage;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stage.step(1);
    Journal journal;
    bool destroyed = false;
    int killer = 0;
    auto* center = NotificationCenter::getInstance();
    // Declared before the killer's callback, which captures it by reference, and filled in
    // afterwards. The killer has to register first in order to be called first.
    ObservingNode* victim = nullptr;
    center->addObserver(&killer, [&](Ref*) {
        journal.push_back("killer");
        victim->removeFromParent();  // destroyed at once: nothing else holds it
    }, "N");
    victim = ObservingNode::create("N", &journal, &destroyed);
    scene->addChild(victim);
    stage.step(1);
    // The victim's destructor removes its registration in the middle of this post. The walk must
    // notice that before it reaches the victim, whose memory is already gone.
    center->postNotification("N");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(journal, (Journal{"killer"}));
}

TEST(NotificationCenter, PostsMayNestAndSendersFilterObserversThatAskedForOne) {
    auto* center = NotificationCenter::getInstance();
    Journal journal;
    int outer = 0, inner = 0, picky = 0;
    RefPtr<Node> sender = Node::create();
    RefPtr<Node> other = Node::create();
    center->addObserver(&outer, [&](Ref*) {
        journal.push_back("outer");
        // The inner post is delivered completely before this call returns.
        center->postNotification("INNER");
    }, "OUTER");
    center->addObserver(&inner, [&](Ref* s) { journal.push_back(s ? "inner with sender" : "inner"); }, "INNER");
    center->addObserver(&picky, [&](Ref*) { journal.push_back("picky"); }, "INNER", sender);
    // The inner post names no sender, and the observer that asked for one is still called. The
    // filter applies when a post names a different sender, as the last post does.
    center->postNotification("OUTER");
    EXPECT_EQ(journal, (Journal{"outer", "inner", "picky"}));
    journal.clear();
    center->postNotification("INNER", other);
    EXPECT_EQ(journal, (Journal{"inner with sender"}));
}
