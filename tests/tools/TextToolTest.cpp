// The artistic and frame text tools on an offscreen view, driven by synthetic mouse and key events: what a
// click, drag or double click makes, typing with its undo steps, the caret and the keys that move it, selecting
// with the mouse, Escape, the edit commands and leaving an empty text behind.
#include "SelectToolFixture.h"

#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "document/Selection.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"
#include "document/SelectionFeedback.h"
#include "dialogs/PasteSpecialDlg.h"
#include "controls/InsertSymbol.h"
#include "controls/SymbolPickerCtrl.h"
#include "dialogs/InsertSymbolDlg.h"
#include "platform/uicore/CmdUI.h"
#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/Caret.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/KeyState.h"
#include "text/SpellChecker.h"
#include "text/TextAtt.h"
#include "text/ui/SpellingMenu.h"
#include "tools/ArtTextMt.h"
#include "tools/FrameTextMt.h"
#include "view/SnappingManager.h"
#include "view/ui/ToolOverlay.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include "units/Units.h"

#include <gtest/gtest.h>

namespace texttool_test {

namespace {

using selecttool_test::ToolView;

// Lengths here are thousandths of a point, so an inch is 72 * 1000 = 72000, and a font size read
// as 72000 is 72 points.
constexpr int kInch = 72000;

// A view that starts with a text tool in hand. The key state and the engine's hook are shared by
// the whole process, so the constructor and the destructor both put them into a known state.
// Destroying one view takes the hook away from another one still alive, so send no more keys to
// the older view after that.
struct TextView : ToolView {
    explicit TextView(const char* toolClass = "CArtTextMt")
    {
        // A Shift left down by an earlier test would turn plain arrows into selecting ones, so the
        // keys are let go before the tool is taken up.
        KeyState::Reset();
        // The text engine asks this hook whether a key is down, which makes KeyState::SetDown in a
        // test count as a held key. The lambda captures nothing, so it holds no reference to this
        // view.
        Lettrix::CControllerKey::SetKeyStateHook([](unsigned vk) { return KeyState::IsDown(vk); });
        // With snapping on, a press or drag end could jump to a nearby guide or edge, and the
        // sizes compared below would no longer be those of the gesture.
        view->GetSnappingManager()->SetOn(false);
        // Null when the class named is not a text tool. A later Use() does not refresh this
        // pointer; a test that changes tools and then needs it has to assign it again.
        tool = dynamic_cast<CTextMt*>(Use(toolClass));
    }
    // Runs before the base class is torn down, so the view still exists while the hook is taken
    // away.
    ~TextView()
    {
        Lettrix::CControllerKey::SetKeyStateHook(nullptr);
        KeyState::Reset();
    }

