#include "document/VantilCmdStack.h"

CVantilCmdStack::CVantilCmdStack(IOCCmdStackListener* document) : OCCmdStack(kCapacity, document) {}

CVantilCmdStack::~CVantilCmdStack() = default;
