#pragma once
// CAssetPaneCell: the thumbnail of one photo of the Photos pane, with a tick while the project shows the photo.
#include "platform/ui/GridCategoryCtrl.h"

class CAssetPaneCell : public OrvexUiGdi::CBitmapCell {
public:
    using CBitmapCell::CBitmapCell;

    void Draw(QPainter& painter, const QRect& rect, int state) override;

    // The photo's file, which pictures of the project name when they show it.
    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }
    bool IsUsed() const { return m_used; }
    void SetUsed(bool used) { m_used = used; }

private:
    QString m_path;
    bool m_used = false;
};
