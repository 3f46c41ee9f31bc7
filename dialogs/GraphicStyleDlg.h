#pragma once
// CGraphicStyleDlg: the Graphic Style Editor. It edits a private copy of one graphic style: every value of the
// style's fill, line and layer effects is a row of a property grid under one heading per component, and each
// row's check mark says whether the style sets that value (its id is in the style's mask). Four previews show
// the style on a cog, a rounded rectangle, "aBc" and "A" after every change. The dialog also edits the style's
// name, preview kind, tags and the category folders its caller will save it in, and it reads a style file in
// (Import...) or writes one out (Export...). Apart from Export... it stores nothing: after OK the caller reads
// the style, the name and the categories and keeps them.
#include "platform/ui/OUIResizeDlg.h"

#include "controls/ObjectPreviewCtrl.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/PropertyGrid.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class CBaseDo;
class CGraphicStyle;
class CVantilDoc;

class CGraphicStyleDlg : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7090;
    enum ControlId {
        kGrid = 4943, kSelectAll = 4944, kDeselectAll = 4945, kExport = 4951, kImport = 4952,
        kCogPreview = 4946, kWordPreview = 4947, kLetterPreview = 4948, kRectanglePreview = 4953,
        kName = 4819, kPreviewType = 4954, kMainCategory = 4957, kSubcategory = 3337,
        kTagList = 4766, kTagEdit = 4763, kTagAdd = 4955, kTagRemove = 4956,
        kMainLabel = 4963, kSubcategoryLabel = 4964, kCategoryGroup = 4959, kHelpButton = 57670
    };
    static constexpr int kPreviewCount = 4;
    static constexpr unsigned kHelpContext = 166;

    // Edits a copy of style; the caller keeps its own.
    CGraphicStyleDlg(const CGraphicStyle& style, CVantilDoc* document, QWidget* parent = nullptr);
    // Edits the style of a file, named after it. A file that is no readable style leaves IsLoaded false; the
    // caller then reports it and does not run the editor.
    CGraphicStyleDlg(const QString& path, CVantilDoc* document, QWidget* parent = nullptr);
    ~CGraphicStyleDlg() override;
    bool IsLoaded() const { return m_loaded; }

    // In before DoModal, out after IDOK.
    bool m_bCategoriesEnabled = true;   // the Category group may be changed
    bool m_bCheckExistingName = true;   // OK refuses the name of a style file already in the chosen folder
    QString m_strName;
    QString m_strMainCategory;          // in: preselected (the first entry that begins with it); out: chosen
    QString m_strSubcategory;           // out: empty when none
    bool m_bStoreInProject = false;     // out: the project's own category was chosen; no file is named

    // Saves style as name in the category's sub-category of the user's style folder, making the folders; the
    // file's path, or empty (with the reason shown) when it could not be written.
    static QString SaveInUserFolder(CGraphicStyle& style, const QString& category, const QString& subcategory,
                                    const QString& name);

    // The edited style (the dialog's own until it is destroyed).
    CGraphicStyle& GetStyle() const { return *m_style; }

    // What a person does, for the dialog's buttons and for scripts.
    void OnSelectAll();
    void OnDeselectAll();
    void OnAddTags();
    void OnRemoveTag();
    // Loads the file into the edited style and rebuilds the grid; false (message 1560, nothing changed) when
    // the file is no readable style.
    bool ImportFile(const QString& path);
    void OnImport();
    // Writes the edited style, with its tags and preview kind, to path.
    bool ExportFile(const QString& path);
    void OnExport();
    void OnOK() override;
    void OnHelp() override;
    // The Line Style row's button: the line style editor on the style's line; OK gives the row and the style
    // the new line and ticks the row.
    void OnEditLineStyle();
    // The 3D relief's Lights row: the lights dialog on the relief's lights; OK keeps them and ticks the row.
    void OnEditLights();

    // While the dialog runs.
    OrvexUiGdi::CPropertyGrid* GetGrid() const { return m_grid; }
    CObjectPreviewCtrl* GetPreview(int kind) const;
    // The sample objects the previews show, the style applied to them.
    const CPtr<CBaseDo>& GetPreviewObject(int kind) const { return m_previewObjects[size_t(kind)]; }
    // How many times the previews were made; each change makes them once.
    int GetPreviewUpdates() const { return m_previewUpdates; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void LoadImages();
    void BuildPropertyGrid();
    void InitAttributeChecks();
    void UpdateCategoriesOpenState();
    bool UpdateCategoryOpenState(OrvexUiGdi::CPropertyCategory& category);
    void UpdatePreviews();
    void SetAllAttributes(bool on);
    void FillTagList();
    void FillMainCategories();
    void FillSubcategories();
    void OnMainCategoryChange();
    void UpdateTagButtons();
    void StoreTagsAndPreviewType();
    void RebuildFromStyle();
    // Grid notifications.
    void OnGridNotify(int code, OrvexUiGdi::CPropertyCell* cell, OrvexUiGdi::CPropertyCategory* category);
    void OnGridValueChanged(OrvexUiGdi::CPropertyCell& cell, OrvexUiGdi::CPropertyCategory* category);
    void OnGridCheckChanged(OrvexUiGdi::CPropertyCell& cell);
    void OnGridCategoryButton(OrvexUiGdi::CPropertyCategory* category);
    // Name checks of OK; false after telling the person why.
    bool CheckName();

    class Builder;
    class Handlers;

    std::unique_ptr<CGraphicStyle> m_style;
    CVantilDoc* m_document;
    bool m_loaded = true;
    // The window's parts while DoModal runs.
    QPointer<OrvexUiGdi::CPropertyGrid> m_grid;
    std::array<QPointer<CObjectPreviewCtrl>, kPreviewCount> m_previews;
    std::array<CPtr<CBaseDo>, kPreviewCount> m_previewObjects;
    QImage m_selectAllImage;
    int m_previewUpdates = 0;
};
