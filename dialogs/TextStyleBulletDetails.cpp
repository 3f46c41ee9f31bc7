/*
 * Runs a page whose state is a row of seven bullet entries, the index of the selected one and the
 * list positions. Loading a paragraph finds or inserts its bullet in the row and selects it;
 * saving builds a list attribute from the selected entry. Size, colour and symbol changes go into
 * the selected entry's font, so each cell keeps its own look. While values are being shown, a flag
 * stops the controls' signals from being taken as input. Each change by the user ends in a refresh
 * of the list preview.
 */
#include "dialogs/TextStyleBulletDetails.h"

#include "dialogs/InsertSymbolDlg.h"
#include "platform/fonts/SymbolCharset.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/ui/OUIColourButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <climits>

using namespace TextStyleFields;

namespace {


// What a cell starts with: a character and the face it is drawn in.
struct BulletDefault {
    char16_t code;
    const char* face;
};
// One row for each cell, in cell order. The code 0 of the first row belongs to the cell that means
// no bullet; the others are only starting values, since EntryFor may push them out.
const BulletDefault kBulletDefaults[TextStyleBulletDetails::kEntryCount] = {
    {0, "Arial"},          {0xF09F, "Wingdings"}, {0xF0A7, "Wingdings"},
    {0x25CB, "Times New Roman"}, {0xF06E, "Wingdings"}, {0xF076, "Wingdings"}, {0xF0AD, "Wingdings"},
};

// Builds a font delta that holds face, charset and pitch only, leaving size and colour unset.
// Charset 1 goes to Times New Roman alone; the other faces, including the Arial of cell 0, get 2.
CPtr<Lettrix::CGlyphAttsDelta> bulletFontDelta(const QString& face)
{
    auto font = Lettrix::CGlyphAttsDelta::Make();
    font->Add(Lettrix::GlyphStringFace, face);
    font->Add(Lettrix::GlyphIntCharSet, face == QStringLiteral("Times New Roman") ? 1 : 2);
    font->Add(Lettrix::GlyphIntPitchAndFamily, 0);
    return font->GetShared();
}

// Compares by content, not by pointer. Two absent fonts are equal; an absent and a present one are
// not.
bool sameFont(const Lettrix::CGlyphAttsDelta* a, const Lettrix::CGlyphAttsDelta* b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// Gives a face even for an entry without a font or with an unnamed one, which EntryFor can produce
// from a loaded paragraph.
QString bulletFaceOf(const TextStyleBulletDetails::Entry& entry)
{
    const QString face = entry.font ? entry.font->Get(Lettrix::GlyphStringFace, QString()) : QString();
    return face.isEmpty() ? QStringLiteral("Wingdings") : face;
}

} // namespace

// A cell of the bullet row: a sunken frame around the bullet (or "None"), two highlight frames when selected;
// a click selects it.
class TextStyleBulletDetails::Cell : public QWidget {
public:
    Cell(TextStyleBulletDetails& page, int index, QWidget* parent) : QWidget(parent), m_page(page), m_index(index) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        const QRect all = rect();
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(all.topLeft(), all.topRight());
        painter.drawLine(all.topLeft(), all.bottomLeft());
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(all.bottomLeft(), all.bottomRight());
        painter.drawLine(all.topRight(), all.bottomRight());
        // Leaves two pixels on each side for the frame, so a cell 40 wide has 36 for the bullet.
        const QRect inside = all.adjusted(2, 2, -2, -2);
        painter.fillRect(inside, colours.color(QPalette::Base));
        const Entry& entry = m_page.GetEntry(m_index);
        const std::optional<COLORREF> colour = ColourOf(entry.font.get());
        painter.setPen(colour ? QColor(GetRValue(*colour), GetGValue(*colour), GetBValue(*colour))
                              : colours.color(QPalette::Text));
        drawBullet(painter, entry, inside);
        if (m_page.GetSelected() == m_index) {
            painter.setPen(colours.color(QPalette::Highlight));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so each
            // frame is shrunk by one to stay inside. The second frame lies one pixel further in.
            painter.drawRect(inside.adjusted(0, 0, -1, -1));
            painter.drawRect(inside.adjusted(1, 1, -2, -2));
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_page.SelectEntry(m_index);
        QWidget::mousePressEvent(event);
    }

private:
    void drawBullet(QPainter& painter, const Entry& entry, const QRect& box) const
    {
        const QString face = bulletFaceOf(entry);
        QFont font(face);
        // Decided by the index and not by the entry, so the first cell shows the word whatever
        // size or colour its entry has been given.
        if (m_index == 0) {
            font.setPointSize(10);
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("None"));
            return;
        }
        font.setPointSize(15);
        // Code 0 with a valid glyph index marks a bare glyph. No character stands for it, so it
        // must be drawn by its index.
        if (entry.code == 0 && entry.glyphIndex >= 0) {
            const QRawFont raw = QRawFont::fromFont(font);
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes({quint32(entry.glyphIndex)});
            run.setPositions({QPointF(0, 0)});
            const QRectF bounds = raw.boundingRect(quint32(entry.glyphIndex));
            // The run is placed by its baseline origin, so the centre of the glyph's bounds is
            // subtracted to centre it. With the box centre at (20, 20) and the bounds centred on
            // (4, -5), the origin is (16, 25).
            painter.drawGlyphRun(QPointF(box.center()) - bounds.center(), run);
            return;
        }
        // A symbol-charset code in a face that is not installed shows its Unicode stand-in.
        char32_t ch = entry.code;
        if (!QFontDatabase::hasFamily(face)) {
            if (const std::optional<char32_t> unicode = OCSymbolToUnicode(face, ch))
                ch = *unicode;
        }
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&ch, 1));
    }

    TextStyleBulletDetails& m_page;
    int m_index;
};

