// The text bar's font combo and the font lists under it: the favourite, recent and all-fonts groups under their
// headers, the program's own fonts, and the lists refilled when fonts come and go.
#include "controls/XtpFontFaceComboBox.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontManager.h"

#include "support/SystemFiles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <functional>

namespace {

const QString kDejaVuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kFavourites = QStringLiteral("FavouriteFontList");

struct CountingListener : OCFontListener {
    int told = 0;
    std::function<void()> then;
    void OnFontListChanged() override
    {
        ++told;
        if (then)
            then();
    }
};

// A folder's change time a minute ahead: it differs from the one the configuration was read at.
bool TouchAhead(const QString& folder)
{
    const std::time_t ahead = std::time(nullptr) + 60;
    const utimbuf times {ahead, ahead};
    return utime(folder.toLocal8Bit().constData(), &times) == 0;
}

class FontFaceComboTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Settings of this program's own, in the test's private home.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Fonts"),
                                        QStringLiteral("FontFaceCombo"), QStringLiteral("1.0"), QStringLiteral("Misc"));
    }
    void SetUp() override
    {
        for (const char* face : {"DejaVuSans.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf", "DejaVuMathTeXGyre.ttf",
                                 "DejaVuSansCondensed.ttf"}) {
            const QString file = kDejaVuFolder + QLatin1String(face);
            ASSERT_TRUE(HasSystemFile(file)) << MissingSystemFileMessage(file);
        }
    }
};

TEST_F(FontFaceComboTest, ListsFavouritesRecentAndAllFontsUnderHeadersThatCannotBePicked)
{
    OCFontManager& fonts = OCFontManager::instance();
    fonts.SetCollection(kFavourites, OCFontCollection());
    XtpFontFaceComboBox combo;
    // No favourites and nothing used yet: the list starts with every font.
    ASSERT_GT(combo.GetCount(), 1);
    EXPECT_TRUE(combo.IsHeader(0));
    EXPECT_EQ(combo.GetLBText(0), QStringLiteral("All Fonts"));
    EXPECT_FALSE(combo.IsHeader(1));

    fonts.SetCollection(kFavourites, OCFontCollection({QStringLiteral("DejaVu Sans")}));
    OCMRUFonts::Add(QStringLiteral("DejaVu Serif"));
    combo.SelectItem(QStringLiteral("DejaVu Serif"));
    combo.Fill();
    const QStringList head = {QStringLiteral("Favourite Fonts"), QStringLiteral("DejaVu Sans"),
                              QStringLiteral("Recent Fonts"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("All Fonts")};
    for (int i = 0; i < int(head.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo.GetLBText(i), head.at(i));
        EXPECT_EQ(combo.IsHeader(i), i == 0 || i == 2 || i == 4);
    }
    // The face shown stays through the refill, on its first line.
    EXPECT_EQ(combo.GetCurSel(), 3);

    // A header under the pointer changes nothing; a family does.
    combo.OnDropDown();
    combo.OnHighlight(2);
    EXPECT_EQ(combo.GetSelFont(), QStringLiteral("DejaVu Serif"));
    combo.OnHighlight(1);
    EXPECT_EQ(combo.GetSelFont(), QStringLiteral("DejaVu Sans"));
    combo.OnPicked(0);
    EXPECT_EQ(combo.GetCurSel(), 3);
    combo.OnCloseUp();

    // On the bar: headers are neither enabled nor selectable, families are shown in their own face.
    combo.GetAction();
    QComboBox* widget = combo.GetComboWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->count(), combo.GetCount());
    EXPECT_EQ(widget->view()->model()->flags(widget->model()->index(0, 0)), Qt::NoItemFlags);
    EXPECT_TRUE(widget->view()->model()->flags(widget->model()->index(1, 0)) & Qt::ItemIsSelectable);
    EXPECT_EQ(widget->itemData(1, Qt::FontRole).value<QFont>().families().value(0), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(widget->maxVisibleItems(), XtpFontFaceComboBox::kDropDownItemCount);
}

// A long list opens at its top while the face stands in its first two thirds of a page, else at the face.
TEST_F(FontFaceComboTest, TheListOpensAtItsTopForAFaceNearTheTop)
{
    XtpFontFaceComboBox combo;
    while (combo.GetCount() < 4 * XtpFontFaceComboBox::kDropDownItemCount)
        combo.AddString(QStringLiteral("DejaVu Sans"));
    combo.GetAction();
    QComboBox* widget = combo.GetComboWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->count(), combo.GetCount());
    QScrollBar* bar = widget->view()->verticalScrollBar();
    const int nearTop = 2 * XtpFontFaceComboBox::kDropDownItemCount / 3 - 1;
    for (const int selected : {combo.GetCount() - 1, nearTop}) {
        SCOPED_TRACE(selected);
        combo.SetCurSel(selected);
        widget->showPopup();
        EXPECT_EQ(bar->value() == 0, selected == nearTop);
        widget->hidePopup();
    }
}

