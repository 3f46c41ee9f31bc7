#pragma once
// Cameras through gPhoto2: the cameras connected now, and the files of one camera, named by its model and port
// as gPhoto2 knows them ("Directory Browse" on "disk:/media/card" works the same as a USB camera). Used on the
// user-interface thread; each call opens the camera and lets it go again.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

struct CameraInfo {
    QString model;
    QString port;
    bool operator==(const CameraInfo&) const = default;
};

struct CameraFileEntry {
    QString folder;
    QString name;
    bool operator==(const CameraFileEntry&) const = default;
};

class CCameraSession {
public:
    // The cameras gPhoto2 detects.
    static std::vector<CameraInfo> ListCameras();
    // Every file on the camera, folder by folder from the root, in the camera's order; none when the camera
    // cannot be opened.
    static std::optional<std::vector<CameraFileEntry>> ListFiles(const CameraInfo& camera);
    // The bytes of each file, in order; an empty array for one that could not be read. Empty when the camera
    // cannot be opened.
    static std::vector<QByteArray> ReadFiles(const CameraInfo& camera, const std::vector<CameraFileEntry>& files);
    // A small picture of each file, in order, at most side pixels across: the camera's own preview when it has
    // one, else the file itself made smaller; a null image for a file that is no picture. Empty when the
    // camera cannot be opened.
    static std::vector<QImage> ReadThumbnails(const CameraInfo& camera, const std::vector<CameraFileEntry>& files, int side);
};
