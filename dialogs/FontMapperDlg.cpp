/*
 * Edits, for each font a map requests, the ordered list of fonts that replace it. The combo picks
 * a map entry, the substitutes list shows that entry's fonts, and the available list shows the
 * installed faces in the style of the Bold and Italic boxes. Handlers change the entry in m_map
 * directly, then refill the lists from it, so the map is the real state and the lists are views.
 * Refills block widget signals, and the handlers then call the button and preview updates
 * themselves. Import and export read and write the whole map through static file methods.
 */
#include "dialogs/FontMapperDlg.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontMap.h"
#include "platform/ui/OCFileDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr UINT kFontMapExtText = 3128;
constexpr UINT kFontMapFilterText = 3129;
constexpr UINT kLoadFailedText = 3130;
constexpr UINT kSaveFailedText = 3131;
constexpr int kBoldWeight = 700;
// Both roles have the same value without clashing, because one is used on the items of the
// available list and the other on those of the combo.
constexpr int kFaceWeightRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole;
constexpr quint32 kFileDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
const char* const kStateSection = "Preferences";
const char* const kStateKey = "Font Map File Dlg";

// Where the dialog stood when last closed, while the program runs.
QRect& SavedFontMapperRect()
{
    static QRect rect;
    return rect;
}

// Bold starts at 700, so a semi-bold weight of 600 counts as not bold and is listed while the Bold
// box is clear.
bool IsBold(const LOGFONTW& font)
{
    return font.lfWeight >= kBoldWeight;
}

// The struct starts zeroed, so every field besides face, weight and italic stays zero.
LOGFONTW FaceLogFont(const QString& face, int weight, bool italic)
{
    LOGFONTW font {};
    OCSetLogFontFaceName(font, face);
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

// The path is put in by plain text replacement, not by printf formatting, so percent signs in a
// file name stay as they are.
void TellAboutFile(UINT text, const QString& path)
{
    OCMessageBox(LoadResString(text).replace(QStringLiteral("%s"), path), MB_OK | MB_ICONWARNING);
}

} // namespace

// Only a reference to the map is kept, so the caller's map must outlive the dialog.
FontMapperDlg::FontMapperDlg(QWidget* parent, OCFontMap& map) : OUIResizeDlg(IDD, parent), m_map(map) {}

FontMapperDlg::~FontMapperDlg() = default;

QString FontMapperDlg::ListedName(const OCMappedFont& font)
{
    const QString name = font.GetFullFace();
    return font.GetState() == OCMappedFont::kMissing ? QStringLiteral("? ") + name : name;
}

QComboBox* FontMapperDlg::missingCombo() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(kMissing));
}

QListWidget* FontMapperDlg::substituteList() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(kSubstitutes));
}

QListWidget* FontMapperDlg::availableList() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(kAvailable));
}

// The order matters: the preview label has to exist before setUpResizing registers it, and the
// installed faces have to be read before selectInitialFont fills the available list from them. The
// preview takes the geometry and parent of a hidden placeholder control.
BOOL FontMapperDlg::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    if (QLabel* place = qobject_cast<QLabel*>(GetDlgItem(kPreviewPlace))) {
        place->hide();
        m_preview = new QLabel(place->parentWidget());
        m_preview->setObjectName(QStringLiteral("preview"));
        m_preview->setProperty("ctrlId", kPreview);
        m_preview->setFrameShape(QFrame::StyledPanel);
        m_preview->setAlignment(Qt::AlignCenter);
        m_preview->setGeometry(place->geometry());
        m_preview->show();
    }
    m_installed = OCFontConfig::ListFaces();
    setUpResizing();
    connectControls();
    selectInitialFont();
    return TRUE;
}

void FontMapperDlg::setUpResizing()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    RzInit(window, false);
    // The left column takes half the extra width, the middle buttons move by half, the right list moves by
    // half and widens by half.
    const struct {
        int id;
        int flags;
    } kAnchors[] = {{kMissing, 0x200},  {kSubstitutes, 0x1200}, {4386, 0x10},      {kPreviewPlace, 0x210},
                    {kAdd, 0x2},        {kDelete, 0x2},         {kMoveUp, 0x2},    {kMoveDown, 0x2},
                    {kDefault, 0x2},    {4478, 0x2},            {kAvailable, 0x1202}, {kBold, 0x12},
                    {kItalic, 0x12},    {kImport, 0x10},        {kExport, 0x10},   {int(IDOK), 0x11},
                    {int(IDCANCEL), 0x11}};
    for (const auto& anchor : kAnchors)
        RzAddControl(anchor.id, anchor.flags);
    if (m_preview)
        RzAddWidget(m_preview, 0x210);
    RzLoadPosition(SavedFontMapperRect());
    // The finished signal comes for OK and Cancel alike, so the position is remembered either way.
    QObject::connect(window, &QDialog::finished, window, [this] { RzSavePosition(SavedFontMapperRect()); });
}

