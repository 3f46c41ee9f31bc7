// Command groups: the scoped guard is the one way the program opens them, so that every group is closed in the
// function that opened it, and no command opens one from its own do, undo or redo.
#include "CommandTestSupport.h"

#include "document/CmdGroupScope.h"
#include "document/VantilCmdStack.h"
#include "support/TestData.h"
#include "view/UndoEdit.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <string>
#include <vector>

using namespace CommandTest;

// Reads the program's sources (not the tests) for calls of the document's raw group entry points: only the
// guard itself may make them.
TEST(CommandGroups, OnlyTheScopedGuardOpensAndClosesGroups)
{
    static const QRegularExpression call(QStringLiteral(R"((?:->|\.)\s*(BeginCommand|EndCommand)\s*\()"));
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    const QString root = SourceRootPath();
    std::vector<std::string> offenders;
    int read = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("bench/")) || relative.startsWith(QLatin1String("fuzz/"))
            || relative.startsWith(QLatin1String("platform/")) || relative.startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++read;
        if (relative == QLatin1String("document/CmdGroupScope.cpp"))
            continue;
        const QString text = QString::fromUtf8(file.readAll()).remove(comment);
        if (call.match(text).hasMatch())
            offenders.push_back(relative.toStdString());
    }
    ASSERT_GT(read, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(offenders.empty()) << "open groups through CCmdGroupScope in: " << testing::PrintToString(offenders);
}

namespace {

class GroupScopes : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        Stack().SetStackSize(CVantilCmdStack::kCapacity);
        layer = AddSpread()->GetLayer(0);
        objects = Fill(*layer, 2);
    }
    CVantilCmdStack& Stack() { return *doc.GetCmdStack(); }

    CPtr<CLayer> layer;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

// Two edits inside one scope are one step under the scope's title; undoing it takes both back.
TEST_F(GroupScopes, EverythingSubmittedWhileTheScopeLivesIsOneStep)
{
    auto selection = Select({objects[0]});
    const double before = XOf(objects[0]);
    {
        const CCmdGroupScope group(&doc, QStringLiteral("Both"));
        EXPECT_TRUE(doc.IsCommandOpen());
        for (int i = 0; i < 2; ++i) {
            doc.DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
                auto event = std::make_unique<CUndoEdit>(*selection);
                objects[0]->Transform(O2DLtTranslate(100, 0));
                return event;
            });
        }
    }
    EXPECT_FALSE(doc.IsCommandOpen());
    ASSERT_EQ(Stack().UndoSize(), 1);
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(25), QStringLiteral("Both"));
    ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(XOf(objects[0]), before);
    ASSERT_TRUE(Stack().Redo());
    EXPECT_EQ(XOf(objects[0]), before + 200);
}
