/*
 * Edits copies of a layout's name, project kind and category path, and writes them back on OK.
 * OnInitDialog loads the copies from the layout, DoDataExchange moves them between members and
 * controls, and OnOK pulls the controls in before it touches the layout. The copies must be loaded
 * and the kind list filled before the base class's OnInitDialog runs, so that values shown there
 * find their entries. The pack serves to suggest category paths.
 */
#include "dialogs/LayoutOptionsDialog.h"

#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetPack.h"
#include "assets/ProjectKind.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>

namespace {

constexpr int kLayoutKindCount = 7;

} // namespace

CLayoutOptionsDialog::CLayoutOptionsDialog(CAssetLayout* layout, AssetPack* pack, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_layout(layout), m_pack(pack)
{
}

// One replace pass halves a run instead of collapsing it, hence the loop: four backslashes become
// two, then one. Blanks go before the outer backslashes, so a blank just inside an outer backslash
// survives here.
QString CLayoutOptionsDialog::NormalisePath(QString path)
{
    const QString doubled = QStringLiteral("\\\\");
    while (path.contains(doubled))
        path.replace(doubled, QStringLiteral("\\"));
    path = path.trimmed();
    qsizetype start = 0;
    qsizetype end = path.size();
    while (start < end && path.at(start) == u'\\')
        ++start;
    while (end > start && path.at(end - 1) == u'\\')
        --end;
    return path.mid(start, end - start);
}

void CLayoutOptionsDialog::FillTypeCombo(QComboBox& combo)
{
    combo.clear();
    for (int kind = 0; kind < kLayoutKindCount; ++kind)
        combo.addItem(GetProjectKindName(kind), kind);
}

void CLayoutOptionsDialog::FillCategoryPaths(QComboBox& combo)
{
    if (!m_pack)
        return;
    // The paths are copied under the pack's lock and the combo is filled after its release. Order
    // matters to the search below: "Cards" after "Cards\Birthday" is dropped, while the other way
    // round both are listed.
    QStringList paths;
    {
        const AssetPackLock lock(m_pack);
        const CAssetLayoutTable* layouts = m_pack->GetLayoutTable();
        for (size_t i = 0; layouts && i < layouts->GetCount(); ++i)
            if (const CPtr<CAssetLayout> layout = layouts->GetAt(i); layout && !layout->GetCategoryPath().isEmpty())
                paths.push_back(layout->GetCategoryPath());
    }
    // The list's own search finds an entry that begins with the text, ignoring case.
    for (const QString& path : paths)
        if (combo.findText(path, Qt::MatchStartsWith) < 0)
            combo.addItem(path);
    combo.model()->sort(0);
}

BOOL CLayoutOptionsDialog::OnInitDialog()
{
    if (m_layout) {
        m_name = m_layout->GetName();
        m_documentType = m_layout->GetProjectKind();
        m_categoryPath = m_layout->GetCategoryPath();
    }
    if (auto* types = qobject_cast<QComboBox*>(GetDlgItem(kTypeId)))
        FillTypeCombo(*types);
    OCBaseDialog::OnInitDialog();
    GetDialogWindow()->setWindowIcon(QApplication::windowIcon());
    auto* categories = qobject_cast<QComboBox*>(GetDlgItem(kCategoryId));
    if (!OC_VERIFY(categories))
        return TRUE;
    // Adding the first item to an empty combo selects it and overwrites the edit text, so the
    // layout's own path is saved and put back.
    const QString typed = categories->currentText();
    FillCategoryPaths(*categories);
    categories->setEditText(typed);
    return TRUE;
}

void CLayoutOptionsDialog::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameId, m_name);
    DDX_Text(dx, kCategoryId, m_categoryPath);
    auto* types = qobject_cast<QComboBox*>(dx->PrepareCtrl(kTypeId));
    if (!types)
        return;
    if (dx->m_bSaveAndValidate) {
        // A kind outside the list shows no choice; left unchosen, OK keeps it.
        if (types->currentIndex() >= 0)
            m_documentType = types->currentData().toInt();
        return;
    }
    // A kind that is not listed gives -1 from findData, which clears the selection.
    types->setCurrentIndex(types->findData(m_documentType));
}

void CLayoutOptionsDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_layout) {
        m_layout->SetName(m_name.trimmed());
        m_layout->SetProjectKind(m_documentType);
        m_layout->SetCategoryPath(NormalisePath(m_categoryPath).trimmed());
    }
    EndDialog(IDOK);
}

void CLayoutOptionsDialog::OnHelp() { OCWinHelp(kHelpContext, HELP_CONTEXT); }
