#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// The app's fixed texts: product name, copyright line and two addresses.
class GlobalModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString copyrightStr READ copyrightStr CONSTANT)
    Q_PROPERTY(QString website READ website CONSTANT)
    Q_PROPERTY(QString websiteHelp READ websiteHelp CONSTANT)

public:
    static GlobalModel &shared();

    QString appName() const { return m_appName; }
    QString copyrightStr() const { return m_copyrightStr; }
    QString website() const { return m_website; }
    QString websiteHelp() const { return m_websiteHelp; }

    // What the user is told when no program opened the help page.
    Q_INVOKABLE QString helpNotOpenedTitle() const;
    // Names the page, so that it can still be opened by hand.
    QString helpNotOpenedMessage() const;

private:
    GlobalModel();

    QString m_appName;
    QString m_copyrightStr;
    QString m_website;
    QString m_websiteHelp;
};

// Hands QML the one shared instance rather than a second one of its own.
struct GlobalModelForeign
{
    Q_GADGET
    QML_FOREIGN(GlobalModel)
    QML_NAMED_ELEMENT(GlobalModel)
    QML_SINGLETON
public:
    static GlobalModel *create(QQmlEngine *, QJSEngine *);
};
