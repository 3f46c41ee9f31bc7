#pragma once
// The windows of publishing: the modeless "Publish PDF" status window with its page counter, progress bar and
// Cancel, the retry question for a file that cannot be opened, the "Output Errors" report, and opening the
// written file with the desktop's viewer.
#include "exchange/PublishPdf.h"
#include "exchange/PublishPdfStatus.h"

#include <QPointer>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

class CPublishPdfUi : public IPublishPdfUi {
public:
    explicit CPublishPdfUi(QWidget* parent);
    ~CPublishPdfUi() override;

    bool AskRetry(const QString& message) override;
    void BeginStatus(int sheets, const CPtr<OrvexGDI::AbortFlag>& abort) override;
    bool PumpMessages() override;
    void StepSheet() override;
    void EndStatus() override;
    void ShowReport(const QStringList& lines) override;
    void OpenFile(const QString& path) override;

private:
    void ShowCounter();

    QWidget* m_parent;
    CPublishPdfStatus m_status;
    QPointer<QDialog> m_window;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};