    // A key as the window delivers it: the key, then the characters it types.
    void Press(int key, const QString& text = QString(), Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // sendEvent returns after the event has been handled, so a test can check the result on
        // its next line. The modifiers travel in the event alone; Press itself does not touch
        // KeyState.
        QKeyEvent down(QEvent::KeyPress, key, keys, text);
        QApplication::sendEvent(Viewport(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, keys, text);
        QApplication::sendEvent(Viewport(), &up);
    }
    // Sends one key press and release a character, so a typed word passes through the same path as
    // single keys.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            const QChar upper = c.toUpper();
            // Letters, digits and the space have key codes equal to their upper-case character:
            // both "h" and "H" go out as key 0x48, the second with Shift. Other characters are
            // sent as key 0 and are known by their text alone.
            const bool named = (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) || c.isDigit() || c == QLatin1Char(' ');
            Press(named ? upper.unicode() : 0, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
    // The pointer moves to the place first, as a real one would, and press and release share one
    // point, so the gesture stays a click. The flag is raised from the press to the release and
    // must be down again before the next plain move.
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
    }
    // Follows the order in which Qt reports a double click: press, release, double click, release.
    // The tool therefore handles a whole single click first, and whatever that click does has
    // happened before the double click arrives.
    void DoubleClick(const QPoint& at)
    {
        Click(at);
        dragging = true;
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
        dragging = false;
    }
    // Goes through the view's own command routing, as a menu would. The result is dropped, so a
    // command nobody handles passes unnoticed here and shows only in what the test checks next.
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    // Null when nothing or more than one object is selected. The tests rely on a newly made text
    // being the selected object.
    CPtr<CBaseDo> Only() const
    {
        const CSelection* selection = doc.GetSelection();
        return selection->GetCount() == 1 ? selection->GetObjects().front() : nullptr;
    }
    // Null for a null object as well as for an object that carries no text, such as a plain shape.
    CTextAtt* TextOf(const CPtr<CBaseDo>& object) const { return object ? object->GetTextAtts() : nullptr; }
    // Gives an empty string both for a text with nothing in it and when there is no single
    // selected text, so a check against QString() does not by itself show that the object is still
    // there.
    QString Text() const
    {
        CTextAtt* text = TextOf(Only());
        return text ? text->GetText() : QString();
    }
    // The selection being edited, or null when no text is. Tests use it both to see whether
    // editing goes on and to reach the caret.
    Lettrix::CSelection* Edited() const { return doc.GetTextRoot()->GetCurrentSelection(); }
    // An index into the story counted from 0, or -1 when no text is edited; after typing "Hello"
    // it is 5.
    int Caret() const { return Edited() ? Edited()->GetCaret().GetIndex() : -1; }
    // Half open: in "abc" with the last two letters selected this is (1, 3). With just a caret
    // both ends are equal, and without editing it is (-1, -1).
    std::pair<int, int> Range() const
    {
        return Edited() ? std::pair(Edited()->gbegin().GetIndex(), Edited()->gend().GetIndex()) : std::pair(-1, -1);
    }
    // Reads an attribute at the start of the story through a selection of its own, so the edited
    // selection and its caret stay put. The object must have text, since the pointer is used
    // without a check.
    std::int32_t GlyphInt(const CPtr<CBaseDo>& object, Lettrix::GlyphInt kind) const
    {
        CTextAtt* text = TextOf(object);
        // Held while the story is read. It is declared before the temporary selection, so that
        // selection is released first and the lock after it.
        const auto guard = text->Lock();
        const CPtr<Lettrix::CSelection> start = MakePtr<Lettrix::CSelection>(&text->GetStory());
        return start->GetGlyphAtts()->Get(kind);
    }
    // Index 0 is the newest step that can be undone; with none the result is empty.
    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // A text made by a click at a spread point and typed into.
    CPtr<CBaseDo> MakeText(const CPoint& at, const QString& typed)
    {
        // Leaves two undo steps, the creation and the typed run. Text typed with spaces may come
        // back changed: the tests that type "alpha beta gamma" expect "Alpha beta gamma", while a
        // single word such as "kept" keeps its small letter.
        Click(Client(at));
        Type(typed);
        return Only();
    }

    CTextMt* tool = nullptr;
};

// Two inches in and two down, at (144000, 144000). Tests that need a second place on empty paper
// go three inches or more below it.
const CPoint kAt(2 * kInch, 2 * kInch);

} // namespace

// Runs a table of gestures, each in a view of its own, so that object and undo counts start from
// nothing in each row.
TEST(TextTools, ClicksDragsAndDoubleClicksMakeTextOfTheRightKindAndSize)
{
    // The default size is measured with a plain click instead of being written down here. The view
    // that does it is gone before the first case makes its own, so just one view at a time owns
    // the key hook.
    const std::int32_t defaultSize = [] {
        TextView t;
        t.Click(t.Client(kAt));
        return t.GlyphInt(t.Only(), Lettrix::GlyphIntSize);
    }();
    ASSERT_GT(defaultSize, 0);
    struct Case {
        const char* name;
        const char* tool;
        std::function<void(TextView&)> gesture;
        const char* kind;                     // null: nothing is made
        // Runs last, once the new object is known to exist; it stays null in rows that make
        // nothing, because the loop leaves those before calling it.
        std::function<void(TextView&, const CPtr<CBaseDo>&)> check;
    };
    const Case cases[] = {
        {"artistic click", "CArtTextMt", [](TextView& t) { t.Click(t.Client(kAt)); }, "CArtTextDo",
         [defaultSize](TextView& t, const CPtr<CBaseDo>& o) { EXPECT_EQ(t.GlyphInt(o, Lettrix::GlyphIntSize), defaultSize); }},
        {"artistic drag: the height is the size", "CArtTextMt",
         [](TextView& t) { t.Drag(t.Client(kAt), t.Client(kAt + CSize(3 * kInch, kInch))); }, "CArtTextDo",
         [](TextView& t, const CPtr<CBaseDo>& o) {
             // A drag one inch high gives a 72-point size. The ends of a drag are whole pixels, so
             // the result is allowed to be 1500 units, a point and a half, off.
             EXPECT_NEAR(t.GlyphInt(o, Lettrix::GlyphIntSize), kInch, 1500);
             // The drag is three times as wide as it is high, and without Shift that width leaves
             // no trace in the letters.
             EXPECT_EQ(t.GlyphInt(o, Lettrix::GlyphIntWidthMode), 0);
         }},
        {"frame drag with Shift is square", "CFrameTextMt",
         [](TextView& t) {
             // Shift is set in the key state as well as on the mouse events, so the two agree
             // whichever of them is asked.
             KeyState::SetDown(VK_SHIFT, true);
             t.Drag(t.Client(kAt), t.Client(kAt + CSize(3 * kInch, kInch)), Qt::ShiftModifier);
         },
         "CFrameTextDo",
         [](TextView&, const CPtr<CBaseDo>& o) {
             const CRect bounds = o->GetFrameRect();
             // The longer side wins: a drag of 3 by 1 inches becomes 3 by 3, so both sides are
             // checked against 216000.
             EXPECT_NEAR(bounds.Width(), 3 * kInch, 1500);
             EXPECT_NEAR(bounds.Height(), 3 * kInch, 1500);
         }},
        {"frame double click is a two-inch square", "CFrameTextMt", [](TextView& t) { t.DoubleClick(t.Client(kAt)); },
         "CFrameTextDo",
         [](TextView&, const CPtr<CBaseDo>& o) {
             const CRect bounds = o->GetFrameRect();
             // Compared exactly, unlike the dragged sizes, because this side is a constant and no
             // pixel rounding enters it.
             EXPECT_EQ(bounds.Width(), CFrameTextMt::kDefaultSide);
             EXPECT_EQ(bounds.Height(), CFrameTextMt::kDefaultSide);
         }},
        {"frame click makes nothing", "CFrameTextMt", [](TextView& t) { t.Click(t.Client(kAt)); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextView t(c.tool);
        ASSERT_NE(t.tool, nullptr);
        c.gesture(t);
        // Lets go of the Shift a gesture may have pressed before the checks go on.
        KeyState::Reset();
        // A gesture that makes nothing must leave no undo step and no selection either.
        if (!c.kind) {
            EXPECT_EQ(t.ObjectCount(), 0);
            EXPECT_EQ(t.Steps(), 0);
            EXPECT_TRUE(t.Selection().IsEmpty());
            continue;
        }
        ASSERT_EQ(t.ObjectCount(), 1);
        const CPtr<CBaseDo> made = t.Only();
        // Besides being the one object in the document, the new text has to be the selected one
        // for Only() to find it.
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetRuntimeClassName(), QLatin1String(c.kind));
        EXPECT_EQ(t.Steps(), 1);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Create ") + t.tool->GetObjectKindName());
        // The new text is edited at once, the caret at its start.
        ASSERT_TRUE(t.Edited());
        // Addresses are compared, not contents: two empty stories would look alike, and it has to
        // be the new object's own story that is edited.
        EXPECT_EQ(t.Edited()->GetStory(), &t.TextOf(made)->GetStory());
        EXPECT_EQ(t.Caret(), 0);
        c.check(t, made);
    }
}

TEST(TextTools, TheReadOutAndTheLabelFollowACreationDragAndShowWhatAClickWouldMake)
{
    struct Case {
        const char* tool;
        CSize drag;
        // What the read-out should report. It differs from the drag in the artistic click row: a
        // drag of 0 by 0 still shows a box of 3 by 1 inches, while a frame, which a click does not
        // make, shows 0 by 0.
        CSize shown;
    };
    const Case cases[] = {
        {"CArtTextMt", CSize(2 * kInch, kInch), CSize(2 * kInch, kInch)},
        {"CFrameTextMt", CSize(2 * kInch, kInch), CSize(2 * kInch, kInch)},
        {"CArtTextMt", CSize(0, 0), CSize(3 * kInch, kInch)},
        {"CFrameTextMt", CSize(0, 0), CSize(0, 0)},
    };
    // Lengths in the program's own units, a point a thousand of them.
    struct ProgramUnits {
        // The unit setting is global. The member initializer of saved runs before this body, so it
        // holds the old value although it is declared last, and the destructor puts it back even
        // when an ASSERT leaves the test early.
        ProgramUnits() { SetUnitsPerInch(kInch); }
        ~ProgramUnits() { SetUnitsPerInch(saved); }
        double saved = GetUnitsPerInch();
    } units;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.drag == CSize() ? " click" : " drag"));
        TextView t(c.tool);
        // Held a pixel off the press while still a click, so that the drag has begun.
        const QPoint to = c.drag == CSize() ? t.Client(kAt) + QPoint(1, 1) : t.Client(kAt + c.drag);
        // The last argument leaves the button down, so the drag is still going on while the
        // read-out and the label are looked at.
        t.Drag(t.Client(kAt), to, Qt::NoModifier, false);
        SelectionFeedback shown;
        ASSERT_TRUE(t.tool->GetDragGeometry(shown));
        EXPECT_EQ(shown.GetSpreadIndex(), 0);
        EXPECT_NEAR(shown.GetBounds().left, kAt.x, 1000);
        EXPECT_NEAR(shown.GetBounds().top, kAt.y, 1000);
        // The drag's box need not be normalized, so the sign of its sides is left out of the
        // comparison.
        EXPECT_NEAR(std::abs(shown.GetBounds().Width()), c.shown.cx, 2000);
        EXPECT_NEAR(std::abs(shown.GetBounds().Height()), c.shown.cy, 2000);
        // Beside the pointer an artistic text shows its font size: the drag's height, or the default while the
        // drag is still a click; a frame shows none.
        const QString label = t.tool->GetDragLabelText();
        // For the artistic drag the number before the first space is read: a height of 72000
        // should read 72, give or take 2. For the click the size is not known here, so it is
        // enough that the label is not empty and does not begin with 0.
        if (std::string(c.tool) == "CFrameTextMt")
            EXPECT_TRUE(label.isEmpty()) << label.toStdString();
        else if (c.drag == CSize())
            EXPECT_TRUE(!label.isEmpty() && !label.startsWith(QLatin1Char('0'))) << label.toStdString();
        else
            EXPECT_NEAR(label.trimmed().section(QLatin1Char(' '), 0, 0).toDouble(), 72.0, 2.0) << label.toStdString();
        // Escape arrives while the button is still down. The release and the flag are then dealt
        // with by hand, because the drag above was told not to finish itself.
        t.Escape();
        t.Mouse(QEvent::MouseButtonRelease, to);
        t.dragging = false;
    }
}

