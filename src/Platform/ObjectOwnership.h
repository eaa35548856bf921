#pragma once

#include <QObject>
#include <QtQml/qqml.h>

// Hands an object that QML made without a parent to an owner, which then
// deletes it with itself. Qt 6.4's SwipeDelegate makes its swipe items that
// way and never deletes them: every row that was ever swiped would leave
// them behind once it is gone.
class ObjectOwnership : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ObjectOwnership(QObject *parent = nullptr);

    // Makes owner the parent of object; either may be null (nothing to do).
    Q_INVOKABLE void adopt(QObject *owner, QObject *object) const;
};