TEST_F(FontFaceComboTest, TheProgramsOwnFontsAreListedAndListenersAreToldOfNewFonts)
{
    QTemporaryDir own;
    ASSERT_TRUE(QFile::copy(kDejaVuFolder + QStringLiteral("DejaVuSansMono.ttf"), own.filePath(QStringLiteral("Mono.ttf"))));
    QFile notes(own.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    OCFontManager& fonts = OCFontManager::instance();
    CountingListener told;
    CountingListener removed;
    fonts.AddListener(&told);
    fonts.AddListener(&removed);
    fonts.RemoveListener(&removed);

    EXPECT_EQ(fonts.LoadPrivateFonts(own.path()), 1);
    EXPECT_EQ(told.told, 1);
    EXPECT_EQ(removed.told, 0);
    EXPECT_TRUE(fonts.GetPrivate().Contains(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_TRUE(OCFontConfig::IsInstalled(QStringLiteral("DejaVu Sans Mono")));
    // Read again, nothing is new; a check with nothing changed tells nobody.
    EXPECT_EQ(fonts.LoadPrivateFonts(own.path()), 0);
    fonts.CheckForChanges();
    EXPECT_EQ(told.told, 1);
    EXPECT_EQ(fonts.LoadPrivateFonts(own.filePath(QStringLiteral("no such folder"))), 0);

    // A font copied into the folder later comes in with the next check, and the combo lists it.
    XtpFontFaceComboBox combo;
    const auto lists = [&combo](const QString& family) {
        for (int i = 0; i < combo.GetCount(); ++i)
            if (!combo.IsHeader(i) && combo.GetLBText(i) == family)
                return true;
        return false;
    };
    const QString math = QStringLiteral("DejaVu Math TeX Gyre");
    const bool mathInstalled = lists(math);
    ASSERT_TRUE(QFile::copy(kDejaVuFolder + QStringLiteral("DejaVuMathTeXGyre.ttf"), own.filePath(QStringLiteral("Math.ttf"))));
    fonts.CheckForChanges();
    EXPECT_EQ(told.told, 2);
    EXPECT_TRUE(fonts.GetPrivate().Contains(math));
    EXPECT_TRUE(lists(math) || mathInstalled);
    fonts.RemoveListener(&told);
}

TEST_F(FontFaceComboTest, AFontInstalledIntoAFontFolderIsFoundByTheCheck)
{
    QTemporaryDir folder;
    const QString fonts = folder.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QFile::copy(kDejaVuFolder + QStringLiteral("DejaVuSans.ttf"), fonts + QStringLiteral("/Sans.ttf")));
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile out(config);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                             "</fontconfig>\n")
                  .arg(fonts, folder.filePath(QStringLiteral("cache")))
                  .toUtf8());
    out.close();
    ASSERT_TRUE(OCFontConfig::UseConfigFile(config));
    EXPECT_TRUE(OCFontConfig::GetFontFolders().contains(fonts));
    OCFontManager& manager = OCFontManager::instance();
    const QString serif = QStringLiteral("DejaVu Serif");
    EXPECT_FALSE(manager.GetInstalled().Contains(serif));
    CountingListener told;
    manager.AddListener(&told);
    manager.CheckForChanges();
    EXPECT_EQ(told.told, 0);

    ASSERT_TRUE(QFile::copy(kDejaVuFolder + QStringLiteral("DejaVuSerif.ttf"), fonts + QStringLiteral("/Serif.ttf")));
    ASSERT_TRUE(TouchAhead(fonts));
    manager.CheckForChanges();
    EXPECT_EQ(told.told, 1);
    EXPECT_TRUE(manager.GetInstalled().Contains(serif));
    manager.RemoveListener(&told);
    ASSERT_TRUE(OCFontConfig::UseConfigFile(QString()));
}

TEST_F(FontFaceComboTest, AWatchedFolderTellsTheListenersOnceAFontIsCopiedIntoIt)
{
    QTemporaryDir own;
    OCFontManager& fonts = OCFontManager::instance();
    fonts.LoadPrivateFonts(own.path());
    QObject owner;
    fonts.WatchFontFolders(&owner);
    QEventLoop loop;
    CountingListener told;
    told.then = [&loop] { loop.quit(); };
    fonts.AddListener(&told);
    ASSERT_TRUE(QFile::copy(kDejaVuFolder + QStringLiteral("DejaVuSansCondensed.ttf"), own.filePath(QStringLiteral("Condensed.ttf"))));
    // Only against a watch that never reports: the test fails rather than hangs.
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(told.told, 1);
    fonts.RemoveListener(&told);
}

} // namespace
