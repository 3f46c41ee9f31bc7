#pragma once
// CImagePropertiesDlg: Picture Properties, what is known about a picture object: a preview, its file name and
// format, and a tree of its file details (size, dates) and attributes (format, colour, compression, depth, native
// and placed dimensions). It changes nothing; Close ends it.
#include "document/PictureDetails.h"
#include "platform/ui/Dialog.h"

class CNewBitmapDo;
class QTreeWidgetItem;

class CImagePropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2703;
    static constexpr int kTreeId = 3427;
    static constexpr int kFileInfoId = 3428;
    static constexpr int kFileNameId = 3429;
    static constexpr int kPreviewId = 3431;

    explicit CImagePropertiesDlg(CNewBitmapDo& picture, QWidget* parent = nullptr);

    const PictureDetails::Details& GetDetails() const { return m_details; }
    // The tree's lines, depth first, each indented by two spaces a level (for tests).
    QStringList GetTreeLines() const;

protected:
    BOOL OnInitDialog() override;

private:
    void fillTree();

    CNewBitmapDo& m_picture;
    PictureDetails::Details m_details;
};
