// Font features stay with the text when it is written and read back.
#include "fonts/PrivateFontConfig.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

namespace text_features_test {

using namespace Lettrix;
using namespace Lettrix::OpenTypeFeature;

class TextFeaturesTest : public PrivateFontsTest {};

TEST_F(TextFeaturesTest, FeaturesAreWrittenAndReadBackWithTheText)
{
    auto text = MakePtr<CTextAtt>(true);
    text->SetText(QStringLiteral("Cast list"));
    CStory& story = text->GetStory();
    // "Cast list" has nine glyphs; the range takes in one position more.
    story.ApplyGlyphDelta(0, 10, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    auto change = MakePtr<COpenTypeAttDelta>();
    change->Set(kDlig, 1);
    change->Set(kSs01, 3);
    // An explicit 0 differs from a feature never set, and the difference has to survive writing.
    change->Set(kLiga, 0);
    // Covers "Cast", glyphs 0 to 3, so that glyph 5, the "l" of "list", can show that the features
    // did not spread.
    story.ApplyGlyphDelta(0, 4, *Delta(GlyphAttFeatures, change.get()));

    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("objects", true);
    // The class name stored with the object is what CreateObject later builds the new object from.
    node->PutObject(text.get(), text->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error)) << error;
    // The cast gives null if another class was built, which the next assertion catches.
    const CPtr<CTextAtt> back(dynamic_cast<CTextAtt*>(handler));
    ASSERT_TRUE(back);

    const auto featuresAt = [](const CTextAtt& t, int index) {
        return GetOpenTypeAtt(t.GetStory().GetGlyph(index).GetAtts()->GetFlat());
    };
    const COpenTypeAtt* read = featuresAt(*back, 0);
    ASSERT_TRUE(read);
    // The default of -1 tells a missing feature from one stored as 0.
    EXPECT_EQ(read->GetValue(kDlig, -1), 1);
    EXPECT_EQ(read->GetValue(kSs01, -1), 3);
    EXPECT_EQ(read->GetValue(kLiga, -1), 0) << "an explicit off is kept";
    EXPECT_FALSE(featuresAt(*back, 5)) << "the rest of the text has no features";
}

} // namespace text_features_test
