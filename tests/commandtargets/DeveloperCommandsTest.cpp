// The developer commands: the dumps write the selection or the whole project into the temporary folder as
// archives, the memory release empties what pictures can rebuild, and the graphic-style commands save one
// object's look to a style file and apply a style file to the selection as one step.
#include "TargetTestSupport.h"

#include "commandtargets/DebugCt.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/ui/OCFileDialog.h"

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TargetTest::TargetView;

// While it lives, nothing the commands hand to the desktop leaves the test: the handler has no such method, so
// the hand-off is refused.
struct DesktopBlocked {
    DesktopBlocked() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open"); }
    // The handler is registered with a bare pointer to sink, so it has to be withdrawn here,
    // before sink itself is destroyed. The destructor body runs ahead of the members' destruction,
    // which gives that order.
    ~DesktopBlocked() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QObject sink;
};

// Gives the names in the archive at path. An archive that cannot be opened gives an empty list, so
// a contains() check on the result fails then as well.
QStringList EntriesOf(const QString& path)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, nullptr, nullptr))
        return {};
    QStringList names;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        // Only an entry whose name is found is listed, so the list may be shorter than
        // GetFileCount().
        if (archive.FindFile(i, &name))
            names << name;
    }
    return names;
}

// Opens the archive afresh on each call and reads one entry. Nothing is extracted when the archive
// does not open, and the bytes then stay empty.
QByteArray EntryOf(const QString& path, const QString& name)
{
    OCCompressionArchive archive;
    QByteArray bytes;
    if (archive.OpenArchive(path, false, false, nullptr, nullptr))
        archive.Extract(bytes, name);
    return bytes;
}

// A picture holder that lets go of its memory when asked, and counts the asking.
class Holder : public MemoryManager::IDisposable {
public:
    // The holder registers its own address with the one shared manager, so the destructor must
    // detach it or the manager would keep a pointer to a dead object.
    explicit Holder(bool staysDisposable = false) : m_stays(staysDisposable) { MemoryManager::GetInstance().Attach(this); }
    ~Holder() override { MemoryManager::GetInstance().Detach(this); }
    void Dispose(int) override
    {
        ++disposed;
        m_bytes = 0;
    }
    // With m_stays false the answer follows the bytes: 1000 gives true, and after Dispose has set
    // them to 0 it gives false. With m_stays true it remains true even at 0 bytes.
    bool CanDispose() const override { return m_stays || m_bytes > 0; }
    long long Measure() const override { return m_bytes; }
    int disposed = 0;

private:
    bool m_stays;
    long long m_bytes = 1000;
};

} // namespace

TEST(DeveloperCommands, TheSelectionDumpHoldsTheSelectionUnderDocumentAndIsWrittenAgainEachTime)
{
    DesktopBlocked blocked;
    TargetView t;
    const QString path = CDebugCt::SelectionDumpPath();
    // The path is the same for each run, so a file left by an earlier run has to go first;
    // otherwise it could pass for the dump made here.
    QFile::remove(path);
    EXPECT_TRUE(t.Update(CDebugCt::kDumpSelection).enabled);
    // An empty selection is dumped too.
    ASSERT_TRUE(t.Run(CDebugCt::kDumpSelection));
    EXPECT_TRUE(EntriesOf(path).contains(QStringLiteral("document.xml"))) << EntriesOf(path).join(' ').toStdString();

    const CPtr<CBaseDo> square = t.Add(TargetTest::Square(0, 0, 72000));
    square->SetNameWithType(QStringLiteral("Marked square"));
    t.Select({square});
    ASSERT_TRUE(t.Run(CDebugCt::kDumpSelection));
    // The first dump was written before the square existed, so finding its name proves that the
    // second run replaced the file at the same path.
    EXPECT_TRUE(EntryOf(path, QStringLiteral("document.xml")).contains("Marked square"));
    EXPECT_EQ(t.UndoSize(), 0);
}

