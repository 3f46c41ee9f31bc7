/*
 * Sets words on the page from drawn letters and makes new letter assets from drawings. Text from
 * the field, or from the setter registered with CWizardCt, goes through InsertText, which finds an
 * asset for each character, copies it, lets SetLine place the copies side by side, fits and
 * centres the result and inserts it as one undo step. A single letter can also be dropped on the
 * view. Drops onto the pane go the other way: each object becomes a letter asset once AskCharacter
 * has learned which character it stands for.
 */
#include "panes/LettersPane.h"

#include "assets/AssetLetter.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdObjectInsert.h"
#include "commandtargets/WizardCt.h"
#include "dialogs/KeyboardDlg.h"
#include "document/CmdGroupScope.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/ImportMan.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>

namespace {

// The name a screen reader announces for the field of letters to insert.
constexpr UINT kIdsTextFieldName = 62038;


constexpr UINT kLettersInsertText = 2740;
constexpr UINT kLettersInsertLetterItem = 3050;
constexpr int kLettersOutlineTolerance = 1;
constexpr int kLettersFieldHeight = 20;

// One picker serves all panes. Being a static inside the function it is built at first use, so it
// can be set before any pane exists.
LettersPane::LetterPicker& lettersPicker()
{
    static LettersPane::LetterPicker picker;
    return picker;
}

bool runLetterPicker(char16_t& character, const QImage& picture, QWidget* parent)
{
    // A picker that has been set takes the dialog's place entirely, its result included.
    if (lettersPicker())
        return lettersPicker()(character, picture, parent);
    KeyboardDlg dialog(character, picture, parent);
    // After a cancel the caller's character is left as it was.
    if (dialog.DoModal() != IDOK)
        return false;
    character = dialog.GetChar();
    return true;
}

// Only A to Z have a lower case here; every other character matches itself alone.
char16_t lettersLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

CPtr<CBaseDo> lettersGroupOf(const std::vector<CPtr<CBaseDo>>& objects)
{
    // Appending at the current count keeps the objects in their given order, and the bounds are
    // worked out once all children are in.
    auto group = MakePtr<CGroupDo>();
    for (const CPtr<CBaseDo>& object : objects)
        group->InsertChildAt(object, group->GetCount());
    group->RecalcBounds();
    return group;
}

// The six numbers are the two rows of the matrix, so dx and dy stand third and last.
O2DLtGeneral lettersMove(int dx, int dy) { return O2DLtGeneral(1, 0, dx, 0, 1, dy); }

// The braces fill Spacing in the order its fields are declared, so reordering that struct would
// swap the values silently. The casts drop any fraction.
LetterSetting::Spacing lettersSpacing(const CAssetLetter& letter)
{
    return {static_cast<int>(letter.GetAWidth().GetValue()), static_cast<int>(letter.GetCWidth().GetValue()),
            static_cast<int>(letter.GetYOffset().GetValue())};
}

// Only the plain space is a blank; a tab is looked up like a letter.
bool lettersIsBlank(QChar c) { return c == QLatin1Char(' '); }

} // namespace

// ---- The line ----

