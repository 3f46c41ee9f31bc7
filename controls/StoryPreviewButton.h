#pragma once
// StoryPreviewButton: a radio button whose face is a thumbnail of a list: a few paragraphs of its own sample
// story, the list labels drawn as text and the words greeked as bars. The face is drawn again only when the
// sample's column needs composing anew (its text or attributes changed).
#include "controls/StoryPreview.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QAbstractButton>
#include <QImage>
#include <QRectF>

#include <memory>

namespace OrvexGDI {
class CBitmapRC;
}

class StoryPreviewButton : public QAbstractButton, public StoryPreview {
public:
    explicit StoryPreviewButton(QWidget* parent = nullptr);
    ~StoryPreviewButton() override;

    // Makes the sample in root: 10 pt text in the window's text colour in a column of 80000 x 75000.
    void Build(Lettrix::CRoot* root);
    void SetFlowBox(const QRectF& box);
    // paragraphs paragraphs of length characters each, every one from text's first character on, wrapping
    // round to it (13 becomes a line break).
    void SetSampleText(const QString& text, int length, int paragraphs);

    // ---- Inspect ----
    // How many times the face has been drawn from the sample.
    int GetRenderCount() const { return m_renders; }
    // The face as a paint shows it.
    QImage RenderFace();
    QSize sizeHint() const override { return QSize(80, 60); }

protected:
    void OnStoryCreated() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    std::unique_ptr<OrvexGDI::CBitmapRC> m_rc;
    O2DLtGeneral m_view;
    int m_renders = 0;
};
