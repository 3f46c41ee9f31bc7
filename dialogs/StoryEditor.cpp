/*
 * Runs a modal window that edits a temporary clone of a document text. OnInitDialog builds the
 * toolbar and the edit control, attaches the clone to the text's root and makes the window's
 * selection the current one there; detach undoes this when the modal loop ends. Toolbar handlers
 * apply their change to the edit control, and UpdateToolbar reads the state back from it. Edits
 * also request a spelling check, which a zero-delay timer runs later. m_info carries zoom,
 * formatting switch and window place between sessions. The root is shared with the document, so
 * work on it is done under its lock.
 */
#include "dialogs/StoryEditor.h"

#include "dialogs/StoryEditorExpander.h"
#include "dialogs/StoryEditorFontFaceCombo.h"
#include "dialogs/StoryEditorFontSizeCombo.h"
#include "dialogs/StoryEditorRenderer.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/FieldExpander.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/EditCtrl.h"
#include "text/SpellChecker.h"
#include "text/TextAtt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>

// The zoom box of the window: percentages, typed or chosen.
class CStoryEditorZoomCombo : public CStoryEditorCombo {
public:
    using CStoryEditorCombo::CStoryEditorCombo;

    // Each percentage is stored as item data too, but GetPercent reads only the text, so typed and
    // chosen values take the same path.
    void FillList()
    {
        for (const int percent : {50, 75, 100, 125, 150, 200, 300, 400})
            addItem(QStringLiteral("%1%").arg(percent), percent);
    }
    void SetPercent(int percent) { setEditText(QStringLiteral("%1%").arg(percent)); }
    // The text as a percentage, rounded half away from zero; none when it is no positive number.
    std::optional<int> GetPercent() const
    {
        // Spaces are trimmed before and after the sign is removed, so " 75 %" gives 75 and
        // "149.5%" gives 150. "abc", "0.9" and "inf" give none; the upper bound also keeps the
        // rounded value within an int.
        QString text = currentText().trimmed();
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 1.0 || value > 100000.0)
            return std::nullopt;
        return int(std::lround(value));
    }

protected:
    bool OnEnter() override { return GetPercent().has_value(); }
};

namespace {

constexpr unsigned kStoryEditorToolTips = 3124;   // "Text Font,Text Size, Bold, ..."
// The ids the pieces of the tooltip string go to, in order.
constexpr std::array<UINT, 11> kStoryEditorToolTipIds = {
    CStoryEditor::kFontFace, CStoryEditor::kFontSize, CStoryEditor::kBold, CStoryEditor::kItalic,
    CStoryEditor::kShowFormatting, CStoryEditor::kCut, CStoryEditor::kCopy, CStoryEditor::kPaste,
    CStoryEditor::kZoom, CStoryEditor::kToolOK, UINT(IDCANCEL)};
// Counted in characters: toolText cuts longer pieces to this length.
constexpr int kStoryEditorToolTipMax = 80;
constexpr unsigned kStoryEditorAddWordFailed = 320;   // "Unable to add the word to the user spelling dictionary."
// The spelling menu's commands.
constexpr UINT kStoryEditorFirstSuggestion = 2498;
// Ten ids, 2498 to 2507, lie between the first suggestion and this command. A suggestion's id is
// the first id plus its index, so an eleventh one would collide with Ignore.
constexpr UINT kStoryEditorIgnore = 2508;
constexpr UINT kStoryEditorIgnoreAll = 2509;
constexpr UINT kStoryEditorAddWord = 2510;
constexpr int kStoryEditorSideMargins = 4;   // the edit area's margin on each side, 2 pixels
constexpr int kStoryEditorFaceWidth = 180;
constexpr int kStoryEditorSizeWidth = 90;
constexpr int kStoryEditorZoomWidth = 80;
// A button whose text mixes both values: a tool button has no third state, so it carries this property and the
// toolbar's style sheet draws it half pressed.
constexpr const char* kStoryEditorMixed = "mixed";
// The selector spells out the property name, so it must stay equal to kStoryEditorMixed. It
// matches tool buttons, not actions, which is why UpdateToolbar copies the flag from the action to
// its button.
const QString kStoryEditorMixedStyle = QStringLiteral(
    "QToolButton[mixed=\"true\"] { background: palette(midlight); border: 1px dashed palette(dark); }");

} // namespace

