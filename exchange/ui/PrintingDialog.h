#pragma once
// CPrintingDialog: the window a print or cut run shows: the document, the printer and its port, "Page n of m"
// and Cancel. It blocks the other windows while the run lasts and lets the interface answer between pages;
// Cancel (or closing it) sets the run's own abort flag.
#include "exchange/PrintEngine.h"

#include <QDialog>

class QLabel;

class CPrintingDialog : public QDialog, public IPrintProgress {
public:
    explicit CPrintingDialog(QWidget* parent);

    void Begin(const QString& document, const QString& printer, const QString& port,
               const CPtr<AbortFlag>& abort) override;
    void Page(int page, int pages) override;
    bool Continue() override;
    void End() override;

    QString GetPageText() const;

    void reject() override;

private:
    QLabel* m_document;
    QLabel* m_printer;
    QLabel* m_port;
    QLabel* m_page;
    CPtr<AbortFlag> m_abort;
};