TEST(TextTools, ShiftStretchesTheLettersToTheDraggedWidth)
{
    // Drags out an empty artistic text one inch high and so many inches wide, and returns the
    // relative letter width at the start of its story. A fresh view each time keeps one
    // measurement out of the next.
    auto widthAfter = [](Qt::KeyboardModifiers keys, int inchesWide) {
        TextView t;
        KeyState::SetDown(VK_SHIFT, keys != Qt::NoModifier);
        t.Drag(t.Client(kAt), t.Client(kAt + CSize(inchesWide * kInch, kInch)), keys);
        KeyState::Reset();
        CTextAtt* text = t.TextOf(t.Only());
        const auto guard = text->Lock();
        const CPtr<Lettrix::CSelection> start = MakePtr<Lettrix::CSelection>(&text->GetStory());
        return start->GetGlyphAtts()->Get(Lettrix::GlyphFloatRelWidth);
    };
    // Without Shift even a drag four inches wide leaves the letters at their natural width,
    // exactly 1.0.
    const double plain = widthAfter(Qt::NoModifier, 4);
    const double narrow = widthAfter(Qt::ShiftModifier, 1);
    const double wide = widthAfter(Qt::ShiftModifier, 4);
    EXPECT_DOUBLE_EQ(plain, 1.0);
    EXPECT_GT(wide, narrow);
    // The natural width of the text is not known here, so two stretched widths are compared: at
    // the same height, four inches against one should give a factor of 4.
    EXPECT_NEAR(wide / narrow, 4.0, 0.2);
}

TEST(TextTools, TypingEditsTheTextOneUndoStepPerRun)
{
    TextView t;
    const CPtr<CBaseDo> text = t.MakeText(kAt, QStringLiteral("Hello"));
    ASSERT_TRUE(text);
    EXPECT_EQ(t.Text(), QStringLiteral("Hello"));
    EXPECT_EQ(t.Caret(), 5);
    EXPECT_EQ(t.Steps(), 2) << "the text made, and the word typed";

    // Control characters of Ctrl+V, Ctrl+X and Ctrl+Y type nothing.
    for (const char16_t control : {u'\x16', u'\x18', u'\x19'})
        t.Press(0, QString(QChar(control)), Qt::ControlModifier);
    EXPECT_EQ(t.Text(), QStringLiteral("Hello"));

    // Deleting does not join the typing run before it, so this is a third step.
    t.Press(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(t.Text(), QStringLiteral("Hell"));
    EXPECT_EQ(t.Steps(), 3);

    // Arrows move the caret and leave the object where it is.
    const CRect before = text->GetFrameRect();
    // The caret stands at 4 after "Hell"; two steps left bring it to 2, which is why the X typed
    // next lands between "He" and "ll".
    t.Press(Qt::Key_Left);
    t.Press(Qt::Key_Left);
    EXPECT_EQ(t.Caret(), 2);
    EXPECT_EQ(text->GetFrameRect(), before);
    t.Type(QStringLiteral("X"));
    EXPECT_EQ(t.Text(), QStringLiteral("HeXll"));

    // Four steps are on the stack by now: the creation, "Hello", the Backspace and the X. The
    // three undos take back the last three, which leaves the text object in place with nothing in
    // it.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QStringLiteral("Hell"));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QStringLiteral("Hello"));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QString()) << "the word goes in one undo";
}

TEST(TextTools, ShiftArrowsSelectAndEscapeCollapsesThenLeavesAndRemovesAnEmptyText)
{
    TextView t;
    t.MakeText(kAt, QStringLiteral("abc"));
    // The caret goes from 3 to 2 to 1 while the other end stays at 3, so the selection is (1, 3).
    t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    EXPECT_EQ(t.Range(), std::pair(1, 3));
    // With letters selected, the first Escape gives up the selection and editing goes on.
    t.Escape();
    ASSERT_TRUE(t.Edited());
    EXPECT_TRUE(t.Edited()->empty());

    // Typing over a selection replaces it; then everything goes and Escape leaves the empty text behind.
    t.Command(57642);
    // Shows that the command just sent selected the whole story, so the Delete that follows has to
    // empty it.
    EXPECT_TRUE(t.Edited()->IsSelectAll());
    t.Press(Qt::Key_Delete);
    EXPECT_EQ(t.Text(), QString());
    // Counted after the Delete, so the one step more at the end is the removal of the empty object
    // itself.
    const int steps = t.Steps();
    t.Escape();
    EXPECT_FALSE(t.Edited());
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_EQ(t.Steps(), steps + 1);
}

// The tool's overlay as the view shows it.
QImage TextToolOverlay(TextView& t)
{
    // One fixed pixel format for each picture, so that pixels compare by plain value.
    return t.view->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels of a band across a client rectangle, between two fractions of its width, differ between two
// pictures of the overlay.
int TextToolOverlayChanges(const QImage& before, const QImage& after, const QRect& box, double from, double to)
{
    // Looks at the rows from three to six tenths of the box's height. With a box 200 pixels wide,
    // the fractions 0.6 and 0.9 cover the columns 120 to 180 from its left edge. Points outside
    // either picture are skipped, so a box that lies off the overlay counts 0 changes.
    int changed = 0;
    for (int y = box.top() + box.height() * 3 / 10; y <= box.top() + box.height() * 6 / 10; ++y) {
        for (int x = box.left() + int(box.width() * from); x <= box.left() + int(box.width() * to); ++x) {
            if (before.rect().contains(x, y) && after.rect().contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

TEST(TextTools, TextSelectedWithTheKeysIsHighlightedOnlyWhereSelected)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    // Six wide letters in one word, so the halves of the box match the first three and the last
    // three closely enough for the bands used below.
    t.Type(QStringLiteral("Mmmmmm"));
    const CPtr<CBaseDo> text = t.Only();
    ASSERT_TRUE(text);
    CRect bounds = text->GetBounds();
    // The bounds may come with top and bottom swapped, and the mapping to client pixels may swap
    // them again, so both the rectangle and its client copy are normalized.
    bounds.NormalizeRect();
    const QRect box = QRect(t.Client(bounds.TopLeft()), t.Client(bounds.BottomRight())).normalized();
    // With a text only a few pixels wide the bands would hold too few pixels to tell a highlight
    // from none.
    ASSERT_GT(box.width(), 40);
    ASSERT_TRUE(t.view->GetToolOverlay());
    const QImage unselected = TextToolOverlay(t);

    for (int i = 0; i < 3; ++i)
        t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    ASSERT_EQ(t.Range(), std::pair(3, 6));
    const QImage selected = TextToolOverlay(t);
    // The band is about 0.3 by 0.3 of the box, some 9 percent of its area, and a twentieth is 5
    // percent: more than half the band has to change, which a thin caret or outline would not
    // manage.
    EXPECT_GT(TextToolOverlayChanges(unselected, selected, box, 0.6, 0.9), box.width() * box.height() / 20)
        << "the last three letters are highlighted";
    // Exactly none may change here. The band ends at 0.4, short of the middle where the selection
    // begins.
    EXPECT_EQ(TextToolOverlayChanges(unselected, selected, box, 0.1, 0.4), 0) << "the first three are not";

    // The highlight stays when the overlay is drawn again at rest.
    t.Mouse(QEvent::MouseMove, box.bottomRight() + QPoint(40, 40));
    // Both pictures have the letters selected, so this compares the highlight with itself after a
    // redraw and not with the unselected text.
    EXPECT_EQ(TextToolOverlayChanges(selected, TextToolOverlay(t), box, 0.6, 0.9), 0);
}

// A client rectangle of the overlay as drawn, for the reference pictures.
CPtr<OrvexGDI::CLtBitmap> TextToolOverlayPart(TextView& t, const QRect& part)
{
    // Pixels of the rectangle that lie outside the overlay come out transparent, so the size of
    // the picture depends on the rectangle alone.
    return OrvexGDI::CLtBitmap::FromImage(TextToolOverlay(t).copy(part));
}

// What the text tools draw, against reference pictures: the outline of a frame being dragged out, the caret after
// the typed letters and the highlight of the last two letters selected.
TEST(TextTools, TheCreationOutlineTheCaretAndTheHighlightAsDrawn)
{
    TextView t("CFrameTextMt");
    const QPoint from = t.Client(kAt);
    const QPoint to = t.Client(kAt + CSize(kInch, kInch / 2));
    // Twelve pixels more on each side, so that a line drawn on or just outside the frame's edge is
    // not cut off.
    const QRect area = QRect(from, to).normalized().adjusted(-12, -12, 12, 12);
    // The button stays down because the outline belongs to the drag; the release below then makes
    // the frame that is typed into.
    t.Drag(from, to, Qt::NoModifier, false);
    ExpectMatchesGolden(*TextToolOverlayPart(t, area), QStringLiteral("golden/tools/text-create-outline.png"), 8);
    t.Mouse(QEvent::MouseButtonRelease, to);
    t.dragging = false;

    t.Type(QStringLiteral("Mmmm"));
    const std::optional<QLineF> line = t.view->GetCaret().GetLine();
    ASSERT_TRUE(line);
    // The caret is painted on a small white picture of its own, so nothing else on the page can
    // disturb the comparison.
    QImage caret(40, 60, QImage::Format_ARGB32);
    caret.fill(Qt::white);
    {
        QPainter painter(&caret);
        // Shifts the upper-left of the picture so that the line's first point lands at (20, 10)
        // wherever the text stands: a caret starting at (300, 200) is moved by (-280, -190).
        painter.translate(-(line->p1().toPoint() - QPoint(20, 10)));
        t.view->GetCaret().Paint(painter);
    }
    // The painter's block has ended by now; the picture must not be read while a painter is still
    // at work on it.
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(caret), QStringLiteral("golden/tools/text-caret.png"), 8);

    for (int i = 0; i < 2; ++i)
        t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    ASSERT_EQ(t.Range(), std::pair(2, 4));
    ExpectMatchesGolden(*TextToolOverlayPart(t, area), QStringLiteral("golden/tools/text-highlight.png"), 8);
}

TEST(TextTools, LeavingTheToolRemovesANewTextNothingWasTypedInto)
{
    TextView t;
    t.Click(t.Client(kAt));
    ASSERT_EQ(t.ObjectCount(), 1);
    // Taking up another tool ends the editing, and the text that was made by a click and never
    // typed into goes with it.
    t.Use("CSelectMt");
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_FALSE(t.doc.GetTextRoot()->GetCurrentSelection());

    // A text with something in it stays.
    TextView u;
    // A second view, made while the first one still lives; from here on the keys go to this one.
    u.MakeText(kAt, QStringLiteral("kept"));
    u.Use("CSelectMt");
    EXPECT_EQ(u.ObjectCount(), 1);
}

TEST(TextTools, TheMousePlacesTheCaretAndSelectsInTheEditedText)
{
    TextView t;
    // An inch high, so that the ends of the line lie well inside the text's frame.
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("one two three"));
    const CPtr<CBaseDo> text = t.Only();
    ASSERT_TRUE(text);
    // The expected text has a capital the typing did not have. Its 13 characters are what the
    // caret and range checks below count on.
    ASSERT_EQ(t.Text(), QStringLiteral("One two three"));
    CRect box = text->GetBounds();
    box.NormalizeRect();
    const int y = box.CenterPoint().y;
    // A fiftieth of the width in from each end: near enough for the caret to go before the first
    // or after the last letter, yet inside the text, since a click beside it would make a new one.
    const QPoint left = t.Client(CPoint(box.left + box.Width() / 50, y));
    const QPoint right = t.Client(CPoint(box.right - box.Width() / 50, y));

    t.Click(left);
    EXPECT_EQ(t.Caret(), 0);
    EXPECT_EQ(t.ObjectCount(), 1);
    t.Click(right);
    EXPECT_EQ(t.Caret(), 13);

    // The click before left a bare caret, so this drag selects. A drag that starts on selected
    // text carries that text away instead.
    t.Drag(left, right);
    EXPECT_EQ(t.Range(), std::pair(0, 13));
    EXPECT_EQ(t.ObjectCount(), 1) << "a drag in the text selects, it makes nothing";
    EXPECT_EQ(text->GetBounds(), box) << "nor does it move the text";
}

TEST(TextTools, ClearAndCutTakeTheSelectedTextAndCutKeepsItOnTheClipboard)
{
    TextView t;
    // Three steps back with Shift select "cut", the characters 5 to 8, and leave the space before
    // it alone.
    t.MakeText(kAt, QStringLiteral("Keep cut"));
    for (int i = 0; i < 3; ++i)
        t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    t.Command(57635);
    EXPECT_EQ(t.Text(), QStringLiteral("Keep "));
    // Clear, further down, is checked on the text and its undo; what is on the clipboard is
    // checked for Cut.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cut"));

    // Selects just the space left at the end, so clearing it turns "Keep " into "Keep".
    t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    t.Command(57632);
    EXPECT_EQ(t.Text(), QStringLiteral("Keep"));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QStringLiteral("Keep "));
}

TEST(TextTools, CopyAndPasteCarryTheSelectedTextWithItsFormattingIntoTheEditedText)
{
    TextView t;
    // An inch high, far from the default size, so that the pasted size tells where it came from.
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("Big words"));
    // Five steps back from the end at 9 select "words", the characters 4 to 9.
    for (int i = 0; i < 5; ++i)
        t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    t.Command(57634);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("words"));

    // A click on empty paper three inches lower makes a second text and moves the editing there;
    // the copied letters wait on the clipboard.
    t.Click(t.Client(kAt + CSize(0, 3 * kInch)));
    const CPtr<CBaseDo> small = t.Only();
    ASSERT_TRUE(small);
    const std::int32_t defaultSize = t.GlyphInt(small, Lettrix::GlyphIntSize);
    // If the default size lay close to an inch, the size check after the paste would hold even
    // when no formatting came along. A gap of more than 5000 is well beyond the 1500 allowed
    // there.
    ASSERT_GT(std::abs(defaultSize - kInch), 5000);
    t.Command(57637);
    EXPECT_EQ(t.Text(), QStringLiteral("words"));
    EXPECT_NEAR(t.GlyphInt(small, Lettrix::GlyphIntSize), kInch, 1500) << "the size came along";
    EXPECT_EQ(t.Caret(), 5);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QString()) << "the paste is one step";
}

