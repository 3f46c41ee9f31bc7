#pragma once
// CPageComboBox: a list of a document's pages for the page dialogs, each with a small icon that tells a master
// spread's page from an ordinary one; master pages are listed in the highlight colour. The dialog fills the
// texts (the pages' labels) and item data (page ids) and sets the document.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Wnd.h"

#include <QColor>
#include <QString>

class CVantilDoc;
class QComboBox;
class QPainter;
class QRect;
namespace OrvexGDI {
class CLtBitmapDisposable;
}

class CPageComboBox : public CWnd {
public:
    CPageComboBox();
    ~CPageComboBox() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetDocument(CVantilDoc* document);
    CVantilDoc* GetDocument() const { return m_document; }

    int AddString(const QString& text);
    void SetItemData(int index, int pageId);
    int GetItemData(int index) const;
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    void ResetContent();

    // How an entry is drawn: nothing without a document; else the icon and the text colour.
    struct ItemLook {
        bool drawn = false;
        bool masterSpread = false;
        QColor background;
        QColor text;
        int iconOpacity = 255;
    };
    ItemLook GetItemLook(int index, bool selectedOrHot, bool disabled) const;
    // Draws one entry into rect.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selectedOrHot, bool disabled) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QComboBox* combo() const;
    bool isMasterPage(int pageId) const;

    CVantilDoc* m_document = nullptr;
    Kernel::CPtr<OrvexGDI::CLtBitmapDisposable> m_normalIcon;
    Kernel::CPtr<OrvexGDI::CLtBitmapDisposable> m_masterIcon;
};
