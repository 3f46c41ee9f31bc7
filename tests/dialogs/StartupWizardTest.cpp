// The start-up screen: its layout on its background, the toggle that changes the preference at once, the two ways
// to open a project, the learning zone's file and the end of the session.
#include "controls/OpenRecentListCtrl.h"
#include "dialogs/DrawLearningZone.h"
#include "dialogs/StartupWizard.h"
#include "document/Preferences.h"
#include "platform/common/OCLanguage.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCVersionString.h"

#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the screen with the test's steps in place of the user; the steps end it or it is cancelled.
int RunStartupScreen(StartupWizard& wizard, const std::function<void(StartupWizard&)>& steps)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        if (auto* shown = dynamic_cast<StartupWizard*>(&dialog))
            steps(*shown);
    });
    OCScopedResponder responder({IDCANCEL});
    const int result = wizard.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

QString WriteLearningZoneFile(const QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return path;
}

} // namespace

// The controls stand where the background leaves room for them.
TEST(StartupWizard, ControlsStandOnTheirPlacesOfTheBackground)
{
    StartupWizard wizard;
    RunStartupScreen(wizard, [](StartupWizard& shown) {
        const QImage& background = shown.GetBackground();
        const int w = background.width();
        const int h = background.height();
        ASSERT_FALSE(background.isNull());
        EXPECT_EQ(shown.GetDialogWindow()->size(), background.size());
        EXPECT_EQ(shown.GetRecentList()->geometry(), QRect(225, 210, 175, h - 248));
        EXPECT_EQ(shown.GetLearningZone()->geometry(), QRect(445, 210, w - 447, h - 248));
        EXPECT_EQ(shown.GetToggle()->pos(), QPoint(0, h - 23));
        EXPECT_EQ(shown.GetCloseButton()->pos(), QPoint(636, 0));
        shown.EndDialog(IDCANCEL);
    });
}

// Whether the background is plain (every pixel its row's shade) across the columns from x to x + width, in the
// rows of the headings above the lists.
bool PlainAcross(const QImage& background, int x, int width)
{
    for (int y = 150; y < 210; ++y) {
        const QRgb shade = background.pixel(x, y);
        for (int i = x; i < x + width; ++i) {
            if (background.pixel(i, y) != shade)
                return false;
        }
    }
    return true;
}

// In every shipped language the two headings keep apart and inside the screen, and the toggle is wide enough for
// its text, however much longer than the English they run.
TEST(StartupWizard, TranslatedHeadingsAndToggleFitTheirPlaces)
{
    for (const char* code : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(OCLanguage::Choose({QString::fromLatin1(code)}), QString::fromLatin1(code));
        StartupWizard wizard;
        RunStartupScreen(wizard, [](StartupWizard& shown) {
            const QImage& background = shown.GetBackground();
            EXPECT_TRUE(PlainAcross(background, 440, 5)) << "the recent projects' heading runs into the next one";
            EXPECT_TRUE(PlainAcross(background, background.width() - 10, 10)) << "a heading runs off the screen";
            const int text = QFontMetrics(QFont()).horizontalAdvance(LoadResString(62039));
            EXPECT_GE(shown.GetToggle()->width(), 24 + text);
            shown.EndDialog(IDCANCEL);
        });
    }
    OCLanguage::Choose({QStringLiteral("en")});
}