TEST(TextTools, PasteSpecialOffersOnlyTheTextFormsWhileEditingAndPastesTheChosenOne)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("Big"));
    t.Command(57642);
    t.Command(57634);

    // Every form offered, the first one too, pastes the text; plain text takes the size of where it goes.
    std::vector<CPasteSpecialDlg::Entry> offered;
    // Stands in for the user: it is called with the dialog in place of showing it. Despite its
    // name, peek keeps the hook that was set before, which is put back after the command.
    const CDialog::ModalHook peek = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* special = dynamic_cast<CPasteSpecialDlg*>(&dialog);
        // Leaves the lambda and not the test. The list then stays empty, and the size check after
        // the command fails the test.
        ASSERT_NE(special, nullptr);
        // Copied, because the list is needed after the dialog is gone.
        offered = special->GetEntries();
        dialog.OnCancel();
    });
    t.Click(t.Client(kAt + CSize(0, 3 * kInch)));
    t.Command(57639);
    CDialog::SetModalHook(peek);
    ASSERT_GE(offered.size(), 2u);
    for (const CPasteSpecialDlg::Entry& entry : offered)
        EXPECT_GE(entry.textIndex, 0) << entry.text.toStdString() << ": only text goes into text";

    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(offered[i].text.toStdString());
        // Each form gets a new target of its own, an inch below the one before: four inches under
        // the first text, then five, and so on.
        t.Click(t.Client(kAt + CSize(0, 3 * kInch + int(i + 1) * kInch)));
        const CPtr<CBaseDo> target = t.Only();
        ASSERT_TRUE(target);
        const std::int32_t defaultSize = t.GlyphInt(target, Lettrix::GlyphIntSize);
        // Picks the row of this round and confirms. As before, the variable holds the earlier hook
        // to put back.
        const CDialog::ModalHook choose = CDialog::SetModalHook([i](CDialog& dialog) {
            static_cast<CPasteSpecialDlg&>(dialog).SetChoice(int(i));
            dialog.OnOK();
        });
        t.Command(57639);
        CDialog::SetModalHook(choose);
        EXPECT_EQ(t.Text(), QStringLiteral("Big"));
        // The index in a dialog entry points into the importer's list of formats, which tells
        // whether the chosen form was the plain one.
        const auto& forms = t.doc.GetTextRoot()->GetImporter().GetFormats();
        const bool plain = dynamic_cast<const Lettrix::CImportFormatPlain*>(forms[size_t(offered[i].textIndex)].get());
        // Plain text takes the 1500 tolerance around the target's own size; the other forms have
        // to bring the inch of the copied letters with them.
        EXPECT_NEAR(t.GlyphInt(target, Lettrix::GlyphIntSize), plain ? defaultSize : kInch, 1500);
    }
}

