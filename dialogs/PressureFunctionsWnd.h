#pragma once
// CPressureFunctionsWnd: the page of the Pressure Studio's "Functions" tab for one tablet. It draws the tablet's
// pad buttons, rings and strips with their live state (a button held, a finger on a ring or strip) and gives each
// function (a button, or one mode of a ring or strip) a drop-down list of the commands it can run. A choice goes
// into the tablet map at once; the Studio stores the map on OK and takes the choices back on Cancel.
#include "view/TabletMapper.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

class CTabletHelper;
class QComboBox;
class QPainter;
struct TabletInfo;

class CPressureFunctionsWnd : public QWidget {
public:
    // Every function's list has the id kFirstListId + n, n counting the functions of all controls in order
    // (buttons, then rings, then strips); ids past kLastListId are not handled.
    static constexpr int kFirstListId = 35017;
    static constexpr int kLastListId = 35145;

    // helper: the tablets and their map (none: an empty page); changed: told of every choice made.
    CPressureFunctionsWnd(QWidget* parent, CTabletHelper* helper, std::function<void()> changed);
    ~CPressureFunctionsWnd() override;

    // Shows the tablet with that index, built afresh from its record and the map.
    void SetTablet(int tablet);
    int GetTablet() const { return m_tablet; }
    // Takes each control's state from the tablet's record and repaints the pictures of those that changed.
    void RefreshChangedControls();
    // The list with that id chose a row: the function gets the row's command in the map.
    void OnFunctionSelected(int id);
    // Gives every function chosen since the page was made its command from before.
    void RevertChoices();

    QComboBox* GetList(int id) const;
    // The picture part of a control (kind 8 button, 7 ring, 6 strip), which its state repaints; empty if none.
    QRect GetControlBounds(std::uint32_t kind, int control) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Function {
        int index = 0;
        QRect rect;
        QString label;
        bool active = false;
        bool available = false;
        int command = TabletCommand::kDriverDefault;
    };
    struct Control {
        std::uint32_t kind = 0;
        int index = 0;
        QRect rect;
        std::vector<Function> functions;
        std::vector<QPointer<QComboBox>> lists;
        int firstId = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        bool touched = false;
    };

    void rebuild();
    void freeControls();
    void buildKeys(const TabletInfo& record, const QRect& area, int& y);
    void buildTouch(const TabletInfo& record, std::uint32_t kind, const QRect& area, int& y);
    void layout(Control& control, const QRect& in) const;
    void makeLists(Control& control, int& id);
    bool updateState(Control& control, const TabletInfo& record) const;
    QRect boundsOf(const Control& control) const;
    void drawControl(QPainter& painter, const Control& control) const;

    CTabletHelper* m_helper;
    std::function<void()> m_changed;
    int m_tablet = 0;
    std::vector<Control> m_controls;
    // The command each chosen function had when first chosen (found: the map held one).
    using FunctionKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>;
    std::map<FunctionKey, std::pair<bool, TabletCommand>> m_before;
};
