#pragma once
// CVantilDoc: the project document. It owns the spreads and everything a project needs while it is open: the
// undo stack, the selection, the page model, print settings, drawing scale and animation settings. Every edit
// goes through its command entry points; every change is told to listeners through BroadcastHint. As a
// CDocument its template (the application's) holds it and closes it.
#include "document/Document.h"
#include "document/PageTypeLoader.h"
#include "objects/ObjectDocument.h"
#include "platform/common/IOCCmdStackListener.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/kernel/Ptr.h"
#include "platform/uicore/Document.h"
#include "text/TextDocument.h"

#include <QString>
#include <QUuid>

#include <boost/signals2/signal.hpp>

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CAnimationInfo;
namespace OrvexGDI {
class CLtBitmap;
}
class CStoryFactory;
class IOCCmdTarget;
namespace Lettrix {
class CRoot;
}
class CBaseDo;
class CDrawingScale;
class O2DLtScale;
class CDrawPlacement;
class CObjectDefaults;
struct CDisplayOptions;
class CSelection;
class CSnapGrid;
class CSpellChecker;
class AutoCorrector;
class CSpread;
class CVantilCmdStack;
class CVnDocModel;
class CVnDocPrintInfo;
class DocumentChangeWorker;
struct DocumentScriptState;
class IDocListener;
class OCAutoSave;
class OCCmd;
class OCObject;

class CPreviewCacheManager;
class CProjectFileError;

