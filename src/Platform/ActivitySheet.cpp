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
    if (m_sheet)
        disconnect(m_sheet, &QObject::destroyed, this, nullptr);
    m_sheet = sheet;
    if (sheet) {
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

bool ActivitySheet::mailText(const QString &text) const
{
    return OpenUrlAction()(mailUrl(text));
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
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size() || !out.commit())
        return out.errorString();
    return {};
}

QString ActivitySheet::documentsFolder() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString ActivitySheet::savePath(const QString &folder, const QString &name) const
{
    QString typed = name.trimmed();
    if (typed.isEmpty() || typed.endsWith(QLatin1Char('/')))
        return {};
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed = QDir::homePath() + typed.mid(1);
    QString path = QDir::isAbsolutePath(typed) ? typed : QDir(folder).filePath(typed);
    path = QDir::cleanPath(path);
    if (QDir::isRelativePath(path))
        return {};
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
    // and "+" in the text reach the mail client as they are.
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
}

ActivitySheet *ActivitySheetForeign::create(QQmlEngine *, QJSEngine *)
{
    return &ActivitySheet::shared();
}