TextStyleBulletDetails::TextStyleBulletDetails(TextStyleBulletOptions* container)
    : BulletOptionsPage(container, kTemplateId)
{
    for (int i = 0; i < kEntryCount; ++i) {
        Entry& entry = m_entries[std::size_t(i)];
        entry.code = kBulletDefaults[i].code;
        entry.font = bulletFontDelta(QString::fromLatin1(kBulletDefaults[i].face));
    }
}

TextStyleBulletDetails::~TextStyleBulletDetails() = default;

BOOL TextStyleBulletDetails::OnInitDialog()
{
    BulletOptionsPage::OnInitDialog();
    for (int i = 0; i < kEntryCount; ++i) {
        // A missing placeholder leaves its slot in m_cells null, which redrawCells allows for.
        // Otherwise the placeholder becomes the cell's parent and so owns it.
        QWidget* place = GetDlgItem(kFirstCellId + i);
        if (!place)
            continue;
        auto* cell = new Cell(*this, i, place);
        cell->setGeometry(place->rect());
        m_cells[std::size_t(i)] = cell;
    }
    auto* colour = new OUIColourButton();
    if (colour->CreateFromButton(GetWidget(), kColourId)) {
        m_colour = colour;
        QObject::connect(colour, &QAbstractButton::clicked, colour, [this] { ChooseColour(); });
    } else {
        // The button was made without a parent, so it has to be deleted here; m_colour then stays
        // null.
        delete colour;
    }
    if (auto* sizes = Control<QComboBox>(kSizeId)) {
        FillSizeCombo(sizes);
        // A size picked from the list and one typed into an editable combo box both end in
        // TakeSize.
        QObject::connect(sizes, &QComboBox::activated, sizes, [this](int) { TakeSize(); });
        if (sizes->lineEdit())
            QObject::connect(sizes->lineEdit(), &QLineEdit::editingFinished, sizes, [this] { TakeSize(); });
    }
    m_positions.Create([this](int id) { return Control<QLineEdit>(id); },
                       {kBulletIndentSpinId, kTabStopSpinId, kTextIndentSpinId},
                       ListPositionField::ShownUnitFor(GetOwner()), [this] { TakeValues(); });
    if (auto* symbol = Control<QAbstractButton>(kSymbolId))
        QObject::connect(symbol, &QAbstractButton::clicked, symbol, [this] { ChooseSymbol(); });
    showValues();
    return FALSE;
}

