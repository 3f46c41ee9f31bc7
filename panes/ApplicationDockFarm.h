#pragma once
// ApplicationDockFarm: the main window's studio. It keeps the panes by id, hands them the active document and
// view and fans the update hints out to them (in ascending id order), keeps one layout file for ordinary
// projects and one for key-frame animations, saves and loads workspaces (.wtb, the same format), resets the
// default arrangement and shows and hides the studio. The product farm makes the fields, the panes and the
// default arrangement.
#include "document/DocListener.h"
#include "document/DocPaneHost.h"
#include "platform/ui/DockFarm.h"
#include "view/ui/ViewPaneHost.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CVantilDoc;
class CVantilView;
class EasingPane;
class FillPane;
class GalleryPane;
class HowToPane;
class VNDockPane;

class ApplicationDockFarm : public OUI::Dock::Farm, public IDocListener, public IDocPaneHost, public IViewPaneHost {
public:
    // Fields of the studio and of the page strip.
    static constexpr int kFieldRight = 4099;
    static constexpr int kFieldLeft = 4097;
    static constexpr int kFieldBottom = 4100;
    // Layout and workspace files larger than this are not read.
    static constexpr qint64 kLargestLayoutFile = 1024 * 1024;

    ApplicationDockFarm(CFrameWnd* frame, int flag1, int flag2);
    ~ApplicationDockFarm() override;

    // The farm of the window (or of the window around it) and of the application's main window; null when it
    // has none.
    static ApplicationDockFarm* ForWindow(const CWnd* window);
    static ApplicationDockFarm* OfMainWindow();

    void InitFields() override;
    // Once, after the main frame's command bars exist: the fields, the panes, then the current layout file or
    // the default arrangement.
    void OnFrameCreated();

    // Makes the pane's window and keeps it under id (a pane already there goes). With madeOnFirstShow the pane's
    // content waits until the pane is first shown or asked for through GetPaneAs; until then the pane takes no
    // update, and once made it gets the active document and view.
    void InstallPane(std::unique_ptr<VNDockPane> pane, int id, bool madeOnFirstShow = false);
    // The pane as it is, its content perhaps not made yet (for arranging it).
    VNDockPane* FindPane(int id) const;
    // The pane with its content.
    template <class T> T* GetPaneAs(int id) const { return dynamic_cast<T*>(FindMadePane(id)); }
    VNDockPane* FindMadePane(int id) const;
    // Pane kinds this program never makes: the fill (4), gallery (7), easing (14) and how-to (17) panes. Their
    // getters always answer null, and every caller treats the pane as absent.
    FillPane* GetFillPane() const { return nullptr; }
    GalleryPane* GetGalleryPane() const { return nullptr; }
    EasingPane* GetEasingPane() const { return nullptr; }
    HowToPane* GetHowToPane() const { return nullptr; }
    // Every pane in ascending id order.
    std::vector<VNDockPane*> CollectPanes() const;

    // The update protocol.
    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void SuspendPaneUpdates() { ++m_suspended; }
    void ResumePaneUpdates();
    void UpdatePanes(int hint, OCObject* hintObject) override;
    void UpdateNavigatorPane(int hint) override;
    void UpdateTransformPane(int feedback) override;
    void NotifyScaleChanged(const CDrawingScale& scale) override;
    void NotifyDocumentClosing(CVantilDoc* document);
    bool GetStatusBarText(QString& text, int feedback) override;
    CVantilDoc* GetActiveDocument() const { return m_document; }
    CVantilView* GetActiveView() const { return m_view; }

    // Layout files: 0 for ordinary projects, 1 for key-frame animations.
    QString GetCurrentLayoutPath() const { return m_layoutPaths.at(static_cast<size_t>(m_layoutIndex)); }
    int GetLayoutIndex() const { return m_layoutIndex; }
    // Null: the current layout file. False for a missing, empty, oversized or unreadable file, or one that
    // names panes this farm does not have.
    bool LoadLayout(const QString* path = nullptr);
    // Null: the current layout file. Nothing is written while no pane is visible. The file is replaced whole or
    // not at all; false when it could not be written.
    bool SaveLayout(const QString* path = nullptr);
    // Replaces the arrangement with the file's, or the default one when the file cannot be used.
    void ApplyLayoutFile(const QString& path);
    void SelectLayout(int index);
    void ResetLayout();
    // The layout for a project becoming active: the key-frame layout for key-frame animations.
    void SwitchLayoutFor(const CVantilDoc* document);
    // The workspace commands: a file dialog, then SaveWorkspaceTo or ApplyLayoutFile.
    void SaveWorkspace();
    void LoadWorkspace();
    // Writes the arrangement to path; an unwritable path shows a message and keeps the old file.
    bool SaveWorkspaceTo(const QString& path);

    // Studio visibility.
    bool AnyPaneVisible() const;
    void SetPanesVisible(bool show);
    bool IsStudioHidden() const;
    void ToggleStudio();
    void ExpandShed(OUI::Dock::Shed* shed);
    void CollapseShed(OUI::Dock::Shed* shed);
    void OnThemeChanged();
    CMenu* GetShedMenu(OUI::Dock::Shed* shed) override;

    // IDocListener: every notification of an ordinary project reaches the panes.
    int OnDocUpdate(CVantilDoc* document, int code, OCObject* payload) override;
    // The panes catch up on what they were not told while the project gathered its notices.
    void OnNoticesGathered(CVantilDoc* document) override;
    // IDocPaneHost: the panes' steps of reading and making a project.
    void DetachAndSuspendPanes() override;
    // The panes show the active project window again, whether the reading succeeded or ended in an error box.
    void ResumePanes() override;
    void ShowPanesIfHidden() override;

    // Regression mode installs the maker of its two panes (ids 21 and 22); without one no farm makes them.
    using RegressionPaneFactory = std::function<std::unique_ptr<VNDockPane>(int paneId)>;
    static void SetRegressionPaneFactory(RegressionPaneFactory factory);

    int GetDefaultPaneWidth() const { return m_defaultPaneWidth; }
    int GetDefaultBottomHeight() const { return m_defaultBottomHeight; }

protected:
    virtual void CreateFields() = 0;
    virtual void CreatePanes() = 0;
    virtual void CreateDefaultLayout() = 0;
    // After start-up and a reset: the regression panes, in regression mode only.
    void CreateRegressionPanes();

private:
    void buildLayoutPaths();
    // A pane whose content was made later catches up with the document and view.
    void onPaneContentMade(VNDockPane& pane);
    // The panes whose content is made, in ascending id order. Shared, not copied: every notice walks it, and a
    // pane a notice makes or installs builds a new list while the walk keeps the one it started with.
    std::shared_ptr<const std::vector<VNDockPane*>> madePanes() const;
    void gatherPaneNotice(int code, OCObject* payload);
    void relayoutFrame();
    void applyDefaultArrangement();

    int m_layoutIndex = 0;
    int m_suspended = 0;
    int m_defaultPaneWidth = 245;
    int m_defaultBottomHeight = 150;
    std::map<int, VNDockPane*> m_paneMap;
    // madePanes() as last found; found again whenever a pane comes, goes or gets its content.
    mutable std::shared_ptr<const std::vector<VNDockPane*>> m_madePanes;
    mutable bool m_madePanesKnown = false;
    std::vector<std::unique_ptr<VNDockPane>> m_ownedPanes;
    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
    std::vector<QString> m_layoutPaths;
    // What was last written to each layout file.
    std::map<QString, QByteArray> m_writtenLayouts;
};
