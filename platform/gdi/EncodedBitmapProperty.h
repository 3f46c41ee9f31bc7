#pragma once
// A picture kept in a property node as its encoded file ("Data", base64): small pictures such as previews and
// mip-map levels travel compressed. The reader tells PNG and JPEG XR from the bytes themselves and refuses any
// other content and any picture larger than the caller allows, before decoding it.
#include "platform/kernel/Ptr.h"

#include <QByteArray>

class IClassProperty;

namespace OrvexGDI {

class CLtBitmap;

// Writes the bitmap encoded in its container when that is JPEG XR (at its encoding value) or PNG, else as PNG.
// False for a null node or a bitmap that cannot be encoded (nothing is written then).
bool WriteEncodedBitmap(IClassProperty* node, const CLtBitmap& bitmap);
// The two halves of WriteEncodedBitmap: the bytes it would write (empty when the bitmap cannot be encoded), made
// without a node so that several pictures can be encoded at once, and their writing into the node (false for a
// null node or no bytes).
QByteArray EncodeBitmapData(const CLtBitmap& bitmap);
bool PutEncodedBitmapData(IClassProperty* node, const QByteArray& bytes);
// The picture stored in the node, marked with the container it came in; null when the node holds none, when
// the bytes are neither PNG nor JPEG XR, or when either side exceeds maxSide.
CPtr<CLtBitmap> ReadEncodedBitmap(const IClassProperty* node, int maxSide);
// The picture of an encoded file, with the same checks: PNG or JPEG XR only, neither side above maxSide.
CPtr<CLtBitmap> DecodeEncodedBitmap(const QByteArray& bytes, int maxSide);

} // namespace OrvexGDI
