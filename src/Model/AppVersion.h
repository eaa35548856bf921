#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Bundle;

// The version text, read afresh from the bundle's information at each call.
class AppVersion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "CFBundleShortVersionString" when it is text, else "x.x".
    static QString release(const Bundle &bundle);
    // "CFBundleVersion" when it is text, else "x".
    static QString build(const Bundle &bundle);
    // release, ".", build.
    static QString version(const Bundle &bundle);

    Q_INVOKABLE static QString release();
    Q_INVOKABLE static QString build();
    Q_INVOKABLE static QString version();
};
