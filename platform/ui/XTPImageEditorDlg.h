#pragma once
// CXTPImageEditorDlg: the button-image editor of customise mode: the picture enlarged as a grid of pixels, painted
// with the left button in the chosen colour and cleared with the right; a swatch row picks the colour (the last
// cell is transparent) and "Other..." any colour. OK gives the picture back at its own size.
#include <QDialog>
#include <QImage>

class QSize;

class CXTPImageEditorDlg : public QDialog {
public:
    // Edits image, or an empty (transparent) picture of size when image is null.
    CXTPImageEditorDlg(QWidget* parent, const QImage& image, const QSize& size);
    ~CXTPImageEditorDlg() override;

    QImage GetImage() const;
    // The colour the left button paints with; a transparent colour clears.
    void SetPaintColour(const QColor& colour);
    QColor GetPaintColour() const;

private:
    class PixelGrid;
    PixelGrid* m_grid = nullptr;
};
