// A project held by a document template: its template closes and destroys it, unless it refuses to close.
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/uicore/DocTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr UINT kHeldProjectStrings = 1;

// Counts the documents destroyed and the codes heard; a view outlives the documents it shows.
class HeldProjectView : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc* /*document*/, int code, OCObject* /*payload*/) override
    {
        codes.push_back(code);
        return 0;
    }
    std::vector<int> codes;
};

class HeldProjectTest : public ::testing::Test {
protected:
    HeldProjectView view;
    CMultiDocTemplate docTemplate{kHeldProjectStrings, [] { return std::make_unique<CVantilDoc>(); }};
};

} // namespace

TEST_F(HeldProjectTest, ClosingDestroysTheProjectAfterTellingItsViews)
{
    auto* project = dynamic_cast<CVantilDoc*>(docTemplate.OpenDocumentFile(QString()));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetTitle(), QStringLiteral("Mivo Project 1"));
    project->AddView(&view);
    ASSERT_TRUE(project->OnCloseDocument());
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
    EXPECT_NE(std::find(view.codes.begin(), view.codes.end(), int(Broadcast::DocumentClosing)), view.codes.end());
}

TEST_F(HeldProjectTest, AProjectThatRefusesToCloseStaysWithItsTemplate)
{
    auto* project = dynamic_cast<CVantilDoc*>(docTemplate.OpenDocumentFile(QString()));
    ASSERT_TRUE(project);
    int session = 0;
    project->AddExportSession(&session);
    {
        OCScopedResponder responder{IDOK};
        EXPECT_FALSE(project->OnCloseDocument());
    }
    ASSERT_EQ(docTemplate.GetDocuments(), std::vector<CDocument*>{project});
    EXPECT_FALSE(project->IsClosing());
    project->EndExportSession(&session);
}
