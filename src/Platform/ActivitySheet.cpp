/*
 * Carries out what a share sheet offers for a text and keeps track of the sheet on screen. QML
 * gets the object through create() and C++ through shared(), so both work on the same m_sheet.
 * While setSheet() has a live sheet registered, presentingItem() answers null, which keeps a
 * second one from opening. savePath() turns typed input into the full path that saveText() insists
 * on.
 */
#include "ActivitySheet.h"

#include "OpenUrlAction.h"
#include "WindowScenes.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>

ActivitySheet &ActivitySheet::shared()
{
    static ActivitySheet *instance = [] {
        auto *sheet = new ActivitySheet;
        // The instance has no parent, so without this mark the QML engine could take ownership and
        // delete it while C++ still holds the reference.
        QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
        return sheet;
    }();
    return *instance;
}

QQuickItem *ActivitySheet::presentingItem() const
{
    if (m_sheet)
        return nullptr;
    QQuickWindow *window = WindowScenes::firstWindow();
    return window ? window->contentItem() : nullptr;
}

void ActivitySheet::setSheet(QObject *sheet)
{
    if (m_sheet == sheet)
        return;
    // The old sheet may be destroyed after a new one has taken its place; its handler would then
    // clear the new sheet.
    if (m_sheet)
        disconnect(m_sheet, &QObject::destroyed, this, nullptr);
    m_sheet = sheet;
    if (sheet) {
        // QPointer goes null without telling anyone, so this connection is what makes sheetChanged
        // fire when a sheet is destroyed.
        connect(sheet, &QObject::destroyed, this, [this] {
            m_sheet = nullptr;
            emit sheetChanged();
        });
    }
    emit sheetChanged();
}

void ActivitySheet::copyText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

void ActivitySheet::mailText(const QString &text, const QJSValue &done) const
{
    const QPointer<QObject> sheet = m_sheet;
    // Kept apart from the pointer, since a null pointer later on cannot tell a destroyed sheet
    // from a call made with none; the latter is still answered.
    const bool forASheet = sheet;
    OpenUrlAction()(mailUrl(text), [this, sheet, forASheet, done](bool opened) {
        if (forASheet && (!sheet || sheet != m_sheet))
            return;
        if (done.isCallable())
            done.call({QJSValue(opened)});
    });
}

QString ActivitySheet::saveText(const QString &path, const QString &text) const
{
    // Only a full path: a bare name would land in whatever folder the app was
    // started from.
    const QFileInfo info(path);
    if (path.isEmpty() || info.isRelative() || info.fileName().isEmpty())
        return tr("No file was chosen.");
    if (info.isDir())
        return tr("\"%1\" is a folder.").arg(info.fileName());
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return tr("The folder %1 does not exist.").arg(folder);
    QSaveFile out(path);
    // Where the folder takes no new file, the existing file is written in
    // place rather than not at all.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) {
        if (info.exists())
            return tr("The file %1 cannot be written: %2").arg(path, out.errorString());
        return tr("No file can be made in the folder %1: %2").arg(folder, out.errorString());
    }
    const QByteArray bytes = text.toUtf8();
    // Bytes go to a temporary file that commit() renames over the target, so a failure here leaves
    // the old content, except when writing in place.
    if (out.write(bytes) != bytes.size() || !out.commit())
        return tr("The file %1 cannot be written: %2").arg(path, out.errorString());
    return {};
}

QString ActivitySheet::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QDir().mkpath(folder) ? folder : QDir::homePath();
}

QString ActivitySheet::savePath(const QString &folder, const QString &name) const
{
    QString typed = name.trimmed();
    if (typed.isEmpty() || typed.endsWith(QLatin1Char('/')))
        return {};
    // mid(1) drops only the tilde, so "~/a.txt" keeps its slash after the home folder; "~bob"
    // stays an ordinary name.
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed = QDir::homePath() + typed.mid(1);
    QString path = QDir::isAbsolutePath(typed) ? typed : QDir(folder).filePath(typed);
    path = QDir::cleanPath(path);
    if (QDir::isRelativePath(path))
        return {};
    // An existing folder is returned without a suffix, so isFolder() can recognise it. Otherwise
    // "notes" becomes "notes.txt", while "notes.md" stays.
    if (QFileInfo(path).isDir())
        return path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    return path;
}

bool ActivitySheet::fileExists(const QString &path) const
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool ActivitySheet::isFolder(const QString &path) const
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString ActivitySheet::fileName(const QString &path) const
{
    return QFileInfo(path).fileName();
}

QString ActivitySheet::folderOf(const QString &path) const
{
    return QFileInfo(path).absolutePath();
}

QUrl ActivitySheet::mailUrl(const QString &text)
{
    // Every byte outside the unreserved set is escaped, so line breaks, "&"
    // and "+" in the text reach the mail client as they are (RFC 6068).
    QString body = text;
    // Everything is reduced to LF before it grows to CR LF; expanding directly would turn "\r\n"
    // into "\r\r\n". "a\r\nb\rc" becomes "a\nb\nc", then each break is sent as %0D%0A.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(body), QUrl::StrictMode);
}

ActivitySheet *ActivitySheetForeign::create(QQmlEngine *, QJSEngine *)
{
    return &ActivitySheet::shared();
}
