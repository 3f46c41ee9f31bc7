#pragma once
// CPageHintsDlg: writes a new page hint, or shows the page hints of a spread one at a time to read, edit and
// delete. Without a list it makes a new hint on OK (GetCurrentHint); with one, OK keeps the edits of the hint
// shown and the view redraws its place.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <functional>

class CPageHint;
class CPageHints;
class CVantilDoc;

class CPageHintsDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2577;
    static constexpr int kText = 5009;
    static constexpr int kFirstType = 3207;
    static constexpr int kNextHint = 3211;
    static constexpr int kDeleteHint = 3212;
    static constexpr int kDeleteAll = 3213;
    static constexpr int kViewEdit = 3214;

    // How the view redraws the place of one hint of a spread's list, or of every hint of the project.
    struct Redraw {
        std::function<void(int spreadIndex, CPageHints* hints, int index)> hint;
        std::function<void()> allHints;
    };

    // hints null (or empty): a new hint. An index outside the list opens on the first hint. document is marked
    // changed when hints are deleted.
    CPageHintsDlg(CVantilDoc* document, int spreadIndex, CPageHints* hints, int index, QWidget* parent = nullptr);
    ~CPageHintsDlg() override;

    void SetRedraw(Redraw redraw) { m_redraw = std::move(redraw); }

    // The hint shown; after OK of a new-hint dialog, the new hint.
    CPtr<CPageHint> GetCurrentHint() const;
    int GetIndex() const { return m_index; }
    bool IsNewHint() const { return m_hints == nullptr; }

    // The buttons' work (public so that scripts can press them).
    void OnNextHint();
    void OnDeleteHint();
    void OnDeleteAll();
    void OnViewEdit();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void loadCurrentHint();
    void storeIntoCurrentHint();
    void invalidateCurrent();

    CVantilDoc* m_document = nullptr;
    Redraw m_redraw;
    int m_spreadIndex = -1;
    CPageHints* m_hints = nullptr;
    int m_index = 0;
    CPtr<CPageHint> m_current;
    QString m_text;
    int m_type = 0;
};
