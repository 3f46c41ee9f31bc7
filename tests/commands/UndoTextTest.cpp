#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFreeze.h"
#include "commands/CmdReGhost.h"
#include "commands/CmdReplacePortholeCurves.h"
#include "platform/common/OCResString.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Ptr.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Puts the program's own (English) table back, whatever language a test installed.
struct LanguageScope {
    explicit LanguageScope(const QString& code) { OCResString::UseLanguage(code); }
    ~LanguageScope() { OCResString::LoadTable(OCResString::DefaultTablePath()); }
};

struct Case {
    const char* english;
    std::function<CPtr<OCCmd>()> make;
};

const Case kCases[] = {
    {"Layer Freeze", [] { return CPtr<OCCmd>(MakePtr<CCmdFreeze>(true, CPtr<CSpread>(), nullptr)); }},
    {"Replace Crop Outline", [] { return CPtr<OCCmd>(MakePtr<CCmdReplacePortholeCurves>(std::vector<CPtr<CBaseDo>>(), 0)); }},
    {"Convert to tween", [] { return CPtr<OCCmd>(MakePtr<CCmdReGhost>(1)); }},
    {"Empty Container", [] { return CPtr<OCCmd>(MakePtr<CCmdEmptyContainer>(nullptr, QString())); }},
};

} // namespace

// The Edit menu's Undo and Redo captions name these steps in the language the program runs in.
TEST(UndoText, StepsNamedByTheCommandItselfSpeakTheProgramsLanguage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(c.make()->GetDescription(255), QString::fromLatin1(c.english));
        for (const char* code : {"de", "fr", "es"}) {
            SCOPED_TRACE(code);
            const LanguageScope language(QString::fromLatin1(code));
            const QString text = c.make()->GetDescription(255);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_NE(text, QString::fromLatin1(c.english));
        }
    }
}

// A step that is given no text stays untitled, in any language.
TEST(UndoText, AGhostStepWithoutItsTextStaysUntitled)
{
    const LanguageScope language(QStringLiteral("de"));
    EXPECT_TRUE(MakePtr<CCmdReGhost>(0)->GetDescription(255).isEmpty());
    EXPECT_EQ(MakePtr<CCmdEmptyContainer>(nullptr, QStringLiteral("Ungroup"))->GetDescription(255),
              QStringLiteral("Ungroup"));
}
