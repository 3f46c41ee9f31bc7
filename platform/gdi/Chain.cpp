#include "platform/gdi/Chain.h"

namespace OrvexGDI {

CChain::CChain(double spacing) : m_spacing(spacing) {}

CChain::~CChain() = default;

} // namespace OrvexGDI
