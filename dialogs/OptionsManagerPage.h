#pragma once
// OptionsManagerPage: a page of the Options dialog. It edits the document of the view the dialog was opened for
// and reaches the dialog's working copies (the drawing scale) through its dialog. The dialog copies the current
// values into each page (LoadValues) before the pages have windows and writes them back after OK (StoreValues),
// in a fixed order of pages.
#include "platform/ui/PageDlg.h"

class CVantilDoc;
class OptionsManager;

// What the pages' write-back found changed, for the dialog to apply once.
struct OptionsStoreResult {
    bool spellingChanged = false;
    bool redrawView = false;
    bool resolutionChanged = false;
    bool recentFilesChanged = false;
};

class OptionsManagerPage : public OUIPageDlg {
public:
    OptionsManagerPage(CVantilDoc* document, UINT templateId, OptionsManager* dialog);

    virtual void SetDocument(CVantilDoc* document) { m_document = document; }
    virtual CVantilDoc* GetDocument() const { return m_document; }
    OptionsManager* GetOptionsDialog() const { return m_dialog; }

    // Takes the controls into the members.
    void OnOK() override;

    // The current settings into the members; the members into the settings (OK only).
    virtual void LoadValues() {}
    virtual void StoreValues(OptionsStoreResult&) {}

    // A control of the page's window as its widget class; null before the window exists or for another class.
    template <class Widget>
    Widget* Control(int id) const
    {
        return qobject_cast<Widget*>(GetDlgItem(id));
    }

private:
    CVantilDoc* m_document;
    OptionsManager* m_dialog;
};
