// Qt Quick Test runner for the screens: the real QML module, Fusion style,
// the offscreen platform and fresh settings and data folders per test file.
#include "Item.h"
#include "ManagedObjectContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStringList>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <unicode/locid.h>

Q_IMPORT_QML_PLUGIN(VarnelPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

// The saved bills as a context sees them, for tests of the screens that
// save or list bills (QML itself cannot fetch). Import VarnelTest.
class StoreProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QStringList refs(QObject *context) const
    {
        QStringList refs;
        if (auto *c = qobject_cast<ManagedObjectContext *>(context)) {
            for (const Item *item : c->fetch<Item>(Item::fetchRequest()))
                refs << item->ref().toString();
        }
        refs.sort();
        return refs;
    }
    // Moves the saved bills named ref back to when, as if saved then: the
    // window saves every bill with the current time.
    Q_INVOKABLE void backdate(QObject *context, const QString &ref, const QDateTime &when) const
    {
        auto *c = qobject_cast<ManagedObjectContext *>(context);
        if (!c)
            return;
        for (Item *item : c->fetch<Item>(Item::fetchRequest())) {
            if (item->ref().toString() == ref)
                item->setTimestamp(when);
        }
        c->save();
    }
    Q_INVOKABLE bool hasChanges(QObject *context) const
    {
        auto *c = qobject_cast<ManagedObjectContext *>(context);
        return c && c->hasChanges();
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/varnel-qmltest-XXXXXX"));
    QDir().mkpath(root.path() + QStringLiteral("/config"));
    QDir().mkpath(root.path() + QStringLiteral("/data"));
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
    // The documents folder, where "Save to File" starts, is a fresh one too,
    // not made yet, as in a new user's home.
    QFile userDirs(root.path() + QStringLiteral("/config/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + root.path().toUtf8() + "/Documents\"\n");
    userDirs.close();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    StoreProbe storeProbe;
    qmlRegisterSingletonInstance("VarnelTest", 1, 0, "StoreProbe", &storeProbe);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "varnel", nullptr, &setup);
}

#include "QmlTestMain.moc"
