/*
 * Stores the kind and the picture as given, checking neither.
 */
#include "view/PhotoHint.h"

#include "objects/BaseDo.h"

CPhotoHint::CPhotoHint(int kind, const CPtr<CBaseDo>& picture) : m_kind(kind), m_picture(picture) {}

CPhotoHint::~CPhotoHint() = default;
