#pragma once
// CPrintStudioFrame: the print preview window. It shows the imposed sheets of a document one at a time, fitted
// to the window on a grey pasteboard, with buttons to step through the sheets, to print and to close. While it
// is open the main window is hidden; the close procedure given by the opener brings it back. Its keys are a
// shortcut context of their own, which a person may assign anew like any other.
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class CPrintPreview;
namespace OrvexACC {
class ContextDef;
}
class QLabel;
class QPushButton;

class CPrintStudioFrame : public QWidget {
public:
    // The studio's commands, each named by the string of its id.
    enum Command { FirstSheet = 62013, PreviousSheet, NextSheet, LastSheet, PrintSheets, CloseStudio };
    static constexpr int kAcceleratorContext = 5;
    // The shortcut context of the studio's commands with their default keys, at index.
    static std::unique_ptr<OrvexACC::ContextDef> InitAcceleratorContext(int index);

    explicit CPrintStudioFrame(std::unique_ptr<CPrintPreview> preview, QWidget* parent = nullptr);
    ~CPrintStudioFrame() override;

    // Print runs the program's print command; the studio lays the sheets out again afterwards, since the print
    // dialog may have changed the settings. The close procedure runs once, when the window closes.
    void SetPrintProc(std::function<void()> print) { m_print = std::move(print); }
    void SetCloseProc(std::function<void()> close) { m_close = std::move(close); }
    // Supplies the print settings to lay out with after printing (the document's, as the dialog left them).
    void SetSettingsSource(std::function<void(CPrintPreview&)> refresh) { m_refresh = std::move(refresh); }

    // Sheets
    int GetSheetCount() const;
    int GetCurrentSheet() const { return m_sheet; }
    void ShowSheet(int sheet);
    // The picture of the sheet on show as last drawn, and the counter under it.
    const QImage& GetShownImage() const { return m_image; }
    QString GetCounterText() const;
    CPrintPreview& GetPreview() const { return *m_preview; }

    // Lays the document out again and shows the nearest sheet.
    void Reimpose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class SheetArea;
    void UpdateControls();
    void OnPrint();
    void RunCommand(int command);

    std::unique_ptr<CPrintPreview> m_preview;
    std::function<void()> m_print;
    std::function<void()> m_close;
    std::function<void(CPrintPreview&)> m_refresh;
    SheetArea* m_area = nullptr;
    QLabel* m_counter = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_last = nullptr;
    int m_sheet = 0;
    QImage m_image;
    bool m_closed = false;
};
