#pragma once
// The colour buttons of the mouse tools' context bars and what their popups hold.
// XtpColourNotifier: what the three share: a change of the colour a control holds is told to the control's site
// with kNotifyColourChanged and no data; the receiver reads the fill back from the control.
// XtpColourPopupButton: a split popup button that holds the fill it shows (its icon is a swatch of it). Giving it
// a fill tells its command's handlers through the bars' site with code kNotifyFillChanged; they read the fill
// back from the button.
// XtpDocumentPaletteControl: a grid of swatches of the project's palette, ten to a row under a caption. Picking
// one selects it and runs the control (CBN_XTP_EXECUTE); the owner reads the picked fill.
// XtpColourWheelControl: a hue ring round a saturation-value triangle. It holds a solid fill of the colour the user
// chose, told to the site with kNotifyFillChanged once a drag in it ends (never during one); a fill given to it
// that is not a plain colour shows as no colour.
#include "platform/ui/XTPCommandBars.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

class CVantilDoc;
class QPainter;
namespace OrvexUiGdi {
class ColourTriangleCtrl;
}
class QRect;
namespace OrvexGDI {
class CFill;
}

template <class Base>
class XtpColourNotifier : public Base {
public:
    static constexpr UINT kNotifyColourChanged = 1234;

protected:
    LRESULT NotifyColourChanged() { return this->NotifySite(kNotifyColourChanged); }
};

class XtpColourPopupButton : public XtpColourNotifier<CXTPControlPopup> {
public:
    // What the button and the wheel tell their site when the fill they hold changes.
    static constexpr UINT kNotifyFillChanged = kNotifyColourChanged;

    XtpColourPopupButton();
    ~XtpColourPopupButton() override;

    // Holds a copy of fill (none for null), shows it and notifies.
    void SetFill(const OrvexGDI::CFill* fill);
    // The same, keeping fill itself.
    void AdoptFill(std::unique_ptr<OrvexGDI::CFill> fill);
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }

protected:
    QAction* createAction(QWidget* bar) override;

private:
    void showFill(QAction* action);

    std::unique_ptr<OrvexGDI::CFill> m_fill;
};

class XtpDocumentPaletteControl : public XtpColourNotifier<CXTPControl> {
public:
    static constexpr int kCellSize = 18;
    static constexpr int kMargin = 2;
    static constexpr int kColumns = 10;

    explicit XtpDocumentPaletteControl(CVantilDoc* document);
    ~XtpDocumentPaletteControl() override;

    // Copies the project's palette again; the number of fills listed. None without a palette.
    int Refresh();
    // Whether the fills listed are those of the project's palette as it is now.
    bool IsCurrent() const;
    // Whether entries that are no fill are listed (on at first); a change refreshes.
    void SetIncludeNone(bool include);
    int GetFillCount() const { return int(m_fills.size()); }
    const OrvexGDI::CFill* GetFillAt(int index) const;
    // The first listed fill equal to fill becomes the selected one; none for null or a fill not listed.
    void SetSelectedFill(const OrvexGDI::CFill* fill);
    // The fill at the selected index, or null.
    const OrvexGDI::CFill* GetSelectedFill() const;
    std::optional<int> GetSelectedIndex() const { return m_selected; }
    // The cell under a point of the control (its own pixels, the caption above the cells), or none.
    std::optional<int> HitTest(const QPoint& point) const;
    // The whole control: ten cells wide, as many rows as the fills need, under the caption.
    QSize GetSize() const;
    // Picks the cell as a click does: selects it and runs the control. Nothing while disabled or outside.
    void Pick(int index);
    // The cell under the mouse or the keyboard cursor.
    std::optional<int> GetHotIndex() const { return m_hot; }
    // The pointer moved over the control; (-1, -1) says nothing of where it is and is ignored.
    void OnMouseMove(const QPoint& point);
    // A key while the control has the keyboard: Home, End and the arrows move the hot cell, Return or Enter
    // picks it. False when the key does nothing here: an arrow past the edge, or any of them on an empty palette.
    bool OnHookKeyDown(int key);
    // The keyboard leaves (0) or enters the control going forward (2: the first cell is hot) or backward (3: the
    // last).
    void OnSetSelected(int state);

    void Paint(QPainter& painter) const;

protected:
    QAction* createAction(QWidget* bar) override;

private:
    QRect cellRect(int index) const;
    int captionHeight() const;
    void redraw();

    CVantilDoc* m_document;
    std::vector<std::unique_ptr<OrvexGDI::CFill>> m_fills;
    std::optional<int> m_selected;
    std::optional<int> m_hot;
    bool m_focused = false;
    bool m_includeNone = true;
};

class XtpColourWheelControl : public XtpColourNotifier<CXTPControl> {
public:
    static constexpr int kWheelSize = 180;

    XtpColourWheelControl();
    ~XtpColourWheelControl() override;

    // Holds a copy of fill (none for null) and shows its colour; nothing is told.
    void SetFill(const OrvexGDI::CFill* fill);
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    OrvexUiGdi::ColourTriangleCtrl* GetWheel() const { return m_wheel; }

protected:
    QAction* createAction(QWidget* bar) override;

private:
    void onColourChanged();

    // Owned here until the control goes on a bar, whose action owns it from then on.
    std::unique_ptr<OrvexUiGdi::ColourTriangleCtrl> m_ownedWheel;
    OrvexUiGdi::ColourTriangleCtrl* m_wheel;
    std::unique_ptr<OrvexGDI::CFill> m_fill;
};
