/*
 * Reads the border library, lists it and applies the selected entry to the border object held in
 * the wizard record. List changes run ApplyPredefinedSelection, which copies the entry into the
 * record, imports its corner and side pictures and hands the border to the preview. The width
 * takes a separate path: DoDataExchange moves it between the edit field and the border, and a
 * finished edit refreshes the preview. List row, library index and entry are the same number, with
 * 0 standing for "None".
 */
#include "dialogs/BorderWPredefined.h"

#include "dialogs/BorderWizardData.h"
#include "dialogs/UnitFieldSpin.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "objects/BaseDo.h"
#include "objects/BorderDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr unsigned kNoneName = 413;             // "None"
constexpr unsigned kNoPictureObjects = 606;     // "... could not find any importable objects in the picture."
constexpr int kDocumentUnit = -2;
constexpr int kNoneSize = 50;

// One "Borders" value: corner file, side file, picture size, style, separated by commas (or semicolons).
bool parseLibraryValue(const QString& name, const QString& text, PredefinedBorder& entry)
{
    // Empty parts are kept, so "a,,7200,1" has four items and an empty side file. "a,b;7200,1"
    // gives corner a, side b, a size of 7200 (a tenth of an inch) and style 1; items after the
    // fourth are ignored.
    const QStringList items = text.split(QRegularExpression(QStringLiteral("[,;]")));
    if (items.size() < 4)
        return false;
    bool sizeRead = false;
    bool styleRead = false;
    entry.name = name;
    entry.cornerFile = items[0].trimmed();
    entry.sideFile = items[1].trimmed();
    entry.pictureSize = items[2].trimmed().toInt(&sizeRead);
    entry.style = items[3].trimmed().toInt(&styleRead);
    // The entry may be partly filled when this is false, so the caller has to drop it.
    return sizeRead && styleRead;
}

// The picture file in the border pictures' folder; empty for a name that would leave it.
QString borderPicturePath(const QString& file)
{
    const QString folder = OCAppUserFile::Instance()->GetInstalledPath(QStringLiteral("Directories"),
                                                                        QStringLiteral("BorderImagesDir"));
    if (folder.isEmpty() || file.isEmpty())
        return {};
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(QDir(root).filePath(file));
    // Both paths are cleaned first, so ".." is resolved before the comparison: with the root
    // "/art/borders", "../x" becomes "/art/x" and is refused. The slash in the prefix keeps a
    // sibling such as "/art/borders2" from matching. An absolute name replaces the root in
    // filePath and passes only if it lies below the root.
    return path.startsWith(root + QLatin1Char('/')) ? path : QString();
}

} // namespace

CBorderWPredefined::CBorderWPredefined(BorderWizardData& data)
    : CBorderWPredefined(data, OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
{
}

CBorderWPredefined::CBorderWPredefined(BorderWizardData& data, const OCRegistry* values)
    : OUIWizardPropPage(IDD), m_data(data), m_library(ReadLibrary(values))
{
    m_preview.SetKeepAspectRatio(true);
}

CBorderWPredefined::~CBorderWPredefined() = default;

std::vector<PredefinedBorder> CBorderWPredefined::ReadLibrary(const OCRegistry* values)
{
    std::vector<PredefinedBorder> library;
    QStringList names;
    if (values && values->GetValueNameList(QStringLiteral("Borders"), names)) {
        for (const QString& name : names) {
            QString text;
            PredefinedBorder entry;
            if (values->Get(QStringLiteral("Borders"), name, text) && parseLibraryValue(name, text, entry))
                library.push_back(entry);
        }
    }
    // Being stable, the sort leaves names that differ only in case in the order the store gave
    // them.
    std::stable_sort(library.begin(), library.end(), [](const PredefinedBorder& a, const PredefinedBorder& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    PredefinedBorder none;
    none.name = LoadResString(kNoneName);
    none.pictureSize = kNoneSize;
    // Inserted after sorting, so that it holds index 0 whatever its translated name is;
    // ApplyPredefinedSelection relies on that.
    library.insert(library.begin(), none);
    return library;
}

CPtr<CBaseDo> CBorderWPredefined::LoadBorderPicture(CVantilDoc* document, const QString& path, int size)
{
    CPtr<CBaseDo> picture;
    // A null document or an empty path skips the import and ends in the same message as a file
    // without objects.
    if (document && !path.isEmpty()) {
        PictureImportList import(document, nullptr);
        import.ImportFile(path);
        // The first placement that has objects supplies the picture, and of its objects just the
        // first is taken.
        for (PictureImportList::Placement& placement : import.Placements()) {
            if (placement.placeable && !placement.placeable->GetObjects().empty()) {
                picture = placement.placeable->GetObjects().front();
                break;
            }
        }
    }
    if (!picture) {
        OCMessageBox(LoadResString(kNoPictureObjects), MB_OK | MB_ICONWARNING);
        return {};
    }
    // The picture is fitted to a square at the origin, since the size is one number for both
    // sides.
    picture->FitToRect(CRect(0, 0, size, size));
    return picture;
}

BOOL CBorderWPredefined::OnInitDialog()
{
    AttachUnitFieldSpin(*this, m_widthEdit, kWidth, kDocumentUnit);
    OUIWizardPropPage::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    m_preview.SubclassDlgItem(kPreview, this);
    // Filled in the library's own order, so that row i is entry i.
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kList))) {
        list->setSortingEnabled(false);
        for (const PredefinedBorder& entry : m_library)
            list->addItem(entry.name);
        // Connected after the list is filled. SelectEntry changes the row too, so it applies the
        // entry by this same route.
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { ApplyPredefinedSelection(); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { DoWizardFinish(); });
    }
    // Notifications other than the final one are ignored, so the border is not recalculated while
    // a value is still being typed.
    m_widthEdit.SetNotifyHandler([this](int code) {
        if (code == CEditUnit::kNotifyFinal)
            widthChanged();
    });
    return TRUE;
}