namespace LetterSetting {

// Moves the letters into a row on a common baseline. objects and spacing must hold one entry, in
// order, for each character of text that is not a space; text itself supplies the spaces and tells
// where quotes close.
bool SetLine(const QString& text, const std::vector<CPtr<CBaseDo>>& objects, const std::vector<Spacing>& spacing)
{
    // pen is the last letter's box, moved on by the spacing after it: its right edge is where the
    // next letter starts and its bottom is the baseline.
    CRect pen;
    bool first = true;
    int blanks = 0;
    QChar previous;
    bool hasPrevious = false;
    size_t next = 0;
    for (const QChar c : text) {
        if (lettersIsBlank(c)) {
            // The sum of all spaces so far, never reset. pen does not include it, so it is added
            // afresh for each later letter.
            blanks += LettersPane::kSpaceAdvance;
            previous = c;
            hasPrevious = true;
            continue;
        }
        // Too few entries end the call with the earlier letters already moved, so the caller has
        // to give up the whole set.
        if (!OC_VERIFY(next < objects.size() && next < spacing.size()))
            return false;
        const CPtr<CBaseDo>& object = objects[next];
        const Spacing& space = spacing[next];
        ++next;
        const CRect r = object->GetOutlineBounds(kLettersOutlineTolerance);
        if (first) {
            // The first letter stays where it is and sets the baseline. pen is copied before the
            // drop is applied, so the drop shifts this letter but not the line.
            pen = r;
            pen.OffsetRect(space.after, 0);
            object->Transform(lettersMove(0, space.drop));
            first = false;
        } else {
            const bool quote = c == QLatin1Char('"') || c == QLatin1Char('\'');
            // Another quote counts as a letter here. In a text that starts with a quote the first
            // one stays as drawn, and so does one after a space; the one behind the last letter is
            // turned.
            const bool afterLetter = hasPrevious && !lettersIsBlank(previous) && previous != QLatin1Char('\t');
            if (quote && afterLetter) {
                // A quote after a letter closes: turned half round about its own middle.
                const int cx = (r.left + r.right) / 2;
                const int cy = (r.top + r.bottom) / 2;
                // The half turn maps x to 2cx - x, so a box from 10 to 20 keeps its place. That is
                // why r, measured before the turn, still serves for the move below, give or take
                // the pixel lost in halving.
                object->Transform(O2DLtGeneral(-1, 0, 2.0 * cx, 0, -1, 2.0 * cy));
            }
            // Say pen.right is 22 and a letter 10 wide stands at 100, with 1 before and 3 after:
            // it moves by 1 + 22 - 100 = -77 and covers 23 to 33. pen then moves on by 3 + 10 + 1
            // to 36, which is 3 past the letter. Vertically the bottoms are aligned first and the
            // letter's own drop is added.
            object->Transform(lettersMove(space.before + pen.right + blanks - r.left, pen.bottom - r.bottom + space.drop));
            pen.OffsetRect(space.after + r.Width() + space.before, 0);
        }
        object->GeometryChanged();
        previous = c;
        hasPrevious = true;
    }
    return true;
}

} // namespace LetterSetting

// ---- The pane ----

BEGIN_MESSAGE_MAP(LettersPane, AssetPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(LettersPane::kInsertCommand, &LettersPane::OnInsert)
END_MESSAGE_MAP()

LettersPane::LettersPane() : AssetPane({kPaneId, AssetType::Letter, 33456, 75, 33457, kShowHideCommand, true})
{
    // The shop graphics' large letters are set through the pane of the window.
    CWizardCt::SetLetterRowSetter(this, [this](const QString& text, int verticalOffset) {
        InsertText(text, verticalOffset);
    });
}

LettersPane::~LettersPane()
{
    // The setter holds this pane's address, so it is replaced by an empty one before the pane
    // goes.
    CWizardCt::SetLetterRowSetter(this, {});
}

void LettersPane::SetLetterPicker(LetterPicker picker) { lettersPicker() = std::move(picker); }

int LettersPane::OnCreate(CREATESTRUCT* create)
{
    QWidget* pane = GetWidget();
    m_insertButton = new DockPaneButton(pane);
    m_insertButton->SetStyle(DockPaneButton::kText);
    // The button's command reaches OnInsert through the message map; Return in the text field
    // calls the same method directly.
    m_insertButton->FastCreate(kInsertCommand, pane);
    m_insertButton->setText(LoadResString(kLettersInsertText));
    m_insertButton->show();
    SetLeftButton(m_insertButton);
    m_textField = new QLineEdit(pane);
    m_textField->setObjectName(QString::number(kTextFieldId));
    m_textField->setAccessibleName(LoadResString(kIdsTextFieldName));
    // The field is also the context of the connection, so the connection ends with it.
    QObject::connect(m_textField, &QLineEdit::returnPressed, m_textField, [this] { OnInsert(); });
    m_textField->show();
    return AssetPane::OnCreate(create);
}

// From the bottom: 5 pixels, the buttons, 5 pixels, the text field, 5 pixels, the grid.
void LettersPane::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || !GetGrid() || !m_insertButton || !m_textField)
        return;
    const QSize insert = m_insertButton->sizeHint();
    const QSize add = GetAddButton()->sizeHint();
    // The taller button sets the height of the row, and each button is aligned to its bottom.
    const int h = std::max(insert.height(), add.height());
    // The 35 is three gaps of 5 around the field and the buttons and 20 for the field. With cy =
    // 400 and h = 24 the grid ends at 341, the field covers 346 to 366 and the buttons 371 to 395.
    // In a very low pane the height stops at 0.
    GetGrid()->setGeometry(0, 0, cx, std::max(0, cy - h - 35));
    m_insertButton->setGeometry(5, cy - insert.height() - 5, insert.width(), insert.height());
    GetAddButton()->setGeometry(cx - add.width() - 5, cy - add.height() - 5, add.width(), add.height());
    m_textField->setGeometry(5, cy - h - 30, std::max(0, cx - 10), kLettersFieldHeight);
}

