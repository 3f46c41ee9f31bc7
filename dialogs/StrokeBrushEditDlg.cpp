/*
 * Runs the dialogs that edit one brush and the one that names a brush folder. SetBrush makes a
 * working copy, the controls change m_brush in place, and TakeEditedBrush finishes that same
 * object for the caller. The base dialog looks after the name, the category list and the creation
 * values, and leaves what differs between kinds of brush to virtual methods. The stroke editor
 * keeps the division of the texture as two fractions, m_headEnd and m_tailStart, from which it
 * derives the pixel texts, the preview markers and the repeat areas. A handler that changes them
 * also writes the areas, so that brush and window agree.
 */
#include "dialogs/StrokeBrushEditDlg.h"

#include "dialogs/PanZoomPreviewWnd.h"
#include "document/StrokeBrushManager_App.h"
#include "exchange/FilterManager.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {
// Fields, labels and the value lists in showCreationFields and readCreationFields share one order:
// entry i in each belongs to the same property. A reordering has to be made in all of them.
constexpr int kCreationFields[] = {CStrokeBrushEditDlgBase::kPressureMinimum, CStrokeBrushEditDlgBase::kPressureMaximum,
                                   CStrokeBrushEditDlgBase::kWidthVariance, CStrokeBrushEditDlgBase::kOpacityVariance};
constexpr int kCreationLabels[] = {4902, 4903, 4904, 4905};
constexpr int kLengthLabels[] = {4433, 4434, 4435, 4436, 4437};
// The position in this list is the method number: OnInitDialog adds the texts in this order and
// GetRepeatMethod returns the combo's index as the method. Entry 0 is the method that does not
// repeat.
constexpr unsigned kMethodTexts[CStrokeBrushEditDlg::kMethodCount] = {104, 107, 417, 112, 113, 114,
                                                                      115, 116, 117, 120, 121};
constexpr unsigned kZoomInText = 1704;
constexpr unsigned kZoomOutText = 1705;
constexpr unsigned kBrowseText = 3126;
constexpr unsigned kTextureInfoText = 3125;
constexpr unsigned kVectorOutlinesText = 1843;
constexpr int kStrokeHelpContext = 150;
// Compares fractions of the texture's width, not pixels: on a texture 500 pixels wide it amounts
// to 0.0005 pixel.
constexpr double kSamePosition = 1e-6;
// The item data of the own-pack category, which has no folder.
constexpr int kOwnPackRole = Qt::UserRole + 1;

// Writes a decimal point, which typedNumber can read back when the user leaves the field without
// typing.
QString lengthText(double value) { return QString::asprintf("%.1f", value); }

// A vector brush's shapes, each filled in its colour without an outline, filling the picture.
QImage VectorOutlinesPicture(const OrvexGDI::CStrokeVectorDesc& desc, const QSize& size)
{
    // QPainter cannot draw on an image without pixels, so an empty size ends here with a null
    // image.
    if (size.isEmpty())
        return QImage();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const OrvexGDI::CStrokeVectorDesc_Item& item : desc.GetItems()) {
        QPainterPath path;
        // With the winding rule, overlapping contours of the same direction stay filled, and a
        // contour running the other way cuts a hole.
        path.setFillRule(Qt::WindingFill);
        for (const auto& contour : item.contours) {
            // The coordinates are fractions, and each axis is scaled by itself, so the shapes
            // stretch with the picture. In a picture of 200 by 100 the point (0.5, 0.25) lands at
            // (100, 75).
            QPolygonF polygon;
            // The shapes stand upright: y = 1 is the top.
            for (const O2DDblPoint& p : contour)
                polygon << QPointF(p.x * size.width(), (1.0 - p.y) * size.height());
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        // A COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
        // It carries no opacity, which therefore comes from the item.
        const COLORREF c = item.colour;
        painter.setBrush(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), item.alpha));
        painter.drawPath(path);
    }
    return picture;
}

// A folder's parent as the category tree reads it: either separator, no trailing one.
QString parentFolderOf(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators have to go before the search, or the last one would be found and a
    // folder would come out as its own parent. "C:\Brushes\Ink\" gives "C:/Brushes".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : folder.left(slash);
}

