#pragma once
// CBitmapSelectorDlg: picks a picture from the gallery categories: a list of categories beside a grid of the
// chosen category's thumbnails. OK or a double click on a thumbnail chooses it; the caller then asks for the
// picture. The category and item chosen with OK are remembered for the next opening.
// CReflectionMapSelectorDlg does the same over the reflection maps.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QString>

class CBitmapCategoryTable;
class QListWidget;
namespace OrvexGDI {
class CLtBitmap;
}

class CBitmapSelectorDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2689;
    static constexpr int kCategoryList = 4371;
    static constexpr int kGridPlaceholder = 4372;

    // kind 0 picks fill pictures, any other transparency pictures.
    CBitmapSelectorDlg(int kind, UINT templateId = IDD, QWidget* parent = nullptr);
    ~CBitmapSelectorDlg() override;

    // The full-size picture of the chosen item, empty when no category or no item is chosen.
    virtual QString GetSelectedPath() const;
    int GetSelectedCategory() const { return m_selectedCategory; }
    int GetSelectedItem() const { return m_selectedItem; }
    // After IDOK: the chosen item's full-size picture; null, after telling the user, when it cannot be loaded.
    virtual CPtr<OrvexGDI::CLtBitmap> GetBitmap() const;

    // The thumbnail grid while the dialog runs (null otherwise); each entry's Qt::UserRole is its item index.
    QListWidget* GetGrid() const;
    // The category list's current row.
    void ChooseCategory(int category);

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    virtual CBitmapCategoryTable& GetTable() const;
    void SetGridShape(int rows, int columns);
    int GetKind() const { return m_kind; }
    // Takes the category list's and the grid's current choice as the dialog's result.
    void RecordSelection();
    // Tells the user that the picture at path cannot be loaded.
    static void ReportLoadFailure(const QString& path);

private:
    void createGrid();
    void fillGrid(int category);
    void onItemActivated();
    int currentGridItem() const;

    int m_kind;
    int m_rows = 3;
    int m_columns = 3;
    QString m_selectedPath;
    int m_selectedCategory = -1;
    int m_selectedItem = -1;
    QPointer<QListWidget> m_grid;
};

class CReflectionMapSelectorDlg : public CBitmapSelectorDlg {
public:
    CReflectionMapSelectorDlg(int kind, UINT templateId = IDD, QWidget* parent = nullptr);

    CPtr<OrvexGDI::CLtBitmap> GetBitmap() const override;

protected:
    CBitmapCategoryTable& GetTable() const override;
};

// The remembered choice of the three selectors ("BitmapSelector" in the user's settings).
struct BitmapSelectorChoice {
    int category = 0;
    int item = -1;
    static BitmapSelectorChoice Read();
    void Write() const;
};
