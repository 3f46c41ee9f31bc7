#pragma once
// CExternalPictureEdit: a photo of the project opened in the desktop's picture editor. The photo is written as
// PNG into a private folder of its own and handed to the desktop; the folder is watched, and once the file has
// stopped changing it comes back as one undo step "Edit Picture": the object shows the new pixels, grown or
// shrunk about its top-left corner so that each pixel keeps its size. The session ends with its owner (the
// view) or once the object has left the project; a file that is no regular file or no picture changes nothing.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <memory>

class CNewBitmapDo;
class CVantilDoc;
class OCFileSystemWatcher;
class QObject;
class QTimer;

class CExternalPictureEdit {
public:
    // Hands the file to the desktop; false when it could not (tests put their own in place).
    using Opener = std::function<bool(const QString& path)>;
    static Opener SetOpener(Opener opener);

    // Writes the picture and opens it; null when it cannot be written or opened.
    static std::unique_ptr<CExternalPictureEdit> Start(CVantilDoc& document, const CPtr<CNewBitmapDo>& picture);
    ~CExternalPictureEdit();
    CExternalPictureEdit(const CExternalPictureEdit&) = delete;
    CExternalPictureEdit& operator=(const CExternalPictureEdit&) = delete;

    const QString& GetFile() const { return m_file; }
    const CPtr<CNewBitmapDo>& GetPicture() const { return m_picture; }
    // Whether the object is still in the project.
    bool IsAlive() const;
    // Takes the file back as one step; false when nothing changed.
    bool TakePicture();
    // How many times a changed file was taken back (tests wait for it).
    int GetTakenCount() const { return m_taken; }

private:
    CExternalPictureEdit(CVantilDoc& document, const CPtr<CNewBitmapDo>& picture);
    bool writeAndWatch();
    void onFileChanged();

    CVantilDoc* m_document;   // not owned; the owner ends the session before the project goes
    CPtr<CNewBitmapDo> m_picture;
    QString m_folder;
    QString m_file;
    int m_taken = 0;
    // Posts from the watcher's thread reach the session through the receiver; none after it is gone.
    std::unique_ptr<QObject> m_receiver;
    QTimer* m_settle = nullptr;   // owned by m_receiver
    std::unique_ptr<OCFileSystemWatcher> m_watcher;
};