// Brings a path into the form that parentFolderOf returns, so that the two can be compared as
// text. Case is left alone; the comparisons ignore it themselves.
QString sameSeparators(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// ---- CStrokeBrushEditDlgBase ----

CStrokeBrushEditDlgBase::CStrokeBrushEditDlgBase(UINT templateId, int categoryLocked, QWidget* parent)
    : OCBaseDialog(templateId, parent), m_categoryLocked(categoryLocked)
{
}

CStrokeBrushEditDlgBase::~CStrokeBrushEditDlgBase() = default;

// Finishes the working brush in place and returns that same object, not a copy. After the call the
// dialog and the caller share it, so a later edit through the dialog would show in the caller's
// brush too.
CPtr<OrvexGDI::CStroke_Brush> CStrokeBrushEditDlgBase::TakeEditedBrush() const
{
    const CPtr<OrvexGDI::CStroke_Brush> made = m_brush;
    if (!made)
        return nullptr;
    if (IsUsingCreationProperties()) {
        // Starting from the brush's present parameters keeps whatever else they hold;
        // GetCreationProperties overwrites just four members.
        OrvexGDI::CStrokeBrushParams params = made->GetParams().value_or(OrvexGDI::CStrokeBrushParams{});
        GetCreationProperties(params);
        made->SetParams(params);
    } else {
        made->SetParams(std::nullopt);
    }
    made->ResetPreview();
    made->SetLabel(m_name);
    made->SetFileName(QString());
    // Three areas that repeat nothing are no areas at all.
    const auto& areas = made->GetRepeatAreas();
    constexpr double same = 1e-6;
    // A body from 0 to 1 with method 0 covers the whole texture once, as a brush without areas
    // does in UpdateFromBrush. Starts of 0 and 1 with method 3 are kept, and so are starts of 0.25
    // and 1 with method 0.
    if (areas.size() == 3 && std::abs(areas[1].start) <= same && areas[1].method == 0 &&
        std::abs(areas[2].start - 1.0) <= same)
        made->SetRepeatAreas({});
    return made;
}

// Calls the pure virtual CreateWorkingBrush, so it needs a finished dialog object and cannot run
// from the base constructor. The brush passed in is only read and cloned.
void CStrokeBrushEditDlgBase::SetBrush(const OrvexGDI::CStroke_Brush* brush)
{
    m_brush = CreateWorkingBrush();
    m_useCreation = 0;
    if (brush && m_brush) {
        // Everything but the identity: the copy is a new brush until the caller decides where it goes.
        const OCCryptoID own = m_brush->GetID();
        CPtr<OrvexGDI::CStroke_Brush> copy = brush->CloneBrush();
        // The exact type has to match. A spray brush is also a CStroke_Brush, so a dynamic_cast in
        // the stroke editor would let it through; here such a brush is dropped and the empty
        // working brush stays.
        if (typeid(*copy) == typeid(*m_brush))
            m_brush = copy;
        m_brush->SetID(own);
        if (const auto& params = m_brush->GetParams()) {
            m_useCreation = 1;
            // The brush stores fractions and the fields show percent: 0.2 becomes 20. The clamp
            // keeps a stored value outside 0 to 1 within the range of 0 to 100.
            m_pressureMin = std::clamp(params->pressureLower * 100.0, 0.0, 100.0);
            m_pressureMax = std::clamp(params->pressureUpper * 100.0, 0.0, 100.0);
            m_widthVariance = std::clamp(params->widthVariance * 100.0, 0.0, 100.0);
            m_opacityVariance = std::clamp(params->opacityVariance * 100.0, 0.0, 100.0);
        }
    }
    UpdateFromBrush(false);
}

void CStrokeBrushEditDlgBase::SetCategoryFolders(const QString& root, const QStringList& folders)
{
    m_haveFolders = true;
    m_root = root;
    m_folders = folders;
}

// Leaves params untouched when the box is not ticked. The two pressures may be entered in either
// order: fields of 80 and 30 give a lower bound of 0.3 and an upper bound of 0.8.
void CStrokeBrushEditDlgBase::GetCreationProperties(OrvexGDI::CStrokeBrushParams& params) const
{
    if (!m_useCreation)
        return;
    params.pressureLower = std::min(m_pressureMin, m_pressureMax) / 100.0;
    params.pressureUpper = std::max(m_pressureMin, m_pressureMax) / 100.0;
    params.widthVariance = m_widthVariance / 100.0;
    params.opacityVariance = m_opacityVariance / 100.0;
}

QString CStrokeBrushEditDlgBase::GetSelectedCategoryFolder() const
{
    // The tree goes with the window; what was chosen stays.
    if (!m_categoryTree)
        return m_chosenFolder;
    const int index = m_categoryTree->currentIndex();
    return index < 0 ? QString() : m_categoryTree->itemData(index).toString();
}

QComboBox* CStrokeBrushEditDlgBase::GetCategoryTree() const { return m_categoryTree; }

// Overwrites m_name with the brush's label. A caller that has a newer name in m_name must put it
// aside first, as LoadTexture does.
void CStrokeBrushEditDlgBase::UpdateFromBrush(bool)
{
    if (m_brush)
        m_name = m_brush->GetLabel();
}

// Does nothing for an editor that does not override it. In the stroke editor the creation values
// thus stay in the dialog's members until TakeEditedBrush writes them to the brush.
void CStrokeBrushEditDlgBase::ApplyValues(bool) {}

// Carries the name and the tick box only. The four creation values are doubles behind whole-number
// fields and go through showCreationFields and readCreationFields instead.
void CStrokeBrushEditDlgBase::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Check(dx, kUseCreation, m_useCreation);
}

