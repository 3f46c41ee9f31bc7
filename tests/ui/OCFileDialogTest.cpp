/*
 * Tests a file dialog from its filter strings and default extension up to a running Qt dialog.
 * Static helpers are checked from tables, while DoModal is answered by an installed chooser, by a
 * scripted responder that opens no window, or by the real QFileDialog under the interactive
 * responder. In that last case DoModal blocks in its own event loop, so a polling timer has to be
 * started beforehand to find the dialog and act on it. The chooser and responder are shared by the
 * whole program, and the scope classes put the former ones back. The state test goes through the
 * shared registry, which it initialises first.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using Entry = OCFileDialog::FilterEntry;

// Installs a chooser for the life of a test.
class ChooserScope {
public:
    // SetChooser hands back the chooser it replaces, so installing the new one and keeping the old
    // one is a single step.
    explicit ChooserScope(OCFileDialog::Chooser chooser) : m_previous(OCFileDialog::SetChooser(std::move(chooser))) {}
    // Runs on an early return from a failed ASSERT too, so a failing test does not leave its
    // chooser, with references to dead locals, to the next one.
    ~ChooserScope() { OCFileDialog::SetChooser(std::move(m_previous)); }
    // A copy would put the earlier chooser back a second time when it was destroyed.
    ChooserScope(const ChooserScope&) = delete;
    ChooserScope& operator=(const ChooserScope&) = delete;

private:
    OCFileDialog::Chooser m_previous;
};

// Installs the interactive responder for the life of a test.
class InteractiveScope {
public:
    // The new responder is given away to OCSetResponder, and the one it replaces is owned here
    // until the scope ends.
    InteractiveScope() : m_previous(OCSetResponder(std::make_unique<OCQtMessageResponder>())) {}
    ~InteractiveScope() { OCSetResponder(std::move(m_previous)); }
    InteractiveScope(const InteractiveScope&) = delete;
    InteractiveScope& operator=(const InteractiveScope&) = delete;

private:
    std::unique_ptr<OCMessageResponder> m_previous;
};

} // namespace

TEST(OCFileDialogFilters, FilterStringsParseIntoDescriptionsAndPatterns)
{
    struct Case { const char* filter; std::vector<Entry> expected; };
    // Descriptions and patterns alternate between bars. Patterns are split at semicolons and
    // trimmed, so "*.mp3; *.wav " gives two clean entries. The closing bars may be missing, but a
    // description with no pattern after it is dropped.
    const Case kCases[] = {
        {"Workspace(*.wtb)|*.wtb||", {{"Workspace(*.wtb)", {"*.wtb"}}}},
        {"MP3 Files(*.mp3)|*.mp3|All Sound Files|*.mp3; *.wav |All Files (*.*)|*.*||",
         {{"MP3 Files(*.mp3)", {"*.mp3"}}, {"All Sound Files", {"*.mp3", "*.wav"}}, {"All Files (*.*)", {"*.*"}}}},
        {"Shockwave Flash(*.swf)|*.swf|", {{"Shockwave Flash(*.swf)", {"*.swf"}}}},
        {"No end|*.x", {{"No end", {"*.x"}}}},
        {"A|*.a||B|*.b||", {{"A", {"*.a"}}}},       // the double bar ends the list
        {"A||B|*.b||", {}},                         // a description without patterns ends it too
        {"A", {}},
        {"", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(OCFileDialog::ParseFilterString(QString::fromLatin1(c.filter)), c.expected);
    }

    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(), 0, QStringLiteral("A|*.a||"));
    dialog.AddFilter(QStringLiteral("Pictures"), QStringLiteral("*.png;*.jpg"));
    dialog.AddFilter(QStringLiteral("Nothing"), QString());   // refused: no pattern
    dialog.AddAllTypesFilter();
    // One entry from the filter string and two of the three added ones make 3; the refused one
    // takes up no number.
    ASSERT_EQ(dialog.GetFilterCount(), 3);
    // Filters are numbered from 1, and 0 means that none has been selected yet.
    EXPECT_EQ(dialog.GetSelectedFilter(), 0);
    dialog.SetSelectedFilter(2);
    // Number 2 is "Pictures"; the extension comes from the first of its patterns, *.png, without
    // the star and dot.
    EXPECT_EQ(dialog.GetSelectedFilterExtension(), QStringLiteral("png"));
    dialog.SetSelectedFilter(4);   // out of range: kept
    EXPECT_EQ(dialog.GetSelectedFilter(), 2);
    // The all-types filter names no particular extension, so the result is empty rather than a
    // star.
    dialog.SetSelectedFilter(3);
    EXPECT_TRUE(dialog.GetSelectedFilterExtension().isEmpty());
}

TEST(OCFileDialogFilters, QtNameFiltersNameEachPatternOnce)
{
    struct Case { Entry entry; const char* expected; };
    // Qt reads the patterns from the brackets at the end of a name filter, separated by spaces.
    // Brackets that already list exactly the entry's patterns are not repeated, only set off by a
    // space. "Sounds (*.mp3)" lists one of its two patterns, so it stays as text and the full list
    // follows.
    const Case kCases[] = {
        {{"Mivora Project (*.mivo)", {"*.mivo"}}, "Mivora Project (*.mivo)"},
        {{"Workspace(*.wtb)", {"*.wtb"}}, "Workspace (*.wtb)"},
        {{"Pictures", {"*.png", "*.jpg"}}, "Pictures (*.png *.jpg)"},
        {{"All Files (*.*)", {"*.*"}}, "All Files (*)"},   // files without a dot match too
        {{"Sounds (*.mp3)", {"*.mp3", "*.wav"}}, "Sounds (*.mp3) (*.mp3 *.wav)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(OCFileDialog::ToQtNameFilter(c.entry), QString::fromLatin1(c.expected));
    }
}

TEST(OCFileDialogNames, SaveAddsTheDefaultExtensionToABareNameOnly)
{
    struct Case { const char* path; const char* ext; const char* expected; };
    // The extension may be given with or without its dot. A name that has an extension keeps it,
    // even a different one, and a dot at the end is used rather than doubled. A leading dot does
    // not start an extension, so ".hidden" still counts as bare, and dots in folder names are
    // ignored. An empty path stays empty instead of turning into ".mivo".
    const Case kCases[] = {
        {"/p/card", "mivo", "/p/card.mivo"},
        {"/p/card", ".mivo", "/p/card.mivo"},
        {"/p/card.png", "mivo", "/p/card.png"},
        {"/p/card.MIVO", "mivo", "/p/card.MIVO"},
        {"/p/card.", "mivo", "/p/card.mivo"},
        {"/p/.hidden", "mivo", "/p/.hidden.mivo"},
        {"/p/my.folder/card", "mivo", "/p/my.folder/card.mivo"},
        {"/p/card", "", "/p/card"},
        {"", "mivo", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OCFileDialog::AddDefaultExtension(QString::fromLatin1(c.path), QString::fromLatin1(c.ext)),
                  QString::fromLatin1(c.expected));
    }
}

namespace {

// Closes a modal dialog still open after ten seconds, so that a test that cannot drive it fails instead of
// waiting for ever.
struct StuckDialogGuard {
    // The timer is served by the modal dialog's own event loop, so the guard has to exist before
    // DoModal is called.
    StuckDialogGuard()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            // The dialog is looked up when the time is up, since it does not exist yet when the
            // guard is made. Closing it ends the loop as a cancel.
            if (QWidget* stuck = QApplication::activeModalWidget())
                stuck->close();
        });
        timer.start(10000);
    }
    // Destroyed with the guard, which stops it: a test that ends in time leaves nothing behind to
    // close a later test's dialog.
    QTimer timer;
};

} // namespace

TEST(OCFileDialogRun, ChooserAnswersReachThePathName)
{
    QStringList answer;
    int result = IDOK;
    // Both values are captured by reference, so one chooser serves the whole table: the loop sets
    // them before each DoModal.
    const ChooserScope scope([&](OCFileDialog& dialog) {
        dialog.SetResults(answer, 2);
        return result;
    });
    struct Case { int kind; quint32 flags; QStringList chosen; int result; int expected; QStringList paths; };
    // Saving adds "wtb" to a bare name even though the chooser picks filter 2, the one for all
    // files; opening leaves the name alone. Without OFN_ALLOWMULTISELECT only the first of several
    // names is kept. A cancel discards the name the chooser had set.
    const Case kCases[] = {
        {OCFileDialog::KindSave, 0, {"/p/card"}, IDOK, IDOK, {"/p/card.wtb"}},
        {OCFileDialog::KindOpen, 0, {"/p/card"}, IDOK, IDOK, {"/p/card"}},
        {OCFileDialog::KindOpen, 0, {"/p/a.wtb", "/p/b.wtb"}, IDOK, IDOK, {"/p/a.wtb"}},
        {OCFileDialog::KindOpen, OFN_ALLOWMULTISELECT, {"/p/a.wtb", "/p/b.wtb"}, IDOK, IDOK, {"/p/a.wtb", "/p/b.wtb"}},
        {OCFileDialog::KindSave, 0, {"/p/card"}, IDCANCEL, IDCANCEL, {}},
        {OCFileDialog::KindSave, 0, {}, IDOK, IDCANCEL, {}},   // confirmed without a name
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.chosen.join(QLatin1Char(',')).toStdString());
        answer = c.chosen;
        result = c.result;
        OCFileDialog dialog(c.kind, QStringLiteral("wtb"), QString(), c.flags,
                            QStringLiteral("Workspace|*.wtb|All|*.*||"));
        EXPECT_EQ(dialog.DoModal(), c.expected);
        QStringList paths;
        // GetResults also tells by its return value whether there is a path at all, so it must be
        // false for both cancelled cases.
        EXPECT_EQ(dialog.GetResults(paths, SIGDN_FILESYSPATH), !c.paths.isEmpty());
        EXPECT_EQ(paths, c.paths);
        // value(0) gives an empty string for an empty list, where at(0) would be out of range. The
        // cancelled cases therefore expect an empty path name.
        EXPECT_EQ(dialog.GetPathName(), c.paths.value(0));
        // The filter number is the 2 passed to SetResults, and the folder is taken from the chosen
        // path: "/p/card" gives "/p".
        if (c.expected == IDOK) {
            EXPECT_EQ(dialog.GetSelectedFilter(), 2);
            EXPECT_EQ(dialog.GetFolder(), QStringLiteral("/p"));
        }
    }
}

TEST(OCFileDialogRun, WithoutTheInteractiveResponderNoWindowOpens)
{
    // The script answers OK, yet the dialog must still cancel: a button code carries no file name.
    OCScopedResponder responder{IDOK};
    OCFileDialog dialog(OCFileDialog::KindSave, QStringLiteral("mivo"));
    dialog.SetTitle(QStringLiteral("Save As"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().isEmpty());
    // The request is still put to the responder, once, with the dialog's title as its text. The
    // size is asserted because the next lines index the list.
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].kind, QStringLiteral("file"));
    EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Save As"));
}

// The desktop's dialog wherever it can stand in for Qt's: not with widgets of ours in it, not offscreen.
TEST(OCFileDialogRun, OnlyWidgetsOfOursOrTheOffscreenPlatformKeepQtsOwnDialog)
{
    struct Case {
        bool ownWidgets;
        const char* platform;
        bool qtsOwn;
    };
    // The platform decides only when there are no widgets of ours; with them the answer is true in
    // every row.
    const Case kCases[] = {
        {false, "xcb", false},
        {false, "wayland", false},
        {true, "xcb", true},
        {true, "wayland", true},
        {false, "offscreen", true},
        {true, "offscreen", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.platform) + (c.ownWidgets ? " with widgets" : ""));
        EXPECT_EQ(OCFileDialog::NeedsOwnQtDialog(c.ownWidgets, QString::fromLatin1(c.platform)), c.qtsOwn);
    }
}

TEST(OCFileDialogRun, QtDialogSavesTheTypedNameWithTheDefaultExtension)
{
    // The real dialog is shown only while the interactive responder is installed.
    const InteractiveScope interactive;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OCFileDialog dialog(OCFileDialog::KindSave, QStringLiteral(".mivo"), QString(), OFN_OVERWRITEPROMPT,
                        QStringLiteral("Mivora Project (*.mivo)|*.mivo||"));
    dialog.SetFolder(dir.path());
    dialog.SetTitle(QStringLiteral("Save As"));
    // Filled in by the timer while the dialog is up and checked afterwards, because the dialog may
    // be gone once DoModal returns.
    QString shownTitle;
    bool nameField = false;
    // Types a bare name into the dialog's name field once it is up, then confirms it. (selectFile would leave
    // the field alone whenever it has the focus, which depends on what the tests before did with the windows.)
    QTimer typist;
    typist.setInterval(10);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        // Ticks that come before the dialog is up find no QFileDialog here and simply wait for the
        // next one.
        auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!qt)
            return;
        // Stopped before the dialog is touched, so that a later tick cannot type and confirm a
        // second time.
        typist.stop();
        shownTitle = qt->windowTitle();
        nameField = qt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) != nullptr;
        // The field is found by the object name Qt's own dialog gives it. Without the field the
        // name goes in through selectFile, so the dialog can still finish and the nameField check
        // reports the cause.
        if (auto* name = qt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("bare"));
        else
            qt->selectFile(dir.filePath(QStringLiteral("bare")));
        static_cast<QDialog*>(qt)->accept();   // public through the base
    });
    typist.start();
    // Should the dialog never take the name, the test fails instead of waiting for ever.
    const StuckDialogGuard guard;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownTitle, QStringLiteral("Save As"));
    EXPECT_TRUE(nameField) << "offscreen the dialog is Qt's own, answered through its widgets";
    // The typed "bare" has no extension, so it comes back as "bare.mivo", with one dot although
    // the extension was given as ".mivo".
    EXPECT_EQ(dialog.GetPathName(), dir.filePath(QStringLiteral("bare.mivo")));
    EXPECT_EQ(dialog.GetSelectedFilter(), 1);
}

// The name of a file that is there opens whatever type the list shows, though that type hides it from the list.
TEST(OCFileDialogRun, ATypedNameOpensAFileTheChosenTypeHides)
{
    const InteractiveScope interactive;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile pdf(dir.filePath(QStringLiteral("squares.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.7\n");
    pdf.close();
    // A project the list does show, so that the test can wait until the folder has been read.
    QFile project(dir.filePath(QStringLiteral("card.mivo")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(), OFN_FILEMUSTEXIST,
                        QStringLiteral("Mivora Project (*.mivo)|*.mivo|Adobe PDF files (*.pdf)|*.pdf||"));
    dialog.SetFolder(dir.path());
    // The project type is chosen on purpose: its *.mivo pattern leaves squares.pdf out of the
    // list.
    dialog.SetSelectedFilter(1);
    bool openEnabled = false;
    QTimer typist;
    typist.setInterval(10);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = qt ? qt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* files = qt ? qt->findChild<QFileSystemModel*>() : nullptr;
        // QFileSystemModel reads a folder in the background, so its row count stays 0 for a while
        // after the dialog shows. Until a row is there the timer keeps running and tries again.
        if (!name || !files || files->rowCount(files->index(dir.path())) < 1)
            return;
        typist.stop();
        name->setText(QStringLiteral("squares.pdf"));
        for (QDialogButtonBox* box : qt->findChildren<QDialogButtonBox*>()) {
            // Clicking takes the way a user would: it works only if the typed name has enabled the
            // button. Calling accept directly would pass even with the button greyed out.
            if (QPushButton* open = box->button(QDialogButtonBox::Open); open && open->isEnabled()) {
                openEnabled = true;
                open->click();
                return;
            }
        }
        // Reached when no enabled Open button was found. Rejecting ends DoModal at once, so the
        // test fails without waiting ten seconds for the guard.
        qt->reject();
    });
    typist.start();
    const StuckDialogGuard guard;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openEnabled);
    EXPECT_EQ(dialog.GetPathName(), dir.filePath(QStringLiteral("squares.pdf")));
}

// The picture of the file pointed at shows beside the list once the choice has settled: a file passed over on
// the way is never read, and a folder shows nothing.
TEST(OCFileDialogRun, TheOpenDialogShowsAPictureOfTheFilePointedAt)
{
    const InteractiveScope interactive;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Makes a small file and returns its full path. The file is closed when the QFile goes out of
    // scope, before the dialog looks at the folder.
    const auto write = [&dir](const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("project");
        return path;
    };
    const QString passed = write("passed.mivo");
    const QString card = write("card.mivo");
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(), OFN_FILEMUSTEXIST,
                        QStringLiteral("Mivora Project (*.mivo)|*.mivo||"));
    dialog.SetFolder(dir.path());
    QStringList asked;
    // Notes each path it is asked for, then returns a picture twice as wide as high, whatever the
    // file holds. The shape lets the pane's content be recognised later.
    dialog.SetPreviewProvider([&asked](const QString& path) {
        asked << path;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        return picture;
    });
    bool shownForFile = false;
    bool emptyForFolder = false;
    QTimer pointer;
    pointer.setInterval(10);
    QObject::connect(&pointer, &QTimer::timeout, [&] {
        auto* qt = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!qt)
            return;
        pointer.stop();
        // What the list tells as the user runs down it.
        emit qt->currentChanged(passed);
        // Sent straight after the first signal with no return to the event loop, so the delay for
        // the passed file cannot run out in between.
        emit qt->currentChanged(card);
        const auto* pane = qt->findChild<QLabel*>(QStringLiteral("preview"));
        // Waits for the preview delay and 200 ms more, so the picture has had time to appear. The
        // dialog is the timer's context object: if it is destroyed first, the call is dropped and
        // the pane is not touched.
        QTimer::singleShot(OCFileDialog::kPreviewDelayMs + 200, qt, [&, qt, pane] {
            shownForFile = pane && !pane->pixmap().isNull() && pane->pixmap().width() > pane->pixmap().height();
            emit qt->currentChanged(dir.path());
            // The folder gets the same wait, started from inside the first check so that the two
            // steps cannot overlap.
            QTimer::singleShot(OCFileDialog::kPreviewDelayMs + 200, qt, [&, qt, pane] {
                emptyForFolder = pane && pane->pixmap().isNull();
                static_cast<QDialog*>(qt)->reject();
            });
        });
    });
    pointer.start();
    const StuckDialogGuard guard;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A cancel would also come from the guard closing the dialog; these flags show that both
    // checks really ran.
    EXPECT_TRUE(shownForFile);
    EXPECT_TRUE(emptyForFolder);
    // Exactly one path was asked for: neither the file passed over nor the folder reached the
    // provider.
    EXPECT_EQ(asked, QStringList{card});
}

// A file that gives no picture shows white crossed corner to corner in black.
TEST(OCFileDialogRun, TheNoPicturePictureIsAWhiteCross)
{
    // Odd sides give the picture a middle pixel, (20, 10), where the two diagonals cross exactly.
    const QImage cross = OCFileDialog::MakeNoPreviewPicture(QSize(41, 21));
    ASSERT_EQ(cross.size(), QSize(41, 21));
    // The black points are the four corners and the centre. The white ones are the middles of the
    // edges and (10, 10), which lies between the diagonals: at x = 10 they pass through y = 5 and
    // y = 15.
    struct {
        QPoint at;
        bool black;
    } const pixels[] = {
        {{0, 0}, true}, {{40, 0}, true}, {{0, 20}, true}, {{40, 20}, true}, {{20, 10}, true},
        {{20, 0}, false}, {{0, 10}, false}, {{40, 10}, false}, {{20, 20}, false}, {{10, 10}, false},
    };
    // Only dark or light is compared, so a smoothed line with grey edges still passes.
    for (const auto& p : pixels)
        EXPECT_EQ(qGray(cross.pixel(p.at)) < 128, p.black) << p.at.x() << "," << p.at.y();
    // A size with no area gives a null image rather than one that cannot be drawn on.
    EXPECT_TRUE(OCFileDialog::MakeNoPreviewPicture(QSize(0, 30)).isNull());
}

TEST(OCFileDialogState, FolderAndFilterComeBackUnderTheirKey)
{
    // Comes before any dialog state is saved or restored, since both go through this shared
    // registry.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The bar separates entries in filter strings, so a folder name containing one shows that the
    // saved path comes back whole.
    const QString folder = dir.filePath(QStringLiteral("with|bar"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        OCFileDialog first(OCFileDialog::KindOpen, QString(), QString(), 0, QStringLiteral("A|*.a|B|*.b||"));
        // Nothing has been saved under this key yet, so restoring reports false. Its success
        // further down therefore comes from the save in between.
        EXPECT_FALSE(first.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("Test Dlg")));
        first.SetSelectedFilter(2);
        first.SetFolder(folder);
        first.SaveUserState(QStringLiteral("Preferences"), QStringLiteral("Test Dlg"));
    }
    // A new dialog starts with no filter selected and has not been given the folder, so both
    // values can only have come from the saved state.
    OCFileDialog second(OCFileDialog::KindOpen, QString(), QString(), 0, QStringLiteral("A|*.a|B|*.b||"));
    ASSERT_TRUE(second.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("Test Dlg")));
    EXPECT_EQ(second.GetSelectedFilter(), 2);
    EXPECT_EQ(second.GetFolder(), folder);
}
