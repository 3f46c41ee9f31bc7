// Retained property sub-trees: what each sequence of retains, copies and clears leaves findable, and that an
// entry keeps its tree's session alive.
#include "assets/RetainedPropertyStore.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Plain pointers that hold no count: the nodes belong to the session the test created and are
// valid only while that session lives.
struct RetainFixtureNodes {
    IClassProperty* first = nullptr;
    IClassProperty* second = nullptr;
};

// One row of the table: the steps run on a new, empty store, and afterwards each name in expected
// is looked up. Numbers are used so that a row can be written without the node pointers.
struct RetainCase {
    const char* what;
    std::function<void(RetainedPropertyStore&, const RetainFixtureNodes&)> steps;
    // Name looked up -> 0 absent, 1 the first node, 2 the second.
    std::map<std::string, int> expected;
};

} // namespace

TEST(RetainedPropertyStore, EdgeCases)
{
    // Held to the end of the test, because every row reuses the same two nodes.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    const RetainFixtureNodes nodes{session->GetRoot()->PutChild("One"), session->GetRoot()->PutChild("Two")};
    const QString preview = QStringLiteral("Preview");
    const RetainCase cases[] = {
        {"absent node kept when asked",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             s.RetainProperty(preview, n.first, true);
             // The last argument decides what a null node means: true leaves the entry kept under
             // that name, false removes it, as the next row shows.
             s.RetainProperty(preview, nullptr, true);
         },
         {{"Preview", 1}}},
        {"absent node clears otherwise",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             s.RetainProperty(preview, n.first, true);
             s.RetainProperty(preview, nullptr, false);
         },
         {{"Preview", 0}}},
        {"second node replaces the first",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             s.RetainProperty(preview, n.first, false);
             // A name holds one node, so retaining a second under it drops the first, even without
             // a clear in between.
             s.RetainProperty(preview, n.second, false);
         },
         {{"Preview", 2}}},
        {"names differ by case",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             s.RetainProperty(QStringLiteral("preview"), n.first, false);
             s.RetainProperty(preview, n.second, false);
         },
         {{"preview", 1}, {"Preview", 2}, {"PREVIEW", 0}}},
        {"clearing an empty store, then retaining again",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             // Clearing with nothing kept must leave the store usable, which the retain that
             // follows shows.
             s.ClearProperties();
             s.RetainProperty(preview, n.second, true);
         },
         {{"Preview", 2}}},
        {"a copy outlives the clearing of its source",
         [&](RetainedPropertyStore& s, const RetainFixtureNodes& n) {
             // Source and copy are gone when the steps return, so what the copy found is retained
             // in s, the store that is checked afterwards.
             RetainedPropertyStore source;
             source.RetainProperty(preview, n.first, false);
             source.RetainProperty(QStringLiteral("Spreads"), n.second, false);
             RetainedPropertyStore copy(source);
             source.ClearProperties();
             EXPECT_EQ(source.FindProperty(preview), nullptr);
             s.RetainProperty(preview, copy.FindProperty(preview), false);
             s.RetainProperty(QStringLiteral("Spreads"), copy.FindProperty(QStringLiteral("Spreads")), false);
         },
         {{"Preview", 1}, {"Spreads", 2}}},
    };
    for (const RetainCase& c : cases) {
        SCOPED_TRACE(c.what);
        RetainedPropertyStore store;
        c.steps(store, nodes);
        for (const auto& [name, which] : c.expected) {
            IClassProperty* want = which == 1 ? nodes.first : which == 2 ? nodes.second : nullptr;
            EXPECT_EQ(store.FindProperty(QString::fromStdString(name)), want) << name;
        }
    }
}

TEST(RetainedPropertyStore, EntriesKeepTheirSessionAlive)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    // This pointer adds no count. It may be used after session is set to null only because the
    // store still holds the session.
    OCClassPropertySession* raw = session.get();
    IClassProperty* node = session->GetRoot()->PutChild("Preview");
    RetainedPropertyStore store;
    store.RetainProperty(QStringLiteral("Preview"), node, false);
    {
        RetainedPropertyStore copy(store);
        // The three counts are the local pointer, the entry in store and the entry in its copy.
        EXPECT_EQ(raw->GetRefCount(), 3);
    }
    session = nullptr;
    // The copy went with its block and the local pointer was just cleared, which takes the count
    // from 3 to 1; the last one is the store's.
    EXPECT_EQ(raw->GetRefCount(), 1);
    // The node is still readable through its kept session.
    EXPECT_EQ(store.FindProperty(QStringLiteral("Preview"))->GetSession(), raw);
    // A null node with true keeps the entry, so the count stays at 1. Passing false here would
    // release the session and leave raw dangling.
    store.RetainProperty(QStringLiteral("Preview"), nullptr, true);
    EXPECT_EQ(raw->GetRefCount(), 1);
}
