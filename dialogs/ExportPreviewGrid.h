#pragma once
// CExportPreviewGrid: the previews of the Picture Export dialog, one, two side by side or four in a square, each
// a scrolled picture with a line saying what it is. The current one is framed. The grid lives in a container
// widget of the dialog, which owns the cells.
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>

#include <vector>

class QLabel;
class QObject;
class QScrollArea;
class QWidget;

class CExportPreviewGrid {
public:
    explicit CExportPreviewGrid(QWidget* container);
    ~CExportPreviewGrid();
    CExportPreviewGrid(const CExportPreviewGrid&) = delete;
    CExportPreviewGrid& operator=(const CExportPreviewGrid&) = delete;

    // Builds count cells (their pictures are dropped) and frames current.
    void SetCount(int count, int current);
    int GetCount() const { return int(m_cells.size()); }
    void SetCurrent(int index);

    // The cell is being drawn again.
    void ShowBusy(int index);
    // The encoded picture and what the cell says of it; a picture that cannot be shown shows the text alone.
    void ShowPicture(int index, const QByteArray& encoded, const QString& caption);
    // Percent, or 0 to fit each picture to its cell.
    void SetZoom(int percent);
    // The pixels the picture of index shows (0 × 0 when it has none).
    QSize GetShownSize(int index) const;
    // The cell under a widget that got an event, or -1.
    int IndexOf(const QObject* target) const;

private:
    struct Cell {
        QPointer<QWidget> frame;
        QPointer<QScrollArea> scroll;
        QPointer<QLabel> picture;
        QPointer<QLabel> caption;
        QImage image;
    };
    void showImage(Cell& cell) const;

    QPointer<QWidget> m_container;
    std::vector<Cell> m_cells;
    int m_current = 0;
    int m_zoom = 0;
};
