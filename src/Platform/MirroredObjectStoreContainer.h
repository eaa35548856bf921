#pragma once

#include "ObjectStoreContainer.h"

// The container kind that mirrors its store to the user's iCloud. There is
// no iCloud on this system: it opens the same local store as a plain
// container and nothing leaves the machine.
class MirroredObjectStoreContainer : public ObjectStoreContainer
{
public:
    using ObjectStoreContainer::ObjectStoreContainer;
};
