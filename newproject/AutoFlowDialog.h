#pragma once
// CAutoFlowDialog: how auto-flow fills the project's picture frames: four options and, when new pages may be
// added for photos that do not fit, the layouts of the project's pack and the spreads that may be copied. Only
// layouts and spreads that hold a picture frame are offered; greeting-card layouts never are. The options, the
// window's place and whether the page chooser shows are kept until the program ends.
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>

#include <QSize>

#include <vector>

class CAssetLayout;
class CSpread;
class CVantilDoc;

// The chooser of layouts and pages: two categories of 180 x 180 thumbnails with check boxes, "Layouts" (closed)
// numbered by table place, then "Pages", whose cells draw their spreads as the select-pages grid does.
class CAutoFlowPageGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    explicit CAutoFlowPageGrid(CVantilDoc* document, QWidget* parent = nullptr);
    ~CAutoFlowPageGrid() override;

    void Fill();
    std::vector<CPtr<CAssetLayout>> GetCheckedLayouts() const;
    std::vector<CPtr<CSpread>> GetCheckedSpreads() const;
    OrvexUiGdi::CGridCategoryInfo* GetLayoutsCategory() const { return m_layouts; }
    OrvexUiGdi::CGridCategoryInfo* GetPagesCategory() const { return m_pages; }
    // Stops the page cells' renders (before the grid goes).
    void AbortPreviews();

    // Whether the spread holds a picture frame among its layers' top-level objects.
    static bool SpreadHasFrame(const CPtr<CSpread>& spread);
    static bool AnySpreadHasFrame(const std::vector<CPtr<CSpread>>& spreads);

private:
    CVantilDoc* m_document;   // not owned
    OrvexUiGdi::CGridCategoryInfo* m_layouts = nullptr;
    OrvexUiGdi::CGridCategoryInfo* m_pages = nullptr;
    std::vector<int> m_layoutIndexes;   // the layout-table place of each layout cell
    std::vector<int> m_spreadIndexes;   // the spread index of each page cell
};

class CAutoFlowDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7137;
    static constexpr int kFillOptionsId = 5223;
    static constexpr int kAutoMatchId = 5224;
    static constexpr int kRandomizeId = 5225;
    static constexpr int kReplaceExistingId = 5226;
    static constexpr int kInsertPagesId = 5267;
    static constexpr int kPagesLabelId = 5270;
    static constexpr int kPagesGridId = 4998;
    // How much the page chooser adds to the dialog.
    static constexpr QSize kChooserSize{428, 258};

    CAutoFlowDialog(CVantilDoc* document, QWidget* parent);
    ~CAutoFlowDialog() override;

    // After OK.
    bool m_autoMatch = true;
    bool m_replaceExisting = false;
    bool m_randomize = false;
    bool m_insertPages = false;
    std::vector<CPtr<CAssetLayout>> m_layoutsToInsert;
    std::vector<CPtr<CSpread>> m_pagesToInsert;

    bool IsExpanded() const { return m_expanded; }
    CAutoFlowPageGrid* GetPageGrid() const { return m_grid.data(); }
    // Forgets what earlier runs kept (for tests).
    static void ForgetRemembered();

    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void onInsertPagesClicked();
    void showPagesArea(bool show);
    // Keeps the window's place and the check boxes for the next run.
    void remember();

    CVantilDoc* m_document;   // not owned
    QPointer<CAutoFlowPageGrid> m_grid;   // owned by the dialog's window
    QSize m_templateSize;
    QSize m_collapsedSize;
    bool m_expanded = true;
};