// The client point at a fraction across the middle of an object's bounds.
QPoint TextToolPointAcross(TextView& t, const CPtr<CBaseDo>& object, double fraction)
{
    // Picks a place by its share of the width, so the tests need not know the font's measures. In
    // "Alpha beta gamma", 16 characters long, "beta" runs from about 6/16 = 0.375 to 10/16 =
    // 0.625, so 0.45 and 0.55 both hit it.
    CRect box = object->GetBounds();
    box.NormalizeRect();
    return t.Client(CPoint(box.left + LONG(box.Width() * fraction), box.CenterPoint().y));
}

// A text typed into a view whose document checks spelling as you type, as the "AutoSpell" preference has it.
CPtr<CBaseDo> TextToolSpeltText(TextView& t, const QString& typed)
{
    // The settings the installed dictionaries are found through, as the program starts them.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    // English is proofed with the installed dictionary, as the program's settings list it.
    if (const Lettrix::ProofReaderLanguage* english = Lettrix::ProofReaderLanguages::GetInstance()->Get(2057)) {
        // The dictionary's path is stored under the language's own key before the checking is
        // switched on. If the engine has no such language, nothing is stored.
        OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        settings->Set(english->GetRegKey(), QStringLiteral("Spelling 1"), english->GetDictionaryPath());
    }
    // The program's spelling popup: sub-menu 13 of menu resource 166.
    OUIMenuMgr::Instance()->RegisterDefaultMenu(QStringLiteral("PopupMenu_Spelling"), 166, 13);
    InstallSpellingMenu();
    // Switched on before the text is made, so the words are checked from the moment they are
    // typed.
    t.doc.GetTextRoot()->SetIsSpellCheckEnabled(true);
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(typed);
    return t.Only();
}

// The spelling menu of a right-click at a client point, as the view asks the tool for it.
CMenu* TextToolMenuAt(TextView& t, const QPoint& at)
{
    // The request for the menu carries no position, so the tool has to learn from this move which
    // word is meant.
    t.Mouse(QEvent::MouseMove, at);
    return t.tool->GetToolMenu();
}

// Selects [begin, end) of the edited text, as the mouse or the keys would.
void TextToolSelect(TextView& t, int begin, int end)
{
    // The range is changed from outside the tool, so the lock on the text root is held while the
    // positions are made and set. Some text must be in editing, as the selection is used without a
    // check.
    const Lettrix::StoryRootLock lock(*t.doc.GetTextRoot());
    Lettrix::CSelection* edited = t.Edited();
    edited->SetRange(edited->GetStory()->gpos(begin), edited->GetStory()->gpos(end));
}

// Data dragged onto the view and dropped at a client point, as the window system delivers it: the action the
// drop took, ignore when it was refused.
Qt::DropAction TextToolDropAt(TextView& t, const QMimeData& data, const QPoint& at, Qt::KeyboardModifiers keys = {})
{
    // Both actions are offered, so the one that comes back is the choice of the view and not of
    // the caller.
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    // A drop has to be preceded by an enter. Both events are handled before sendEvent returns, so
    // they may live on the stack along with the data they point to.
    QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(t.Viewport(), &enter);
    QDropEvent drop(QPointF(at), allowed, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(t.Viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The view is source and target at once: the text it drags out is dropped back onto it from inside
// the drag.
TEST(TextTools, DraggingSelectedTextMovesOrCopiesItWithinItsStoryAsOneStep)
{
    struct Case {
        const char* name;
        double drop;   // across the text; the press is in "beta"
        Qt::KeyboardModifiers keys;
        const char* text;
        std::pair<int, int> selected;
    };
    // The numbers follow from moving the characters 6 to 10 as they are, without tidying spaces:
    // taking "beta" out leaves "Alpha  gamma" with two spaces and 12 characters, so at the end it
    // lands on 12 to 16. A copy leaves the source in place and lands on 16 to 20.
    const Case cases[] = {
        {"moved to the end", 0.99, Qt::NoModifier, "Alpha  gammabeta", {12, 16}},
        {"moved to the start", 0.01, Qt::NoModifier, "betaAlpha  gamma", {0, 4}},
        {"copied with Ctrl", 0.99, Qt::ControlModifier, "Alpha beta gammabeta", {16, 20}},
        {"dropped onto itself", 0.55, Qt::NoModifier, "Alpha beta gamma", {6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextView t;
        t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
        t.Type(QStringLiteral("alpha beta gamma"));
        const CPtr<CBaseDo> text = t.Only();
        ASSERT_EQ(t.Text(), QStringLiteral("Alpha beta gamma"));
        TextToolSelect(t, 6, 10);
        const int steps = t.Steps();
        // The press must fall inside the selected word, since that is what starts a drag of text
        // and not a new selection.
        const QPoint press = TextToolPointAcross(t, text, 0.45);
        const QPoint drop = TextToolPointAcross(t, text, c.drop);
        int drags = 0;
        // Takes the place of the system's drag loop, which would wait for a real mouse. It
        // delivers the dragged data as a drop at once and hands back the action the drop took, as
        // the loop would.
        CBaseMt::SetDragOutRunner([&](QDrag& drag, Qt::DropActions) {
            ++drags;
            EXPECT_TRUE(drag.mimeData()->hasText());
            return TextToolDropAt(t, *drag.mimeData(), drop, c.keys);
        });
        t.Drag(press, drop);
        // The runner refers to variables of this round, so it has to be gone before they are.
        CBaseMt::SetDragOutRunner(nullptr);
        // Without this count a press that missed the selection could pass for the drop onto
        // itself, where the text does not change either.
        EXPECT_EQ(drags, 1);
        EXPECT_EQ(t.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.Range(), c.selected);
        EXPECT_EQ(t.ObjectCount(), 1);
        // The row that drops the word onto itself is the one whose range stays (6, 10).
        if (c.selected == std::pair(6, 10)) {
            EXPECT_EQ(t.Steps(), steps) << "nothing to undo";
            continue;
        }
        // Taking the text out and putting it in are one step, so a single undo brings back the
        // whole sentence.
        ASSERT_EQ(t.Steps(), steps + 1);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Drag Text"));
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Text(), QStringLiteral("Alpha beta gamma"));
    }
}

// While text is dragged over the edited text the caret shows where it would go, also with text selected; over
// the selected text itself, where a drop does nothing, and once the drag has left, it shows no more.
TEST(TextTools, TextDraggedOverTheEditedTextShowsACaretWhereItWouldDrop)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("alpha beta gamma"));
    const CPtr<CBaseDo> text = t.Only();
    TextToolSelect(t, 6, 10);
    OuiLettrix::CCaret& caret = t.view->GetCaret();
    ASSERT_FALSE(caret.GetLine()) << "a selection shows no caret of its own";
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    // Sends a move of the drag and tells whether a drop would be taken at that point.
    const auto over = [&](const QPoint& at) {
        QDragMoveEvent move(at, allowed, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.Viewport(), &move);
        return move.isAccepted();
    };
    const QPoint end = TextToolPointAcross(t, text, 0.99);
    QDragEnterEvent enter(end, allowed, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.Viewport(), &enter);
    EXPECT_TRUE(over(end));
    // Position 16 is the end of the 16 characters, past the last letter.
    EXPECT_EQ(t.tool->GetDropCaret(), std::optional<int>(16));
    const std::optional<QLineF> atEnd = caret.GetLine();
    ASSERT_TRUE(atEnd);
    EXPECT_NEAR(atEnd->x1(), end.x(), 10.0);

    // Refusing here clears the caret but does not end the drag, as the next move shows by being
    // accepted again.
    EXPECT_FALSE(over(TextToolPointAcross(t, text, 0.45))) << "onto the selection a drop does nothing";
    EXPECT_FALSE(t.tool->GetDropCaret());
    EXPECT_FALSE(caret.GetLine());

    EXPECT_TRUE(over(TextToolPointAcross(t, text, 0.01)));
    EXPECT_EQ(t.tool->GetDropCaret(), std::optional<int>(0));
    QDragLeaveEvent leave;
    QApplication::sendEvent(t.Viewport(), &leave);
    EXPECT_FALSE(t.tool->GetDropCaret());
    EXPECT_FALSE(caret.GetLine());
    // The caret of the drag is separate from the edited selection, which still holds "beta".
    EXPECT_EQ(t.Range(), std::pair(6, 10)) << "the selection stays as it was";
}

TEST(TextTools, AClickInSelectedTextPutsTheCaretThereWithoutDragging)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("alpha beta gamma"));
    // With the whole text selected, the click below is certain to fall on selected letters.
    TextToolSelect(t, 0, 16);
    int drags = 0;
    // Refuses at once, so that a drag started by mistake is counted and does not wait for a real
    // mouse.
    CBaseMt::SetDragOutRunner([&](QDrag&, Qt::DropActions) {
        ++drags;
        return Qt::IgnoreAction;
    });
    t.Click(TextToolPointAcross(t, t.Only(), 0.5));
    CBaseMt::SetDragOutRunner(nullptr);
    EXPECT_EQ(drags, 0);
    const auto [begin, end] = t.Range();
    EXPECT_EQ(begin, end);
    // The middle of 16 characters is about 8. Letters differ in width, so 5 to 11 will do.
    EXPECT_GT(begin, 4);
    EXPECT_LT(begin, 12);
}

