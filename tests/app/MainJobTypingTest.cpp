// Typing in the real main window: a word typed on at one caret is one Ctrl+Z, a caret moved with the arrows, a
// run of Backspace and typing after an undo each start a step of their own, and the page shows every undo and
// redo at once. Format > Text's alignments place each line of a verse and of a text frame in its box as drawn.
// Format > Tabs... steps the default tab interval with its spin and applies it in one step. Bulleted on the text
// bar draws a bullet before every line, clear of its text.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "dialogs/TextStyleParaPages.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/FrameTextDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"
#include "platform/ui/OUISpinButtonBuddy.h"
#include "text/TextAtt.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace typing_job {

// The text object on the first layer whose text is that, or null.
CPtr<CBaseDo> TextObjectReading(CVantilDoc& project, const QString& text)
{
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project))
        if (object->GetTextAttsConst() && object->GetTextAttsConst()->GetText() == text)
            return object;
    return nullptr;
}

QString TextOf(const CBaseDo& object) { return object.GetTextAttsConst()->GetText(); }

// Where a point of the text's column shows in the view.
QPoint ColumnPointOnScreen(const mainjob::Gestures& person, const CTextAtt& text, double x, double y)
{
    CPoint point(static_cast<LONG>(x), static_cast<LONG>(y));
    text.GetTextTransform().ApplyTo(point);
    return person.OnSpread(point);
}

// Pixels of ink (the default black of text) in the area of the picture.
int InkPixels(const QImage& picture, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            const QColor c = picture.pixelColor(x, y);
            count += c.red() < 90 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
        }
    }
    return count;
}

// The text's glyph box on screen, a few pixels wider all round.
QRect TextOnScreen(const mainjob::Gestures& person, CBaseDo& object)
{
    const CRect box = object.GetBounds();
    const QRect shown(person.OnSpread(box.TopLeft()), person.OnSpread(box.BottomRight()));
    return shown.normalized().adjusted(-4, -4, 4, 4);
}

struct InkSpan {
    int left = -1;
    int right = -1;
    int height = 0;   // the line's ascent on screen
};

// The leftmost and rightmost ink of each line as drawn, read across the line's band (its ascent and the top of
// its descent, clear of the lines above and below) between the columns from and to.
std::vector<InkSpan> LineInk(const mainjob::Gestures& person, const QImage& picture, CTextAtt& text, int from, int to)
{
    std::vector<InkSpan> spans;
    text.Compose();
    for (const Lettrix::CLinePart& line : text.GetColumn().Lines()) {
        const double baseline = line.GetBaselinePos().y;
        const int top = ColumnPointOnScreen(person, text, line.GetLeft(), baseline - line.GetAscent() * 0.8).y();
        const int bottom = ColumnPointOnScreen(person, text, line.GetLeft(), baseline + line.GetDescent() * 0.5).y();
        InkSpan span;
        span.height = ColumnPointOnScreen(person, text, line.GetLeft(), baseline).y() -
                      ColumnPointOnScreen(person, text, line.GetLeft(), baseline - line.GetAscent()).y();
        for (int x = from; x <= to; ++x) {
            if (InkPixels(picture, QRect(x, top, 1, bottom - top + 1)) == 0)
                continue;
            span.left = span.left < 0 ? x : span.left;
            span.right = x;
        }
        spans.push_back(span);
    }
    return spans;
}

struct Alignment {
    const char* item;
    int align;
};

constexpr Alignment kAlignments[] = {
    {"Align Left", 0}, {"Align Centre", 1}, {"Align Right", 2}, {"Justify", 3}};