// Each connection uses the widget itself as context, so it ends when the widget is destroyed. A
// control that is absent from the dialog is skipped.
void FontMapperDlg::connectControls()
{
    const auto onClick = [this](int id, void (FontMapperDlg::*handler)()) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    onClick(kAdd, &FontMapperDlg::OnAdd);
    onClick(kDelete, &FontMapperDlg::OnDelete);
    onClick(kMoveUp, &FontMapperDlg::OnMoveUp);
    onClick(kMoveDown, &FontMapperDlg::OnMoveDown);
    onClick(kDefault, &FontMapperDlg::OnDefault);
    onClick(kBold, &FontMapperDlg::OnBold);
    onClick(kItalic, &FontMapperDlg::OnItalic);
    onClick(kImport, &FontMapperDlg::OnImport);
    onClick(kExport, &FontMapperDlg::OnExport);
    if (QComboBox* missing = missingCombo())
        QObject::connect(missing, &QComboBox::currentIndexChanged, missing, [this] { OnMissingFontSelChange(); });
    if (QListWidget* substitutes = substituteList())
        QObject::connect(substitutes, &QListWidget::currentRowChanged, substitutes,
                         [this] { OnSubstituteSelChange(); });
    if (QListWidget* available = availableList())
        QObject::connect(available, &QListWidget::currentRowChanged, available, [this] { OnAvailableSelChange(); });
}

void FontMapperDlg::fillMissingFonts()
{
    QComboBox* missing = missingCombo();
    if (!missing)
        return;
    // Clearing the combo and adding its first item both change the current index; unblocked, that
    // would run OnMissingFontSelChange on a half-filled combo.
    const QSignalBlocker quiet(missing);
    missing->clear();
    std::vector<std::pair<QString, int>> items;
    for (int i = 0; i < m_map.GetSize(); ++i)
        items.emplace_back(ListedName(m_map.GetAt(i).GetRequested()), i);
    // The list is sorted, as a sorted combo keeps it.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // Sorting separates the combo row from the map index, so each item carries its map index as
    // data. If map entry 4 sorts first, row 0 holds 4.
    for (const auto& [text, entry] : items)
        missing->addItem(text, entry);
}

// The entry named by the initial font wins (the last one when several are); else the first missing one; else
// the first.
void FontMapperDlg::selectInitialFont()
{
    fillMissingFonts();
    QComboBox* missing = missingCombo();
    if (!missing)
        return;
    // Without an initial font, rows installed, missing, missing give choice 1. Once a row matches
    // by name, the named flag stops missing rows from replacing it, while a match by name does
    // replace an earlier missing row.
    int choice = -1;
    bool named = false;
    for (int item = 0; item < missing->count(); ++item) {
        const OCMappedFont& requested = m_map.GetAt(missing->itemData(item, kEntryRole).toInt()).GetRequested();
        if (!m_initialFont.isEmpty() && requested.GetFullFace() == m_initialFont) {
            choice = item;
            named = true;
        } else if (!named && choice < 0 && requested.GetState() == OCMappedFont::kMissing) {
            choice = item;
        }
    }
    {
        const QSignalBlocker quiet(missing);
        missing->setCurrentIndex(choice >= 0 ? choice : (missing->count() > 0 ? 0 : -1));
    }
    // Called directly because the signal is blocked above, and because the combo may already stand
    // on the chosen row, in which case no signal would come at all.
    OnMissingFontSelChange();
}

// The result points into m_map, not to a copy, so changes made through it are edits of the
// caller's map. The index is checked against the map's size before use.
OCMappedFonts* FontMapperDlg::GetSelectedEntry() const
{
    const QComboBox* missing = missingCombo();
    if (!missing || missing->currentIndex() < 0)
        return nullptr;
    const int entry = missing->currentData(kEntryRole).toInt();
    if (entry < 0 || entry >= m_map.GetSize())
        return nullptr;
    return &m_map.GetMap(m_map.GetAt(entry).GetRequested().GetLogFont());
}

