#pragma once
// Kinds of draw objects that the selection and the hit testers tell apart, recognised by their registered
// class names: most of these kinds have no class of their own in the object model yet.
#include <QLatin1String>
#include <QString>

namespace ObjectKind {
inline constexpr const char* ArtText = "CArtTextDo";
inline constexpr const char* Blend = "CBlendDo";
inline constexpr const char* ClipFrame = "CClipFrameDo";
inline constexpr const char* Connector = "CConnectorDo";
inline constexpr const char* ExportOverlay = "CExportOverlayDo";
inline constexpr const char* ImageMap = "CImageMapDo";
inline constexpr const char* ImageSlice = "CImageSliceDo";
inline constexpr const char* KeyCamera = "CKeyCameraDo";
inline constexpr const char* MovieClip = "CMovieClipDo";
inline constexpr const char* NewBitmap = "CNewBitmapDo";
inline constexpr const char* Porthole = "CPortholeDo";
inline constexpr const char* Rotate3d = "CRotate3dDo";
inline constexpr const char* Roughen = "CRoughenDo";
inline constexpr const char* State = "CStateDo";
inline constexpr const char* Stencil = "StencilDrawObject";
inline constexpr const char* DivineGuide = "CDivineDo";
inline constexpr const char* Calendar = "CalendarDrawObject";

// True when the object is of the kind (by class name); false for null. A template so that this floor needs no
// object class: any object that answers GetRuntimeClassName will do.
template <class Object>
bool Is(const Object* object, const char* className)
{
    return object && object->GetRuntimeClassName() == QLatin1String(className);
}
} // namespace ObjectKind
