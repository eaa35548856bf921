#include "ActivitySheet.h"

#include "OpenUrlAction.h"
#include "WindowScenes.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>

#include <utility>

ActivitySheet &ActivitySheet::shared()
{
    static ActivitySheet *instance = [] {
        auto *sheet = new ActivitySheet;
        QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
        return sheet;
    }();
    return *instance;
}

bool ActivitySheet::present(const QString &text, Completion completion)
{
    if (m_sheet)
        return false;
    QQuickWindow *window = WindowScenes::firstWindow();
    if (!window)
        return false;
    QQmlEngine *engine = qmlEngine(window);
    if (!engine && window->contentItem())
        engine = qmlEngine(window->contentItem());
    if (!engine)
        return false;

    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Varnel/ActivitySheetDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
         {QStringLiteral("shareText"), text}});
    if (!dialog) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    dialog->setParent(window->contentItem());
    connect(dialog, SIGNAL(finished(QString, bool)), this, SLOT(finish(QString, bool)));
    // A sheet that goes away with its window counts as cancelled.
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (m_sheet != dialog)
            return;
        Completion completion = std::exchange(m_completion, {});
        m_sheet = nullptr;
        emit sheetChanged();
        if (completion)
            completion(QString(), false);
    });
    m_sheet = dialog;
    m_completion = std::move(completion);
    QMetaObject::invokeMethod(dialog, "open");
    emit sheetChanged();
    return true;
}

bool ActivitySheet::presentSheet(const QString &text, const QJSValue &completion)
{
    if (!completion.isCallable())
        return present(text);
    return present(text, [completion](const QString &activityType, bool completed) {
        QJSValue function = completion;
        function.call({QJSValue(activityType), QJSValue(completed)});
    });
}

void ActivitySheet::finish(const QString &activityType, bool completed)
{
    // Taken out first: the completion may present a new sheet.
    if (!m_sheet || sender() != m_sheet)
        return;
    Completion completion = std::exchange(m_completion, {});
    std::exchange(m_sheet, nullptr)->deleteLater();
    emit sheetChanged();
    if (completion)
        completion(activityType, completed);
}

void ActivitySheet::copyText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

bool ActivitySheet::mailText(const QString &text) const
{
    return OpenUrlAction()(mailUrl(text));
}

QString ActivitySheet::saveText(const QUrl &file, const QString &text) const
{
    // Only a full local path: a bare name would land in whatever folder the
    // app was started from.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (path.isEmpty() || QFileInfo(path).isRelative() || QFileInfo(path).fileName().isEmpty())
        return tr("No file was chosen.");
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size() || !out.commit())
        return out.errorString();
    return {};
}

QUrl ActivitySheet::mailUrl(const QString &text)
{
    // Every byte outside the unreserved set is escaped, so line breaks, "&"
    // and "+" in the text reach the mail client as they are.
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
}

ActivitySheet *ActivitySheetForeign::create(QQmlEngine *, QJSEngine *)
{
    return &ActivitySheet::shared();
}