// Selects the first substitute rather than keeping the old row, which belonged to another entry.
// The style boxes then follow the requested font, so the available list opens with faces of the
// same boldness and slant; without an entry both boxes are cleared.
void FontMapperDlg::OnMissingFontSelChange()
{
    fillSubstitutes();
    if (QListWidget* substitutes = substituteList(); substitutes && substitutes->count() > 0) {
        const QSignalBlocker quiet(substitutes);
        substitutes->setCurrentRow(0);
    }
    updateButtons();
    previewSelectedSubstitute();
    if (const OCMappedFonts* entry = GetSelectedEntry())
        setStyleFrom(entry->GetRequested().GetLogFont());
    else
        setStyleFrom(LOGFONTW {});
}

// Sets the two flags, the two boxes and the available list together. The flags have to be set
// before the refill, because addAvailableFont filters by them.
void FontMapperDlg::setStyleFrom(const LOGFONTW& font)
{
    m_bold = IsBold(font);
    m_italic = font.lfItalic != 0;
    CheckDlgButton(kBold, m_bold ? 1 : 0);
    CheckDlgButton(kItalic, m_italic ? 1 : 0);
    fillAvailableFonts();
}

void FontMapperDlg::fillSubstitutes()
{
    QListWidget* substitutes = substituteList();
    if (!substitutes)
        return;
    const QSignalBlocker quiet(substitutes);
    // The row is read before clear() resets it. Deleting row 2 of 3 leaves two items, so min(2, 1)
    // selects row 1, the new last one.
    const int remembered = substitutes->currentRow();
    substitutes->clear();
    if (const OCMappedFonts* entry = GetSelectedEntry()) {
        for (int i = 0; i < entry->GetSize(); ++i)
            substitutes->addItem(ListedName(entry->GetAt(i)));
    }
    if (remembered >= 0 && substitutes->count() > 0)
        substitutes->setCurrentRow(std::min(remembered, substitutes->count() - 1));
    updateButtons();
}

// Offers each installed face upright and italic, and those lighter than 700 also at 700, so a
// family installed only as regular can still be chosen as bold. For a face of weight 400 with only
// Bold ticked, the two calls with 400 are turned down, as is the italic one at 700, and 700
// upright is listed.
void FontMapperDlg::fillAvailableFonts()
{
    QListWidget* available = availableList();
    if (!available)
        return;
    const QSignalBlocker quiet(available);
    // The selection is remembered by text because clear() deletes the items. The text is the
    // family name without style, so the same family can be selected again after Bold or Italic is
    // toggled.
    const QString remembered = available->currentItem() ? available->currentItem()->text() : QString();
    available->clear();
    for (const OCFaceMatch& face : m_installed) {
        addAvailableFont(face.family, face.weight, false);
        addAvailableFont(face.family, face.weight, true);
        if (face.weight < kBoldWeight) {
            addAvailableFont(face.family, kBoldWeight, false);
            addAvailableFont(face.family, kBoldWeight, true);
        }
    }
    const QList<QListWidgetItem*> again = available->findItems(remembered, Qt::MatchExactly);
    if (!remembered.isEmpty() && !again.isEmpty())
        available->setCurrentItem(again.front());
}

// A face is offered in the weight and slant the boxes ask for, once, and not when the entry already has it.
void FontMapperDlg::addAvailableFont(const QString& face, int weight, bool italic)
{
    if ((weight >= kBoldWeight) != m_bold || italic != m_italic || face.isEmpty())
        return;
    // The search uses the exact weight, so a family already used at one weight can still be
    // offered at another weight of the same style.
    if (const OCMappedFonts* entry = GetSelectedEntry(); entry && entry->Find(FaceLogFont(face, weight, italic)) >= 0)
        return;
    // Used without a null check: fillAvailableFonts, the only caller, returns early when the list
    // is absent.
    QListWidget* available = availableList();
    if (!available->findItems(face, Qt::MatchExactly).isEmpty())
        return;
    // Constructing the item with the list as parent appends it and gives the list ownership. As
    // names are listed once, the first accepted weight of a family is the one stored.
    auto* item = new QListWidgetItem(face, available);
    item->setData(kFaceWeightRole, weight);
}

