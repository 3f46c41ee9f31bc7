#pragma once
// CPictureAcquisition: pictures from scanners (SANE) and cameras (gPhoto2). Select Scanner and Select Camera
// pick the device that Acquire Picture uses; Acquire scans one picture or takes the ticked photos of the
// camera, and hands each to the place tool at its true size (pixels at its resolution, 96 dpi when it has
// none), so that each placement is one undo step. The chosen devices are kept in the user's settings.
#include "platform/win/Size.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

class CVantilView;
class QImage;

class CPictureAcquisition {
public:
    // Settings: the section and values that name the chosen devices.
    static constexpr const char* kScannerSection = "Scanner";
    static constexpr const char* kCameraSection = "Camera";

    // Commands
    // Lets the user pick a scanner; false (after message 3063) when there is none.
    static bool SelectScanner(CVantilView* view);
    // Lets the user pick a camera; false (after message 50151) when there is none.
    static bool SelectCamera(CVantilView* view);
    // Acquire Picture: asks for the kind of source the first time, then scans or lists the camera's photos.
    static void Acquire(CVantilView& view);
    // Whether a scan is running: the scanning commands are disabled meanwhile.
    static bool IsBusy();

    // Placing
    // Places a scanned picture; false when it cannot be made into a picture.
    static bool PlaceScannedPicture(CVantilView& view, const QImage& image, int dpi);
    // Places every file that is a picture, in order; the others are skipped. The number placed.
    static int PlaceCameraFiles(CVantilView& view, const std::vector<QByteArray>& files);
    // The true size of pixels at dpi (96 when it is not positive), in units.
    static CSize TrueSize(const QSize& pixels, int dpi);

private:
    static bool scan(CVantilView& view);
    static bool takeFromCamera(CVantilView& view);
};