void LettersPane::OnInsert()
{
    if (!m_textField)
        return;
    InsertText(m_textField->text(), 0);
    // The keyboard goes back to the page, even if no letter was inserted.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

// Gives at most one object: a letter drawn in several parts comes back as a group. InsertText
// relies on this when it takes only the front one.
std::vector<CPtr<CBaseDo>> LettersPane::CopyObjects(CAsset& asset)
{
    auto* letter = dynamic_cast<CAssetLetter*>(&asset);
    if (!letter)
        return {};
    std::vector<CPtr<CBaseDo>> copies;
    letter->CopyObjects(copies);
    std::erase_if(copies, [](const CPtr<CBaseDo>& copy) { return !copy; });
    if (copies.size() > 1)
        return {lettersGroupOf(copies)};
    return copies;
}

std::unique_ptr<QWidget> LettersPane::MakeDragWindow(int index, const QPointF& grab)
{
    return MakePageSizeDragWindow(index, grab);
}

bool LettersPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(document && asset))
        return false;
    RecordUse(*asset);
    const std::vector<CPtr<CBaseDo>> copies = PlaceCopies(*asset, view, clientPoint, grab);
    if (!OC_VERIFY(!copies.empty()))
        return false;
    MarkDecorations(copies);
    view.InsertNewObjects(document, copies, LoadResString(kLettersInsertLetterItem), true, true);
    if (const CPtr<CSpread> spread = view.GetCurrentSpread())
        spread->AttachLayers();
    SelectToolAfterDrop();
    return true;
}

// Gives the grid index of the first matching letter, or -1. Ignoring case covers A to Z only: a
// finds A, but an accented small letter does not find its capital.
int LettersPane::FindLetter(char16_t character, bool caseInsensitive) const
{
    const int count = GetCellCount();
    for (int i = 0; i < count; ++i) {
        const auto* letter = dynamic_cast<const CAssetLetter*>(GetAssetAt(i).get());
        if (!letter)
            continue;
        const bool match = caseInsensitive ? lettersLower(letter->GetChar()) == lettersLower(character)
                                           : letter->GetChar() == character;
        if (match)
            return i;
    }
    return -1;
}

void LettersPane::InsertText(QString text, int verticalOffset)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view)
        return;
    // 1. The letter of each character; characters without one leave the text.
    std::vector<int> found;
    QString kept;
    // The text is read in UTF-16 units, so a character made of two units is looked up as two
    // separate ones.
    for (const QChar c : text) {
        if (lettersIsBlank(c)) {
            kept += c;
            continue;
        }
        // The exact character is tried over the whole grid before case is ignored. With both a and
        // A present each gets its own drawing; with A alone, a takes that one.
        int index = FindLetter(c.unicode(), false);
        if (index < 0)
            index = FindLetter(c.unicode(), true);
        if (index < 0)
            continue;
        found.push_back(index);
        kept += c;
    }
    text = kept;
    // A text of nothing but spaces, or without a known letter, ends here with the document
    // untouched.
    if (found.empty())
        return;
    // 2. A copy of each letter: its only object, or a group of its objects.
    std::vector<CPtr<CBaseDo>> objects;
    std::vector<LetterSetting::Spacing> spacing;
    for (const int index : found) {
        const CPtr<CAsset> asset = GetAssetAt(index);
        auto* letter = dynamic_cast<CAssetLetter*>(asset.get());
        if (!OC_VERIFY(letter))
            return;
        std::vector<CPtr<CBaseDo>> copies = CopyObjects(*letter);
        RecordUse(*letter);
        if (copies.empty())
            continue;
        objects.push_back(copies.front());
        spacing.push_back(lettersSpacing(*letter));
    }
    if (objects.empty())
        return;
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    if (!spread)
        return;
    const CRect pages = spread->GetPagesRect();
    // 3.-5. Two or more letters stand on one baseline, shrunk to the pages' width when wider.
    if (objects.size() > 1) {
        if (!LetterSetting::SetLine(text, objects, spacing))
            return;
        const CPtr<CBaseDo> line = lettersGroupOf(objects);
        const int width = line->GetRenderBounds().Width();
        // The line is only ever shrunk: 1000 wide on pages of 800 gives a scale of 0.8, and a
        // narrower line keeps its size. The scaling is about the origin and so shifts the line
        // too, which the centring below makes good.
        if (width > pages.Width() && width > 0) {
            const double scale = double(pages.Width()) / width;
            line->Transform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
            line->GeometryChanged();
        }
        objects = {line};
    }
    // 6. Centred on the pages.
    const CPtr<CBaseDo> first = objects.front();
    // Measured again, since the scaling has changed both size and place.
    const CRect bounds = first->GetRenderBounds();
    first->Transform(lettersMove(pages.left + (pages.Width() - bounds.Width()) / 2 - bounds.left,
                                 pages.top + (pages.Height() - bounds.Height()) / 2 - bounds.top));
    first->GeometryChanged();
    // 7. The letters of a word arrive as objects of their own.
    if (const CPtr<CContainerDo> container = first->AsContainer(); container && found.size() > 1) {
        // The children are gathered first, so that these pointers hold them once the group is
        // emptied. Removal runs from the end, where no index shifts. A single letter made of
        // several parts does not come here and stays a group.
        std::vector<CPtr<CBaseDo>> children;
        for (int i = 0; i < container->GetCount(); ++i)
            children.push_back(container->GetChild(i));
        while (container->GetCount() > 0)
            container->RemoveChildAt(container->GetCount() - 1);
        objects = children;
    }
    // 8. One undo step.
    CCmdGroupScope group(document, LoadResString(kLettersInsertLetterItem));
    auto insert = MakePtr<CCmdObjectInsert>(document, spread.get(), spread->GetCurrentLayer(), nullptr, -1, 1, QString());
    for (const CPtr<CBaseDo>& object : objects) {
        // The offset is added after the centring and is the same for each object, so it moves the
        // whole word off the middle. The text field passes 0.
        object->Transform(lettersMove(0, verticalOffset));
        object->GeometryChanged();
        insert->AddObject(object);
    }
    MarkDecorations(objects);
    group.DoCommand(insert);
    spread->AttachLayers();
}

