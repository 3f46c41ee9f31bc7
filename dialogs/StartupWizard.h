#pragma once
// StartupWizard: the borderless start-up screen. The recently used projects with their pictures, the learning
// zone's links, a toggle for showing the screen at start-up (the "Startup Wizard" preference, changed at once)
// and a close button. Opening a project from the list or through its open entry ends the screen with IDOK and a
// result code that says which; the product's screen adds its own ways to start a project.
#include "platform/ui/Dialog.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>

#include <functional>

class COpenRecentListCtrl;
class CDrawLearningZone;

// A button drawn from one picture of three equal frames side by side: normal, hot, pressed.
class StartupWizardBitmapButton : public QAbstractButton {
public:
    explicit StartupWizardBitmapButton(QWidget* parent = nullptr);

    // Makes the button a child of parent at point with the id, sized to its picture.
    void CreateAt(const QPoint& point, QWidget* parent, int id);
    // The picture by its name: the program draws the start-up screen's pictures itself.
    void SetImage(const QString& name);
    const QString& GetImageName() const { return m_imageName; }
    void FitToImage();
    // The frame drawn now: 0 hot and pressed, 2 hot or pressed, 1 neither.
    int GetFrameIndex() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageName;
    QImage m_image;
};

class StartupWizard : public OCBaseDialog {
public:
    static constexpr UINT IDD = 5003;
    static constexpr int kToggleId = 5014;
    static constexpr int kRecentListId = 5018;
    static constexpr int kLearningZoneId = 5293;
    // The result codes the application reads after IDOK; the product adds its own.
    static constexpr int kResultDefault = 1;
    static constexpr int kResultRecentOpened = 2;
    static constexpr int kResultOtherOpened = 3;
    // DoModal's result when the screen was closed for the end of the desktop session.
    static constexpr int kClosedForSessionEnd = 3020;
    // The places of the screen's own controls, in pixels of the client area.
    static constexpr QPoint kRecentListPos{225, 210};
    static constexpr int kRecentListWidth = 175;
    static constexpr QPoint kLearningZonePos{445, 210};
    static constexpr int kBottomMargin = 248;
    static constexpr QPoint kClosePos{636, 0};

    // Opens the recent project at path; opens a project the user chooses. Each returns true when one opened.
    using OpenRecentHandler = std::function<bool(StartupWizard& wizard, const QString& path)>;
    using OpenOtherHandler = std::function<bool(StartupWizard& wizard)>;

    explicit StartupWizard(QWidget* parent = nullptr);
    ~StartupWizard() override;

    void SetFileHandlers(OpenRecentHandler openRecent, OpenOtherHandler openOther);
    // Runs the screen; while it runs it is the current start-up screen.
    int DoModal() override;
    // Lists the recent projects again, after one that did not open left the list.
    void RefreshRecentList();

    // 1 after construction, or the code of how the screen ended.
    int resultCode = kResultDefault;

    // Whether the toggle is ticked: ticked means the screen does not show at start-up.
    bool IsDontShowTicked() const { return m_tick != 0; }
    // The toggle was clicked: flips the tick and the preference at once.
    void OnShowAtStartup();

    // The controls while the screen runs (null otherwise).
    COpenRecentListCtrl* GetRecentList() const;
    CDrawLearningZone* GetLearningZone() const;
    StartupWizardBitmapButton* GetToggle() const { return m_toggle; }
    StartupWizardBitmapButton* GetCloseButton() const { return m_close; }
    const QImage& GetBackground() const { return m_background; }

    // The screen's background: the program draws it, the size of the screen.
    static QImage MakeBackground();
    // The learning zone's file: the machine-wide "Misc"/"LearningZone" value.
    static QString LearningZoneFile();

    // The screen has no OK: Return does not close it.
    void OnOK() override {}

    // The recent list's notices: a recent project, and the open entry, chosen.
    void OnRecentFileChosen(const QString& path);
    void OnOpenOtherChosen();

protected:
    BOOL OnInitDialog() override;

private:
    void updateToggleImage();

    int m_tick = 0;
    QImage m_background;
    QPointer<COpenRecentListCtrl> m_recentList;
    QPointer<CDrawLearningZone> m_learningZone;
    QPointer<StartupWizardBitmapButton> m_toggle;
    QPointer<StartupWizardBitmapButton> m_close;
    OpenRecentHandler m_openRecent;
    OpenOtherHandler m_openOther;
};

// The start-up screen while its modal loop runs, else null.
StartupWizard* CurrentStartupWizard();
// Ends the running start-up screen with kClosedForSessionEnd; false when none runs.
bool CloseStartupWizard();
