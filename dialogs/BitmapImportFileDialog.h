#pragma once
// CBitmapImportFileDialog: the file dialog in which pictures to import are chosen. It lists the formats the
// picture import filters read and opens on the last of them, "All pictures", so that every picture shows at
// first; it remembers its folder (and the filter chosen) between uses.
#include "platform/ui/OCFileDialog.h"

class CBitmapImportFileDialog : public OCFileDialog {
public:
    CBitmapImportFileDialog(quint32 flags, QWidget* parent = nullptr);
    CBitmapImportFileDialog(const QString& title, quint32 flags, QWidget* parent = nullptr);

    // Restores the folder of the last confirmed use, runs the dialog and keeps the folder when it is confirmed.
    int DoModal() override;
};
