#include "VarnelApp.h"

#include "AppVersion.h"
#include "DesktopColorScheme.h"
#include "GlobalModel.h"
#include "ObjectStoreContainer.h"
#include "PersistenceController.h"
#include "PersistentStore.h"
#include "QuitOnSignal.h"
#include "SessionBus.h"
#include "SingleInstance.h"
#include "StartupFailure.h"
#include "StartupProbe.h"
#include "StoreOutput.h"
#include "SystemImages.h"
#include "UserSettings.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <csignal>

VarnelApp::VarnelApp() = default;

VarnelApp &VarnelApp::shared()
{
    static VarnelApp *instance = [] {
        auto *app = new VarnelApp;
        QJSEngine::setObjectOwnership(app, QJSEngine::CppOwnership);
        app->init();
        return app;
    }();
    return *instance;
}

void VarnelApp::init()
{
    // The store before anything else of the app exists: a store that cannot
    // be set up ends the app here. The shared settings are taken at their
    // first use, when the window's content is built (userSettings()).
    m_persistenceController = &PersistenceController::shared();
    if (const PersistentStore *store = viewContext()->persistentStore(); store && store->isReadOnly()) {
        addNotice(tr("Bills cannot be saved"),
                  tr("The file of the saved bills, %1, is read-only. The saved bills can be read, but no bill "
                     "can be saved, renamed or deleted.")
                      .arg(store->path()));
    }
    m_global = &GlobalModel::shared();
    // "System" follows the desktop's preference as it comes in, without
    // waiting for it.
    m_utilities = new Utilities(this);
    connect(&DesktopColorScheme::shared(), &DesktopColorScheme::preferenceChanged, m_utilities,
            &Utilities::overrideDisplayMode);
}

UserSettings &VarnelApp::userSettings()
{
    if (!m_userSettings)
        m_userSettings = &UserSettings::shared();
    return *m_userSettings;
}

ManagedObjectContext *VarnelApp::viewContext() const
{
    return m_persistenceController->container->viewContext().get();
}

void VarnelApp::addNotice(const QString &title, const QString &message)
{
    // Help pressed again before its notice was read tells nothing new.
    if (m_notices.contains({title, message}))
        return;
    m_notices.append({title, message});
    if (m_notices.size() == 1)
        emit noticeChanged();
}

void VarnelApp::dismissNotice()
{
    if (m_notices.isEmpty())
        return;
    m_notices.removeFirst();
    emit noticeChanged();
}

void VarnelApp::noticeSettingsProblem()
{
    addNotice(userSettings().storeProblemTitle(), userSettings().storeProblem());
}

void VarnelApp::contentBuilt(QObject *content)
{
    // Told once per run: what is known now, or the first problem to come.
    if (!m_settingsProblemWatched) {
        m_settingsProblemWatched = true;
        if (!userSettings().storeProblem().isEmpty())
            noticeSettingsProblem();
        else
            connect(&userSettings(), &UserSettings::storeProblemChanged, this, &VarnelApp::noticeSettingsProblem,
                    Qt::SingleShotConnection);
    }
    // The new value is not used: the switch reads the stored theme itself.
    connect(&userSettings(), &UserSettings::themeChanged, content ? content : this,
            [this] { m_utilities->overrideDisplayMode(); });
}

void VarnelApp::contentAppeared()
{
    m_utilities->overrideDisplayMode();
    userSettings().save();
}

void VarnelApp::helpOnWebsite()
{
    openAddress(m_global->websiteHelp(), [this](bool opened) {
        if (!opened)
            addNotice(m_global->helpNotOpenedTitle(), m_global->helpNotOpenedMessage());
    });
}

bool VarnelApp::openAddress(const QString &text, OpenUrlAction::Completion done) const
{
    return m_openURL(text, std::move(done));
}

namespace {

// How long the start waits for the session bus to answer at all.
constexpr int kBusAnswerMs = 500;
// How long the end of the app waits for a session bus that is slow to
// answer before it gives up on an orderly teardown.
constexpr int kBusGraceMs = 500;

// The store, the app value and the window, then the event loop; returns its
// exit code once the window is gone.
int runWindow(const SingleInstance &instance)
{
    // A user who started the app from the desktop sees why it cannot start.
    Store::setFailurePresenter(&StartupFailure::show);

    StartupProbe::mark("application");
    VarnelApp::shared();
    StartupProbe::mark("store and model");

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &engine,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Varnel/Main.qml")));
    StartupProbe::mark("window built");
    StartupProbe::report("help-page", GlobalModel::shared().websiteHelp());
    StartupProbe::report("version", AppVersion::version());
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
        window->show();
        window->raise();
        window->requestActivate();
    });
    StartupProbe::watch(window);
    return QCoreApplication::exec();
}

} // namespace

int VarnelApp::main(int argc, char *argv[])
{
    // A signal that comes while the application is being made waits for the
    // handler below rather than ending the process on the spot.
    QuitOnSignal::holdBack({SIGTERM, SIGINT});
    StartupProbe::mark("main");
    // A hung bus would keep Qt's own use of it waiting, with the window
    // half built.
    SessionBus::setAsideIfSilent(kBusAnswerMs);
    // A closed standard output (varnel | head -n1) must not end the app:
    // its printed lines are a courtesy, and a write to it just fails.
    std::signal(SIGPIPE, SIG_IGN);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Varnel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Varnel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    SystemImages::prepare();
    // A terminated app leaves through exec() like a closed one.
    QuitOnSignal quitOnSignal({SIGTERM, SIGINT});

    // One app per settings and data folder: a second start brings the
    // running window to the front and ends, before it starts anything else.
    SingleInstance instance;
    if (!instance.claim())
        return 0;
    // Asked now, answered while the store and the window are being built.
    DesktopColorScheme::shared().watch();
    const int status = runWindow(instance);
    // The bus's worker must not outlive the application. A bus that keeps it
    // waiting would keep Qt D-Bus's teardown waiting for ever: then the
    // process ends here, its settings written.
    if (!DesktopColorScheme::shared().endWorker(QDeadlineTimer(kBusGraceMs)))
        Store::exitNow(status);
    return status;
}

VarnelApp *VarnelAppForeign::create(QQmlEngine *, QJSEngine *)
{
    return &VarnelApp::shared();
}
