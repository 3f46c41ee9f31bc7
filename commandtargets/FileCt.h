#pragma once
// CFileCt: the file commands of a view: revert to the saved file, Save and Save As, Save Settings, and the
// enabling of the export commands; Publish as PDF.
#include "commandtargets/BaseCt.h"

class CFileCt : public CBaseCt {
protected:
    void OnRevert();
    void OnUpdateRevert(CCmdUI* cmdUI);
    void OnSaveSettings();
    void OnSave();
    void OnSaveAs();
    void OnUpdateAlwaysOn(CCmdUI* cmdUI);
    void OnUpdateSpreadHasObjects(CCmdUI* cmdUI);
    void OnUpdateAnimationExport(CCmdUI* cmdUI);
    void OnUpdateKeyframeOnly(CCmdUI* cmdUI);
    void OnUpdateNotAnimation(CCmdUI* cmdUI);
    void OnExportNotAvailable();
    void OnUpdateNotAvailable(CCmdUI* cmdUI);
    void OnPublishPdf();

private:
    void save(bool askName);

    DECLARE_MESSAGE_MAP()
};