BOOL CStrokeBrushEditDlgBase::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The placeholder becomes the category tree: each folder indented below its parent.
    if (QWidget* placeholder = GetDlgItem(kCategory)) {
        m_categoryTree = new QComboBox(placeholder->parentWidget());
        m_categoryTree->setGeometry(placeholder->geometry());
        // The id moves to the new combo box and the hidden placeholder gets -1, so that a lookup
        // of kCategory has one widget to find.
        m_categoryTree->setProperty("ctrlId", kCategory);
        m_categoryTree->setMaxVisibleItems(12);
        placeholder->hide();
        placeholder->setProperty("ctrlId", -1);
        m_categoryTree->show();
    }
    fillCategoryTree();
    if (m_brush)
        m_name = m_brush->GetLabel();
    UpdateData(FALSE);
    // Comes before the connections below, so that filling the fields is not taken for an edit by
    // the user.
    showCreationFields();
    for (const int id : kCreationFields) {
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(id))) {
            QObject::connect(field, &QSpinBox::editingFinished, field, [this] { OnCreationValueChanged(); });
            // Stepping or typing reports through valueChanged and leaving the field through
            // editingFinished. One edit can therefore run the handler twice, which must stay
            // harmless.
            QObject::connect(field, &QSpinBox::valueChanged, field, [this](int) { OnCreationValueChanged(); });
        }
    }
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kUseCreation)))
        QObject::connect(box, &QAbstractButton::clicked, box, [this] { OnUseCreationProperties(); });
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpButton)))
        QObject::connect(help, &QAbstractButton::clicked, help, [this] { OnHelp(); });
    enableCreationFields();
    UpdateControls();
    return TRUE;
}

