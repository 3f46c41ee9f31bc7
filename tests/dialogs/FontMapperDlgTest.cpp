/*
 * Drives the font mapping dialog through its own controls and handlers without a user: a hook runs
 * the test's steps while the dialog is modal, then cancels it. Each test starts from a small map
 * with one installed and one missing face, opens the dialog on it and reads lists, boxes and
 * buttons back. The dialog works on the caller's map itself, so the map can also be checked after
 * the dialog has closed. Import is tested with a scripted file chooser and a scripted answer to
 * the message; both hooks are static, so the previous one is put back after each run.
 */
#include "dialogs/FontMapperDlg.h"
#include "fonts/PrivateFontConfig.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/fonts/Font.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/fonts/FontMap.h"
#include "platform/ui/OCFileDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>

namespace {

LOGFONTW Face(const char* name, int weight = 400, bool italic = false)
{
    LOGFONTW font {};
    OCSetLogFontFaceName(font, QString::fromLatin1(name));
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

// A map asking for a face nobody has (with its default substitute) and for an installed one.
struct TwoEntryMap {
    OCFontMap map;
    TwoEntryMap()
    {
        // EXPECT rather than ASSERT, as a fatal assertion returns from the function and does not
        // compile in a constructor. The font set-up comes before the map is asked for its first
        // face.
        EXPECT_FALSE(UsePrivateFontConfig().isEmpty());
        map.GetMap(Face("DejaVu Serif"));
        map.GetMap(Face("Nowhere Grotesk"));
    }
};

// The map's stored entries, without the archive's time stamps, which tick between two writes.
QByteArray Contents(const OCFontMap& map)
{
    OCCompressionArchive archive;
    // An archive that does not open gives empty contents, and two such results compare equal. A
    // test that compares contents should therefore check once that they are not empty.
    if (!archive.OpenArchive(map.ToArchive()))
        return QByteArray();
    QByteArray all;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        QByteArray data;
        if (archive.FindFile(i, &name) && archive.Extract(data, name))
            all += name.toUtf8() + '\n' + data;
    }
    return all;
}

// DoModal calls the hook, which hands the dialog to user and then cancels it, so the steps need
// not close it. A failed ASSERT in user only leaves user; OnCancel still runs.
void RunMapper(FontMapperDlg& dialog, const std::function<void(FontMapperDlg&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        user(dialog);
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

// A null list gives no texts, so a missing control shows up as a failed comparison and not as a
// crash.
QStringList Items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QListWidget* List(FontMapperDlg& dialog, int id)
{
    return qobject_cast<QListWidget*>(dialog.GetDlgItem(id));
}

void Click(FontMapperDlg& dialog, int box)
{
    qobject_cast<QCheckBox*>(dialog.GetDlgItem(box))->click();
}

} // namespace

// Without an initial name the first face marked missing is chosen; a named one wins over it.
TEST(FontMapperDlg, OpensOnTheNamedFaceElseTheFirstMissingOne)
{
    TwoEntryMap fixture;
    struct Case {
        QString initial;
        QString shown;
    };
    for (const Case& c : {Case{QString(), QStringLiteral("? Nowhere Grotesk")},
                          Case{QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")}}) {
        FontMapperDlg dialog(nullptr, fixture.map);
        dialog.SetInitialFont(c.initial);
        RunMapper(dialog, [&](FontMapperDlg& d) {
            auto* missing = qobject_cast<QComboBox*>(d.GetDlgItem(FontMapperDlg::kMissing));
            ASSERT_NE(missing, nullptr);
            EXPECT_EQ(missing->count(), 2);
            EXPECT_EQ(missing->currentText(), c.shown);
        });
    }
}

// Bold lists a regular face once, as its bold form; a face already standing in is not offered, and deleting it
// offers it again, selected, with the boxes set to its style.
TEST(FontMapperDlg, TheAvailableFontsFollowTheStyleBoxesAndTheEntrysSubstitutes)
{
    TwoEntryMap fixture;
    FontMapperDlg dialog(nullptr, fixture.map);
    dialog.SetInitialFont(QStringLiteral("DejaVu Serif"));
    RunMapper(dialog, [](FontMapperDlg& d) {
        QListWidget* available = List(d, FontMapperDlg::kAvailable);
        QListWidget* substitutes = List(d, FontMapperDlg::kSubstitutes);
        EXPECT_TRUE(Items(available).contains(QStringLiteral("Liberation Serif")));
        EXPECT_EQ(Items(available).count(QStringLiteral("DejaVu Sans")), 1);

        Click(d, FontMapperDlg::kBold);
        // The list shows the bare face name even with Bold on; the weight is only in the selected
        // font, which is why 700 is checked separately below.
        const QList<QListWidgetItem*> serif = available->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly);
        ASSERT_EQ(serif.size(), 1) << "a regular face is offered once, as its bold form";
        available->setCurrentItem(serif.front());
        EXPECT_EQ(d.GetSelectedAvailableFont().lfWeight, 700);

        d.OnAdd();
        EXPECT_EQ(Items(substitutes), QStringList{QStringLiteral("Liberation Serif Bold")});
        EXPECT_FALSE(Items(available).contains(QStringLiteral("Liberation Serif")));

        // This second click turns Bold off again. Only the bold form stands in by now, so the
        // regular one is on offer although the face name is the same.
        Click(d, FontMapperDlg::kBold);
        EXPECT_TRUE(Items(available).contains(QStringLiteral("Liberation Serif"))) << "the regular form is free";

        substitutes->setCurrentRow(0);
        d.OnDelete();
        EXPECT_TRUE(Items(substitutes).isEmpty());
        // The box was off just before the delete, so a checked box here can only come from
        // OnDelete restoring the style of the removed substitute.
        EXPECT_EQ(d.IsDlgButtonChecked(FontMapperDlg::kBold), 1u);
        ASSERT_NE(available->currentItem(), nullptr);
        EXPECT_EQ(available->currentItem()->text(), QStringLiteral("Liberation Serif"));
    });
    // The dialog was cancelled, yet the deletion stays: cancelling does not undo edits. The entry
    // itself remains in the map with no substitutes left.
    const OCMappedFonts* serif = fixture.map.Find(Face("DejaVu Serif"));
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->GetSize(), 0) << "the dialog edits the map it is given";
}

// Move up is off on the first substitute and Move down on the last; a move keeps the moved one selected.
TEST(FontMapperDlg, MovesAreOffAtTheEndsOfTheSubstitutes)
{
    TwoEntryMap fixture;
    OCMappedFonts& serif = fixture.map.GetMap(Face("DejaVu Serif"));
    // The order of the Add calls is the order of the rows: DejaVu Sans is row 0, Liberation Serif
    // row 1.
    serif.Add(OCMappedFont(Face("DejaVu Sans")));
    serif.Add(OCMappedFont(Face("Liberation Serif")));
    FontMapperDlg dialog(nullptr, fixture.map);
    dialog.SetInitialFont(QStringLiteral("DejaVu Serif"));
    RunMapper(dialog, [](FontMapperDlg& d) {
        QListWidget* substitutes = List(d, FontMapperDlg::kSubstitutes);
        const auto enabled = [&](int id) { return d.GetDlgItem(id)->isEnabled(); };
        EXPECT_EQ(substitutes->currentRow(), 0);
        EXPECT_FALSE(enabled(FontMapperDlg::kMoveUp));
        EXPECT_TRUE(enabled(FontMapperDlg::kMoveDown));
        d.OnMoveDown();
        EXPECT_EQ(Items(substitutes), (QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans")}));
        EXPECT_EQ(substitutes->currentRow(), 1);
        EXPECT_TRUE(enabled(FontMapperDlg::kMoveUp));
        EXPECT_FALSE(enabled(FontMapperDlg::kMoveDown));
    });
}

// Export then import gives the same map; an empty file or one that is no font map is refused with the message
// and leaves the map as it was.
TEST(FontMapperDlg, AFontMapFileRoundTripsAndABadOneIsRefused)
{
    TwoEntryMap fixture;
    QTemporaryDir folder;
    // The folder maps does not exist yet in the fresh temporary folder, so saving has to create
    // it.
    const QString saved = folder.filePath(QStringLiteral("maps/mine.ofm"));
    ASSERT_TRUE(FontMapperDlg::SaveFontMapFile(saved, fixture.map));
    OCFontMap read;
    ASSERT_TRUE(FontMapperDlg::LoadFontMapFile(saved, read));
    ASSERT_FALSE(Contents(fixture.map).isEmpty());
    EXPECT_EQ(Contents(read), Contents(fixture.map));

    const QString empty = folder.filePath(QStringLiteral("empty.ofm"));
    const QString text = folder.filePath(QStringLiteral("text.ofm"));
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    QFile other(text);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a font map");
    // Closed before the loop, so the text is on disk when the dialog reads it.
    other.close();
    for (const QString& path : {empty, text, folder.filePath(QStringLiteral("missing.ofm"))}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = Contents(fixture.map);
        // Stands in for the file picker: it reports path as the chosen file and answers OK, so
        // OnImport goes on to load it. It refers to the loop's path and is replaced again before
        // the next round.
        const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& chooser) {
            chooser.SetResults({path});
            return IDOK;
        });
        OCScopedResponder told({IDOK});
        FontMapperDlg dialog(nullptr, fixture.map);
        RunMapper(dialog, [](FontMapperDlg& d) { d.OnImport(); });
        OCFileDialog::SetChooser(previous);
        ASSERT_EQ(told->Asked().size(), 1u);
        EXPECT_TRUE(told->Asked()[0].text.startsWith(QStringLiteral("Could not load file:\n ") + path));
        EXPECT_EQ(Contents(fixture.map), before);
    }
}
