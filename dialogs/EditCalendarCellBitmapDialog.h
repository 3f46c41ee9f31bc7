#pragma once
// EditCalendarCellBitmapDialog: shows the picture of one calendar cell, kept to its proportions (on white when it
// is transparent), and lets the user delete it: "Delete Image" ends with OK and the deleted flag set.
#include "platform/gdi/Bitmap.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

class EditCalendarCellBitmapDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7153;
    static constexpr int kPreviewId = 5292;

    explicit EditCalendarCellBitmapDialog(CPtr<CBitmap> picture, QWidget* parent = nullptr);

    bool IsDeleted() const { return m_deleted; }
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    CPtr<CBitmap> m_picture;
    bool m_deleted = false;
};