// Entry 0 is the own pack, entry 1 the library's root, and the folders follow below it. Folders
// given through SetCategoryFolders take precedence; otherwise the user's library supplies both
// root and list.
void CStrokeBrushEditDlgBase::fillCategoryTree()
{
    if (!OC_VERIFY(m_categoryTree))
        return;
    if (!m_haveFolders) {
        const StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
        m_root = GetUserBrushesFolder();
        m_folders = library.GetFolders();
    }
    m_categoryTree->clear();
    QFont bold = m_categoryTree->font();
    bold.setBold(true);
    m_categoryTree->addItem(LoadResString(kOwnPackText), QString());
    m_categoryTree->setItemData(0, true, kOwnPackRole);
    m_categoryTree->setItemData(0, bold, Qt::FontRole);
    m_categoryTree->addItem(LoadResString(kGlobalText), m_root);
    m_categoryTree->setItemData(1, bold, Qt::FontRole);
    addChildFolders(m_root, 1);
    int selected = 0;
    // Looks for the entry of the initial category, ignoring case and the kind of separator:
    // "Brushes\Ink\" finds "brushes/ink". If no folder matches, entry 0 stays selected.
    for (int i = 0; i < m_categoryTree->count(); ++i) {
        if (m_categoryTree->itemData(i, kOwnPackRole).toBool())
            continue;
        if (sameSeparators(m_categoryTree->itemData(i).toString())
                .compare(sameSeparators(m_initialCategory), Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    }
    m_categoryTree->setCurrentIndex(selected);
}

// Adds the folders directly below parent, each followed at once by its own subfolders, which gives
// the order of a tree. Siblings keep their order in m_folders. A folder straight below the root is
// indented by 4 spaces, one inside it by 8. A folder whose parent is neither the root nor in the
// list does not appear.
void CStrokeBrushEditDlgBase::addChildFolders(const QString& parent, int depth)
{
    const QString parentPath = sameSeparators(parent);
    for (const QString& folder : m_folders) {
        if (parentFolderOf(folder).compare(parentPath, Qt::CaseInsensitive) != 0)
            continue;
        m_categoryTree->addItem(QString(depth * 4, QLatin1Char(' ')) + QFileInfo(sameSeparators(folder)).fileName(),
                                folder);
        addChildFolders(folder, depth + 1);
    }
}

void CStrokeBrushEditDlgBase::showCreationFields()
{
    const double values[] = {m_pressureMin, m_pressureMax, m_widthVariance, m_opacityVariance};
    for (size_t i = 0; i < std::size(kCreationFields); ++i) {
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kCreationFields[i]))) {
            // Without the blocker setValue would emit valueChanged, and the handler would read all
            // four fields back while some still show old values.
            const QSignalBlocker quiet(field);
            // Rounds because the percentages come from a multiplication: 0.29 * 100 is slightly
            // below 29 in a double, and cutting it off would show 28.
            field->setValue(int(std::lround(values[i])));
        }
    }
}

void CStrokeBrushEditDlgBase::readCreationFields()
{
    double* values[] = {&m_pressureMin, &m_pressureMax, &m_widthVariance, &m_opacityVariance};
    for (size_t i = 0; i < std::size(kCreationFields); ++i) {
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kCreationFields[i])))
            *values[i] = std::clamp(double(field->value()), 0.0, 100.0);
    }
}

void CStrokeBrushEditDlgBase::enableCreationFields()
{
    for (size_t i = 0; i < std::size(kCreationFields); ++i) {
        for (const int id : {kCreationFields[i], kCreationLabels[i]}) {
            if (QWidget* control = GetDlgItem(id))
                control->setEnabled(m_useCreation != 0);
        }
    }
}

// The flag is set first because both following calls depend on it: the fields are enabled by it,
// and an overriding ApplyValues asks it whether the brush gets parameters.
void CStrokeBrushEditDlgBase::OnUseCreationProperties()
{
    m_useCreation = IsDlgButtonChecked(kUseCreation) ? 1 : 0;
    enableCreationFields();
    ApplyValues(true);
}

void CStrokeBrushEditDlgBase::OnCreationValueChanged()
{
    readCreationFields();
    ApplyValues(true);
}

// Stores the category while the combo box still exists, since closing may destroy it. The own pack
// and a missing selection both give an empty folder, so m_saveToOwnPack is what tells them apart.
void CStrokeBrushEditDlgBase::OnOK()
{
    const int index = m_categoryTree ? m_categoryTree->currentIndex() : -1;
    m_saveToOwnPack = index >= 0 && m_categoryTree->itemData(index, kOwnPackRole).toBool();
    m_chosenFolder = GetSelectedCategoryFolder();
    readCreationFields();
    OCBaseDialog::OnOK();
}

void CStrokeBrushEditDlgBase::OnHelp() { OCWinHelp(DWORD(m_helpContext), HELP_CONTEXT); }

