#pragma once
// InstructionCmdCt: the Wizard menu's commands that make page buttons: a selected group of two items becomes an
// instruction button (its first item the normal look, the second the highlighted one), and the dialog chooses a
// button's action. Each is one undo step; both stay disabled unless the single selected object fits.
#include "commandtargets/BaseCt.h"

#include <QSize>
#include <QString>

class CGroupDo;
class CInstructionDo;

class InstructionCmdCt : public CBaseCt {
public:
    static constexpr UINT kConvertToInstruction = 40046;
    static constexpr UINT kAttachInstruction = 40047;
    static constexpr UINT kPlaceMovie = 40048;
    static constexpr UINT kWriteMovieXml = 40049;

    // The single selected object when it is a plain group of exactly two items; null otherwise.
    CGroupDo* ConvertibleGroup() const;
    // The single selected object when it is an instruction button; null otherwise.
    CInstructionDo* SelectedInstruction() const;

    // The actions, callable without the menu; false when nothing was submitted.
    bool ConvertToInstruction();
    // Opens the instruction dialog on the selected button and submits what OK chose.
    bool AttachInstruction();
    // Gives the button a kind and data as one undo step; false when neither changes.
    bool SetInstruction(CInstructionDo& instruction, int kind, const QString& data);
    // Wizard > Animation Tools: an XML file written beside a chosen movie with a display name, and a movie object
    // placed from a chosen XML file (one undo step).
    bool WriteMovieXml();
    bool PlaceMovie();
    // The program's movie window on the movie, centred on the main window: at most one, reused by later clicks.
    static void PlayMovie(const QString& moviePath, const QSize& size);

protected:
    void OnConvertToInstruction() { ConvertToInstruction(); }
    void OnUpdateConvertToInstruction(CCmdUI* cmdUI);
    void OnAttachInstruction() { AttachInstruction(); }
    void OnUpdateAttachInstruction(CCmdUI* cmdUI);
    void OnWriteMovieXml() { WriteMovieXml(); }
    void OnPlaceMovie() { PlaceMovie(); }
    void OnUpdateMovieCommand(CCmdUI* cmdUI);

private:
    // The selection's only object; null unless exactly one is selected.
    CPtr<CBaseDo> singleSelected() const;

    DECLARE_MESSAGE_MAP()
};
