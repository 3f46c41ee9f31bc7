#pragma once
// CFileCt: the file commands of a view: revert to the saved file, Save and Save As, Save Settings, and the
// enabling of the export commands; Publish as PDF.
#include "commandtargets/BaseCt.h"
#include "dialogs/ExportOptionsDialog.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CExternalPictureEdit;
class CGalleryNames;
class CVantilView;
class OCFileName;

class CFileCt : public CBaseCt {
public:
    CFileCt();
    ~CFileCt() override;

    // Format > Edit Picture Externally: the selected photo goes to the desktop's picture editor and comes back
    // as one step each time it is saved there, while this view lives. The sessions running.
    const std::vector<std::unique_ptr<CExternalPictureEdit>>& GetExternalEdits() const { return m_externalEdits; }
    // Export as Picture: the format and options, then the file, then one picture or a numbered series.
    void OnExportPicture();
    // Shows the options dialog; its result (kExport to go on). On kExport the settings are the dialog's and its
    // picture of a selection area is kept for the export.
    int RunExportOptions(ExportOptions& settings, bool exportOverlay, bool pageRange);
    // Writes what the settings say to the path; false when the picture could not be made or written (then
    // GetExportWriteError tells why its file could not be written, S_OK when the picture was not made).
    bool ExportPicture(const OCFileName& path, ExportOptions& settings);
    HRESULT GetExportWriteError() const { return m_exportWriteError; }
    // Every frame of an animation document, at the settings' resolution, as one animated picture in the
    // settings' format (their animation value says how often it plays); with the HTML-page flag also a page
    // beside it that shows it. False when nothing was written: not an animation, an empty current spread, no
    // area to draw, or a failed write (which leaves no partial file).
    bool ExportAnimation(const OCFileName& path, ExportOptions& settings);
    // Send: the project or a JPEG picture of each spread, attached to a new message of the desktop's mail
    // program.
    void OnFileSendMail();
    // File > Export as SWF Movie (the document's version) and Export as Mobile SWF (a plain version-6 movie):
    // the file, then the export behind its progress window. False when nothing was written.
    bool ExportMotion(int version);
    // The movie written to path behind the progress window; a script error or a failure is reported. False
    // when nothing was written.
    bool WriteMotion(const QString& path, int version);

protected:
    // The project's summary: author, keywords, comments and subject; OK marks the project modified.
    void OnDocumentProperties();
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
    // File > Convert to Animation and Convert to Stop-frame Animation: after offering to save the project, it
    // becomes an animation in place, which cannot be undone.
    void OnConvertToAnimation();
    void OnConvertToStopframeAnimation();
    void OnUpdateConvertToAnimation(CCmdUI* cmdUI);
    void OnExportNotAvailable();
    void OnUpdateNotAvailable(CCmdUI* cmdUI);
    void OnPublishPdf();
    void OnPreviewInBrowser();
    // File > Preview in Movie Player: the movie written to a temporary file, played in a player window.
    void OnPreviewInMoviePlayer();
    void OnUpdateMoviePreview(CCmdUI* cmdUI);
    void PreviewMotionInBrowser();
    void PreviewMotionInPage(const QString& page, const QString& movie);
    void OnExportSwfMovie();
    void OnExportMobileSwf();
    // Insert Photo(s): the chosen picture files go to the place tool.
    void OnInsertPhotos();
    void OnInsertPhotosHelped();
    // Insert > Select Scanner, Select Camera and Acquire Picture; disabled while a scan runs.
    void OnSelectScanner();
    void OnSelectCamera();
    void OnAcquirePicture();
    void OnUpdateAcquisition(CCmdUI* cmdUI);
    void OnEditPictureExternally();
    void OnUpdateEditPictureExternally(CCmdUI* cmdUI);
    // File > Clipart Browser opens the first gallery; the galleries submenu each of the installation's galleries.
    // Share (Upload Image): the spreads as pictures for the online gallery, through the runner the share
    // dialogs install; enabled when the current spread holds objects.
    void OnShare();
    void OnUpdateShare(CCmdUI* cmdUI);
    void OnClipartBrowser();
    void OnClipartGallery(UINT id);
    void OnUpdateClipartGallery(CCmdUI* cmdUI);

public:
    using ShareRunner = std::function<bool(CVantilView& view)>;
    static ShareRunner SetShareRunner(ShareRunner runner);
    // The gallery a submenu command opens (-1 for none), and its command (0 for none): 33160 belongs to Insert
    // Symbol, so the submenu's nine commands skip it.
    static int GalleryIndexOfCommand(UINT id);
    static UINT CommandOfGalleryIndex(int index);
    static constexpr int kMaxGalleries = 9;
    // Starts the browser at the gallery (its name; empty: the browser's own first page); 517 when it cannot.
    static bool OpenClipartGallery(const QString& name);
    const CGalleryNames& GetGalleries();

protected:

private:
    void save(bool askName);
    // Asks whether to save before a conversion: false when the user cancelled or the save left it modified.
    bool offerSaveBeforeConversion();
    // Leaves every solo level and hides the bar: what stands for each level, outermost first.
    std::vector<CPtr<CBaseDo>> leaveSoloForSave();
    // Isolates each again, keeping the modified mark as it was, and shows the bar.
    void reenterSoloAfterSave(const std::vector<CPtr<CBaseDo>>& levels);
    bool exportImages(const QString& path, ExportOptions& settings);
    bool exportHtmlPage(const QString& path, ExportOptions& settings);
    // Tells why no picture was written: the file's own reason (a full disk) when it was made, else that it
    // could not be made.
    void reportExportFailure(const QString& path) const;

    CPreviewImage m_previewImage;
    HRESULT m_exportWriteError = S_OK;
    std::vector<std::unique_ptr<CExternalPictureEdit>> m_externalEdits;
    std::unique_ptr<CGalleryNames> m_galleries;   // read on first use
    // The last export told the user why it stopped itself: no further message.
    bool m_exportReported = false;

    DECLARE_MESSAGE_MAP()
};
