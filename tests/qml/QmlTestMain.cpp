// Qt Quick Test runner for the screens: the real QML module, Fusion style,
// the offscreen platform and fresh settings and data folders per test file.
#include "Item.h"
#include "ManagedObjectContext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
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
    // Saves count bills named "<ref> 1" (the oldest) to "<ref> count", a
    // minute apart up to now, each with this share and total: lists longer
    // than the Save dialog can make in a test's time.
    Q_INVOKABLE void addBills(QObject *context, const QString &ref, int count, double share, double total) const
    {
        auto *c = qobject_cast<ManagedObjectContext *>(context);
        if (!c)
            return;
        const QDateTime now = QDateTime::currentDateTime();
        for (int n = 1; n <= count; ++n) {
            auto *item = new Item(c);
            item->setRef(count == 1 ? ref : ref + QLatin1Char(' ') + QString::number(n));
            item->setTimestamp(now.addSecs(60 * (n - count)));
            item->setShare(share);
            item->setTotal(total);
        }
        c->save();
    }
    Q_INVOKABLE bool hasChanges(QObject *context) const
    {
        auto *c = qobject_cast<ManagedObjectContext *>(context);
        return c && c->hasChanges();
    }
};

// A key held down, as the window gets it from the desktop: a press, then
// each auto-repeat as a release and a press both marked auto-repeat, then
// the release. QML's keyPress cannot mark a press auto-repeat.
class HeldKey : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void hold(QQuickItem *item, int key, int repeats, int intervalMs) const
    {
        QQuickWindow *window = item ? item->window() : nullptr;
        if (!window)
            return;
        const auto send = [window, key](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
            QGuiApplication::sendEvent(window, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < repeats; ++i) {
            QTest::qWait(intervalMs);
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        QTest::qWait(intervalMs);
        send(QEvent::KeyRelease, false);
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
    HeldKey heldKey;
    qmlRegisterSingletonInstance("VarnelTest", 1, 0, "HeldKey", &heldKey);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "varnel", nullptr, &setup);
}

#include "QmlTestMain.moc"
