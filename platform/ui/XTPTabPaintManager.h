#pragma once
// CXTPTabPaintManager: how a tab strip looks. The appearance and colour codes are kept for the callers that
// set and read them; the tabs draw in the desktop's style.
class CXTPTabPaintManager {
public:
    void SetAppearance(int appearance) { m_appearance = appearance; }
    int GetAppearance() const { return m_appearance; }
    void SetColor(int color) { m_color = color; }
    int GetColor() const { return m_color; }

private:
    int m_appearance = 0;
    int m_color = 0;
};
