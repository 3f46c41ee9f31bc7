#pragma once
// CPrintCt: the print and cut commands of a view. Print shows the print dialog of the chosen queue (its own
// options included; with no queue it offers a PDF file), imposes the document with its print settings and sends
// the sheets to the queue or writes them to the file; Cut File
// shows the Cut dialog and sends the outlines of the objects to the chosen cutter, or first offers to register
// a printer as a cutter when none is registered.
#include "commandtargets/BaseCt.h"

class CPrintCt : public CBaseCt {
public:
    // Print (false) or cut (true); false without a document, or for a cut without any queue.
    bool PrintOrCut(bool cut);

protected:
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnUpdateFilePrintPreview(CCmdUI* cmdUI);
    void OnCutFile();
    void OnUpdateAlwaysOn(CCmdUI* cmdUI);

private:
    DECLARE_MESSAGE_MAP()
};