TEST(TextTools, TextDroppedFromElsewhereGoesInAsPlainOrNativeTextWithinTheLimits)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("alpha beta gamma"));
    const CPtr<CBaseDo> text = t.Only();
    const QPoint end = TextToolPointAcross(t, text, 0.99);

    QMimeData rich;
    // This data has no plain text beside the rich, so there is nothing else the drop could fall
    // back on.
    rich.setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 rich}"));
    EXPECT_EQ(TextToolDropAt(t, rich, end), Qt::IgnoreAction) << "rich text only from a drag of our own";
    QMimeData huge;
    // One character more than the limit, the smallest text that has to be refused.
    huge.setText(QString(int(Lettrix::kMaxImportBytes) + 1, QLatin1Char('x')));
    TextToolDropAt(t, huge, end);
    EXPECT_EQ(t.Text(), QStringLiteral("Alpha beta gamma")) << "too large";
    EXPECT_EQ(t.ObjectCount(), 1);

    QMimeData plain;
    plain.setText(QStringLiteral(" delta"));
    EXPECT_EQ(TextToolDropAt(t, plain, end), Qt::CopyAction) << "what another program gives is copied";
    EXPECT_EQ(t.Text(), QStringLiteral("Alpha beta gamma delta"));
    // The six characters of " delta" go in at 16, so the range ends at 22.
    EXPECT_EQ(t.Range(), std::pair(16, 22)) << "the dropped text is selected";

    // A text that is not being edited takes no drop: nothing lands in it.
    t.Click(t.Client(kAt + CSize(0, 3 * kInch)));
    t.Type(QStringLiteral("other"));
    QMimeData more;
    more.setText(QStringLiteral("more"));
    TextToolDropAt(t, more, end);
    // Read from the first text itself, because Only() now gives the second one.
    EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Alpha beta gamma delta"));
}

TEST(TextTools, ARightClickOnAMisspeltWordOffersItsSuggestionsInBoldAndOneReplacesIt)
{
    TextView t;
    const CPtr<CBaseDo> text = TextToolSpeltText(t, QStringLiteral("Big recieve"));
    ASSERT_TRUE(text);
    // Three quarters across falls in the second word, which takes the characters 4 to 11 of 11.
    const QPoint onWord = TextToolPointAcross(t, text, 0.75);
    // Puts the caret far from the word first, so the range (4, 11) below can only come from asking
    // for the menu.
    t.Press(Qt::Key_Home);

    CMenu* menu = TextToolMenuAt(t, onWord);
    ASSERT_NE(menu, nullptr) << "hunspell-en-us is not installed, or the word was not found misspelt";
    EXPECT_EQ(t.Range(), std::pair(4, 11)) << "the caret moved onto the word, which is selected";
    std::vector<QString> suggestions;
    // Suggestions use the command numbers from the first one up to, but not including, the one for
    // ignoring a word. Numbers with no menu item are passed over.
    for (UINT id = CTextMt::kCmdFirstSuggestion; id < CTextMt::kCmdIgnoreWord; ++id) {
        if (QAction* action = CMenu::FindCommand(*menu->GetQMenu(), id)) {
            suggestions.push_back(action->text());
            EXPECT_TRUE(action->font().bold()) << action->text().toStdString();
        }
    }
    ASSERT_FALSE(suggestions.empty());
    EXPECT_LE(suggestions.size(), 10u);
    const auto receive = std::find(suggestions.begin(), suggestions.end(), QStringLiteral("receive"));
    ASSERT_NE(receive, suggestions.end());
    const int steps = t.Steps();
    // The place in the list serves as the offset of the command, which holds as long as the
    // suggestions fill the numbers from the first one without a gap.
    t.Command(CTextMt::kCmdFirstSuggestion + UINT(receive - suggestions.begin()));
    EXPECT_EQ(t.Text(), QStringLiteral("Big receive"));
    EXPECT_EQ(t.Steps(), steps + 1);

    // A word spelt right, and the page outside the text, give the default menu.
    EXPECT_EQ(TextToolMenuAt(t, TextToolPointAcross(t, text, 0.12)), nullptr);
    EXPECT_EQ(TextToolMenuAt(t, t.Client(kAt + CSize(4 * kInch, 4 * kInch))), nullptr);
}

TEST(TextTools, IgnoreAllLeavesTheWordAloneAndAFailedAddSaysSo)
{
    TextView t;
    const CPtr<CBaseDo> text = TextToolSpeltText(t, QStringLiteral("Big zorblaxes"));
    ASSERT_TRUE(text);
    const QPoint onWord = TextToolPointAcross(t, text, 0.75);
    // Asking for the menu also selects the word, and the commands sent below name no word
    // themselves, so this has to come first.
    ASSERT_NE(TextToolMenuAt(t, onWord), nullptr) << "hunspell-en-us is not installed";

    // The user dictionary cannot be written below a plain file.
    QTemporaryDir dir;
    // A path that goes on below an ordinary file cannot be created, which makes the write fail
    // without any change of permissions.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    CSpellChecker* checker = t.doc.GetSpellChecker();
    const QString before = checker->GetUserDictionaryPath();
    checker->SetUserDictionaryPath(blocker + QStringLiteral("/words.txt"));
    {
        // Answers the message box with OK and records what was asked. The block ends its life
        // before the next command, so a box raised later would not be counted here.
        OCScopedResponder answers({IDOK});
        t.Command(CTextMt::kCmdAddWord);
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(answers->Asked().front().text, QStringLiteral("Unable to add the word to the user spelling dictionary."));
    }
    // The old path is put back before the temporary folder is deleted at the end of the test.
    checker->SetUserDictionaryPath(before);
    EXPECT_EQ(t.Text(), QStringLiteral("Big zorblaxes"));

    t.Command(CTextMt::kCmdIgnoreAll);
    EXPECT_EQ(TextToolMenuAt(t, onWord), nullptr) << "an ignored word is no misspelling";
}

