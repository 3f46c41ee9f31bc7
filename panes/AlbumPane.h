#pragma once
// AlbumPane: the studio pane "Photos": the photos of the project, which stay in their files. Add takes picture
// files from a file dialog, and files dropped onto the pane are added too; page objects are not taken. A photo
// dragged onto the page goes into the picture frame under the pointer, else it is placed there as a new picture;
// either is one undo step.
#include "panes/AssetPane.h"

#include <functional>
#include <optional>

class CAssetPhoto;
class CBaseDo;
class CClipFrameDo;
class CalendarDrawObject;
class CCmdAutoFlowOptions;
class DockPaneButton;

class AlbumPane : public AssetPane {
public:
    static constexpr int kPaneId = 24;
    static constexpr int kShowHideCommand = 2327;
    static constexpr UINT kAutoFlowCommand = 2167;

    // Asks the person how auto-flow fills the frames (the auto-flow dialog, which the program installs); false
    // when they cancel.
    using AutoFlowChooser = std::function<bool(CVantilDoc& document, QWidget* parent, CCmdAutoFlowOptions& options)>;
    static void SetAutoFlowChooser(AutoFlowChooser chooser);

    AlbumPane();
    ~AlbumPane() override;

    int OnCreate(CREATESTRUCT* create);
    // AutoFlow: with an unused photo and a picture frame in the project, the chooser's options fill the frames
    // as one undo step.
    void OnAutoFlow();
    DockPaneButton* GetAutoFlowButton() const { return m_autoFlowButton; }
    // Whether the pane shows a photo that no picture of the project uses.
    bool HasUnusedPhoto() const;

    CPtr<CAsset> GetAssetAt(int index) const override;
    // Hint 34 refills; pages removed (26), a project opened (33) and pictures added or removed (43) tick
    // again the photos the project shows.
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    // Ticks the first cell of each picture file the project shows, and no other.
    void RefreshUsedMarks();
    bool IsMarkedUsed(int index) const;
    // Add: a picture file dialog; every file chosen that can be imported is added.
    void OnAddAssets() override;
    // Adds the photo of the file at path; false when there is no such file, the project has it already or it
    // gives no picture.
    bool AddPhoto(const QString& path);
    // Whether the project's album has the photo of the file at path.
    bool HoldsPhoto(const QString& path) const;
    bool AddAssetsFromDrop(const QMimeData* data) override;
    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;

    // The picture frame under a point of the view (the object hit, or one inside it); null for none.
    static CPtr<CClipFrameDo> FrameAt(CVantilView& view, const QPoint& clientPoint);
    // Puts the photo into the calendar day cell under the point, as one undo step; false when there is no day
    // cell there or the photo's file cannot be read.
    bool DropOnDayCell(CAssetPhoto& photo, CVantilView& view, const QPoint& clientPoint);
    // While a photo is dragged over a point of the view (none: outside every view): the frame there is
    // highlighted, a calendar there shows the photo in its day cell. True over either.
    bool HoverAt(CVantilView* view, const QPoint& clientPoint);
    // While a photo is dragged: the calendar under the point (none without a view) shows the photo in the day
    // cell there; a calendar left behind shows its own again. True over a calendar.
    bool HoverCalendar(CVantilView* view, const QPoint& clientPoint);
    CalendarDrawObject* GetHoveredCalendar() const { return m_hoveredCalendar.get(); }

protected:
    void Refill() override;
    std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab) override;
    bool HideDragWindowAt(const QPoint& screenPoint) override;
    void OnDragFinished() override;

    DECLARE_MESSAGE_MAP()

private:
    void HighlightFrame(CVantilView* view, const CPtr<CClipFrameDo>& frame);
    // The files of the pictures the project shows, framed or loose.
    std::vector<QString> UsedPaths() const;

    DockPaneButton* m_autoFlowButton = nullptr;
    CPtr<CalendarDrawObject> m_hoveredCalendar;
};