// Accepts a picture only if it loads as a CLtBitmap, has a width and a height above zero and does
// not exceed kMaxTextureSide on either side; a side of exactly that length still passes.
CPtr<OrvexGDI::CLtBitmap> CStrokeBrushEditDlgBase::LoadTexturePicture(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    CPtr<OrvexGDI::CBitmap> loaded = GetFilterManager().Load(path, -1, nullptr, true);
    CPtr<OrvexGDI::CLtBitmap> picture(dynamic_cast<OrvexGDI::CLtBitmap*>(loaded.get()));
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0 ||
        picture->GetWidth() > OrvexGDI::CStroke_Brush::kMaxTextureSide ||
        picture->GetHeight() > OrvexGDI::CStroke_Brush::kMaxTextureSide)
        return nullptr;
    if (picture->GetBitsPerPixel() == 8)
        picture->MakeSimpleGreyScale();
    return picture;
}

QString CStrokeBrushEditDlgBase::ChooseTextureFile(QWidget* parent)
{
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(), 0, QString(), parent);
    dialog.AddFormattedFilterString(GetFilterManager().GetImportFilterString());
    dialog.SetSelectedFilter(dialog.GetFilterCount());
    if (dialog.DoModal() != IDOK)
        return QString();
    return dialog.GetPathName();
}

// ---- CStrokeBrushEditDlg ----

CStrokeBrushEditDlg::CStrokeBrushEditDlg(int categoryLocked, QWidget* parent)
    : CStrokeBrushEditDlgBase(IDD, categoryLocked, parent)
{
    m_helpContext = kStrokeHelpContext;
}

CStrokeBrushEditDlg::~CStrokeBrushEditDlg() = default;

CPtr<OrvexGDI::CStroke_Brush> CStrokeBrushEditDlg::CreateWorkingBrush() const
{
    return MakePtr<OrvexGDI::CStroke_Brush>();
}

// The combo box is asked first because it holds the user's latest choice, which writeAreas then
// puts into the brush. Before the dialog has a combo box with a selection, the body area of the
// brush answers.
int CStrokeBrushEditDlg::GetRepeatMethod() const
{
    if (const auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRepeatMethod)); combo && combo->currentIndex() >= 0)
        return combo->currentIndex();
    // The two branches make a temporary vector here, and binding it to the reference keeps it
    // alive to the end of the method.
    const auto& areas = m_brush ? m_brush->GetRepeatAreas() : std::vector<OrvexGDI::CStrokeRepeatArea>();
    return areas.size() == 3 ? areas[1].method : 0;
}

PanZoomPreviewWnd* CStrokeBrushEditDlg::GetPreview() const { return m_preview; }

double CStrokeBrushEditDlg::GetZoom() const { return m_preview ? m_preview->GetZoom() : 1.0; }

// Gives 0 without a texture. The handlers for typed lengths divide by this width, so they have to
// check it first.
double CStrokeBrushEditDlg::textureWidth() const
{
    const CPtr<OrvexGDI::CLtBitmap> texture = m_brush ? m_brush->GetTexture(0) : nullptr;
    return texture ? texture->GetWidth() : 0.0;
}

// The preview and the entries of the method combo are made before UpdateFromBrush, which fills the
// one and selects in the other. The handlers are connected last.
BOOL CStrokeBrushEditDlg::OnInitDialog()
{
    if (QWidget* placeholder = GetDlgItem(kPreview)) {
        m_preview = new PanZoomPreviewWnd(placeholder->parentWidget());
        m_preview->setGeometry(placeholder->geometry());
        m_preview->setProperty("ctrlId", kPreview);
        placeholder->hide();
        placeholder->setProperty("ctrlId", -1);
        m_preview->show();
        m_preview->SetMarkersMovedHandler([this] { OnMarkersDragged(); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRepeatMethod))) {
        for (int i = 0; i < kMethodCount; ++i)
            combo->addItem(LoadResString(kMethodTexts[i]), i);
    }
    const std::pair<int, unsigned> buttons[] = {{kZoomIn, kZoomInText}, {kZoomOut, kZoomOutText}, {kBrowse, kBrowseText}};
    for (const auto& [id, text] : buttons) {
        if (QWidget* button = GetDlgItem(id))
            button->setToolTip(LoadResString(text));
    }
    CStrokeBrushEditDlgBase::OnInitDialog();
    UpdateFromBrush(true);
    const auto onClick = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, action);
    };
    onClick(kZoomIn, [this] { OnZoomIn(); });
    onClick(kZoomOut, [this] { OnZoomOut(); });
    onClick(kBrowse, [this] { OnBrowse(); });
    const std::pair<int, void (CStrokeBrushEditDlg::*)()> lengths[] = {
        {kHeadLength, &CStrokeBrushEditDlg::OnHeadTyped},
        {kBodyLength, &CStrokeBrushEditDlg::OnBodyTyped},
        {kTailLength, &CStrokeBrushEditDlg::OnTailTyped}};
    for (const auto& [id, handler] : lengths) {
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, handler = handler] { (this->*handler)(); });
    }
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // UpdateFromBrush can set the combo box without writing the areas back.
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRepeatMethod)))
        QObject::connect(combo, &QComboBox::activated, combo, [this](int) { OnRepeatMethod(); });
    return TRUE;
}

