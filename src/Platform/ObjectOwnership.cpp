/*
 * Reparents objects through QObject::setParent, leaving deletion to Qt's parent tree.
 */
#include "ObjectOwnership.h"

ObjectOwnership::ObjectOwnership(QObject *parent) : QObject(parent) {}

void ObjectOwnership::adopt(QObject *owner, QObject *object) const
{
    if (owner && object)
        object->setParent(owner);
}