// Chooses each alignment of Format > Text for the page's only object, a text, and checks every line as drawn
// against the box (in column coordinates) that the text is set in: left lines start at its left, right ones end
// at its right, centred ones stand about its middle, justified ones start at its left and, but for a paragraph's
// last line, reach its right. Nothing is drawn outside the box. Ink stands inside a glyph's advance by its side
// bearing, a tenth of the letters' height at most.
void CheckEveryAlignment(mainjob::Gestures& person, CBaseDo& object, bool wraps,
                         const std::function<Lettrix::CLayRect()>& box)
{
    CTextAtt& text = *object.GetTextAtts();
    for (const Alignment& alignment : kAlignments) {
        SCOPED_TRACE(alignment.item);
        ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
        ASSERT_TRUE(person.ChooseMenu({"Format", "Text", alignment.item}));
        // The selection's handles stand on the lines' ends: the picture is taken with nothing selected.
        ASSERT_TRUE(person.ChooseMenu({"Edit", "Invert Selection"}));
        const QImage shown = mainjob::Gestures::SettledViewPicture(*person.View());
        const Lettrix::CLayRect column = box();
        const int left = ColumnPointOnScreen(person, text, column.left, column.top).x();
        const int right = ColumnPointOnScreen(person, text, column.right, column.top).x();
        ASSERT_GT(right - left, 60);
        const std::vector<InkSpan> lines = LineInk(person, shown, text, left - 60, right + 60);
        ASSERT_GE(lines.size(), 3u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const InkSpan& line = lines[i];
            ASSERT_GE(line.left, 0) << "the line is drawn";
            const int slack = std::max(3, line.height / 10);
            EXPECT_GE(line.left, left - slack);
            EXPECT_LE(line.right, right + slack);
            const bool last = i + 1 == lines.size();
            if (alignment.align == 0 || alignment.align == 3)
                EXPECT_NEAR(line.left, left, slack);
            if (alignment.align == 2 || (alignment.align == 3 && wraps && !last))
                EXPECT_NEAR(line.right, right, slack);
            if (alignment.align == 1)
                EXPECT_NEAR(line.left + line.right, left + right, slack);
        }
        // The lines differ in width, so that the alignments part them.
        EXPECT_GT((lines.front().right - lines.front().left) - (lines.back().right - lines.back().left), 20);
    }
}

} // namespace typing_job

// A mistyped word goes in one Ctrl+Z; the arrows, Backspace and an undo each start a new step, and the page shows
// each undo and redo of typing at once, the text gone and back.
TEST(MainJob, TypingIsOneUndoStepPerRunAndThePageShowsItsUndoAndRedo)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetCmdStack()->GetStackSize(), 100) << "a new project keeps a hundred steps";
    const int empty = project->GetCmdStack()->UndoSize();

    person.TypeNewTextOnPage(person.OnPage(0.3, 0.4), QStringLiteral("Hellp wrold"));
    const CPtr<CBaseDo> typed = typing_job::TextObjectReading(*project, QStringLiteral("Hellp wrold"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Typing"));
    const int typing = project->GetCmdStack()->UndoSize();
    EXPECT_LE(typing, empty + 2) << "the text made, and the word typed, in a step or two";

    // A caret moved away and back starts a step; so does a run of Backspace, and typing after it.
    QWidget* viewport = person.View()->GetViewport();
    person.PressKeyInView(Qt::Key_Left);
    person.PressKeyInView(Qt::Key_Right);
    mainjob::TypeText(viewport, QStringLiteral("!!"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), typing + 1);
    for (int i = 0; i < 3; ++i)
        person.PressKeyInView(Qt::Key_Backspace);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrol"));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), typing + 2);
    mainjob::TypeText(viewport, QStringLiteral("d"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), typing + 3);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrol"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrold!!"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrold"));
    // Typing after an undo is a step of its own, though the caret stands where the older step left it.
    mainjob::TypeText(viewport, QStringLiteral("?"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), typing + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrold"));

    // Out of the text and with nothing selected (text commands leave the selection as it is), one Ctrl+Z takes
    // the whole mistyped word off the page, and Ctrl+Y puts it back.
    person.PressKeyInView(Qt::Key_Escape);
    ASSERT_TRUE(person.ChooseMenu({"View", "Zoom to Selection"}));
    const QRect onScreen = typing_job::TextOnScreen(person, *typed);
    person.PressKeyInView(Qt::Key_Escape);
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    ASSERT_GT(typing_job::InkPixels(mainjob::Gestures::SettledViewPicture(*person.View()), onScreen), 20);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QString());
    const OCCmd* redo = project->GetCmdStack()->GetRedo(0);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->GetDescription(100), QStringLiteral("Typing")) << "Edit offers Redo Typing";
    EXPECT_EQ(typing_job::InkPixels(mainjob::Gestures::SettledViewPicture(*person.View()), onScreen), 0)
        << "the undone word is still drawn";
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(typing_job::TextOf(*typed), QStringLiteral("Hellp wrold"));
    EXPECT_GT(typing_job::InkPixels(mainjob::Gestures::SettledViewPicture(*person.View()), onScreen), 20)
        << "the redone word is not drawn";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A verse of three lines typed with the Text Tool: each alignment of Format > Text places every line as drawn in
// the verse's box, which stays where the text was typed.
TEST(MainJob, EachAlignmentOfAVerseDrawsEveryLineInItsBox)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.15, 0.3), QStringLiteral("Roses are red,"));
    QWidget* viewport = person.View()->GetViewport();
    for (const QString& line : {QStringLiteral("violets blue,"), QStringLiteral("sugar")}) {
        mainjob::PressKey(viewport, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        mainjob::TypeText(viewport, line);
    }
    person.PressKeyInView(Qt::Key_Escape);
    const CPtr<CArtTextDo> verse = mainjob::OnlyObjectOf<CArtTextDo>(*project);
    ASSERT_NE(verse, nullptr);
    ASSERT_EQ(verse->GetTextAttsConst()->GetText().count(QLatin1Char('\n')), 2);
    ASSERT_EQ(project->GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(verse)});
    ASSERT_TRUE(person.ChooseMenu({"View", "Zoom to Selection"}));
    const CRect typedAt = verse->GetBounds();
    typing_job::CheckEveryAlignment(person, *verse, false, [&verse] {
        const CRect frame = verse->GetFrameRect();
        return Lettrix::CLayRect {double(frame.left), double(frame.top), double(frame.right), double(frame.bottom)};
    });
    EXPECT_NEAR(verse->GetBounds().left, typedAt.left, 2000) << "the box stays where the verse was typed";
    EXPECT_NEAR(verse->GetBounds().right, typedAt.right, 2000);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A text frame drawn with the Frame Text tool and typed into until it wraps: each alignment places every line as