LOGFONTW FontMapperDlg::GetSelectedAvailableFont() const
{
    const QListWidget* available = availableList();
    const QListWidgetItem* item = available ? available->currentItem() : nullptr;
    if (!item)
        return LOGFONTW {};
    int weight = item->data(kFaceWeightRole).toInt();
    if (m_bold)
        weight = std::max(weight, kBoldWeight);
    return FaceLogFont(item->text(), weight, m_italic);
}

// An empty face name means that no available font is chosen, and Add also stays off when the entry
// already has that font. With two substitutes and row 0 selected, Move Up is off and Move Down is
// on.
void FontMapperDlg::updateButtons()
{
    const OCMappedFonts* entry = GetSelectedEntry();
    const LOGFONTW chosen = GetSelectedAvailableFont();
    const QListWidget* substitutes = substituteList();
    const int selected = substitutes ? substitutes->currentRow() : -1;
    const int count = substitutes ? substitutes->count() : 0;
    const auto enable = [this](int id, bool on) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(on);
    };
    enable(kAdd, entry && chosen.lfFaceName[0] != 0 && entry->Find(chosen) < 0);
    enable(kDelete, selected >= 0);
    enable(kMoveUp, selected >= 0 && selected - 1 >= 0);
    enable(kMoveDown, selected >= 0 && selected + 1 < count);
}

// A font without a face name leaves the last preview standing. The weight is clamped to 100 to
// 900, so a weight of 0 is shown as 100.
void FontMapperDlg::previewLogFont(const LOGFONTW& font)
{
    if (!m_preview || font.lfFaceName[0] == 0)
        return;
    QFont shown(OCLogFontFaceName(font));
    shown.setWeight(QFont::Weight(std::clamp(int(font.lfWeight), 100, 900)));
    shown.setItalic(font.lfItalic != 0);
    shown.setPointSize(14);
    m_preview->setFont(shown);
    m_preview->setText(OCMappedFont(font).GetFullFace());
}

void FontMapperDlg::previewSelectedSubstitute()
{
    const OCMappedFonts* entry = GetSelectedEntry();
    const QListWidget* substitutes = substituteList();
    const int selected = substitutes ? substitutes->currentRow() : -1;
    if (entry && selected >= 0 && selected < entry->GetSize())
        previewLogFont(entry->GetAt(selected).GetLogFont());
}

void FontMapperDlg::OnSubstituteSelChange()
{
    updateButtons();
    previewSelectedSubstitute();
}

void FontMapperDlg::OnAvailableSelChange()
{
    updateButtons();
    previewLogFont(GetSelectedAvailableFont());
}

// The flag is updated before the refill that filters by it. The refill blocks the list's signals,
// so the preview and the buttons are brought up to date here by hand.
void FontMapperDlg::OnBold()
{
    m_bold = IsDlgButtonChecked(kBold) != 0;
    fillAvailableFonts();
    previewLogFont(GetSelectedAvailableFont());
    updateButtons();
}

void FontMapperDlg::OnItalic()
{
    m_italic = IsDlgButtonChecked(kItalic) != 0;
    fillAvailableFonts();
    previewLogFont(GetSelectedAvailableFont());
    updateButtons();
}

void FontMapperDlg::OnAdd()
{
    OCMappedFonts* entry = GetSelectedEntry();
    const LOGFONTW chosen = GetSelectedAvailableFont();
    // Repeats the conditions that enable the Add button, because this handler is public and can be
    // called without a click.
    if (!entry || chosen.lfFaceName[0] == 0 || entry->Find(chosen) >= 0)
        return;
    entry->Add(OCMappedFont(chosen), false);
    fillSubstitutes();
    // The available list depends on what the entry holds: the font just added is no longer
    // offered, though its family may reappear at another weight.
    fillAvailableFonts();
    if (QListWidget* substitutes = substituteList()) {
        const QSignalBlocker quiet(substitutes);
        substitutes->setCurrentRow(substitutes->count() - 1);
    }
    updateButtons();
}

