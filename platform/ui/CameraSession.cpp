/*
 * Finds cameras and reads their files through libgphoto2, with small deleters and the OpenCamera
 * guard releasing the library's handles. ListFiles, ReadFiles and ReadThumbnails each build an
 * OpenCamera, stop if it did not open, and do their work through that one connection before it
 * closes on return. ListFiles walks the folders recursively, while the two readers share one
 * helper that fetches a single file. No state outlives a call, so an entry from an earlier listing
 * is looked up again by its folder and name.
 */
#include "platform/ui/CameraSession.h"

#include <gphoto2/gphoto2.h>

#include <algorithm>
#include <memory>

namespace {

struct ContextFree {
    void operator()(GPContext* context) const { gp_context_unref(context); }
};
struct ListFree {
    void operator()(CameraList* list) const { gp_list_free(list); }
};
struct FileFree {
    void operator()(CameraFile* file) const { gp_file_unref(file); }
};

using Context = std::unique_ptr<GPContext, ContextFree>;
using List = std::unique_ptr<CameraList, ListFree>;

// A null List means that gp_list_new failed, so callers test it before use.
List newList()
{
    CameraList* list = nullptr;
    return List(gp_list_new(&list) >= GP_OK ? list : nullptr);
}

// An initialised camera of the model on the port, exited and released when it goes.
class OpenCamera {
public:
    explicit OpenCamera(const CameraInfo& info) : m_context(gp_context_new())
    {
        // After a failure here m_camera is null, which tells the destructor that there is no
        // camera to release.
        if (!m_context || gp_camera_new(&m_camera) < GP_OK) {
            m_camera = nullptr;
            return;
        }
        // The abilities and the port must be set before gp_camera_init, which connects by them.
        // The chain stops at the first failure and leaves m_ok false.
        m_ok = setAbilities(info.model) && setPort(info.port) && gp_camera_init(m_camera, m_context.get()) >= GP_OK;
    }
    ~OpenCamera()
    {
        if (!m_camera)
            return;
        // Only an initialised camera is exited, but one that failed after gp_camera_new still has
        // to be released. The context is a member, so it is still alive while this body runs.
        if (m_ok)
            gp_camera_exit(m_camera, m_context.get());
        gp_camera_unref(m_camera);
    }
    OpenCamera(const OpenCamera&) = delete;
    OpenCamera& operator=(const OpenCamera&) = delete;

    bool IsOpen() const { return m_ok; }
    Camera* Get() const { return m_camera; }
    GPContext* GetContext() const { return m_context.get(); }

private:
    bool setAbilities(const QString& model)
    {
        CameraAbilitiesList* list = nullptr;
        if (gp_abilities_list_new(&list) < GP_OK)
            return false;
        bool ok = false;
        if (gp_abilities_list_load(list, m_context.get()) >= GP_OK) {
            // The lookup gives a negative value for a model it does not know, so index is tested
            // before it is used.
            const int index = gp_abilities_list_lookup_model(list, model.toUtf8().constData());
            CameraAbilities abilities;
            ok = index >= 0 && gp_abilities_list_get_abilities(list, index, &abilities) >= GP_OK &&
                 gp_camera_set_abilities(m_camera, abilities) >= GP_OK;
        }
        gp_abilities_list_free(list);
        return ok;
    }
    bool setPort(const QString& port)
    {
        GPPortInfoList* list = nullptr;
        if (gp_port_info_list_new(&list) < GP_OK)
            return false;
        bool ok = false;
        if (gp_port_info_list_load(list) >= GP_OK) {
            const int index = gp_port_info_list_lookup_path(list, port.toUtf8().constData());
            GPPortInfo info;
            // The port entry is applied to the camera while its list still exists; the list is
            // freed only afterwards.
            ok = index >= 0 && gp_port_info_list_get_info(list, index, &info) >= GP_OK &&
                 gp_camera_set_port_info(m_camera, info) >= GP_OK;
        }
        gp_port_info_list_free(list);
        return ok;
    }