CPtr<CAssetLetter> LettersPane::MakeLetter(const CPtr<CBaseDo>& object, const CSize& paper,
                                           const std::vector<QString>& tags)
{
    auto letter = MakePtr<CAssetLetter>();
    letter->SetPaperSize(paper);
    letter->SetObject(object, true);
    if (!tags.empty())
        letter->SetTags(tags);
    return letter;
}

bool LettersPane::AskCharacter(CAssetLetter& letter)
{
    const CPtr<OrvexGDI::CLtBitmap> preview = letter.GetPreviewBitmap();
    char16_t character = 0;
    // A letter without a preview is shown to the picker with an empty picture.
    if (!runLetterPicker(character, preview ? preview->ToImage() : QImage(), GetWidget()))
        return false;
    letter.SetChar(character);
    // A picker may accept without a character, leaving 0; the letter's tags then stay as they
    // were. Otherwise the character takes over as the tag text.
    if (character != 0)
        letter.SetTagsFromString(QString(QChar(character)), QStringLiteral(","));
    return true;
}

bool LettersPane::AddAssetsFromDrop(const QMimeData* data)
{
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    // The model supplies the paper size that each new letter is given, so nothing can be made
    // without it.
    if (!pack || !document->GetDocModel())
        return false;
    const CSize paper = document->GetDocModel()->GetPaperSize().AsCSize();
    CVantilView* view = CVantilView::GetActiveDrawingView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    bool added = false;
    if (importer && importer->GetInternalDragMode() != 0) {
        // The page's selection: every letter is asked for first; a Cancel keeps none of them.
        bool cancelled = false;
        const std::vector<CPtr<CBaseDo>> objects = TakeSelection(cancelled);
        if (cancelled)
            return false;
        // The letters wait here until the last one has its character, and only then does the pack
        // get any.
        std::vector<CPtr<CAssetLetter>> letters;
        for (const CPtr<CBaseDo>& object : objects) {
            letters.push_back(MakeLetter(object, paper, {}));
            if (!AskCharacter(*letters.back()))
                return false;
        }
        // The call stands before the or on purpose: with added first, the test would stop short
        // after one success and the remaining letters would not be added.
        for (const CPtr<CAssetLetter>& letter : letters)
            added = pack->AddAsset(AssetType::Letter, letter) || added;
    } else {
        // Files: each letter is added once picked; a Cancel stops at that file.
        std::vector<std::vector<QString>> tags;
        const std::vector<CPtr<CBaseDo>> objects = ImportFiles(data, tags);
        for (size_t i = 0; i < objects.size(); ++i) {
            // There may be fewer tag lists than objects; the objects beyond them get none.
            const CPtr<CAssetLetter> letter = MakeLetter(objects[i], paper, i < tags.size() ? tags[i] : std::vector<QString>());
            // Letters of earlier files are already in the pack and stay there, so the method can
            // still return true.
            if (!AskCharacter(*letter))
                break;
            added = pack->AddAsset(AssetType::Letter, letter) || added;
        }
    }
    if (added)
        TellAssetsAdded();
    return added;
}