void FontMapperDlg::OnDelete()
{
    OCMappedFonts* entry = GetSelectedEntry();
    QListWidget* substitutes = substituteList();
    const int selected = substitutes ? substitutes->currentRow() : -1;
    if (!entry || selected < 0 || selected >= entry->GetSize())
        return;
    // Copied before Delete, because the style boxes and the available list still need the font
    // after it has left the entry.
    const LOGFONTW removed = entry->GetAt(selected).GetLogFont();
    entry->Delete(selected);
    fillSubstitutes();
    // Switching the boxes to the removed font's style lets its face be listed again, so it can be
    // highlighted and added back. Removing a bold italic face ticks both boxes and then selects
    // its family name in the available list.
    setStyleFrom(removed);
    if (QListWidget* available = availableList()) {
        const QList<QListWidgetItem*> found = available->findItems(OCLogFontFaceName(removed), Qt::MatchExactly);
        if (!found.isEmpty())
            available->setCurrentItem(found.front());
    }
    updateButtons();
}

void FontMapperDlg::moveBy(int step)
{
    OCMappedFonts* entry = GetSelectedEntry();
    QListWidget* substitutes = substituteList();
    const int selected = substitutes ? substitutes->currentRow() : -1;
    if (!entry || selected < 0)
        return;
    entry->MoveBy(selected, step);
    fillSubstitutes();
    {
        const QSignalBlocker quiet(substitutes);
        // The refill has restored the old row number, which now shows another font; this moves the
        // selection along with the moved one. From row 2, step -1 selects row 1. The list has at
        // least one row here, as a row was selected, so the clamp range is valid.
        substitutes->setCurrentRow(std::clamp(selected + step, 0, substitutes->count() - 1));
    }
    updateButtons();
}

void FontMapperDlg::OnDefault()
{
    OCMappedFonts* entry = GetSelectedEntry();
    if (!entry)
        return;
    // Clears the user's choices. Only an entry whose requested font is missing gets a default
    // substitute; one whose font is present ends up with an empty list.
    entry->Clear();
    if (entry->GetRequested().GetState() == OCMappedFont::kMissing)
        entry->AddDefault();
    fillSubstitutes();
    if (QListWidget* substitutes = substituteList(); substitutes && substitutes->count() > 0) {
        const QSignalBlocker quiet(substitutes);
        substitutes->setCurrentRow(0);
    }
    updateButtons();
    previewSelectedSubstitute();
}

// The font-map file chooser (kind: OCFileDialog::KindOpen or KindSave), remembering its folder; empty when
// the person cancels.
QString FontMapperDlg::chooseFontMapFile(int kind) const
{
    OCFileDialog chooser(kind, LoadResString(kFontMapExtText), QString(), kFileDialogFlags,
                         LoadResString(kFontMapFilterText), GetDialogWindow());
    chooser.AddAllTypesFilter();
    chooser.RestoreUserState(QLatin1String(kStateSection), QLatin1String(kStateKey));
    if (chooser.DoModal() != IDOK)
        return QString();
    // Saved only after OK, so a cancelled chooser leaves the remembered state unchanged.
    chooser.SaveUserState(QLatin1String(kStateSection), QLatin1String(kStateKey));
    return chooser.GetPathName();
}

void FontMapperDlg::OnExport()
{
    const QString path = chooseFontMapFile(OCFileDialog::KindSave);
    if (!path.isEmpty() && !SaveFontMapFile(path, m_map))
        TellAboutFile(kSaveFailedText, path);
}

void FontMapperDlg::OnImport()
{
    const QString path = chooseFontMapFile(OCFileDialog::KindOpen);
    if (path.isEmpty())
        return;
    if (!LoadFontMapFile(path, m_map)) {
        TellAboutFile(kLoadFailedText, path);
        return;
    }
    // The combo items hold indexes into the map as it was before loading, so they must be rebuilt;
    // the initial font again decides which entry is selected.
    selectInitialFont();
}

// Written whole to a temporary beside the target and moved into place, so a failed write leaves no partial file.
bool FontMapperDlg::SaveFontMapFile(const QString& path, const OCFontMap& map)
{
    const QByteArray bytes = map.ToArchive();
    // An empty archive counts as a failure, so an existing file is not replaced by an empty one.
    // The target folder is created when it is absent.
    if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // The target is replaced only by this commit; on the earlier returns the QSaveFile destructor
    // discards the temporary.
    return file.commit();
}

bool FontMapperDlg::LoadFontMapFile(const QString& path, OCFontMap& map)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return false;
    // Files of the older font-map format are not read: they fail like any other file that is no font map.
    return map.FromArchive(file.readAll());
}