class CVantilDoc : public Document, public CDocument, public CObjectDocument, public ITextDocument,
                   private IOCCmdStackListener {
public:
    // Document types (kept by the page model)
    enum DocType { TypeNormal = 1, TypeAnimation = 3, TypeInPlace = 4, TypeKeyframeAnimation = 5 };
    // Modes: 0 ordinary; 1 and 2 hidden auxiliary documents (page setup, clipboard), alike everywhere.
    enum DocMode { ModeOrdinary = 0, ModeAuxiliary = 1, ModeAuxiliary2 = 2 };
    // What the content came from.
    enum Origin { Project = 0, ConvertedLegacy = 1, ImportedPdf = 2, OpenedAsPicture = 3, OpenedAsMetafile = 4,
                  New = 5 };

    using ObjectSignal = boost::signals2::signal<void(const CPtr<CBaseDo>&)>;

    // An auxiliary document tells no one of its changes and gets no change worker.
    explicit CVantilDoc(int mode = ModeOrdinary);
    ~CVantilDoc() override;
    CVantilDoc(const CVantilDoc&) = delete;
    CVantilDoc& operator=(const CVantilDoc&) = delete;

    // Mode and origin
    int GetDocMode() const { return m_nDocMode; }
    bool IsAuxiliary() const override { return m_nDocMode == ModeAuxiliary || m_nDocMode == ModeAuxiliary2; }
    int GetOrigin() const { return m_nOrigin; }
    // The format of the picture file this document was opened from (null for any other document) and that
    // picture's bits per pixel (24 for any other document): a picture export proposes them.
    QUuid GetSourcePictureFormat() const { return m_sourcePictureFormat; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    void SetOrigin(int origin) { m_nOrigin = origin; }

    // Owned parts; never null in a constructed document.
    CSelection* GetSelection() const;
    CVantilCmdStack* GetCmdStack() const;
    CVnDocModel* GetDocModel() const override;
    CVnDocPrintInfo* GetPrintInfo() const override;
    CDrawingScale* GetDrawingScale() const;
    // The uniform scale that fits objects made for a page of assetPaper onto this document's page: the smaller
    // of the two ratios, the identity when the sizes match or either size has a side of 0 or less.
    O2DLtScale GetAssetScale(const CSize& assetPaper) const;
    CSnapGrid* GetSnapGrid() const;
    // The defaults new objects take: the key-frame table in key-frame animations, else the ordinary one; null
    // in an auxiliary document.
    CObjectDefaults* GetObjectDefaults() const;
    // Which table: 0 ordinary, 1 key frames.
    CObjectDefaults* GetObjectDefaultsTable(int index) const;

    // ---- Settings as defaults for new documents ----
    // Saves the page setup (category 1 or forced), the object defaults and font map (category 2), the
    // preferences, and the default language and snap grid (category 0). An auxiliary document saves nothing.
    void SaveSettings(bool force);
    // The variant used as settings change: with "Save On Exit" off only a forced save writes (at once); with
    // it on only the options are written now, the rest at exit, and the stored category flags stay the user's.
    void SaveSettingsNow(bool force);
    // The spelling language new text takes ("DefaultLanguage" among the proof-reader languages).
    static int GetDefaultLanguage();
    static void SetDefaultLanguage(int language);
    // The language new documents start their text in: the default one, or English (UK) when there is none.
    static int GetStartLanguage();
    // Takes the saved font map, default language, snap grid and fill table again, and tells the views.
    void ReloadTextDefaults();
    CAnimationInfo* GetAnimationInfo() const;
    // Where tools put what they draw (in front of, behind or inside a reference object).
    CDrawPlacement* GetDrawPlacement() const { return m_drawPlacement.get(); }
    // The page type the project was set up from (a copy of the chooser's); null for none.
    const PageTypePtr& GetPageType() const { return m_pageType; }
    void SetPageType(PageTypePtr pageType) { m_pageType = std::move(pageType); }
    // Null in auxiliary documents.
    DocumentChangeWorker* GetChangeWorker() const;

    // Command entry points, all on the document's stack (which does and keeps every command).
    // BeginCommand/EndCommand bracket any number of commands into one undo step; each of DoCommand,
    // DoTextCommand and AddCommand also runs its own nested group, so it may be called alone.
    // The outermost EndCommand redraws (everything with fullRedraw, else the selection's area) and refreshes
    // the modified state; an EndCommand with no group open does nothing.
    void BeginCommand(const QString& description = QString());
    void EndCommand(bool fullRedraw = false);
    // Performs the command on the target (null: the document's selection) and keeps it for undo only when its
    // do step succeeded: a failed one leaves no step and the document unmodified. The do step's result.
    bool DoCommand(const CPtr<OCCmd>& command, CSelection* target = nullptr);
    // Performs a text-engine command on a text selection (null: the text root's current selection), kept as
    // DoCommand keeps a command.
    bool DoTextCommand(const CPtr<OCCmd>& command, IOCCmdTarget* target);
    // Records a command whose effect is already in the document.
    void AddCommand(const CPtr<OCCmd>& command);
    void ClearUndo();
    // True while a group is open on the document's stack.
    bool IsCommandOpen() const;
    // The recording state, made with the document while a regression recorder is installed; else null.
    DocumentScriptState* GetScriptState() const { return m_scriptState.get(); }

    // Auto-key of keyframe documents: mode 0 to 3 and the switch, set by the key-frame pane.
    int GetAutoKeyMode() const { return m_autoKeyMode; }
    void SetAutoKeyMode(int mode) { m_autoKeyMode = mode; }
    bool IsAutoKeyOn() const { return m_autoKeyOn; }
    void SetAutoKeyOn(bool on) { m_autoKeyOn = on; }

    // Change notification: code from Broadcast::Code, payload per code (may be null). Auxiliary documents
    // tell no one. Views attach themselves; the dock farm is one for the process.
    int BroadcastHint(int code, OCObject* payload = nullptr);
    // Many steps told one after another (a script's Undo(n)): every notice is still broadcast and everything that
    // changes the project still happens per notice, but listeners may leave what they only show until the
    // outermost scope closes, when each is told once (IDocListener::OnNoticesGathered). Scopes nest.
    class CNoticeGathering {
    public:
        explicit CNoticeGathering(CVantilDoc& document);
        ~CNoticeGathering();
        CNoticeGathering(const CNoticeGathering&) = delete;
        CNoticeGathering& operator=(const CNoticeGathering&) = delete;

    private:
        CVantilDoc& m_document;
    };
    bool IsGatheringNotices() const { return m_noticeGathering > 0; }
    // The keeper of the document's preview cache entries; made on first use, none for auxiliary documents.
    CPreviewCacheManager* GetPreviewCacheManager();
    void AddView(IDocListener* view);
    void RemoveView(IDocListener* view);
    static void SetDockFarm(IDocListener* farm);

    // Modified state: the flag, or the undo stack moved since the last save. Clearing the flag makes the
    // stack's current position the clean one.
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    // Hands the modified state to autosave and, when it changed, to the frame titles (ModifiedChanged).
    void UpdateModifiedFlag();
    // The modified state autosave was last told.
    bool IsAutoSaveModified() const;
    // The document's auto-save: set up for ordinary documents from the preferences; auxiliary ones never save.
    OCAutoSave& GetAutoSave() { return *m_autoSave; }
    using ModifiedSignal = boost::signals2::signal<void(bool)>;
    ModifiedSignal& ModifiedChanged() { return m_modifiedChanged; }

    // Title: SetTitleText leaves the frames alone; GetTitleWithMark, which the tab and caption show, says that a
    // recovered document was recovered and adds " *" to a modified document's title.
    QString GetTitle() const override { return CDocument::GetTitle(); }
    void SetTitleText(const QString& title) { m_strTitle = title; }
    QString GetTitleWithMark() const;
    // Brought back from an automatic or a session-end copy: marked so until it is saved under a name, which
    // proposes original (the file it was; empty for a project never saved). Updates the frames' titles.
    void MarkRecovered(const QString& original);
    bool IsRecovered() const;

    // Busy while a file is read or before a page model was applied.
    bool IsLoading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    bool IsNotReady() const { return m_notReady; }
    void SetNotReady(bool notReady) { m_notReady = notReady; }
    bool IsBusy() const { return m_loading || m_notReady; }
    // Set around bulk commands; panes skip their updates meanwhile.
    bool IsBulkUpdate() const { return m_bulkUpdate; }
    void SetBulkUpdate(bool bulk) { m_bulkUpdate = bulk; }

    // A change of display options: the undo-levels slot limits the command stack.
    void ApplyDisplayOptions(const CDisplayOptions& options);

    // Render lock: the first lock enters the section, the last unlock leaves it. User-interface thread.
    void LockRenderData();
    void UnlockRenderData();
    bool IsRenderDataUnlocked() const { return m_renderLocks == 0; }
    // The same lock for threads that read the document on their own (exports, previews): they hold it for
    // each frame, and an edit step holds it from its first change until it closes, so neither sees the other.
    OCCriticalSection& GetRenderDataLock() { return m_renderLock; }
    bool IsRenderDataLockedOnce() const { return m_renderLocks == 1; }

    // Document interface
    int GetNumPages() const override;
    int GetCurrentPage() const override;
    void GetDisplayUnit(int& unit, double& factor) const override;
    // The text root: every story of the project, read from and written to the "story" fork.
    Lettrix::CRoot* GetTextRoot() const override;
    // Empties the text root and sets it up again: its stories go, its language is the default one, a new spell
    // checker over the installed proofing languages checks it (as the user types when "AutoSpell" is on) and
    // its events go to the text-event hook.
    void InitTextRoot();
    // The spell checker of the text root (made anew by InitTextRoot); the auto-correct engine of the document.
    CSpellChecker* GetSpellChecker() const { return m_spellChecker.get(); }
    AutoCorrector* GetAutoCorrector() const { return m_autoCorrector.get(); }

    // Moves the stories of every object's text into the text root (after reading).
    void RegisterStories();
    // The text's document-wide passes: every story of every object, and a change to all of them as one group
    // between two redraw hints.
    void VisitStories(const std::function<void(Lettrix::CStory&)>& visit) override;
    void ChangeAllText(const std::function<void()>& change) override;
    // Where the text root's events 4 (the current text selection changed; payload Lettrix::CSelection*) and 5
    // (text changed; payload Lettrix::CTextChangedEvent*) go, on the thread that raised them: the interface
    // installs it to carry them to the main window. Any thread may raise; the hook is set once at start-up.
    using TextEventHook = std::function<void(CVantilDoc& doc, int event, void* payload)>;
    static void SetTextEventHook(TextEventHook hook);
    CColourManagement* GetColourManager() const override;
    CResourceManager* GetResourceManager() const override;
    // The progress of the open that is reading the document, else null.
    OCProgress* GetProgress() const override;
    void PrepareText() override {}
    // Node scope: whether the object lies in any spread.
    bool Contains(const CPtr<CBaseDo>& object) const override;

    // The object with that id on any spread's ordinary layers (nested too), or null; guides and web objects are
    // not found.
    CPtr<CBaseDo> FindDocumentObjectById(quint32 id) const;

    // Type, kept by the page model
    int GetDocType() const;
    void SetDocType(int type);
    bool IsFrameAnimation() const { return GetDocType() == TypeAnimation; }
    bool IsKeyframeAnimation() const override { return GetDocType() == TypeKeyframeAnimation; }
    bool IsAnimation() const { return IsFrameAnimation() || IsKeyframeAnimation(); }
    // 1 keyframe, 2 frame animation, else 0.
    int GetAnimationKind() const { return IsKeyframeAnimation() ? 1 : IsFrameAnimation() ? 2 : 0; }

    // Spreads, in document order
    int GetSpreadCount() const override { return static_cast<int>(m_spreads.size()); }
    // Null out of range.
    CPtr<CSpread> GetSpread(int index) const;
    // -1 when absent.
    int GetSpreadIndex(const CSpread* spread) const;
    // An index beyond the count appends.
    void InsertSpread(int index, const CPtr<CSpread>& spread);
    void RemoveSpreads(int first, int count);

    // Object identifiers: -1 is none; the counters only rise (unsigned comparison).
    void RaiseMaxID(quint32 id) override;
    void RaiseMaxAnimationID(quint32 id) override;
    quint32 GetMaxID() const { return m_maxId; }
    quint32 GetMaxAnimationID() const { return m_maxAnimationId; }
    // counter + 1, advancing the counter.
    quint32 NextID() override { return ++m_maxId; }
    quint32 NextAnimationID() override { return ++m_maxAnimationId; }
    int GetFrameIndex(const CSpread* spread) const override { return GetSpreadIndex(spread); }
    void NoteObjectId(quint32 id) { RaiseMaxID(id); }
    void NoteAnimationId(quint32 id) { RaiseMaxAnimationID(id); }

    // Owner hold: while active, objects and layers skip re-linking their owners.
    bool IsOwnerHoldActive() const override { return m_ownerHold > 0; }
    void BeginOwnerHold() override { ++m_ownerHold; }
    // An end without a begin is a failed check and leaves the hold off.
    void EndOwnerHold() override;
    void SuspendOwnerUpdates() { BeginOwnerHold(); }
    void ResumeOwnerUpdates() { EndOwnerHold(); }
    bool AreOwnerUpdatesSuspended() const { return IsOwnerHoldActive(); }

    // Raised after an object was inserted into a container or layer, and before one is removed.
    ObjectSignal& ObjectInserted() { return m_objectInserted; }
    ObjectSignal& ObjectRemoved() { return m_objectRemoved; }
    void NotifyObjectInserted(const CPtr<CBaseDo>& object) override { m_objectInserted(object); }
    void NotifyObjectRemoved(const CPtr<CBaseDo>& object) override { m_objectRemoved(object); }
    bool IsConvertedLegacy() const override { return GetOrigin() == ConvertedLegacy; }
    bool IsWrittenByConverter() const override;
    const OrvexGDI::IResManager* GetResManager() const override;

    // ---- Spread, object and page-model operations (VantilDocPages.cpp) ----
    // The spread list, in document order.
    const std::vector<CPtr<CSpread>>& GetSpreads() const { return m_spreads; }
    // The union of the spread's page rectangles; empty (a failed check) for a bad index.
    class CRect GetSpreadPagesRect(int index) const;

    // Page count: the page model's.
    int GetPageCount() const;
    void SetPageCount(int count);

    // Objects. Without a layer (or reference object) the spread's current layer takes the object; with a
    // reference object, the layer holding it, at the position.
    void AddObject(const CPtr<CBaseDo>& object, int spreadIndex, const CPtr<class CLayer>& layer = nullptr);
    void InsertObject(const CPtr<CBaseDo>& object, int spreadIndex, quint32 position,
                      const CPtr<CBaseDo>& reference = nullptr);
    // Takes the object out of whichever layer of the spread holds it.
    void RemoveObject(const CPtr<CBaseDo>& object, int spreadIndex);

    // Page model. InitFromDocModel takes the whole model (type property included) for a new document;
    // ApplyDocModel only the layout, keeping the page count where pages may be added. Both lay the pages out
    // again; objects go with their pages.
    void InitFromDocModel(const CVnDocModel& model, bool withDefaults);
    void ApplyDocModel(const CVnDocModel& model);

    // Names shown for a spread ("Page 3", "Cover (1,2)") and a page; empty without model or spread.
    QString GetSpreadName(int index) const;
    QString GetPageName(quint32 pageId) const;
    // The part of the pages that holds content, and its size in pixels at dpi, fitted into maximum when given.
    void GetPreviewArea(class CSize& size, class CRect& rect, int dpi, const CSize* maximum = nullptr) const;

    // Spread and page maintenance. The page count follows the model: at least its minimum, exactly its minimum
    // when pages may not be added; the pages from the spread on are laid out again.
    void SyncPagesFromSpread(int spreadIndex);
    // Inserts count blank pages at the page id; frame settings stay with the frame positions.
    void InsertPages(int pageId, int count);
    // Removes count pages from the page id into the shelf (kept for undo), and AddPages puts them back.
    void RemovePages(class ObjectsByPage& shelf, int pageId, int count);
    void AddPages(ObjectsByPage& shelf);
    // Does nothing unless both indexes are below the spread count.
    void MoveSpread(int from, int to);
    // Points the spreads from first on at their master spread (animation frames: at the frame they build on).
    void RelinkSpreads(int first);
    // The n-th master spread (from 0), or null.
    CPtr<CSpread> GetMasterSpread(int n) const;
    // Adds the rollover-state layers (1, 2, 4, 8) the spread lacks as one undo step; false when none was added.
    bool AddRolloverLayers(int spreadIndex, quint32 kinds);

    // Animation frames: the frames a frame is drawn over (the onion skins, or the frames it builds on; only in
    // frame animations), then the frame itself. Nothing while the document is busy or for a bad index.
    void VisitUnderlyingFrames(int frame, class CObjectVisitor& visitor);
    void RenderUnderlyingFrames(int frame, OrvexGDI::RenderTargetContext* context);
    // The union of the pages of the spreads that are not master spreads; empty without any.
    class CRect GetAnimationArea() const;

    // Small queries and settings.
    // Whether the document holds anything: more than one object in a keyframe animation (its camera does not
    // count), any object otherwise.
    bool HasContent() const;
    // An ordinary document without content that is not modified; false for auxiliary documents.
    bool IsEmptyAndUnmodified() const;
    // "Frame"/"Frames" in animation documents, else "Page"/"Pages".
    QString GetSpreadUnitName(bool plural) const;
    // The largest spread of the page model, at the origin; empty without a model or pages.
    class CRect GetMaxSpreadRect() const;
    // The document keeps a copy of the scale.
    void SetDrawingScale(const CDrawingScale& scale);
    // 1 when colour management works in CMYK (mode 1), else 0.
    int GetRenderPixelFormat() const;
    // The page model's "DocumentType" (the project kind the application records).
    int GetDocumentTypeProperty() const;
    void SetDocumentTypeProperty(int type);
    // Documents of the document's template; 1 without a template.
    int CountTemplateDocuments() const;

    // ---- End of spread, object and page-model operations ----

    // ---- Saving, opening, properties and modified state (VantilDocFile.cpp) ----
    // File names. The path name is the document's own file; the opened path the file it was last read from.
    QString GetPathName() const override;
    // The path only: the template gives an opened file its title and its place on the recent-file list.
    void SetPathName(const QString& path, bool addToMRU = false) override;
    // Empties the path name; true.
    bool ClearPathName();
    QString GetOpenedPath() const;

    // Saving (written by CProjectFile). OnSaveDocument writes the project to path through one temporary file
    // beside it, replacing an existing file atomically (through a link, the file it names; its permissions
    // kept; optionally keeping a backup); a failed final rename offers Retry. SaveCopy writes a copy and keeps
    // the document's path and modified state. WriteArchive writes one archive the same way; a failure leaves the
    // old file, or none.
    bool OnSaveDocument(const QString& path) override;
    bool SaveCopy(const QString& path);
    // Save (replace) or Save Copy As (not replace) to a chosen name; an empty name asks for one first.
    bool DoSave(const QString& path, bool replace) override;
    qint32 WriteArchive(const QString& path, class OCBinaryMarshall* marshall, bool verify);   // an HRESULT
    // The name proposed for Save As: the path name, or for an untitled project its title, with the project
    // file extension.
    QString GetDefaultSaveName();
    // The folder the Save As dialog opens in when the proposed name names none (empty: the dialog's own).
    void SetSaveDialogFolder(const QString& folder) { m_saveDialogFolder = folder; }
    // Autosave backup (command 256): a copy at path without preview or backup, when the document is
    // modified; the modified state is kept. False when nothing was written.
    bool SaveAutosaveBackup(const QString& path);
    bool IsAutosaving() const;
    // Only the gallery conversion writes layer pictures.
    void SetSaveLayerBitmaps(bool save);
    // Names the gallery conversion stores with the next save only (the "gallery" fork).
    void SetGalleryNames(const QStringList& names);

    // Opening. OnOpenDocument empties the document and reads the file by its kind; a failure is reported
    // (unless quiet) and leaves the document empty. LoadProjectArchive reads a project archive only (through
    // CProjectFile), with the load progress and the cloakroom's load session.
    bool OnOpenDocument(const QString& path) override;
    bool LoadProjectArchive(const QString& path, const QString& originalPath = QString());
    // Why the last open failed, in the user's words when the reader knew (a folder, a part that nests too
    // deeply); no failure after an open that succeeded.
    const CProjectFileError& GetOpenFailure() const;
    // No progress and no notices while set.
    void SetQuietLoad(bool quiet);
    bool IsQuietLoad() const;

    // Document properties: the "document" fork of a project; SetProperties throws CArchiveLoadError when the
    // project yields no spread or no page model.
    bool GetProperties(class IClassProperty* node);
    bool SetProperties(class IClassProperty* node);
    int GetServerId() const;
    void SetServerId(int id);

    // Summary information, brought up to date (application, title, page count) and created when missing.
    // GetStoredSummaryInfo is the summary as read or last written, or null: the file's version string stays.
    DocumentSummary* GetSummaryInfo() override;
    const DocumentSummary* GetStoredSummaryInfo() const;
    void UpdateSummaryInfo(bool saving);
    void RecreateSummaryInfo();
    // -1 older or converted, 0 same, 1 newer, -2 not comparable (another product or origin).
    int CompareFileVersion();
    bool IsFileOlderThan(int a, int b, int c, int d) override;

    // Fill table: the document's named colours and fills; none in auxiliary documents.
    class CFillTableBase* GetFillTable() const;
    void CreateFillTable();
    // Drops colour management's cached transforms so that drawing follows changed profiles.
    void RefreshColourManagement();

    // Empties the document: spreads, undo, selection.
    void DeleteContents() override;
    // File New: a Normal project of the default page model, unmodified.
    bool OnNewDocument() override;
    // The default Normal page model applied with the user's defaults, as a project; true.
    bool InitDefaultDocument();
    // False in animation documents; otherwise whether the document was not opened from a picture (no picture
    // format kept). Pages draw themselves plainly then.
    bool IsPlainPageDocument() const;
    // Before closing: unsaved edits of the document's asset pack first ask to be saved in the pack creator
    // (Yes opens it, Yes and Cancel keep the document open); then a modified document asks whether to save
    // (Yes saves to the path name, No discards, Cancel keeps the document open). True when the document may
    // close.
    bool SaveModified() override;

private:
    // The project file writes and reads the document through its parts below.
    friend class CProjectFile;
    void WriteSummary(class IClassProperty* node, int objectCount);
    qint32 WritePreview(class OCCompressionArchive& archive);   // an HRESULT
    int ReadSummary(class IClassProperty* node);
    // The object count the summary gives (-1 when absent); throws CArchiveLoadError for an unusable project.
    int ReadArchive(class OCCompressionArchive& archive);
    struct VantilDocFileState& fileState() const;
    // After a save that replaces the project's file: the path, the title and the recent files follow it.
    void takeSavedName(const QString& path);
    std::shared_ptr<VantilDocFileState> m_fileState;   // made on first use; shared_ptr so this header needs no type
public:
    // ---- End of saving, opening, properties and modified state ----

    // ---- Copies, object names and loading (VantilDocBuild.cpp) ----
    // Makes this document hold the selection's objects (clipboard documents): one In-Place page the size of the
    // selection's bounds, the objects moved so that the bounds' corner lands on the page's. With copy they are
    // cloned with their pictures and the originals stay as they are; without, the objects themselves are taken,
    // and must be copies that no layer holds (one that a layer holds is a failed check and is left out).
    void BuildFromSelection(CSelection* selection, bool copy);
    // Appends the names of the document's named objects, sorted and without repeats; with movieClipsOnly only
    // those of movie clips.
    void GetObjectNames(QStringList& names, bool movieClipsOnly = false);
    // After reading: every empty spread entry is a failed check and is dropped; every spread repairs its layers.
    void FinishSpreadLoading();
    // After a project was loaded: when fonts of its text are missing, the first view that shows notices says so.
    void ReportMissingFonts(const QString& path = QString());
    // Copies the settings into the document's print settings.
    void SetPrintInfo(const CVnDocPrintInfo& printInfo);
    // Redraws every area whose spread is in this document (notification 30, area flag 16). Returns whether any
    // was redrawn, for the caller's redrawn flag; areas of other spreads are skipped.
    bool RedrawSpreadRects(const std::vector<std::pair<const CSpread*, CRect>>& areas) override;
    // The view's unlock at the end of a render pass: the last unlock also starts the waiting bitmap
    // sub-sampling and answers true. Without a lock it does nothing and answers false.
    bool UnlockRenderDataAndSubSample();
    // ---- End of copies, object names and loading ----

    // ---- Spread drawing (VantilDocDraw.cpp) ----
    // The layers, or the paper, of the spread at the index drawn into the context. Nothing (a failed check)
    // while the document is busy or for a bad index.
    void DrawSpread(OrvexGDI::RenderTargetContext* context, int spreadIndex);
    void DrawSpreadPaper(OrvexGDI::RenderTargetContext* context, int spreadIndex);
    // Links the layers of the spread at the index, and through them their objects, to the spread again.
    // Nothing (a failed check) for a bad index.
    void RefreshSpreadLayers(int spreadIndex);
    // ---- End of spread drawing ----

    // ---- Undo events, state changes, auto-key steps, export sessions and closing (VantilDocEvents.cpp) ----
    // Records an older undo event whose change is already done, as a step of the open group (or a step of its
    // own): the command stack then undoes and redoes it. A temporary step is replaced by the next of its kind.
    void AddUndoEvent(std::unique_ptr<class CUndoEvent> event, const QString& description = QString(),
                      bool temporary = false);
    // Makes a direct edit as a command on the stack: its do step runs the function, which changes the document
    // and returns the event that takes the change back (null: nothing changed, and no step is kept). Undo and
    // redo then flip through that event. The do step's result.
    using UndoEventEdit = std::function<std::unique_ptr<class CUndoEvent>()>;
    bool DoEdit(UndoEventEdit edit, const QString& description = QString());

    // Bitmap sub-sampling. QueueSubSample asks for a display bitmap of the object (any thread); an object already
    // waiting keeps the smaller level. StartSubSampling hands everything waiting to the worker unless it is busy.
    // OnSubSampleFinished applies the worker's results (user-interface thread), redraws the objects that changed
    // and starts the next batch.
    void QueueSubSample(const CPtr<CBaseDo>& object, quint8 level) override;
    void StartSubSampling();
    void OnSubSampleFinished(std::vector<struct SubSampleResult> results);
    // The worker the requests go to; the document owns it. Without one, requests wait.
    void SetSubSampleThread(std::unique_ptr<class BitmapSubSampleThread> thread);
    int GetPendingSubSampleCount() const;
    // Before the contents go: the worker stops and forgets its batch, and the pictures of the waiting requests
    // let go of the resource manager.
    void AbortSubSampling();

    // Key-frame animation export sessions, known by their address (any thread). A running session keeps the
    // document from closing; ending one moves it to the finished ones and posts message 874 to the main window.
    void AddExportSession(const void* session);
    void EndExportSession(const void* session);
    bool HasRunningExportSession() const;
    // The window that finished export sessions are posted to; the main window sets itself (null: none).
    static void SetMainWindow(class QObject* window);

    // Closing. Refused while a key-frame export session runs (message 2303; false). Otherwise every listener
    // hears that the document goes (42) and the change worker drops its work for it; then the base closes it
    // (frames, contents) and a template that holds it destroys it.
    bool OnCloseDocument() override;
    // True while OnCloseDocument runs.
    bool IsClosing() const;

private:
    struct VantilDocEventsState& eventsState() const;
    // The auto-key step's commands, joined to the step being closed.
    void addAutoKeyCommands();
    // The entry points note each command they kept for the auto-key step.
    void noteKeptCommand(const OCCmd& command);
    std::shared_ptr<VantilDocEventsState> m_eventsState;   // made on first use
public:
    // ---- End of undo events, state changes, auto-key steps, export sessions and closing ----

    // ---- Owned file tables, used assets and resources (VantilDocAssets.cpp) ----
    // The media files the objects refer to (a file used twice is stored once); emptied with the contents.
    class CDocumentExternalFileTable* GetExternalFileTable() const { return m_externalFiles.get(); }
    // Keeps resources released for undo; none in auxiliary documents. Replaced with the resource manager
    // whenever the contents are deleted.
    class OCCloakroom* GetCloakroom() const;

    // The used-asset lists of the "document" node: written from the document's asset pack and read back into
    // it. Entries of packs that are not installed are kept as read and written again at the next save.
    void WriteUsedAssets(class IClassProperty* node) const;
    void ReadUsedAssets(class IClassProperty* node);
    // The document's asset pack as the lists see it; until the asset subsystem gives one it holds nothing and
    // takes nothing, so every pack entry is kept.
    class UsedAssetStore& GetUsedAssetStore() const { return *m_assetStore; }
    void SetUsedAssetStore(std::unique_ptr<UsedAssetStore> store);

    // Texts of the animation exports, stored with Animation and Keyframe Animation documents only.
    enum AnimationText { FlashExportHtml = 0, FlashExportSwf = 1, ScreenSaverTitle = 2, ScreenSaverAbout = 3 };
    QString GetAnimationText(AnimationText which) const { return m_animationTexts[which]; }
    void SetAnimationText(AnimationText which, const QString& text) { m_animationTexts[which] = text; }
    // The animation export options (background, picture quality, Flash version, frame rate, transparency).
    class AnimationOptions& GetAnimationOptions() const { return *m_animationOptions; }
    // The export options, then the properties "FlashExportHtml", "FlashExportSwf", "ScreenSaverTitle",
    // "ScreenSaverAbout"; other document types write and read none of them.
    void WriteAnimationTexts(IClassProperty* node) const;
    void ReadAnimationTexts(IClassProperty* node);

private:
    // Construction: the asset pack (first), the external-file table (early) and the cloakroom with the
    // resource manager (last).
    void CreateAssetPack();
    void CreateExternalFileTable();
    void InitAnimationTexts();
    void CreateResourceManager();
    // DeleteContents: the resource manager lets go of the shared-bitmap table before it is replaced; then a
    // new cloakroom and resource manager, and an empty external-file table.
    void UnregisterResourceManager();
    void RenewResources();
    // Destruction: the resource manager, then the cloakroom after releasing everything it holds.
    void DestroyResourceManager();
    void DestroyCloakroom();

    std::unique_ptr<CDocumentExternalFileTable> m_externalFiles;
    std::unique_ptr<class CUsedAssets> m_usedAssets;
    std::unique_ptr<UsedAssetStore> m_assetStore;
    std::unique_ptr<CResourceManager> m_resourceManager;
    CPtr<OCCloakroom> m_cloakroom;
    QString m_animationTexts[4];   // indexed by AnimationText
    std::unique_ptr<class AnimationOptions> m_animationOptions;
public:
    // ---- End of owned file tables, used assets and resources ----

    // ---- Imports and the extra project forks (VantilDocImport.cpp) ----
    // Which reader opens a file: a project archive (or, failing that, a picture), an empty file, a PDF, an SVG
    // or EPS file, a picture or metafile by its extension, or any other file.
    enum class OpenKind { Missing, Archive, Empty, Pdf, Vector, Picture, Other };
    static OpenKind ClassifyOpenFile(const QString& path);
    // File kinds told from the content.
    static bool IsPdfFile(const QString& path);
    static bool IsSvgFile(const QString& path);
    static bool IsEpsFile(const QString& path);

    // Opening other kinds of file as the document. ImportPdf (VantilDocPdf.cpp) makes every page of the PDF a
    // page of the document; it reports its own failures, and a cancelled password prompt or walk fails with
    // cancelled set.
    virtual bool ImportPdf(const QString& path, bool& cancelled);
    // A picture becomes one picture object on a single page of the picture's size (its pixels at its resolution).
    virtual bool OpenPicture(const QString& path);
    // An SVG drawing becomes the objects it draws on a single page of its size; a refused drawing is reported
    // with its reason. EPS files are not read.
    virtual bool ImportThroughFilters(const QString& path);

    // The Save As prompt, starting from proposed: the chosen name, or empty when the user cancelled.
    QString PromptSaveName(const QString& proposed, bool replace);
    // One picture per layer, "Spreads\<spread>\Layer<layer>.png" (both from 1), for the gallery conversion: a
    // layer's valid raster picture, else the layer drawn alone.
    void WriteLayerBitmaps(class OCCompressionArchive& archive);
    // The layer pictures of a project into the layers' raster records, marked valid. A picture for a layer
    // without a record is a failed check and is dropped; missing, empty and unreadable pictures are skipped.
    void ReadLayerBitmaps(class OCCompressionArchive& archive);
    // The brushes the project's strokes have used (read from and written to the "brushes" fork).
    class StrokeBrushManager_Doc* GetStrokeBrushManager() const;
    void ReadKeptForks(class OCClassPropertySession& session);
    void WriteKeptForks(class OCClassPropertySession& session) const;
    void DropKeptForks();
    // The "story" fork into the text root (its stories are added to those there). A fork this program did not
    // write is kept as read and written back as long as the root holds no story.
    void ReadStoryFork(class OCClassPropertySession& session);
    void WriteStoryFork(class OCClassPropertySession& session) const;
    // The "ObjectDefaults" child of an ordinary document's properties.
    void ReadObjectDefaults(IClassProperty* node);
    void WriteObjectDefaults(IClassProperty* node) const;

private:
    struct VantilDocImportState& importState() const;
    void rememberSourcePicture(const QString& path, const CBaseDo& picture);
    std::unique_ptr<class CPropertySubtree>& keptStoryFork() const;
    std::shared_ptr<VantilDocImportState> m_importState;   // made on first use
public:
    // ---- End of imports and the extra project forks ----

    // ---- Titles, save prompts and load messages (VantilDocPrompts.cpp) ----
    // Titles. ResetToUntitled drops the path name and takes the template's next untitled title;
    // SetAnimationTitle does that and then names an animation after its kind and the template's document count.
    void ResetToUntitled();
    void SetAnimationTitle();

    // File Save, by CompareFileVersion: not comparable goes to Save As; the same version saves; an older or newer
    // one asks the version warning first (Cancel saves nothing, "Save to New File" runs Save As, OK saves over
    // the file). A document without a writable file of its own goes to Save As. True when something was saved.
    bool DoFileSave() override;

    // Messages after a project was loaded; each answers whether it showed one. The newer-version notice shows
    // only for a project of a newer version. The missing-profiles warning lists those of profileNames (the
    // colour profiles the project names) that are not installed; path empty: the document's own.
    bool ShowNewerVersionMessage();
    bool ShowMissingProfilesMessage(const QString& path, const QStringList& profileNames);
    // After a save or load of path threw error (null: not a standard exception): a load whose archive is not a
    // usable project gets the load-failure report, anything else the message defaultMessageId with the path.
    void ReportSaveLoadException(const QString& path, const std::exception* error, bool saving,
                                 unsigned defaultMessageId);

    // Document commands: 256 writes the autosave backup (nothing for an unmodified document), 257 forgets the
    // file (off the recent-file list, untitled, counted as changed). OnDocumentCommand runs one of them and
    // answers whether the id was the document's.
    enum { CommandAutoSaveBackup = 256, CommandForgetFile = 257 };
    bool OnDocumentCommand(unsigned id);
    bool OnAutoSaveBackup();
    void OnForgetFile();
    // Deletes the copy command 256 wrote, once it is no longer needed: the project was saved under its own
    // name or closed. Nothing else is ever deleted.
    void DeleteAutoSaveCopy();
    // The auto-save follows "Autosave Enabled" and "Autosave Interval" (minutes); auxiliary documents never save.
    void ApplyAutoSavePreferences();
    static int AutoSaveIntervalFromMinutes(int minutes);
    // ---- End of titles, save prompts and load messages ----

    // ---- Connectors (VantilDocConnectors.cpp) ----
    // The document's connector manager, made on first use.
    class CConnectorMan& GetConnectorManager();
    // Empties the cached list of every entry of the connector manager (walking a copy of its entries).
    void ResetConnectorCaches();
    // After copying objects: attaches the copied connectors among copies[k] (the copy of sources[k], nested
    // objects paired by their place) to the copies of their end objects.
    void ReconnectCopiedConnectors(const std::vector<CPtr<CBaseDo>>& sources,
                                   const std::vector<CPtr<CBaseDo>>& copies);
    // While content is read: connectors read collect in a mapper until EndConnectorMapping attaches their ends
    // to the objects their "DestID" names on their own spread, and routes them.
    void BeginConnectorMapping();
    void EndConnectorMapping();
    IConnectorMapper* GetConnectorMapper() override;
    // The routing grid of the automatic connectors, made on first use; its margin is the manager's standoff.
    CConnectorGraph* GetConnectorGraph() override;
    // Updates and routes every connector of the spread, the automatic ones on a graph built afresh for them all;
    // returns the area their paths covered before and cover now.
    CRect RerouteSpreadConnectors(int spreadIndex);
private:
    std::shared_ptr<class CConnectorMan> m_connectorMan;   // made on first use
    std::shared_ptr<class CConnectorMapper> m_connectorMapper;   // only while content is read
    std::shared_ptr<CConnectorGraph> m_connectorGraph;   // made on first use
public:
    // ---- End of connectors ----

    // ---- Animation runs (VantilDocAnimationRuns.cpp) ----
    // The run with that AnimationID in the document's run list (filled while a project is read or written, and
    // kept until the contents go), or null.
    CPtr<CAnimationRun> FindAnimationRun(quint32 animationId) const override;
    // Adds the object's run to the run list unless it is there, and to the runs of the save being written;
    // false only when the object has no run.
    bool RegisterAnimationRun(const CBaseDo& object) override;
    // Before the spreads are written: from here on the runs the written objects register are those saved.
    void StartCollectingWrittenRuns();
    // The run list, for reading and writing a project; it may hold empty places.
    std::vector<CPtr<class CAnimationRun>>& GetAnimationRuns();
    // Removes the empty places of the run list, keeping the order of the runs.
    void CompactAnimationRuns();
    // Empties the run list, with the contents.
    void ClearAnimationRuns();
    // Writes "AnimationRuns" into the session's "animation" fork (an empty list only when writing every value),
    // each run under its class name: the runs collected since StartCollectingWrittenRuns, which ends the
    // collection, or without one the whole run list.
    void WriteAnimationRuns(class OCClassPropertySession& session, bool writeAll);
    // Replaces the run list with the runs of the session's "animation" fork, read before the spreads so that
    // objects find their runs. Without "AnimationRuns" the list is kept, or emptied when missing values are
    // reset; false then. An item that is no run leaves an empty place and makes the result false.
    bool ReadAnimationRuns(class OCClassPropertySession& session, bool resetMissing);
private:
    std::shared_ptr<std::vector<CPtr<class CAnimationRun>>> m_animationRuns;   // made on first use
    std::shared_ptr<std::vector<CPtr<class CAnimationRun>>> m_writtenRuns;     // only while a save collects
public:
    // ---- End of animation runs ----

private:
    CVantilCmdStack& stack() const { return *m_cmdStack; }
    void createTextRoot();
    void destroyTextRoot();
    void tellObjectDefaults(int code);
    void updateAllViews(int code, OCObject* payload);
    int notifyDockFarm(int code, OCObject* payload);
    void reactToBroadcast(int code, OCObject* payload);
    void runAutoKeyStep();

    // ---- What the command stack tells the document (IOCCmdStackListener) ----
    void OnStepOpening() override;
    void OnStepEditing() override;
    void OnStepClosing() override;
    void OnGroupClosed(bool outermost, bool edited) override;

    int m_nDocMode = ModeOrdinary;
    int m_nOrigin = New;
    QUuid m_sourcePictureFormat;
    int m_bitsPerPixel = 24;
    std::vector<CPtr<CSpread>> m_spreads;
    quint32 m_maxId = 0;
    quint32 m_maxAnimationId = 0;
    qint32 m_ownerHold = 0;
    ObjectSignal m_objectInserted;
    ObjectSignal m_objectRemoved;
    ModifiedSignal m_modifiedChanged;

    int m_autoKeyMode = 0;
    bool m_autoKeyOn = false;
    bool m_objectWasInserted = false;   // in the open group; read by the auto-key step
    bool m_objectsWereMoved = false;
    bool m_loading = false;
    bool m_notReady = true;
    int m_cleanCommandPos = 0;
    bool m_modified = false;             // the flag a save clears
    int m_cachedModified = 0;
    std::unique_ptr<OCAutoSave> m_autoSave;
    bool m_commandRan = false;          // an entry point kept a command in the open step
    bool m_fullRedrawAsked = false;     // by the EndCommand that is closing a group
    bool m_bulkUpdate = false;
    int m_renderLocks = 0;
    OCCriticalSection m_renderLock;
    bool m_editHoldsRenderLock = false;

    // The text root and the factory it was made with (the root goes first).
    std::unique_ptr<CStoryFactory> m_storyFactory;
    std::unique_ptr<Lettrix::CRoot> m_textRoot;
    CPtr<CSpellChecker> m_spellChecker;
    CPtr<AutoCorrector> m_autoCorrector;

    // Owned parts, in the order the constructor makes them; the destructor drops them in the listed order.
    std::unique_ptr<CSelection> m_selection;
    std::unique_ptr<CVantilCmdStack> m_cmdStack;
    std::unique_ptr<CVnDocModel> m_docModel;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
    std::unique_ptr<CAnimationInfo> m_animationInfo;
    std::unique_ptr<DocumentScriptState> m_scriptState;
    // The newest undo step when the outermost group opened, to tell whether its close filed a new one.
    const OCCmd* m_stepBeforeGroup = nullptr;
    int m_undoSizeBeforeGroup = 0;
    std::unique_ptr<CDrawingScale> m_drawingScale;
    std::unique_ptr<CSnapGrid> m_snapGrid;
    std::unique_ptr<CColourManagement> m_colourManagement;
    std::unique_ptr<DocumentChangeWorker> m_changeWorker;   // ordinary documents only
    std::unique_ptr<CDrawPlacement> m_drawPlacement;
    std::unique_ptr<CObjectDefaults> m_objectDefaults;           // ordinary documents only
    std::unique_ptr<CObjectDefaults> m_keyframeObjectDefaults;   // ordinary documents only
    PageTypePtr m_pageType;
    QString m_saveDialogFolder;
    std::unique_ptr<CPreviewCacheManager> m_previewCacheManager;   // made on the first preview request

    std::vector<IDocListener*> m_views;   // not owned
    int m_noticeGathering = 0;
};
