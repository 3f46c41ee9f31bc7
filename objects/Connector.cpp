#include "objects/Connector.h"

#include "objects/BaseDo.h"

IConnector* AsConnector(CBaseDo* object)
{
    return dynamic_cast<IConnector*>(object);
}

const IConnector* AsConnector(const CBaseDo* object)
{
    return dynamic_cast<const IConnector*>(object);
}