void CStrokeBrushEditDlg::UpdateFromBrush(bool reloadTexture)
{
    CStrokeBrushEditDlgBase::UpdateFromBrush(reloadTexture);
    if (!m_brush)
        return;
    const auto& areas = m_brush->GetRepeatAreas();
    if (areas.empty()) {
        m_headEnd = 0.0;
        m_tailStart = 1.0;
    } else if (areas.size() == 3) {
        m_headEnd = std::clamp(areas[1].start, 0.0, 1.0);
        // The head's end as lower bound keeps the tail from starting before it: stored starts of
        // 0.6 and 0.4 become 0.6 and 0.6, a body of no length.
        m_tailStart = std::clamp(areas[2].start, m_headEnd, 1.0);
    } else {
        (void)OC_VERIFY(!"a brush's repeat areas are head, body and tail");
        m_headEnd = 0.0;
        m_tailStart = 1.0;
    }
    // SetBrush can call this before the window opens. The name and the two fractions are then
    // already set, and OnInitDialog calls again to fill the controls.
    if (!GetDialogWindow())
        return;
    // Has to precede SetBodyParts below, because GetRepeatMethod reads the combo box before it
    // looks at the brush.
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kRepeatMethod)))
        combo->setCurrentIndex(areas.size() == 3 ? areas[1].method : 0);
    SetDlgItemText(kName, m_name);
    showLengths();
    showInformation();
    if (m_preview) {
        const CPtr<OrvexGDI::CLtBitmap> texture = m_brush->GetTexture(0);
        QImage shown = reloadTexture && texture ? texture->ToImage() : QImage();
        // The outlines stand in only where the brush has no texture. They are drawn at the
        // preview's size, so the picture's own width is passed on as the width.
        if (!texture && m_brush->GetVectorDesc())
            shown = VectorOutlinesPicture(*m_brush->GetVectorDesc(), m_preview->size());
        m_preview->Reset(shown, texture ? int(textureWidth()) : shown.width());
        m_preview->SetMarkers(m_headEnd, m_tailStart);
        m_preview->SetBodyParts(GetRepeatMethod());
    }
    UpdateControls();
}

// The fractions span the whole texture, so the three lengths add up to its width. With a width of
// 200 and fractions of 0.25 and 0.75 the texts are 50.0, 100.0 and 50.0.
void CStrokeBrushEditDlg::showLengths()
{
    const double width = textureWidth();
    SetDlgItemText(kHeadLength, lengthText(m_headEnd * width));
    SetDlgItemText(kBodyLength, lengthText((m_tailStart - m_headEnd) * width));
    SetDlgItemText(kTailLength, lengthText((1.0 - m_tailStart) * width));
}

void CStrokeBrushEditDlg::showInformation()
{
    const CPtr<OrvexGDI::CLtBitmap> texture = m_brush ? m_brush->GetTexture(0) : nullptr;
    if (texture) {
        const QString info = LoadResString(kTextureInfoText);
        SetDlgItemText(kInformation, QString::asprintf(info.toUtf8().constData(), texture->GetBitsPerPixel(),
                                                       texture->GetWidth(), texture->GetHeight()) +
                                         QStringLiteral("px"));
    } else {
        SetDlgItemText(kInformation, m_brush && m_brush->GetVectorDesc() ? LoadResString(kVectorOutlinesText)
                                                                         : QString());
    }
}

