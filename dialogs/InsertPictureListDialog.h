#pragma once
// CInsertPictureListDialog: the "Picture List" window the place tool shows while several pictures wait to be
// placed: a strip of their thumbnails in which the user picks the one the next click places. A placed picture
// leaves the strip; the window fades out when placing ends. It never takes the focus from the view for long.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIStripCtrl.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace OrvexGDI {
class CLtBitmap;
}

// A thumbnail in a framed cell; also the item of other thumbnail strips.
class CInsertPictureListInfo : public OUIStripCtrlInfo {
public:
    // Fit modes: the thumbnail at its own size; shrunk or stretched into the cell less the margin, in its
    // proportions; at its own size when smaller than the cell, else as mode 1.
    static constexpr int kFitOwnSize = 0;
    static constexpr int kFitInset = 1;
    static constexpr int kFitShrinkOnly = 2;

    CInsertPictureListInfo();
    ~CInsertPictureListInfo() override;

    void Draw(QPainter& painter, const QRect& cell, int flags) override;
    bool IsMoveable() const override { return false; }

    // Keeps a copy of bitmap.
    void SetBitmap(const OrvexGDI::CLtBitmap& bitmap);
    CPtr<OrvexGDI::CLtBitmap> GetBitmap() const;
    void SetFitMode(int mode) { m_fitMode = mode; }
    int GetFitMode() const { return m_fitMode; }
    // What the item stands for, as the strip's user knows it; not owned, null at first.
    void SetReference(const void* reference) { m_reference = reference; }
    const void* GetReference() const { return m_reference; }

    // Where a thumbnail of the size is drawn in the cell.
    static QRect GetThumbnailRect(const QRect& cell, const QSize& thumbnail, int fitMode, int margin);

private:
    int m_margin = 2;
    int m_fitMode = kFitInset;
    const void* m_reference = nullptr;
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
};

class CInsertPictureListDialog : public CDialog {
public:
    static constexpr UINT IDD = 7095;
    static constexpr int kGrid = 4979;
    static constexpr int kFadeMs = 200;
    // How far the window sits inside the view's top-right corner.
    static constexpr int kViewInset = 25;

    explicit CInsertPictureListDialog(QWidget* parent = nullptr);
    ~CInsertPictureListDialog() override;

    // Tells the place tool the picture the user picked.
    void SetChoiceHook(std::function<void(int index)> hook) { m_choice = std::move(hook); }

    // Shows one item per waiting picture (a null thumbnail: a cell with its frame only), the first selected, in
    // the view's top-right corner; the focus stays in the view.
    void Fill(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& thumbnails, QWidget* view);
    // The picture to place next: the strip's choice, 0 when that is out of range.
    int GetCurrentIndex() const;
    // The place tool chose the picture itself: the strip follows without telling it back.
    void SelectItem(int index);
    // A picture was placed: its item goes and the first of those left is selected.
    void RemoveCurrent();
    // Placing ended: the items go and the window fades out.
    void Close();
    // Shown and not fading out.
    bool IsListVisible() const;
    OUIStripCtrl* GetStrip() const { return m_strip; }

protected:
    BOOL OnInitDialog() override;

private:
    void onStripNotify(int code, int index);
    void fadeTo(double opacity, bool hideAfter);

    QPointer<OUIStripCtrl> m_strip;
    QPointer<QWidget> m_view;
    std::function<void(int)> m_choice;
    int m_currentIndex = 0;
    bool m_closing = false;
};