// ---- Values and controls ----

void TextStyleBulletDetails::showValues()
{
    // Setting the controls can raise their change signals. TakeValues and TakeSize return while
    // this flag is set; otherwise a half-filled page would be read back over the stored values.
    m_showing = true;
    m_positions.Show();
    ShowSize(Control<QComboBox>(kSizeId), GetEntry(m_selected).font.get());
    ShowColour(m_colour, GetEntry(m_selected).font.get());
    m_showing = false;
    enableFields();
    redrawCells();
}

void TextStyleBulletDetails::enableFields()
{
    // Without a bullet there is nothing to place or to replace by a symbol. The size and colour
    // controls are not switched here.
    const bool bullet = m_selected != 0;
    for (const int id : {kBulletIndentId, kTabStopId, kTextIndentId, kSymbolId})
        EnableControl(GetDlgItem(id), bullet);
    m_positions.SetEnabled(bullet);
}

ListPositionField* TextStyleBulletDetails::GetPositionField(int id) const
{
    return m_positions.GetField(id);
}

void TextStyleBulletDetails::redrawCells()
{
    for (Cell* cell : m_cells) {
        if (cell)
            cell->update();
    }
}

void TextStyleBulletDetails::TakeValues()
{
    // Ignores calls that come from showValues filling the fields.
    if (m_showing)
        return;
    m_positions.Take();
    UpdateListPreview();
}

void TextStyleBulletDetails::SelectEntry(int index)
{
    // Valid cells are 0 to 6; any other index leaves the selection as it was.
    if (index < 0 || index >= kEntryCount)
        return;
    m_selected = index;
    showValues();
    UpdateListPreview();
}

void TextStyleBulletDetails::TakeSize()
{
    if (m_showing)
        return;
    // Only the selected cell's font takes the new size; the others keep theirs.
    TakeSizeInto(Control<QComboBox>(kSizeId), m_entries[std::size_t(m_selected)].font);
    redrawCells();
    UpdateListPreview();
}

void TextStyleBulletDetails::ChooseColour()
{
    // If no colour was picked, neither the cells nor the preview need redrawing.
    if (!PickColour(m_colour, m_entries[std::size_t(m_selected)].font))
        return;
    ShowColour(m_colour, GetEntry(m_selected).font.get());
    redrawCells();
    UpdateListPreview();
}

void TextStyleBulletDetails::ChooseSymbol()
{
    Entry& entry = m_entries[std::size_t(m_selected)];
    InsertSymbolDlg dialog;
    InsertSymbol last;
    // The present bullet is handed over as the last symbol before the dialog runs, so it has to be
    // set ahead of DoModal.
    last.character = entry.code;
    last.glyphIndex = entry.glyphIndex;
    last.faceName = bulletFaceOf(entry);
    InsertSymbolDlg::SetLastSymbol(last);
    if (dialog.DoModal() != IDOK || !dialog.GetResult().IsValid())
        return;
    const InsertSymbol& chosen = dialog.GetResult();
    // A character is kept as a character, so that the bullet survives a change of font; a bare glyph by index.
    entry.code = chosen.character;
    // The index is reset along with a new character because EntryFor compares both. With a
    // leftover index, the same character loaded from a paragraph would not match this cell.
    entry.glyphIndex = chosen.character != 0 ? -1 : chosen.glyphIndex;
    CPtr<Lettrix::CGlyphAttsDelta> font = entry.font ? entry.font->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    // The choice is laid over the cell's present font instead of replacing it, so that a size or
    // colour set before is not simply dropped.
    chosen.MakeFontDelta()->AddTo(*font);
    entry.font = font->GetShared();
    showValues();
    UpdateListPreview();
}