// A vector brush counts as content, so it can be named and zoomed. The lengths and the method need
// a texture, as they divide its pixels. The browse button is not touched here, so a first texture
// can be picked for an empty brush.
void CStrokeBrushEditDlg::UpdateControls()
{
    const bool hasTexture = m_brush && m_brush->GetTexture(0);
    const bool hasContent = hasTexture || (m_brush && m_brush->GetVectorDesc());
    for (const int id : {int(kName), int(kZoomIn), int(kZoomOut), int(kInformation)}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(hasContent);
    }
    for (const int id : {int(kHeadLength), int(kBodyLength), int(kTailLength), int(kRepeatMethod)}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(hasTexture);
    }
    for (const int id : kLengthLabels) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(hasTexture);
    }
    const bool category = hasContent && !IsCategoryLocked();
    if (QWidget* label = GetDlgItem(kCategoryLabel))
        label->setEnabled(category);
    if (QComboBox* tree = GetCategoryTree())
        tree->setEnabled(category);
}

double CStrokeBrushEditDlg::typedNumber(int id) const
{
    bool ok = false;
    const double value = GetDlgItemText(id).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The tail stays where it is and the body takes up the difference. With a width of 200 and the
// tail starting at 0.75, typing 180 is cut to 150.0 and leaves a body of 0.0.
void CStrokeBrushEditDlg::OnHeadTyped()
{
    const double width = textureWidth();
    if (!OC_VERIFY(m_brush && m_preview && width > 0))
        return;
    const double head = std::clamp(typedNumber(kHeadLength), 0.0, m_tailStart * width);
    SetDlgItemText(kHeadLength, lengthText(head));
    SetDlgItemText(kBodyLength, lengthText(std::abs(m_tailStart * width - head)));
    if (std::abs(head / width - m_headEnd) <= kSamePosition)
        return;
    m_headEnd = std::clamp(head / width, 0.0, 1.0);
    writeAreas();
    redrawPreview();
}

// The counterpart of OnHeadTyped: the head stays and the body gives way. With a width of 200 and
// the head ending at 0.25, typing 30 moves the tail's start to 0.85 and shows a body of 120.0.
void CStrokeBrushEditDlg::OnTailTyped()
{
    const double width = textureWidth();
    if (!OC_VERIFY(m_brush && m_preview && width > 0))
        return;
    const double tail = std::clamp(typedNumber(kTailLength), 0.0, width * (1.0 - m_headEnd));
    SetDlgItemText(kTailLength, lengthText(tail));
    SetDlgItemText(kBodyLength, lengthText(std::abs(width - tail - width * m_headEnd)));
    if (std::abs(1.0 - tail / width - m_tailStart) <= kSamePosition)
        return;
    m_tailStart = std::clamp(1.0 - tail / width, 0.0, 1.0);
    writeAreas();
    redrawPreview();
}

// Changes head and tail together. With a width of 200 and a body from 0.1 to 0.5, typing 160 first
// gives -0.1 to 0.7 around the centre 0.3, then slides to 0.0 to 0.8, which keeps the typed
// length.
void CStrokeBrushEditDlg::OnBodyTyped()
{
    const double width = textureWidth();
    if (!OC_VERIFY(m_brush && m_preview && width > 0))
        return;
    const double body = std::clamp(typedNumber(kBodyLength), 0.0, width);
    const double centre = m_headEnd + (m_tailStart - m_headEnd) / 2.0;
    double head = centre - body / (2.0 * width);
    double tail = centre + body / (2.0 * width);
    // The body keeps its centre unless that would take it past an edge; then it slides inwards.
    if (head < 0.0) {
        tail -= head;
        head = 0.0;
    }
    if (tail > 1.0) {
        head -= tail - 1.0;
        tail = 1.0;
    }
    // The typed body is no longer than the texture, so after sliding it fits; the clamps only take
    // off what rounding may leave beyond the edges.
    m_headEnd = std::clamp(head, 0.0, 1.0);
    m_tailStart = std::clamp(tail, 0.0, 1.0);
    showLengths();
    writeAreas();
    redrawPreview();
}

void CStrokeBrushEditDlg::OnRepeatMethod()
{
    writeAreas();
    redrawPreview();
}

// The preview already shows the markers where they were dragged, so they are read from it and not
// set again; the texts and the brush follow.
void CStrokeBrushEditDlg::OnMarkersDragged()
{
    if (!m_preview || !m_brush)
        return;
    m_headEnd = m_preview->GetHeadEnd();
    m_tailStart = m_preview->GetTailStart();
    showLengths();
    writeAreas();
}

// Replaces the areas as a whole. Head and tail have method 0, and the body's last value is 1 only
// with a method other than 0. Fractions of 0.25 and 0.75 with method 3 give {0, 0, 0}, {0.25, 3,
// 1} and {0.75, 0, 0}.
void CStrokeBrushEditDlg::writeAreas()
{
    if (!m_brush)
        return;
    const int method = GetRepeatMethod();
    m_brush->SetRepeatAreas({{0.0, 0, 0}, {m_headEnd, method, method != 0 ? 1 : 0}, {m_tailStart, 0, 0}});
}

void CStrokeBrushEditDlg::redrawPreview()
{
    if (!m_preview)
        return;
    m_preview->SetMarkers(m_headEnd, m_tailStart);
    m_preview->SetBodyParts(GetRepeatMethod());
}

// Goes up by half a step of scale at most: 1.0 becomes 1.5, and 4.8 stops at kMaxZoom, 5.0.
// Zooming out ends at 1.0 in the same way.
void CStrokeBrushEditDlg::OnZoomIn()
{
    if (OC_VERIFY(m_preview))
        m_preview->SetZoom(std::min(m_preview->GetZoom() + kZoomStep, kMaxZoom));
}

void CStrokeBrushEditDlg::OnZoomOut()
{
    if (OC_VERIFY(m_preview))
        m_preview->SetZoom(std::max(m_preview->GetZoom() - kZoomStep, 1.0));
}

// Fetches the typed name into m_name first, because LoadTexture keeps that member and writes it
// back to the field.
void CStrokeBrushEditDlg::OnBrowse()
{
    UpdateData(TRUE);
    const QString path = ChooseTextureFile(GetDialogWindow());
    if (!path.isEmpty())
        LoadTexture(path);
}

bool CStrokeBrushEditDlg::LoadTexture(const QString& path)
{
    if (!m_brush)
        return false;
    CPtr<OrvexGDI::CLtBitmap> picture = LoadTexturePicture(path);
    if (!picture)
        return false;
    const bool hadTexture = m_brush->GetTextureCount() > 0;
    if (hadTexture)
        m_brush->ReplaceTexture(0, picture);
    else
        m_brush->AddTexture(picture);
    // A name the user already has is kept. Otherwise the file supplies it without its last
    // extension: "dots.v2.png" gives "dots.v2".
    if (m_name.isEmpty())
        m_name = QFileInfo(path).completeBaseName();
    if (!hadTexture)
        m_brush->SetLabel(m_name);
    m_brush->ResetPreview();
    // UpdateFromBrush takes the name from the label, which is not updated here when a texture is
    // replaced. The copy brings back the name typed in the dialog.
    const QString name = m_name;
    UpdateFromBrush(true);
    m_name = name;
    SetDlgItemText(kName, m_name);
    UpdateControls();
    return true;
}

// ---- CStrokeBrushTreeEditDlg ----

CStrokeBrushTreeEditDlg::CStrokeBrushTreeEditDlg(const QString& name, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_name(name)
{
}

// Trims only on the way from the field to the member, so GetName returns the text in the form that
// IsValidFolderName judges.
void CStrokeBrushTreeEditDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kName, m_name);
    if (dx->m_bSaveAndValidate)
        m_name = m_name.trimmed();
}

// Tests the trimmed name, so " .. " is refused like "..". Separators are among the refused
// characters, which keeps the name to a single folder level: "Ink/Dry" fails.
bool CStrokeBrushTreeEditDlg::IsValidFolderName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    return std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c);
    });
}