    Context m_context;
    Camera* m_camera = nullptr;
    bool m_ok = false;
};

// The root already ends in a slash: "/" and "DCIM" give "/DCIM", and adding "100" to that gives
// "/DCIM/100".
QString joinFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Adds the folder's own files first and then descends into its subfolders, so a parent's files
// come before those below it. A folder that cannot be listed adds nothing and the walk goes on.
// The root has depth 0, so depth 16 is the last one read.
void listFolder(const OpenCamera& camera, const QString& folder, std::vector<CameraFileEntry>& files, int depth)
{
    // Folders deeper than any card's layout are not followed (a link loop on a disk).
    if (depth > 16)
        return;
    const QByteArray path = folder.toUtf8();
    if (List list = newList(); list && gp_camera_folder_list_files(camera.Get(), path.constData(), list.get(),
                                                                   camera.GetContext()) >= GP_OK) {
        for (int i = 0, n = gp_list_count(list.get()); i < n; ++i) {
            const char* name = nullptr;
            if (gp_list_get_name(list.get(), i, &name) >= GP_OK && name)
                files.push_back({folder, QString::fromUtf8(name)});
        }
    }
    if (List list = newList(); list && gp_camera_folder_list_folders(camera.Get(), path.constData(), list.get(),
                                                                     camera.GetContext()) >= GP_OK) {
        for (int i = 0, n = gp_list_count(list.get()); i < n; ++i) {
            const char* name = nullptr;
            // The name belongs to list, which stays alive through the recursion; fromUtf8 makes
            // the copy that is passed down.
            if (gp_list_get_name(list.get(), i, &name) >= GP_OK && name)
                listFolder(camera, joinFolder(folder, QString::fromUtf8(name)), files, depth + 1);
        }
    }
}

} // namespace

std::vector<CameraInfo> CCameraSession::ListCameras()
{
    std::vector<CameraInfo> cameras;
    Context context(gp_context_new());
    List list = newList();
    if (!context || !list || gp_camera_autodetect(list.get(), context.get()) < GP_OK)
        return cameras;
    for (int i = 0, n = gp_list_count(list.get()); i < n; ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        // Autodetection puts the model in an entry's name and the port in its value; an entry
        // lacking either is left out.
        if (gp_list_get_name(list.get(), i, &model) >= GP_OK && gp_list_get_value(list.get(), i, &port) >= GP_OK &&
            model && port)
            cameras.push_back({QString::fromUtf8(model), QString::fromUtf8(port)});
    }
    return cameras;
}

std::optional<std::vector<CameraFileEntry>> CCameraSession::ListFiles(const CameraInfo& info)
{
    OpenCamera camera(info);
    // nullopt sets a camera that did not open apart from one that opened and listed no files,
    // which gives an empty vector.
    if (!camera.IsOpen())
        return std::nullopt;
    std::vector<CameraFileEntry> files;
    listFolder(camera, QStringLiteral("/"), files, 0);
    return files;
}

namespace {

// The file of the kind (the whole file, or the camera's preview of it); empty when it cannot be read.
QByteArray readCameraFile(OpenCamera& camera, const CameraFileEntry& entry, CameraFileType type)
{
    CameraFile* raw = nullptr;
    if (gp_file_new(&raw) < GP_OK)
        return {};
    const std::unique_ptr<CameraFile, FileFree> file(raw);
    const char* data = nullptr;
    unsigned long size = 0;
    const bool read = gp_camera_file_get(camera.Get(), entry.folder.toUtf8().constData(), entry.name.toUtf8().constData(),
                                         type, file.get(), camera.GetContext()) >= GP_OK &&
                      gp_file_get_data_and_size(file.get(), &data, &size) >= GP_OK && data;
    // data points into the buffer held by file, so the bytes are copied before file is released.
    // An empty array stands for a failed read and for a file without bytes alike.
    return read ? QByteArray(data, qsizetype(size)) : QByteArray();
}

} // namespace

std::vector<QByteArray> CCameraSession::ReadFiles(const CameraInfo& info, const std::vector<CameraFileEntry>& files)
{
    std::vector<QByteArray> contents;
    OpenCamera camera(info);
    if (!camera.IsOpen())
        return contents;
    // A failed read still adds its empty array, so contents[i] belongs to files[i].
    for (const CameraFileEntry& entry : files)
        contents.push_back(readCameraFile(camera, entry, GP_FILE_TYPE_NORMAL));
    return contents;
}

std::vector<QImage> CCameraSession::ReadThumbnails(const CameraInfo& info, const std::vector<CameraFileEntry>& files, int side)
{
    std::vector<QImage> thumbnails;
    OpenCamera camera(info);
    if (!camera.IsOpen())
        return thumbnails;
    // A side of 0 or less counts as 1, so the box is never empty.
    const QSize box(std::max(1, side), std::max(1, side));
    for (const CameraFileEntry& entry : files) {
        QImage image = QImage::fromData(readCameraFile(camera, entry, GP_FILE_TYPE_PREVIEW));
        // The whole file is fetched only when the preview is missing or does not decode.
        if (image.isNull())
            image = QImage::fromData(readCameraFile(camera, entry, GP_FILE_TYPE_NORMAL));
        // Pictures are only made smaller: with side 100, one of 160 by 120 becomes 100 by 75,
        // while one of 60 by 40 stays as it is.
        if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
            image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        thumbnails.push_back(std::move(image));
    }
    return thumbnails;
}