void CBorderWPredefined::DoDataExchange(CDataExchange* dx)
{
    // Without a border there is no width to exchange, which is why OnWizardFinish tests for the
    // border as well.
    if (!m_data.border)
        return;
    // The same steps serve both directions. Loading shows the border's width and writes the same
    // value back; saving starts from that width, lets the field replace it and stores the result
    // in the border.
    m_width = m_data.border->GetWidth();
    DDX_EditUnit(m_widthEdit, dx, kWidth, m_width, kDocumentUnit);
    DDV_EditUnit(m_widthEdit, dx, m_width, BorderWizardData::kMinimumWidth, BorderWizardData::kMaximumWidth);
    m_data.border->SetWidth(m_width);
}

BOOL CBorderWPredefined::OnSetActive()
{
    // Done before UpdateData below, so that the field shows the adjusted width.
    if (m_data.border)
        m_data.border->SetWidth(m_data.DefaultWidth(m_data.border->GetWidth()));
    SetWizardButtons(m_data.editing && m_data.hasSelection ? PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_FINISH);
    // The flag keeps the user's own pick when the page is shown again.
    if (!m_entryChosen) {
        // On the first showing, once the placement is known: the border's own entry, "None" for a dragged one.
        m_entryChosen = true;
        int selected = 0;
        if (m_data.placement != 2 && m_data.border) {
            for (size_t i = 0; i < m_library.size(); ++i) {
                // The comparison heeds case, and a name not in the library leaves row 0, "None".
                if (m_library[i].name == m_data.border->GetName())
                    selected = int(i);
            }
        }
        if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kList))) {
            // The entry is applied just below in any case; letting the signal through would import
            // its pictures twice.
            const QSignalBlocker quiet(list);
            list->setCurrentRow(selected);
        }
    }
    // Runs at each showing, so the border and the preview match the list even when the row has not
    // changed.
    ApplyPredefinedSelection();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CBorderWPredefined::OnWizardFinish()
{
    // UpdateData comes first because it puts the field's value into the border, whose width is
    // then tested.
    return UpdateData(TRUE) && m_data.border && m_data.border->GetWidth() >= BorderWizardData::kMinimumWidth;
}

int CBorderWPredefined::GetSelectedEntry() const
{
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(kList));
    return list ? list->currentRow() : -1;
}

void CBorderWPredefined::SelectEntry(int index)
{
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kList)))
        list->setCurrentRow(index);
}

void CBorderWPredefined::ApplyPredefinedSelection()
{
    const int index = GetSelectedEntry();
    // A row of -1, when nothing is selected, leaves the record and the border unchanged.
    if (index < 0 || index >= int(m_library.size()) || !m_data.border)
        return;
    const PredefinedBorder& entry = m_library[size_t(index)];
    m_data.name = entry.name;
    m_data.cornerFile = entry.cornerFile;
    m_data.sideFile = entry.sideFile;
    m_data.pictureSize = entry.pictureSize;
    m_data.style = entry.style;
    CBorderDo& border = *m_data.border;
    border.SetFrame(CRect(0, 0, BorderWizardData::kPreviewSide, BorderWizardData::kPreviewSide));
    border.SetName(entry.name);
    border.SetStyle(entry.style);
    border.SetTouching(true);
    // "None" clears both pictures and the preview but keeps the border object, now bearing that
    // entry's name and style.
    if (index == 0) {
        border.SetCorner({}, 0);
        border.SetSide({}, 0);
        m_preview.SetObject({});
        return;
    }
    // A picture that cannot be imported comes back null, and the border is then set without it.
    border.SetCorner(LoadBorderPicture(m_data.document, borderPicturePath(entry.cornerFile), entry.pictureSize), 0);
    border.SetSide(LoadBorderPicture(m_data.document, borderPicturePath(entry.sideFile), entry.pictureSize), 0);
    // The bounds depend on the pictures just set, so they are recalculated before the preview gets
    // the border.
    border.RecalcBounds();
    m_preview.SetObject(CPtr<CBaseDo>(m_data.border));
}

void CBorderWPredefined::widthChanged()
{
    // A successful UpdateData has already stored the new width in the border, by way of
    // DoDataExchange.
    if (!UpdateData(TRUE) || !m_data.border)
        return;
    m_data.border->RecalcBounds();
    // The border is handed over again to refresh the preview; for "None" or no selection the
    // preview stays empty.
    m_preview.SetObject(GetSelectedEntry() > 0 ? CPtr<CBaseDo>(m_data.border) : CPtr<CBaseDo>());
}