BOOL TextStyleBulletDetails::OnSetActive()
{
    if (m_colour)
        m_colour->SetFlat(true);
    ShowColour(m_colour, GetEntry(m_selected).font.get());
    TakeValues();
    return TRUE;
}

// ---- Attributes ----

int TextStyleBulletDetails::EntryFor(const Lettrix::CListAtt* att)
{
    if (!att || att->GetType() != Lettrix::ParaList::Bullet)
        return 0;
    // Reads the bullet out of the label. A glyph index is noted but the search goes on, while the
    // first character ends it and clears the index. So index 12 alone gives code 0 and index 12;
    // index 12 followed by x gives x and -1. A label with neither counts as the letter A.
    char16_t code = u'A';
    int index = -1;
    for (const Lettrix::CGlyph& glyph : att->GetString().Glyphs()) {
        if (glyph.GetKind() == Lettrix::CGlyph::GlyphIndex) {
            code = 0;
            index = int(glyph.GetGlyphIndex());
            continue;
        }
        if (glyph.GetKind() == Lettrix::CGlyph::Char) {
            code = char16_t(glyph.GetChar());
            index = -1;
            break;
        }
    }
    const Lettrix::CGlyphAttsDelta* font = att->GetGlyphAttsDelta();
    // Starts at 1 because cell 0 means no bullet and must not be matched or overwritten.
    for (int i = 1; i < kEntryCount; ++i) {
        const Entry& entry = m_entries[std::size_t(i)];
        if (entry.code == code && entry.glyphIndex == index && sameFont(entry.font.get(), font))
            return i;
    }
    // Moves cells 1 to 5 into 2 to 6, dropping what cell 6 held. The ranges overlap, so the move
    // runs from the back; going forward would copy cell 1 over all of them.
    std::move_backward(m_entries.begin() + 1, m_entries.end() - 1, m_entries.end());
    Entry& first = m_entries[1];
    first.code = code;
    first.glyphIndex = index;
    first.font = font ? font->GetShared() : nullptr;
    return 1;
}

void TextStyleBulletDetails::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    const CPtr<Lettrix::CListAtt> att = flat.GetCurrentListAtt();
    m_positions.LoadIndents(flat, att && att->GetType() != Lettrix::ParaList::None);
    m_positions.SetTabAfterText(att ? att->GetTabStopPosition() : 0);
    // May rearrange the row, so the cells have to be redrawn as a whole and not just the selected
    // one.
    m_selected = EntryFor(att.get());
    // Values may be loaded before the window exists. OnInitDialog then shows them at its end.
    if (GetSafeHwnd()) {
        showValues();
        UpdateListPreview();
    }
}

void TextStyleBulletDetails::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    // Cell 0 saves a null list, which stands for a paragraph without a bullet.
    if (m_selected == 0) {
        m_positions.SaveList(flat, nullptr);
        return;
    }
    const Entry& entry = GetEntry(m_selected);
    Lettrix::CGlyphString bullet;
    // The same test as in drawBullet, so what is saved is what the cell shows.
    if (entry.code == 0 && entry.glyphIndex >= 0)
        bullet.AddGlyphIndex(std::uint32_t(entry.glyphIndex), 0);
    else
        bullet.Add(char32_t(entry.code));
    auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Bullet);
    att->SetString(bullet);
    att->SetGlyphAttsDelta(entry.font.get());
    m_positions.SaveList(flat, att.get());
}

// Accepts a paragraph without a list, which appears here as the first cell. Lists of several
// levels are refused, as are labels of more than one glyph, since an entry holds just one.
bool TextStyleBulletDetails::CanShowList(const Lettrix::CParaAttsFlat& flat) const
{
    const Lettrix::CListAtts* list = flat.GetListAtts();
    if (!list || list->IsNone())
        return true;
    if (list->IsMulti())
        return false;
    const CPtr<Lettrix::CListAtt> first = list->GetAt(0);
    return first && first->GetType() == Lettrix::ParaList::Bullet && first->GetString().size() == 1;
}
