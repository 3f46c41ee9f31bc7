#pragma once
// CAssetLetterAlignmentEditor: the letter origin editor's large view of one letter, with its baseline and the
// two lines at the ends of its left and right space. The letter is rendered once for a size and zoom; the
// spacing values only move the kept picture and the lines. Display only: nothing here changes a letter.
#include "platform/common/OCUnit.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QImage>
#include <QWidget>

#include <vector>

class CAssetLetter;
class CBaseDo;

class CAssetLetterAlignmentEditor : public QWidget {
public:
    explicit CAssetLetterAlignmentEditor(QWidget* parent = nullptr);
    ~CAssetLetterAlignmentEditor() override;

    // Takes the place and id of the parent's control id; false without either.
    bool CreateFromPlaceholder(QWidget* parent, int id);

    void SetLetter(CAssetLetter* letter);
    CAssetLetter* GetLetter() const { return m_letter; }
    void SetLeftSpace(const OCUnit& value);
    void SetRightSpace(const OCUnit& value);
    void SetYOffset(const OCUnit& value);
    void SetBaseline(const OCUnit& value);
    void SetZoom(int percent);

    // What the view shows for its present size, in pixels: the letter's picture target, the x of the left and
    // right space lines and the y of the baseline. False without a letter.
    struct Layout {
        QRect target;
        int leftLine = 0;
        int rightLine = 0;
        int baselineRow = 0;
    };
    bool ComputeLayout(Layout& layout);
    // How many times the letter was rendered (for tests of the kept picture).
    int RenderCount() const { return m_renderCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DropPicture();
    const QImage& LetterPicture(const QSize& size);

    std::vector<CPtr<CBaseDo>> m_objects;
    CRect m_renderBounds;
    CRect m_outlineBounds;
    QImage m_picture;
    CAssetLetter* m_letter = nullptr;
    OCUnit m_leftSpace{0.0, {OCUnit::kInternal, 1.0}};
    OCUnit m_rightSpace{0.0, {OCUnit::kInternal, 1.0}};
    OCUnit m_yOffset{0.0, {OCUnit::kInternal, 1.0}};
    OCUnit m_baseline{0.0, {OCUnit::kInternal, 1.0}};
    int m_zoom = 100;
    int m_renderCount = 0;
};
