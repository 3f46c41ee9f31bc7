#pragma once
// CAssetPackFileDialog: the file dialog in which Bravane files (".pack") are opened and saved. It opens in the
// folder of its last confirmed use, else in the user's own pack folder, and remembers the folder again on OK.
#include "platform/ui/OCFileDialog.h"

class CAssetPackFileDialog : public OCFileDialog {
public:
    // flags 0: the defaults, the path and file must exist for opening (kind 0), an overwrite is asked about for
    // saving (any other kind).
    CAssetPackFileDialog(int kind, quint32 flags = 0, QWidget* parent = nullptr);

    int DoModal() override;
};
