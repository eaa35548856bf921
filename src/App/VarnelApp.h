#pragma once

#include "ManagedObjectContext.h"
#include "OpenUrlAction.h"
#include "Utilities.h"

#include <QObject>
#include <QtQml/qqml.h>

class GlobalModel;
class PersistenceController;
class UserSettings;
class QQmlEngine;
class QJSEngine;

// The app value: builds the long-lived objects in a fixed order (the store
// first), and holds what the window's content gets from it: the store's view
// context, the appear action, the change handler on the theme and the Help
// command. QML reaches the one instance as the singleton VarnelApp.
class VarnelApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ManagedObjectContext *viewContext READ viewContext CONSTANT)
    // What the user must be told once, one notice at a time: the store that
    // saves nothing, the settings that cannot be kept or were damaged.
    // Empty: nothing to tell.
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeChanged)

public:
    // Made, and init() run, at first use; lives to the end of the process.
    static VarnelApp &shared();

    // The process entry: the application, the app value, the window, the
    // event loop. Returns the event loop's exit code.
    static int main(int argc, char *argv[]);

    // The store's working context that the screens save and fetch through.
    ManagedObjectContext *viewContext() const;

    // Called by the window's content once it is built: takes the shared
    // settings and installs the change handler on the theme for as long as
    // that content lives.
    Q_INVOKABLE void contentBuilt(QObject *content);

    // The appear action, each time the content is shown: apply the stored
    // theme, then store all settings.
    Q_INVOKABLE void contentAppeared();

    // The Help menu's one command: opens GlobalModel.websiteHelp; when no
    // program opens it, a notice says so.
    Q_INVOKABLE void helpOnWebsite();

    QString noticeTitle() const { return m_notices.isEmpty() ? QString() : m_notices.first().first; }
    QString noticeMessage() const { return m_notices.isEmpty() ? QString() : m_notices.first().second; }
    // The notice shown has been read: the next one, if any.
    Q_INVOKABLE void dismissNotice();

    // Opens the text as an address with the open-URL action when it is a
    // valid address with a scheme, telling `done` whether a program took it;
    // otherwise nothing happens. True when handed to the open-URL action.
    bool openAddress(const QString &text, OpenUrlAction::Completion done = {}) const;

signals:
    void noticeChanged();

private:
    VarnelApp();
    void init();
    UserSettings &userSettings();
    void addNotice(const QString &title, const QString &message);
    void noticeSettingsProblem();

    PersistenceController *m_persistenceController = nullptr;
    UserSettings *m_userSettings = nullptr;
    GlobalModel *m_global = nullptr;
    OpenUrlAction m_openURL;
    Utilities *m_utilities = nullptr;
    QList<QPair<QString, QString>> m_notices;
    bool m_settingsProblemWatched = false;
};

// Hands QML the one app value rather than a second one of its own.
struct VarnelAppForeign
{
    Q_GADGET
    QML_FOREIGN(VarnelApp)
    QML_NAMED_ELEMENT(VarnelApp)
    QML_SINGLETON
public:
    static VarnelApp *create(QQmlEngine *, QJSEngine *);
};