TEST(DeveloperCommands, TheDocumentDumpIsTheWholeProjectUnderItsTitle)
{
    DesktopBlocked blocked;
    TargetView t;
    // The slash in the title would split the file name into a folder and a file; the path expected
    // below has an underscore in its place, giving Dumped_Card.zip.
    t.doc.SetTitleText(QStringLiteral("Dumped/Card"));
    const CPtr<CBaseDo> square = t.Add(TargetTest::Square(0, 0, 72000));
    square->SetNameWithType(QStringLiteral("Marked square"));
    // The dump's path depends on the document's title, so it is asked of a target set up on the
    // same document and view as the command that runs later.
    CDebugCt target;
    target.Init(&t.doc, t.view.get());
    const QString path = target.DocumentDumpPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Dumped_Card.zip"))) << path.toStdString();
    QFile::remove(path);
    ASSERT_TRUE(t.Run(CDebugCt::kDumpDocument));
    const QStringList entries = EntriesOf(path);
    EXPECT_TRUE(entries.contains(QStringLiteral("document.xml"))) << entries.join(' ').toStdString();
    // The square's name is looked for in each entry in turn, so the test does not depend on which
    // entry of the archive holds the objects.
    bool named = false;
    for (const QString& entry : entries)
        named = named || EntryOf(path, entry).contains("Marked square");
    EXPECT_TRUE(named) << "the objects are in the dump: " << entries.join(' ').toStdString();
    EXPECT_FALSE(t.doc.IsModified());
    QFile::remove(path);
}

// Every holder that can let go does, once, also one that claims it still could afterwards.
TEST(DeveloperCommands, ReleasingMemoryAsksEveryDisposableHolderOnce)
{
    TargetView t;
    // The three holders attach as they are made and detach at the end of the test, so they are
    // known to the manager while the command runs.
    Holder first;
    Holder second;
    Holder stubborn(true);
    ASSERT_TRUE(t.Run(CDebugCt::kReleaseDisposableMemory));
    EXPECT_EQ(first.disposed, 1);
    EXPECT_EQ(second.disposed, 1);
    // This one still answers true to CanDispose after letting go. A release that repeated until
    // nobody could dispose would never end with it, so the count of 1 shows that it is asked a
    // single time.
    EXPECT_EQ(stubborn.disposed, 1);
    EXPECT_EQ(first.Measure(), 0);
}

TEST(DeveloperCommands, AStyleSavedFromOneObjectAppliesToOthersAsOneStep)
{
    TargetView t;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("red.gstyle"));
    const CPtr<CBaseDo> red = t.Add(TargetTest::Square(0, 0, 72000));
    const OrvexGDI::CFillSolid fill(RGB(255, 0, 0), QString());
    red->SetBrushFill(&fill, false, false);
    const CPtr<CBaseDo> plain = t.Add(TargetTest::Square(100000, 0, 72000));
    EXPECT_FALSE(t.Update(CDebugCt::kApplyGraphicStyle).enabled) << "nothing selected";
    t.Select({red, plain});
    EXPECT_FALSE(t.Update(CDebugCt::kSaveGraphicStyle).enabled) << "two objects have no one look";
    t.Select({red});
    EXPECT_TRUE(t.Update(CDebugCt::kSaveGraphicStyle).enabled);

    QStringList offered;
    // Stands in for the user in both file dialogs, for saving and for applying: it notes the
    // extension offered, answers with the same path and confirms. It refers to offered and path by
    // reference, so the old chooser is put back before they go out of scope.
    const OCFileDialog::Chooser old = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        offered << dialog.GetDefaultExt();
        dialog.SetResults({path});
        return IDOK;
    });
    ASSERT_TRUE(t.Run(CDebugCt::kSaveGraphicStyle));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(t.UndoSize(), 0);

    t.Select({plain});
    ASSERT_TRUE(t.Run(CDebugCt::kApplyGraphicStyle));
    OCFileDialog::SetChooser(old);
    // One entry for the save and one for the apply: both dialogs ran and both offered the same
    // extension.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("gstyle"), QStringLiteral("gstyle")}));
    const auto* applied = dynamic_cast<const OrvexGDI::CFillSolid*>(plain->GetBrushFill(false, false));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->GetColour().GetRGB(), RGB(255, 0, 0));
    EXPECT_EQ(t.UndoSize(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The square's earlier fill is not fixed here: no solid fill, or a solid one in another
    // colour, both count as restored. Only red would mean that the undo had not worked.
    const auto* back = dynamic_cast<const OrvexGDI::CFillSolid*>(plain->GetBrushFill(false, false));
    EXPECT_TRUE(!back || back->GetColour().GetRGB() != RGB(255, 0, 0));
}
