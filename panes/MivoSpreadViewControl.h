#pragma once
// MivoSpreadViewControl: the page pane's strip: one item per spread of the project in document order, the
// background spread apart in the balcony, and an add-page item at the end while pages may be added. A press
// on the name of the current item opens an editor that renames the spread; renders of thumbnails are held
// back while the strip scrolls.
//
// Strip positions are not spread indexes: the background spread may stand anywhere in the document's list yet
// shows in the balcony, so every exchange with the document maps one to the other.
#include "panes/SpreadCacheInfo.h"
#include "platform/ui/OUIStripCtrl.h"

#include <QPointer>

#include <memory>

class CVantilDoc;
class OUIInPlaceEdit;

class MivoSpreadViewControl : public OUIStripCtrl, public ISpreadCacheInfoParent {
public:
    static constexpr int kControlId = 1874;
    static constexpr int kScrollTimerMs = 500;

    // The last item of the main list while pages may be added; it is never moved or renamed.
    class AddPageInfo : public OUIStripCtrlInfo {
    public:
        void Draw(QPainter& painter, const QRect& rect, int flags) override;
        int GetWidth(int height) const override { return height; }
        bool IsMoveable() const override { return false; }
    };

    explicit MivoSpreadViewControl(QWidget* parent = nullptr);
    ~MivoSpreadViewControl() override;

    void SetDocument(CVantilDoc* document);
    CVantilDoc* GetDocument() const { return m_document; }
    // Builds every item again; invalidate drops the thumbnails the spreads have first.
    void Rebuild(bool invalidate);
    // Selects the item of the spread (in the balcony for the background spread); nothing when it has none.
    void SelectSpread(const CSpread* spread);
    void Clear() override;
    // Stops the renders under way of every item's thumbnail.
    void StopPreviews();

    AddPageInfo* GetAddPageItem() const { return m_addPage.get(); }
    bool IsAddPageItem(const OUIStripCtrlInfo* item) const { return item && item == m_addPage.get(); }
    // The spread item at a place of the main list; null for the add-page item or a place outside.
    CSpreadCacheInfo* GetSpreadItem(int index, bool balcony) const;
    // The main-list place of the spread; -1 for the background spread or one the strip does not show.
    int PositionOfSpread(const CSpread* spread) const;
    // The document index of the spread shown at a place of the main list; -1 outside it.
    int SpreadIndexAtPosition(int position) const;
    // Moves the item of the spread that the document moved from one index to another (an undo or redo).
    void FollowSpreadMove(int fromIndex, int toIndex);

    // The page pane sets it to drop the re-arrange of the drag under way.
    void SetSkipNextReArrange(bool skip) { m_skipNextReArrange = skip; }
    bool GetSkipNextReArrange() const { return m_skipNextReArrange; }

    // Renaming: the editor, while one is open.
    OUIInPlaceEdit* GetLabelEditor() const;
    // The editor's end: a changed name (case counts) becomes one command on the current spread.
    void OnLabelEditEnd();

    // ISpreadCacheInfoParent
    bool IsEditingLabel() const override { return GetLabelEditor() != nullptr; }
    bool IsHoldingPreviews() const override { return m_scrolling; }
    void RequestPreview(CPreviewCacheInfo* entry) override;
    void OnPreviewReady(CPreviewCacheInfo* entry) override;
    bool IsScrolling() const { return m_scrolling; }

protected:
    void AttemptReArrange(const QPoint& point) override;
    // A spread is dragged as its thumbnail; one page of a two-page spread of an editable facing-pages project
    // when the press lies left or right of the thumbnail's centre zone. The add-page item is not dragged.
    std::unique_ptr<OUIDragWnd> CreateDragWindow(const QPoint& pressPoint, OUIStripCtrlInfo* item,
                                                 const QRect& itemRect, OUIStripCtrl* strip) override;
    // The rendered thumbnail's rectangle, or the whole item before one was drawn.
    void GetCaptureRect(int index, QRect& rect) const override;
    void OnScroll(bool ended) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    OUIStripCtrlInfo* findItemForCache(const CPreviewCacheInfo* entry) const;
    void openLabelEditor();

    int m_scrollPosition = -1;
    bool m_renameArmed = false;
    bool m_scrolling = false;
    int m_scrollTimer = 0;
    QPointer<OUIInPlaceEdit> m_labelEditor;
    CPtr<CSpread> m_editedSpread;   // the spread whose name the editor holds
    CVantilDoc* m_document = nullptr;   // not owned
    std::unique_ptr<AddPageInfo> m_addPage;
    bool m_skipNextReArrange = false;
    // Render callbacks reach the strip only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