// Only stores its arguments; the clone and the controls are made in OnInitDialog, so the getters
// return null until then.
CStoryEditor::CStoryEditor(CVantilDoc* document, CTextAtt* text, int zoom, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_document(document), m_text(text), m_initialZoom(zoom)
{
}

namespace {

// Swallows tool-tip requests while the preference turns tips off.
class CStoryEditorTipFilter : public QObject {
public:
    using QObject::QObject;
    // The preference is asked at each request, so turning tips off takes effect while the window
    // is open. Returning true ends the event before the widget sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && !CStoryEditor::ShowsToolTips())
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Covers a window destroyed without DoModal having finished; after a normal run detach has already
// cleared m_attached and this call does nothing.
CStoryEditor::~CStoryEditor() { detach(); }

OuiLettrix::CEditCtrl* CStoryEditor::GetEditCtrl() const { return m_edit; }

CStoryEditorFontFaceCombo* CStoryEditor::GetFontFaceBox() const { return m_face; }

CStoryEditorFontSizeCombo* CStoryEditor::GetFontSizeBox() const { return m_size; }

Qt::CheckState CStoryEditor::GetButtonState(UINT id) const
{
    const QAction* action = GetAction(id);
    if (!action)
        return Qt::Unchecked;
    // The mixed flag must be asked first: a mixed action is also unchecked, so isChecked alone
    // would report it as plainly off.
    if (action->property(kStoryEditorMixed).toBool())
        return Qt::PartiallyChecked;
    return action->isChecked() ? Qt::Checked : Qt::Unchecked;
}

bool CStoryEditor::ShowsToolTips()
{
    const CPreferences* preferences = CPreferences::Instance();
    // With no preferences object, tips are shown.
    return !preferences || preferences->GetToolTips();
}

QString CStoryEditor::GetToolTip(UINT id)
{
    // The toolbar's tips follow the preference that turns tool tips off everywhere.
    return ShowsToolTips() ? toolText(id) : QString();
}

QString CStoryEditor::toolText(UINT id)
{
    // Pieces and ids are paired by position: kBold is third in the array and gets the third piece.
    // A new button therefore needs its id and its piece at the same place. Pieces keep the space
    // after a comma, so callers that use them as labels trim them. An unknown id or a missing
    // piece gives an empty string.
    const QStringList pieces = LoadResString(kStoryEditorToolTips).split(QLatin1Char(','));
    for (std::size_t i = 0; i < kStoryEditorToolTipIds.size(); ++i) {
        if (kStoryEditorToolTipIds[i] == id)
            return int(i) < pieces.size() ? pieces[int(i)].left(kStoryEditorToolTipMax) : QString();
    }
    return QString();
}

int CStoryEditor::DoModal()
{
    const int result = OCBaseDialog::DoModal();
    // The clone leaves the root before the caller regains control, so the document's text holds no
    // trace of the window while the caller uses the result.
    detach();
    return result;
}

BOOL CStoryEditor::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The toolbar comes first because it creates the window's layout, which createEditCtrl then
    // adds the edit control to. The spelling check needs the control and the attached clone, so it
    // follows both.
    createToolbar();
    createEditCtrl();
    checkSpelling();
    const bool loaded = m_info.Load();
    placeWindow(loaded);
    // The zoom passed to the constructor applies only while formatting is shown; in plain view the
    // zoom from m_info is kept.
    if (m_info.showFormatting)
        m_info.zoom = m_initialZoom;
    if (m_edit)
        m_edit->SetZoom(m_info.zoom);
    if (m_zoom)
        m_zoom->SetPercent(m_info.zoom);
    UpdateToolbar();
    if (!m_info.showFormatting) {
        // Twice: the second turn installs the plain expander and leaves the switch off.
        OnToggleFormatting();
        OnToggleFormatting();
    }
    if (m_edit)
        m_edit->setFocus(Qt::OtherFocusReason);
    // FALSE tells the dialog code that the focus has been set here, so it does not move it to the
    // first control.
    return FALSE;
}

// ---- Building the window ----

void CStoryEditor::createToolbar()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(kStoryEditorSideMargins / 2, 0, kStoryEditorSideMargins / 2, 2);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(window);
    ::SetDlgCtrlID(m_toolbar.data(), kToolbar);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbar->setStyleSheet(kStoryEditorMixedStyle);
    layout->addWidget(m_toolbar);

    m_face = new CStoryEditorFontFaceCombo(m_toolbar);
    ::SetDlgCtrlID(m_face.data(), kFontFace);
    m_face->setMinimumWidth(kStoryEditorFaceWidth);
    m_face->FillFaces();
    m_face->setToolTip(GetToolTip(kFontFace));
    // These handlers run when a list closes. The size and zoom boxes also apply their value on
    // losing focus, so a typed number is not lost when the user clicks back into the text.
    m_face->SetCloseUpHandler([this] { OnFontChosen(); });
    m_toolbar->addWidget(m_face);

    m_size = new CStoryEditorFontSizeCombo(m_toolbar);
    ::SetDlgCtrlID(m_size.data(), kFontSize);
    m_size->setMinimumWidth(kStoryEditorSizeWidth);
    m_size->FillSizes();
    m_size->setToolTip(GetToolTip(kFontSize));
    m_size->SetCloseUpHandler([this] { OnSizeChosen(); });
    m_size->SetKillFocusHandler([this] { OnSizeChosen(); });
    m_toolbar->addWidget(m_size);
    m_toolbar->addSeparator();

    // The id kept as the action's data is what GetAction searches for, so a button added without
    // it could not be updated or queried.
    const auto addButton = [this](UINT id, const QString& text, bool checkable, auto handler) {
        QAction* action = m_toolbar->addAction(text);
        action->setData(int(id));
        action->setCheckable(checkable);
        action->setToolTip(GetToolTip(id));
        // Connected to triggered rather than toggled: UpdateToolbar calls setChecked, and with
        // toggled that would run the handler and change the text again.
        QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
        return action;
    };
    addButton(kBold, QStringLiteral("B"), true, [this] { OnGlyphBool(kBold); });
    addButton(kItalic, QStringLiteral("I"), true, [this] { OnGlyphBool(kItalic); });
    addButton(kShowFormatting, QStringLiteral("\u00B6"), true, [this] { OnToggleFormatting(); });
    m_toolbar->addSeparator();
    for (const UINT id : {kCut, kCopy, kPaste}) {
        // Labels come from toolText, not GetToolTip, because the latter is empty while tips are
        // turned off and would leave the buttons blank.
        const QString text = toolText(id).trimmed();
        addButton(id, text, false, [this, id] {
            if (m_edit)
                m_edit->OnEditCommand(id);
            UpdateToolbar();
        });
    }
    m_toolbar->addSeparator();

    m_zoom = new CStoryEditorZoomCombo(m_toolbar);
    ::SetDlgCtrlID(m_zoom.data(), kZoom);
    m_zoom->setMinimumWidth(kStoryEditorZoomWidth);
    m_zoom->FillList();
    m_zoom->setToolTip(GetToolTip(kZoom));
    m_zoom->SetCloseUpHandler([this] { OnZoomChosen(); });
    m_zoom->SetKillFocusHandler([this] { OnZoomChosen(); });
    m_toolbar->addWidget(m_zoom);

    // OK and Cancel stay at the right edge however wide the window is.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    addButton(kToolOK, toolText(kToolOK).trimmed(), false, [this] { OnToolOK(); });
    addButton(UINT(IDCANCEL), toolText(UINT(IDCANCEL)).trimmed(), false, [this] { OnCancel(); });
    // A button without a tip would show its label instead: while tips are off, the toolbar's widgets show none.
    auto* tipFilter = new CStoryEditorTipFilter(m_toolbar);
    // Only widgets that exist now get the filter, so this has to stay after the last button and
    // box has been added.
    for (QWidget* child : m_toolbar->findChildren<QWidget*>())
        child->installEventFilter(tipFilter);
    window->setMinimumWidth(kMinWidth);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

void CStoryEditor::createEditCtrl()
{
    QDialog* window = GetDialogWindow();
    // An existing edit control ends the call, so the clone cannot be made and attached twice.
    if (!window || !m_text || m_edit)
        return;
    m_root = m_text->GetRoot();
    CPtr<Lettrix::CSelection> source;
    {
        const auto guard = m_text->Lock();
        // A copy of text and attributes, without the page's layouts: the window lays it out on its own.
        m_story = m_text->GetStory().Clone(false);
        // Marked temporary before it is appended, so that the root never holds it as an ordinary
        // story.
        m_story->SetIsTemporary(true);
        // The page's marks come from whenever its words were last checked; the window checks every word now, with
        // the dictionary its spelling menu asks, so that the two agree (ignored words stay ignored).
        m_story->MarkForRecheck(0, m_story->GetClientGlyphCount());
        if (m_root) {
            m_root->Append(m_story.get());
            // From here on the root must be given its story back by detach. The flag also gates
            // the spelling check, which needs a root.
            m_attached = true;
        }
        // The selection is cloned under the lock because its positions are read after the lock has
        // been released.
        if (const Lettrix::CSelection* current = m_text->GetSelection())
            source = current->Clone();
    }
    // The renderer is owned by this object and handed to the edit control as a plain pointer, so
    // it must stay alive as long as the control uses it.
    m_renderer = std::make_unique<CStoryEditorRenderer>();
    m_edit = new OuiLettrix::CEditCtrl(m_story, window);
    ::SetDlgCtrlID(m_edit.data(), kEditCtrl);
    m_edit->SetRenderer(m_renderer.get());
    if (source) {
        // The caret starts where it stood on the page.
        const int count = m_story->GetClientGlyphCount();
        // Both ends are kept inside the clone's text: with 20 glyphs, an index of 25 becomes 20.
        // gpos then turns the index into a position in the clone, since the source's positions
        // belong to the page's story.
        const int anchor = std::clamp(source->GetAnchor().GetIndex(), 0, count);
        const int caret = std::clamp(source->GetCaret().GetIndex(), 0, count);
        m_edit->GetSelection().SetRange(m_story->gpos(anchor), m_story->gpos(caret));
    }
    if (m_root && m_attached) {
        // While the window is open its selection is the one the document's text commands act on; the window
        // draws it, the page does not.
        const auto guard = m_text->Lock();
        // Remembered before it is replaced; restoreSelection puts it back when the window closes.
        m_previousSelection = m_root->GetCurrentSelection();
        m_root->SetCurrentSelection(&m_edit->GetSelection());
        m_hiddenSelection = &m_edit->GetSelection();
        m_hiddenSelection->Show(false);
    }
    // Installed after the caret has been placed, so setting up the selection does not itself
    // request a check or a toolbar update.
    m_edit->SetNotify([this](UINT) {
        requestSpellCheck();
        UpdateToolbar();
    });
    m_idle = new QTimer(window);
    m_idle->setSingleShot(true);
    // A zero interval fires once the events already waiting have been handled, which lets pending
    // keystrokes go first.
    m_idle->setInterval(0);
    QObject::connect(m_idle.data(), &QTimer::timeout, window, [this] { OnKickIdle(); });
    m_edit->SetContextMenuHandler([this](const QPoint& global) { showSpellingMenu(global); });
    // The stretch factor gives the edit control all the height the toolbar leaves.
    if (auto* layout = qobject_cast<QVBoxLayout*>(window->layout()))
        layout->addWidget(m_edit, 1);
}

// The copy is temporary (never saved, counted or checked by the root), so the window checks its new words
// itself: misspelt words show their marks here as they do on the page.
void CStoryEditor::checkSpelling()
{
    // Once detach has cleared m_attached, the check no longer touches the root.
    if (!m_story || !m_edit || !m_attached)
        return;
    Lettrix::CRoot* root = m_story->GetRoot();
    if (!root)
        return;
    {
        // The temporary mark is lifted only for the check and set again before the lock is
        // released, so other users of the lock never find the clone unmarked. The layout is
        // composed under the same lock, as it works on the same text.
        const std::lock_guard<std::recursive_mutex> lock(root->GetLock());
        m_story->SetIsTemporary(false);
        m_story->SpellCheck();
        m_story->SetIsTemporary(true);
        if (Lettrix::CLayout* layout = m_edit->GetLayout())
            layout->Compose();
    }
    m_edit->viewport()->update();
}

// Typing sends a change per key: the check waits for the idle update, so that a burst of keys is checked once.
void CStoryEditor::requestSpellCheck()
{
    m_spellPending = true;
    // A running timer is not restarted: ten changes before it fires lead to one check.
    if (m_idle && !m_idle->isActive())
        m_idle->start();
}

void CStoryEditor::OnKickIdle()
{
    if (!m_spellPending)
        return;
    // Cleared before the check, so that a change reported during it asks for another one instead
    // of being lost.
    m_spellPending = false;
    checkSpelling();
}

void CStoryEditor::placeWindow(bool loaded)
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    // Without stored settings the window is only widened, never narrowed, and keeps its height and
    // position.
    if (!loaded) {
        // At its first size the window shows its whole toolbar: OK and Cancel must not hide in the overflow.
        const int wanted = m_toolbar ? m_toolbar->sizeHint().width() + kStoryEditorSideMargins : 0;
        if (window->width() < wanted)
            window->resize(wanted, window->height());
        return;
    }
    QRect rect = m_info.rect;
    // Stored settings may lack a usable rectangle; a default is then derived from the active main
    // window, or from an empty rectangle if there is none.
    if (rect.isEmpty()) {
        const QWidget* main = QApplication::activeWindow();
        rect = CStoryEditorInfo::DefaultRect(main && main != window ? main->geometry() : QRect());
    }
    // A place off every screen comes back onto the nearest one.
    if (const QScreen* screen = QGuiApplication::screenAt(rect.center()); !screen) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            const QRect area = primary->availableGeometry();
            rect.moveTopLeft(area.topLeft() + QPoint(10, 10));
        }
    }
    // The normal geometry is set before maximizing, so that leaving the maximized state returns to
    // this rectangle.
    window->setGeometry(rect);
    if (m_info.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

// ---- Closing ----

void CStoryEditor::saveInfo()
{
    if (QDialog* window = GetDialogWindow()) {
        m_info.maximized = window->isMaximized();
        // A maximized window stores its normal geometry. Storing the current one would make the
        // full-screen size the restored size next time.
        m_info.rect = m_info.maximized ? window->normalGeometry() : window->geometry();
    }
    m_info.Save();
}

void CStoryEditor::OnOK()
{
    // Saved first, while the window still has its place and state to read.
    saveInfo();
    OCBaseDialog::OnOK();
}

void CStoryEditor::OnCancel()
{
    // Cancel discards the text changes, not the view: place, zoom and formatting switch are saved
    // just as for OK.
    saveInfo();
    OCBaseDialog::OnCancel();
}

void CStoryEditor::detach()
{
    if (!m_attached)
        return;
    // Cleared first, so a second call returns at once and no late spelling check starts during the
    // teardown.
    m_attached = false;
    m_spellPending = false;
    if (m_idle)
        m_idle->stop();
    if (m_root) {
        // The selection is restored while the edit control still exists, because restoreSelection
        // compares the current selection with the control's own.
        const Lettrix::StoryRootLock lock(*m_root);
        restoreSelection();
    }
    // The edit control may have gone with the window already: the selection is kept here to show it again.
    if (m_hiddenSelection) {
        m_hiddenSelection->Show(true);
        m_hiddenSelection = nullptr;
    }
    // The control goes before its story is removed from the root, so it never shows a story
    // without one. If the window has already destroyed it, the pointer is null and the delete does
    // nothing.
    delete m_edit.data();
    if (m_root && m_story) {
        // The copy leaves the document's text; the caller still holds it.
        const Lettrix::StoryRootLock lock(*m_root);
        m_root->Remove(m_story.get());
    }
}

// The selection current before the window opened comes back, unless its story has left the text meanwhile.
void CStoryEditor::restoreSelection()
{
    // The caller holds the root's lock. The member is emptied at once, so the old selection is not
    // kept beyond this call.
    const CPtr<Lettrix::CSelection> previous = std::move(m_previousSelection);
    m_previousSelection = nullptr;
    if (m_edit && m_root->GetCurrentSelection() != &m_edit->GetSelection())
        return;   // something else was made current meanwhile: it stays
    // A story whose root is no longer m_root was removed while the window was open; its selection
    // must not become current, so the root gets none.
    const Lettrix::CStory* story = previous ? previous->GetStory() : nullptr;
    m_root->SetCurrentSelection(story && story->GetRoot() == m_root ? previous.get() : nullptr);
}

// ---- The toolbar ----

QAction* CStoryEditor::GetAction(UINT id) const
{
    if (!m_toolbar)
        return nullptr;
    for (QAction* action : m_toolbar->actions()) {
        // Separators and the boxes' actions carry no data, which would read as id 0; the validity
        // test keeps them from matching.
        if (action->data().isValid() && UINT(action->data().toInt()) == id)
            return action;
    }
    return nullptr;
}

void CStoryEditor::UpdateToolbar()
{
    if (!m_edit)
        return;
    // The whole toolbar is derived from this one reading of the selection's attributes. Contains
    // is true for an attribute whose values differ within it, so such an attribute is shown as
    // mixed and its Get value is not used for the button.
    const Lettrix::CGlyphAttsRange range = m_edit->GetGlyphAttsRange();
    const auto setState = [this](UINT id, bool on, bool mixed) {
        QAction* action = GetAction(id);
        if (!action)
            return;
        // A click has already flipped a checkable action by itself; setting it here brings it back
        // to what the text really has.
        action->setChecked(on && !mixed);
        // An unchanged flag skips the restyling, which would otherwise run for every key typed.
        if (action->property(kStoryEditorMixed).toBool() == mixed)
            return;
        action->setProperty(kStoryEditorMixed, mixed);
        if (QWidget* button = m_toolbar ? m_toolbar->widgetForAction(action) : nullptr) {
            button->setProperty(kStoryEditorMixed, mixed);
            // A dynamic property only restyles after the style looks again.
            button->style()->unpolish(button);
            button->style()->polish(button);
            button->update();
        }
    };
    setState(kBold, range.Get(Lettrix::GlyphBoolBold), range.Contains(Lettrix::GlyphBoolBold));
    setState(kItalic, range.Get(Lettrix::GlyphBoolItalic), range.Contains(Lettrix::GlyphBoolItalic));
    setState(kShowFormatting, m_info.showFormatting, false);
    const bool selected = m_edit->CanCut();
    for (const UINT id : {kCut, kCopy}) {
        if (QAction* action = GetAction(id))
            action->setEnabled(selected);
    }
    if (QAction* paste = GetAction(kPaste))
        paste->setEnabled(m_edit->CanPaste());
    // A box with the focus is left alone, so that an update does not overwrite what the user is
    // typing in it. Sizes that differ within the selection leave the size box empty.
    if (m_size && !m_size->hasFocus()) {
        if (range.Contains(Lettrix::GlyphIntSize))
            m_size->setEditText(QString());
        else
            m_size->SetSize(range.Get(Lettrix::GlyphIntSize));
        m_size->SaveText();
    }
    if (m_face && !m_face->hasFocus())
        m_face->SelectFace(range.Get(Lettrix::GlyphStringFace));
}

void CStoryEditor::installExpander()
{
    if (!m_edit)
        return;
    // With formatting shown, the standard expander is used. Otherwise the expander gets a delta
    // built from the font name and size in m_info; the story's own attributes are not changed, so
    // switching back shows them again.
    if (m_info.showFormatting || !m_story) {
        m_edit->SetFieldExpander(std::make_unique<Lettrix::CFieldExpander>());
        return;
    }
    const CPtr<Lettrix::CGlyphAttsDelta> delta
        = CStoryEditorExpander::MakePlainDelta(m_info.fontName, m_info.fontSize, m_story->GetStyleSheet());
    m_edit->SetFieldExpander(std::make_unique<CStoryEditorExpander>(delta));
}

void CStoryEditor::OnToggleFormatting()
{
    // Flipped first, because both calls below read the new value.
    m_info.showFormatting = !m_info.showFormatting;
    installExpander();
    UpdateToolbar();
}

void CStoryEditor::OnFontChosen()
{
    if (!m_edit || !m_face)
        return;
    const QString face = m_face->GetChosenFace();
    // An empty face means nothing was chosen: the text stays as it is and only the focus returns
    // to it.
    if (!face.isEmpty())
        m_edit->ApplyDelta(*CStoryEditorFontFaceCombo::MakeFontDelta(face));
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CStoryEditor::OnSizeChosen()
{
    if (!m_edit || !m_size)
        return;
    if (const std::optional<int> size = m_size->ParseSize()) {
        // The delta holds the size alone, so face, bold and italic of the selected text are kept
        // even where they vary.
        auto delta = Lettrix::CGlyphAttsDelta::Make();
        delta->Add(Lettrix::GlyphIntSize, *size);
        m_edit->ApplyDelta(*delta);
    } else {
        // A size that is none, or out of range, is not applied: the box shows the text's size again.
        const Lettrix::CGlyphAttsRange range = m_edit->GetGlyphAttsRange();
        // Blank first: if the selection mixes sizes, the box stays blank instead of naming one of
        // them.
        m_size->setEditText(QString());
        if (!range.Contains(Lettrix::GlyphIntSize))
            m_size->SetSize(range.Get(Lettrix::GlyphIntSize));
        m_size->SaveText();
    }
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CStoryEditor::OnZoomChosen()
{
    if (!m_edit || !m_zoom)
        return;
    if (const std::optional<int> percent = m_zoom->GetPercent()) {
        m_edit->SetZoom(*percent);
        // Read back from the control, so m_info and the box hold the zoom in force rather than the
        // one asked for. Unreadable text changes nothing: at 150, typing "abc" brings back "150%".
        m_info.zoom = m_edit->GetZoom();
    }
    m_zoom->SetPercent(m_edit->GetZoom());
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CStoryEditor::OnGlyphBool(UINT id)
{
    if (!m_edit)
        return;
    // Any id other than kBold is treated as italic, so a further attribute needs its own case
    // here.
    m_edit->ApplyGlyphBool(id == kBold ? Lettrix::GlyphBoolBold : Lettrix::GlyphBoolItalic, 2);
    UpdateToolbar();
}

// ---- Spelling ----

namespace {

// One misspelt word at the selection: its text, where it stands in the story, and the replacements
// offered for it.
struct StoryEditorMisspelling {
    QString word;
    Lettrix::CLogRange range;
    QStringList suggestions;
};

// Each menu command calls this again instead of reusing the menu's result, since the text may
// change while the menu is open. A result also guarantees that document, checker and edit control
// are not null, which the callers rely on.
std::optional<StoryEditorMisspelling> storyEditorMisspelling(CVantilDoc* document, OuiLettrix::CEditCtrl* edit)
{
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    Lettrix::CStory* story = edit ? edit->GetStory() : nullptr;
    if (!checker || !story)
        return std::nullopt;
    // Optional because a story may have no root to lock; when there is one, the lock lasts until
    // the function returns.
    std::optional<std::unique_lock<std::recursive_mutex>> lock;
    if (Lettrix::CRoot* root = story->GetRoot())
        lock.emplace(root->GetLock());
    StoryEditorMisspelling found;
    if (!checker->GetErrorAtSelection(&found.word, &found.range, &found.suggestions, &edit->GetSelection()))
        return std::nullopt;
    // The cut is made here, so the menu and OnSpellSuggestion count the same list and an index
    // means the same entry in both.
    if (found.suggestions.size() > CSpellChecker::kMaxSuggestions)
        found.suggestions = found.suggestions.mid(0, CSpellChecker::kMaxSuggestions);
    return found;
}

} // namespace

std::unique_ptr<QMenu> CStoryEditor::BuildSpellingMenu()
{
    const std::optional<StoryEditorMisspelling> found = storyEditorMisspelling(m_document, m_edit);
    // Null tells the caller that there is no misspelt word at the selection and no menu to show.
    if (!found)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    const auto add = [&menu](const QString& text, UINT id) {
        QAction* action = menu->addAction(text);
        action->setData(int(id));
        return action;
    };
    for (int i = 0; i < found->suggestions.size(); ++i) {
        // The index goes into the id: the third suggestion has index 2 and id 2500, which
        // showSpellingMenu turns back into 2.
        QAction* action = add(found->suggestions[i], kStoryEditorFirstSuggestion + UINT(i));
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    // Disabled, so it cannot be chosen and its id 0 never reaches the command handling.
    if (found->suggestions.isEmpty())
        add(QStringLiteral("No alternatives found"), 0)->setEnabled(false);
    menu->addSeparator();
    add(QStringLiteral("&Ignore"), kStoryEditorIgnore);
    add(QStringLiteral("Ignore &All"), kStoryEditorIgnoreAll);
    add(QStringLiteral("Add to &Dictionary"), kStoryEditorAddWord);
    return menu;
}

void CStoryEditor::showSpellingMenu(const QPoint& global)
{
    const std::unique_ptr<QMenu> menu = BuildSpellingMenu();
    if (!menu)
        return;
    // Null when the menu is dismissed without a choice.
    const QAction* chosen = menu->exec(global);
    if (!chosen)
        return;
    const UINT id = UINT(chosen->data().toInt());
    // The three fixed commands have higher ids than the suggestions, so they must be tested before
    // the open-ended comparison at the end; otherwise Ignore would count as suggestion 10.
    if (id == kStoryEditorIgnore)
        OnSpellIgnore();
    else if (id == kStoryEditorIgnoreAll)
        OnSpellIgnoreAll();
    else if (id == kStoryEditorAddWord)
        OnSpellAdd();
    else if (id >= kStoryEditorFirstSuggestion)
        OnSpellSuggestion(int(id - kStoryEditorFirstSuggestion));
}

void CStoryEditor::OnSpellSuggestion(int index)
{
    const std::optional<StoryEditorMisspelling> found = storyEditorMisspelling(m_document, m_edit);
    // The index is checked against the fresh list, which may be shorter than the one the menu
    // showed.
    if (!found || index < 0 || index >= found->suggestions.size())
        return;
    // The misspelt word is selected first, so that the inserted suggestion takes its place instead
    // of landing at the caret.
    m_edit->GetSelection().SetRange(found->range.gbegin(), found->range.gend());
    m_edit->CmdStackOpen(QString());
    m_edit->ApplyCmd(MakePtr<Lettrix::CCmdInsertText>(found->suggestions[index]));
    m_edit->CmdStackClose();
    UpdateToolbar();
    m_edit->viewport()->update();
}

void CStoryEditor::OnSpellIgnore()
{
    if (const std::optional<StoryEditorMisspelling> found = storyEditorMisspelling(m_document, m_edit)) {
        // Takes the range, not the word: only this occurrence is ignored, and the same word
        // elsewhere keeps its mark.
        m_document->GetSpellChecker()->IgnoreOnce(found->range);
        m_edit->viewport()->update();
    }
}

void CStoryEditor::OnSpellIgnoreAll()
{
    if (const std::optional<StoryEditorMisspelling> found = storyEditorMisspelling(m_document, m_edit))
        m_document->GetSpellChecker()->IgnoreAll(m_document, found->word);
}

void CStoryEditor::OnSpellAdd()
{
    const std::optional<StoryEditorMisspelling> found = storyEditorMisspelling(m_document, m_edit);
    // The message appears only when a word was found and adding it failed; with no misspelt word
    // at the selection nothing happens.
    if (found && !m_document->GetSpellChecker()->AddToUserDictionary(found->word))
        OCMessageBox(LoadResString(kStoryEditorAddWordFailed), MB_OK | MB_ICONWARNING);
}
