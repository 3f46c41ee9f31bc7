#pragma once
// The main window of the program: a frame that later holds the command bars, the MDI area and the panes.
#include <QMainWindow>

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
};