TEST(TextTools, AnInputMethodTypesItsCommittedTextAndIsToldWhereTheCaretIs)
{
    TextView t;
    // The fixture starts with the artistic text tool, so the select tool has to be taken up
    // explicitly to see the answer without text.
    t.Use("CSelectMt");
    QInputMethodQueryEvent enabled(Qt::ImEnabled);
    QApplication::sendEvent(t.Viewport(), &enabled);
    EXPECT_FALSE(enabled.value(Qt::ImEnabled).toBool()) << "the select tool takes no text";

    t.Use("CArtTextMt");
    t.Click(t.Client(kAt));
    QInputMethodQueryEvent editing(Qt::ImEnabled);
    QApplication::sendEvent(t.Viewport(), &editing);
    EXPECT_TRUE(editing.value(Qt::ImEnabled).toBool());

    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Zoë"));
    // Counted after the click, so the creation is not in it; the three letters arrive as one
    // commit and make one step.
    const int steps = t.Steps();
    QApplication::sendEvent(t.Viewport(), &composed);
    EXPECT_EQ(t.Text(), QStringLiteral("Zoë"));
    EXPECT_EQ(t.Steps(), steps + 1) << "typed on at the caret, one step";

    const std::optional<QLineF> caret = t.view->GetCaret().GetLine();
    ASSERT_TRUE(caret);
    QInputMethodQueryEvent where(Qt::ImCursorRectangle);
    QApplication::sendEvent(t.Viewport(), &where);
    const QRectF rect = where.value(Qt::ImCursorRectangle).toRectF();
    // The caret line is in the coordinates of the view's widget, while the input method is told a
    // place in the viewport, so the ends are mapped before comparing.
    const QPointF top = t.Viewport()->mapFrom(t.view->GetWidget(), caret->p1());
    // A slanted caret has two different x values, and the left edge of the rectangle is the
    // smaller of them.
    EXPECT_NEAR(rect.left(), std::min(top.x(), t.Viewport()->mapFrom(t.view->GetWidget(), caret->p2()).x()), 1.0);
    EXPECT_NEAR(rect.height(), std::abs(caret->dy()), 1.0);
}

TEST(TextTools, AShapeIsGivenTextByTheFirstCharacterTypedAndOnlyThen)
{
    TextView t;
    t.Use("CSelectMt");
    O2DPolyCurve box;
    // A box two inches wide and one high with its corner at kAt.
    box.AddRect(CRect(kAt, CSize(2 * kInch, kInch)));
    const CPtr<CPolyCurveDo> filled = MakePtr<CPolyCurveDo>(box);
    const CFillSolid fill(RGB(200, 40, 40), QStringLiteral("brush"));
    filled->SetBrushFill(&fill, false, false);
    const CPtr<CBaseDo> shape(filled.get());
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(shape);
    t.doc.GetSelection()->AddObjectOnSpread(shape, 0);
    // Counted once the shape is in the document and selected, so whatever that took does not enter
    // the sums below.
    const int steps = t.Steps();

    // Taking the text tool up and putting it down again leaves the shape as it was.
    t.Use("CArtTextMt");
    t.Use("CSelectMt");
    EXPECT_EQ(shape->GetTextAtts(), nullptr);
    EXPECT_EQ(t.Steps(), steps);

    // The selection is made anew, so the text tool is certain to find the shape selected when it
    // is taken up.
    t.doc.GetSelection()->RemoveAll();
    t.doc.GetSelection()->AddObjectOnSpread(shape, 0);
    // The pointer from the constructor belongs to the first time the tool was taken up, so it is
    // fetched again.
    t.tool = dynamic_cast<CTextMt*>(t.Use("CArtTextMt"));
    ASSERT_EQ(t.Only(), shape);
    t.Type(QStringLiteral("Hi"));
    ASSERT_NE(shape->GetTextAtts(), nullptr);
    EXPECT_EQ(shape->GetTextAtts()->GetText(), QStringLiteral("Hi"));
    // This differs from typing into a made text, where a whole word is one step: the first
    // character creates the text and holds "H", the second adds "i".
    EXPECT_EQ(t.Steps(), steps + 2) << "one step a character, the first one giving the text";
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The second undo takes back the text as a whole and not just its letter, so the shape carries
    // none again.
    EXPECT_EQ(shape->GetTextAtts(), nullptr);
}

TEST(TextTools, ALockedTextTakesNoEdits)
{
    TextView t;
    const CPtr<CBaseDo> text = t.MakeText(kAt, QStringLiteral("fixed"));
    // Set while the text is still being edited, so the keys below reach the tool and have to be
    // turned down there.
    text->SetFlag(CBaseDo::kFlagLockedPosition, true);
    // Counted after the lock, so a refused edit that still recorded an empty step would show.
    const int steps = t.Steps();
    t.Type(QStringLiteral("x"));
    t.Press(Qt::Key_Backspace, QStringLiteral("\b"));
    t.Command(57632);
    EXPECT_EQ(t.Text(), QStringLiteral("fixed"));
    EXPECT_EQ(t.Steps(), steps);
}

TEST(TextTools, TheViewShowsTheCaretWhereTypingGoesAndOnlyWhileEditing)
{
    TextView t;
    t.Click(t.Client(kAt));
    OuiLettrix::CCaret& caret = t.view->GetCaret();
    EXPECT_EQ(caret.GetMode(), OuiLettrix::CCaret::kShown);
    // An empty text has no letters to take a height from, and its caret must still be a visible
    // line.
    const std::optional<QLineF> empty = caret.GetLine();
    ASSERT_TRUE(empty);
    EXPECT_GT(empty->length(), 1.0);

    t.Type(QStringLiteral("wide"));
    const std::optional<QLineF> typed = caret.GetLine();
    ASSERT_TRUE(typed);
    // More than five pixels, so that rounding cannot pass for movement.
    EXPECT_GT(typed->x1(), empty->x1() + 5) << "the caret moves on with the text";

    // With text selected the highlight shows instead.
    t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    EXPECT_FALSE(caret.GetLine());

    t.Use("CSelectMt");
    // The hidden mode is more than a missing line: with letters selected the line is gone as well,
    // although the text is still edited.
    EXPECT_EQ(caret.GetMode(), OuiLettrix::CCaret::kHidden);
    EXPECT_FALSE(caret.GetLine());
}

// A selection hidden from the page (the Edit Text window holds it) draws neither its caret nor its highlight
// there; shown again, both come back.
TEST(TextTools, AHiddenSelectionShowsNoCaretOrHighlightOnThePage)
{
    TextView t;
    t.Drag(t.Client(kAt), t.Client(kAt + CSize(kInch, kInch)));
    t.Type(QStringLiteral("Mmmmmm"));
    const CPtr<CBaseDo> text = t.Only();
    ASSERT_TRUE(text && t.Edited());
    CRect bounds = text->GetBounds();
    bounds.NormalizeRect();
    const QRect box = QRect(t.Client(bounds.TopLeft()), t.Client(bounds.BottomRight())).normalized();
    OuiLettrix::CCaret& caret = t.view->GetCaret();
    ASSERT_TRUE(caret.GetLine());
    // Hiding touches the selection's display alone; the text stays in editing and the range is
    // kept, as the check further down shows.
    t.Edited()->Show(false);
    EXPECT_FALSE(caret.GetLine());
    t.Edited()->Show(true);
    EXPECT_TRUE(caret.GetLine());

    const QImage unselected = TextToolOverlay(t);
    for (int i = 0; i < 3; ++i)
        t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    ASSERT_EQ(t.Range(), std::pair(3, 6));
    // The pointer moving away draws the overlay again at rest.
    const QPoint away = box.bottomRight() + QPoint(40, 40);
    // Hidden after the letters were selected, so the highlight has to disappear with the next
    // redraw.
    t.Edited()->Show(false);
    t.Mouse(QEvent::MouseMove, away);
    EXPECT_EQ(TextToolOverlayChanges(unselected, TextToolOverlay(t), box, 0.6, 0.9), 0) << "no highlight";
    t.Edited()->Show(true);
    // Takes one letter more with the selection shown again, from (3, 6) to (2, 6). This makes the
    // view draw anew, and the band over the last letters lies inside both ranges.
    t.Press(Qt::Key_Left, QString(), Qt::ShiftModifier);
    KeyState::Reset();
    ASSERT_EQ(t.Range(), std::pair(2, 6));
    EXPECT_GT(TextToolOverlayChanges(unselected, TextToolOverlay(t), box, 0.6, 0.9), 0);
}