// drawn in the frame, and justified lines fill it.
TEST(MainJob, EachAlignmentOfAFrameTextDrawsEveryLineInTheFrame)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.PressKeyInView(Qt::Key_T, Qt::ShiftModifier);
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    QWidget* viewport = person.View()->GetViewport();
    viewport->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(viewport,
                      QStringLiteral("so many words on a line and more words again until the frame wraps it"));
    mainjob::Gestures::Settle();
    person.PressKeyInView(Qt::Key_Escape);
    const CPtr<CFrameTextDo> frame = mainjob::OnlyObjectOf<CFrameTextDo>(*project);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(project->GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(frame)});
    ASSERT_TRUE(person.ChooseMenu({"View", "Zoom to Selection"}));
    typing_job::CheckEveryAlignment(person, *frame, true, [&frame] {
        CTextAtt& text = *frame->GetTextAtts();
        const Lettrix::CLinePart& first = text.GetColumn().Lines().front();
        // The lines' stretch: the flow box less the paragraphs' indents.
        return Lettrix::CLayRect {first.GetLeft(), 0.0, first.GetRight(), 0.0};
    });
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Tabs... on a typed text opens the Text Style dialog at its Tabs page under a header band that fades to
// the face colour; a click on the default interval's spin steps it by a point, and OK gives the paragraph that
// interval in one Paragraph Formatting step.
TEST(MainJob, FormatTabsStepsTheDefaultTabIntervalWithItsSpinAndOkAppliesIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.4), QStringLiteral("Tabbed"));
    const CPtr<CBaseDo> typed = typing_job::TextObjectReading(*project, QStringLiteral("Tabbed"));
    ASSERT_NE(typed, nullptr);
    const auto interval = [&typed] {
        return typed->GetTextAtts()->GetStory().GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaIntTabInterval);
    };
    const int before = interval();

    bool shown = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* style = dynamic_cast<TextStyleOptionsManager*>(&dialog);
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->GetActivePage(), nullptr);
        EXPECT_EQ(style->GetActivePage()->GetID(), TextStyleOptionsManager::kTabsPage);
        QWidget* band = style->GetDlgItem(TextStyleOptionsManager::kHeaderId);
        ASSERT_NE(band, nullptr);
        const QImage header = band->grab().toImage();
        const QColor face = QApplication::palette(band).color(QPalette::Button);
        const QColor right = header.pixelColor(header.width() - 1, header.height() / 2);
        EXPECT_LE(std::abs(right.red() - face.red()) + std::abs(right.green() - face.green())
                      + std::abs(right.blue() - face.blue()),
                  12);
        auto* tabs = style->FindPageAs<TextStyleTabOptions>(TextStyleOptionsManager::kTabsPage);
        ASSERT_NE(tabs, nullptr);
        QWidget* spin = tabs->GetDlgItem(TextStyleTabOptions::kIntervalSpinId);
        ASSERT_NE(dynamic_cast<OUISpinButtonBuddy*>(spin), nullptr);
        const QPoint top(spin->width() / 2, 1);
        QMouseEvent press(QEvent::MouseButtonPress, top, spin->mapToGlobal(top), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(spin, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, top, spin->mapToGlobal(top), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(spin, &release);
        EXPECT_EQ(tabs->GetInterval(), before + 1000);
        shown = true;
        style->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Format", "Tabs..."}));
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(shown);
    EXPECT_EQ(interval(), before + 1000);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Paragraph Formatting"));
}

// Bulleted on the text bar for a verse of two lines: each line shows its bullet as drawn, hanging to the left of
// its text, and one Ctrl+Z takes the list away.
TEST(MainJob, BulletedOnTheTextBarDrawsABulletBeforeEveryLine)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("One"));
    QWidget* viewport = person.View()->GetViewport();
    mainjob::PressKey(viewport, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    mainjob::TypeText(viewport, QStringLiteral("Two"));
    person.PressKeyInView(Qt::Key_Escape);
    const CPtr<CArtTextDo> verse = mainjob::OnlyObjectOf<CArtTextDo>(*project);
    ASSERT_NE(verse, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"View", "Zoom to Selection"}));
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(mainjob::ClickContextBarButton(*app.GetMainFrame(), 2534));   // Bulleted List
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Invert Selection"}));
    const QImage shown = mainjob::Gestures::SettledViewPicture(*person.View());
    CTextAtt& text = *verse->GetTextAtts();
    text.Compose();
    int lines = 0;
    for (const Lettrix::CLinePart& line : text.GetColumn().Lines()) {
        SCOPED_TRACE(lines++);
        ASSERT_FALSE(line.LabelGlyphs().empty()) << "the line has no bullet";
        ASSERT_FALSE(line.Laid().empty());
        const double baseline = line.GetBaselinePos().y;
        const Lettrix::CShownGlyph& first = line.LabelGlyphs().front();
        const Lettrix::CShownGlyph& last = line.LabelGlyphs().back();
        const int labelLeft = typing_job::ColumnPointOnScreen(person, text, first.x, baseline).x();
        const int labelRight = typing_job::ColumnPointOnScreen(person, text, last.x + last.advance, baseline).x();
        const int textLeft = typing_job::ColumnPointOnScreen(person, text, line.Laid().front().x, baseline).x();
        EXPECT_LT(labelRight, textLeft) << "the bullet stands clear of the text";
        const int top = typing_job::ColumnPointOnScreen(person, text, first.x, baseline - line.GetAscent()).y();
        EXPECT_GT(typing_job::InkPixels(shown, QRect(labelLeft, top, labelRight - labelLeft + 1,
                                                     typing_job::ColumnPointOnScreen(person, text, first.x, baseline).y() - top + 1)),
                  0)
            << "the bullet is not drawn";
    }
    EXPECT_EQ(lines, 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    text.Compose();
    EXPECT_TRUE(text.GetColumn().Lines().front().LabelGlyphs().empty()) << "the undo left the list";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
