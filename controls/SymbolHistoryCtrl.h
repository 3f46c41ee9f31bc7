#pragma once
// SymbolHistoryCtrl: one row of the recently inserted symbols, each in its own face, as many as fit the
// picker's grid width. It reads the run's recent symbols from the settings when they are still empty and
// writes them back when it closes.
#include "controls/SymbolCtrlBase.h"

#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class SymbolGlyphFace;
class SymbolPickerCtrl;

class SymbolHistoryCtrl : public SymbolCtrlBase {
public:
    explicit SymbolHistoryCtrl(SymbolPickerCtrl* picker, QWidget* parent = nullptr);
    ~SymbolHistoryCtrl() override;

    void SetCellSize(int width, int height);
    // Puts the symbol first in the recent symbols.
    void AddSymbol(const InsertSymbol& symbol);
    // How many cells the row shows.
    int GetVisibleCells() const;

    void SetCurrent(int index) override;
    int GetCurrent() const override { return m_current; }
    QRect GetCellRect(int index) const override;
    int HitTest(const QPoint& point) const override;
    bool GetSymbol(InsertSymbol& symbol) const override;

protected:
    void Draw(cairo_t* cr, const QRect& clip) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const SymbolGlyphFace& faceOf(const QString& name);

    QPointer<SymbolPickerCtrl> m_picker;
    int m_current = -1;
    std::map<QString, std::unique_ptr<SymbolGlyphFace>> m_faces;
};