// Both rulers mark where the caret stands in the edited text, following it as it moves, and let go of it once
// editing ends.
TEST(TextTools, TheRulersMarkTheCaretAsItMovesThroughTheText)
{
    TextView t;
    RulerMan* rulers = t.view->GetRulers();
    ASSERT_NE(rulers, nullptr);
    const CPtr<CBaseDo> text = t.MakeText(kAt, QStringLiteral("Ruler"));
    ASSERT_NE(text, nullptr);
    const Ruler* across = rulers->GetHorizontalRuler();
    const Ruler* down = rulers->GetVerticalRuler();
    ASSERT_TRUE(across && down);
    ASSERT_TRUE(across->GetCaretPosition() && down->GetCaretPosition());
    // Copied as a number, because the ruler's own position changes when the caret moves.
    const int end = *across->GetCaretPosition();
    CRect box = text->GetBounds();
    // The rulers hold their positions in tile units, so the bounds of the text are brought from
    // the spread into those before comparing.
    t.view->GetSpreadToTileTransform(0, false).ApplyToMaxRect(box);
    box.NormalizeRect();
    const int slack = t.tool->PixelsToTile(2);
    // A fifth of the width is about one of the five letters, which is close enough to tell the end
    // of the word from its start.
    EXPECT_NEAR(end, box.right, box.Width() / 5) << "after the last letter";
    EXPECT_GE(*down->GetCaretPosition(), box.top - slack);
    EXPECT_LE(*down->GetCaretPosition(), box.bottom + slack);

    t.Press(Qt::Key_Home);
    ASSERT_TRUE(across->GetCaretPosition());
    EXPECT_NEAR(*across->GetCaretPosition(), box.left, box.Width() / 5) << "before the first letter";
    EXPECT_LT(*across->GetCaretPosition(), end);

    t.Use("CSelectMt");
    EXPECT_FALSE(across->GetCaretPosition());
    EXPECT_FALSE(down->GetCaretPosition());
}

// Insert Symbol is offered while text is edited; the chosen symbol replaces the selection in its own face as one
// undo step, and Cancel changes nothing.
TEST(TextTools, InsertSymbolPutsTheChosenSymbolInItsFaceAsOneStep)
{
    TextView t;
    // Asks the view about the command the way a menu does before it opens; no answer at all counts
    // as disabled.
    const auto enabled = [&t] {
        CCmdUI ui;
        ui.m_nID = CTextMt::kCmdInsertSymbol;
        ui.DoUpdate(t.view.get(), TRUE);
        return ui.GetRequestedEnable().value_or(false);
    };
    EXPECT_FALSE(enabled()) << "nothing edited yet";
    const CPtr<CBaseDo> text = t.MakeText(kAt, QStringLiteral("ab"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(enabled());
    const int steps = t.Steps();

    // The first run cancels the dialog. The hook returned here is the one from before the test and
    // is kept until both runs are over.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& d) { d.EndDialog(IDCANCEL); });
    t.Command(CTextMt::kCmdInsertSymbol);
    EXPECT_EQ(t.Steps(), steps);
    EXPECT_EQ(t.Text(), QStringLiteral("ab"));

    // Sets what the dialog starts with: a character code, no glyph index (-1) and a face.
    // Activating the picker then chooses exactly this symbol.
    InsertSymbolDlg::SetLastSymbol(InsertSymbol {0x00A7, -1, QStringLiteral("DejaVu Serif")});
    // The return value is dropped on purpose: it would be the cancelling hook, and the one to
    // restore is already in previous.
    CDialog::SetModalHook([](CDialog& d) { static_cast<InsertSymbolDlg&>(d).GetPicker()->Activate(); });
    t.Command(CTextMt::kCmdInsertSymbol);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(t.Text(), QStringLiteral("ab\u00A7"));
    EXPECT_EQ(t.Steps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Insert Symbol"));
    EXPECT_EQ(t.Caret(), 3);
    {
        CTextAtt* atts = t.TextOf(text);
        const auto guard = atts->Lock();
        const Lettrix::CStory& story = atts->GetStory();
        // The symbol follows "ab" and so stands at index 2. Glyphs are read with the text locked.
        EXPECT_EQ(story.GetGlyph(2).GetAtts()->Get(Lettrix::GlyphStringFace), QStringLiteral("DejaVu Serif"));
        EXPECT_NE(story.GetGlyph(0).GetAtts()->Get(Lettrix::GlyphStringFace), QStringLiteral("DejaVu Serif"))
            << "the text before keeps its face";
    }

    // A bare glyph goes in by its index.
    ASSERT_TRUE(t.tool->InsertSymbolText(InsertSymbol {0, 5, QStringLiteral("DejaVu Sans")}));
    {
        CTextAtt* atts = t.TextOf(text);
        const auto guard = atts->Lock();
        // The glyph given by its index went in after the symbol, at index 3. Its character code is
        // 0, so the index 5 and the kind tell what it is.
        const Lettrix::CGlyph& glyph = atts->GetStory().GetGlyph(3);
        EXPECT_EQ(glyph.GetKind(), Lettrix::CGlyph::GlyphIndex);
        EXPECT_EQ(glyph.GetGlyphIndex(), 5u);
    }
    // A symbol with neither a character nor a glyph is refused and adds no step, so the two undos
    // below match the two insertions.
    EXPECT_FALSE(t.tool->InsertSymbolText(InsertSymbol()));

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Text(), QStringLiteral("ab"));
}

} // namespace texttool_test

namespace texttool_test {

namespace {

// Writes down the Edit Text commands that reach the view.
class EditTextRecorderCt : public CBaseCt {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // Counts just the real execution of the command: extra and info are null there, while a
        // question about its state or its handler fills one of them. Returning TRUE ends the
        // routing, so no window opens; the rest goes on to the base class.
        if (code == CN_COMMAND && !extra && !info && id == 32949) {
            ++count;
            return TRUE;
        }
        return CBaseCt::OnCmdMsg(id, code, extra, info);
    }
    int count = 0;
};

} // namespace

TEST(TextTools, AClickOnTextThatCannotBeEditedOnThePageSelectsItAndOpensEditText)
{
    TextView t;
    auto recorder = std::make_unique<EditTextRecorderCt>();
    // Taken before the recorder is handed over. The view owns it from then on, and this pointer is
    // good for as long as the view keeps it.
    EditTextRecorderCt* edits = recorder.get();
    t.view->AddCommandTarget(std::move(recorder));
    const CPtr<CBaseDo> text = t.MakeText(kAt, QStringLiteral("Deep"));
    ASSERT_NE(text, nullptr);
    t.Press(Qt::Key_Escape);
    t.Press(Qt::Key_Escape);
    text->Set3dEffectsEnabled(true);
    ASSERT_FALSE(text->IsPermitted(4)) << "text in depth is not edited on the page";
    // Cleared so that finding the text selected afterwards can only be the work of the click.
    t.doc.GetSelection()->RemoveAll();
    const int objects = t.ObjectCount();

    const CRect bounds = text->GetBounds();
    t.Click(t.Client(bounds.CenterPoint()));
    // The command is posted and not sent, so that it runs after the click is done. Without
    // delivering the posted events here the count would still be 0.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(t.ObjectCount(), objects) << "no new text is made on it";
    EXPECT_EQ(t.Only(), text);
    EXPECT_EQ(edits->count, 1) << "Edit Text is asked for, after the click";

    // A click on empty paper still makes a new text.
    t.Click(t.Client(kAt + CSize(0, 3 * kInch)));
    // Delivered again, so that a second, unwanted command would have arrived before the count is
    // read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(t.ObjectCount(), objects + 1);
    EXPECT_EQ(edits->count, 1);
}

} // namespace texttool_test