// The caption names the product, its macro expanded.
TEST(StartupWizard, TheCaptionNamesTheProduct)
{
    StartupWizard wizard;
    QString caption;
    RunStartupScreen(wizard, [&caption](StartupWizard& shown) {
        caption = shown.GetDialogWindow()->windowTitle();
        shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(caption, OCVersionString::Expand(QStringLiteral("%=ProductName%")));
    EXPECT_FALSE(caption.contains(QLatin1String("%=")));
    EXPECT_FALSE(caption.isEmpty());
}

// With the preference on, the toggle is unticked; one click ticks it and turns the preference off at once, and
// closing the screen afterwards keeps that.
TEST(StartupWizard, TheToggleChangesThePreferenceAtOnce)
{
    CPreferences* preferences = CPreferences::Instance();
    const bool before = preferences->GetShowStartupWizard();
    preferences->SetShowStartupWizard(true);
    StartupWizard wizard;
    QString imageBefore;
    QString imageAfter;
    bool preferenceAfterClick = true;
    const int result = RunStartupScreen(wizard, [&](StartupWizard& shown) {
        imageBefore = shown.GetToggle()->GetImageName();
        shown.GetToggle()->click();
        imageAfter = shown.GetToggle()->GetImageName();
        preferenceAfterClick = CPreferences::Instance()->GetShowStartupWizard();
        shown.GetCloseButton()->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(imageBefore, QStringLiteral("Dialogs/Startup Wizard/Show Unchecked.png"));
    EXPECT_EQ(imageAfter, QStringLiteral("Dialogs/Startup Wizard/Show Checked.png"));
    EXPECT_FALSE(preferenceAfterClick);
    EXPECT_FALSE(preferences->GetShowStartupWizard());
    EXPECT_EQ(wizard.resultCode, StartupWizard::kResultDefault);
    preferences->SetShowStartupWizard(before);
}

// A project opened from the list or through the open entry ends the screen with IDOK and the code of the way;
// a handler that opened nothing leaves the screen up.
TEST(StartupWizard, OpeningAProjectEndsTheScreenWithItsCode)
{
    struct Case {
        bool recent;
        bool opens;
        int result;
        int code;
    };
    const Case kCases[] = {
        {true, true, IDOK, StartupWizard::kResultRecentOpened},
        {false, true, IDOK, StartupWizard::kResultOtherOpened},
        {true, false, IDCANCEL, StartupWizard::kResultDefault},
        {false, false, IDCANCEL, StartupWizard::kResultDefault},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << (c.recent ? "recent" : "other") << (c.opens ? " opens" : " fails"));
        StartupWizard wizard;
        QString asked;
        wizard.SetFileHandlers(
            [&](StartupWizard&, const QString& path) {
                asked = path;
                return c.opens;
            },
            [&](StartupWizard&) { return c.opens; });
        bool stayedUp = false;
        const int result = RunStartupScreen(wizard, [&](StartupWizard& shown) {
            if (c.recent)
                shown.OnRecentFileChosen(QStringLiteral("/projects/card.mivo"));
            else
                shown.OnOpenOtherChosen();
            stayedUp = shown.GetDialogWindow() && shown.GetDialogWindow()->result() == 0;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(wizard.resultCode, c.code);
        EXPECT_EQ(stayedUp, !c.opens);
        EXPECT_EQ(asked, c.recent ? QStringLiteral("/projects/card.mivo") : QString());
    }
}

// The end of the session closes the running screen with its own result; with none running nothing happens.
TEST(StartupWizard, TheSessionEndClosesTheRunningScreen)
{
    EXPECT_FALSE(CloseStartupWizard());
    StartupWizard wizard;
    StartupWizard* current = nullptr;
    const int result = RunStartupScreen(wizard, [&](StartupWizard&) {
        current = CurrentStartupWizard();
        EXPECT_TRUE(CloseStartupWizard());
    });
    EXPECT_EQ(current, &wizard);
    EXPECT_EQ(result, StartupWizard::kClosedForSessionEnd);
    EXPECT_EQ(CurrentStartupWizard(), nullptr);
}

// The learning zone lists the links of a well-formed file; a malformed or missing file leaves it empty.
TEST(StartupWizard, TheLearningZoneReadsItsFileOrStaysEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray text;
        bool read;
        int links;
    };
    const Case kCases[] = {
        {"good.xml",
         "<LearningZone><Link text=\"Cards\" href=\"card-tutorial\" sitePage=\"1\"/>"
         "<Link text=\"Forum\" href=\"https://example.org/forum\"/><Link text=\"\" href=\"x\"/></LearningZone>",
         true, 2},
        {"broken.xml", "<LearningZone><Link text=\"Cards\" href=\"a\"/><Link", false, 0},
        {"other.xml", "<Something/>", false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDrawLearningZone zone;
        EXPECT_EQ(zone.ReadXML(WriteLearningZoneFile(dir, c.name, c.text)), c.read);
        EXPECT_EQ(static_cast<int>(zone.GetLinks().size()), c.links);
    }
    CDrawLearningZone zone;
    EXPECT_FALSE(zone.ReadXML(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_TRUE(zone.GetLinks().empty());
}
