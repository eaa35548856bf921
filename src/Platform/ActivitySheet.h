#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The desktop's stand-in for a system share sheet. The sheet itself is QML
// (ShareSheet presents ActivitySheetDialog); this class keeps what it does
// with the text: copy it, send it by e-mail, save it to a text file, and
// where a sheet goes (over the first window, one at a time).
class ActivitySheet : public QObject
{
    Q_OBJECT
    // The sheet on screen, or null; lets tests and screens find it.
    Q_PROPERTY(QObject *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)

public:
    // Activity types a sheet reports; empty on cancellation.
    static inline const QString copyToPasteboard = QStringLiteral("copyToPasteboard");
    static inline const QString mail = QStringLiteral("mail");
    static inline const QString saveToFile = QStringLiteral("saveToFile");

    static ActivitySheet &shared();

    // The item a new sheet is made under: the content of the first window.
    // Null when there is no window, or while a sheet is already on screen.
    Q_INVOKABLE QQuickItem *presentingItem() const;

    QObject *sheet() const { return m_sheet; }
    // The sheet now on screen; it counts as gone once it is destroyed.
    void setSheet(QObject *sheet);

    // The activities, run by the sheet's buttons.
    Q_INVOKABLE void copyText(const QString &text) const;
    // Hands the text to the mail program; `done` (a function) is then told
    // whether one took it, unless the sheet on screen has gone or changed by
    // then.
    Q_INVOKABLE void mailText(const QString &text, const QJSValue &done) const;
    // Writes the text as UTF-8 to a full local path; the empty text on
    // success, else the reason, naming the file or folder that failed. A file
    // in a folder that takes no new file is written over in place.
    Q_INVOKABLE QString saveText(const QString &path, const QString &text) const;

    // Where "Save to File…" starts: the user's documents folder, made when
    // it is missing, as a file manager does on first use; the home folder
    // when it cannot be made.
    Q_INVOKABLE static QString documentsFolder();
    // The full path a typed file name stands for: a name alone or a relative
    // path is taken in the folder, "~/" is the home folder, and a name
    // without a suffix gets ".txt". Empty when nothing usable was typed.
    Q_INVOKABLE QString savePath(const QString &folder, const QString &name) const;
    Q_INVOKABLE bool fileExists(const QString &path) const;
    Q_INVOKABLE bool isFolder(const QString &path) const;
    Q_INVOKABLE QString fileName(const QString &path) const;
    Q_INVOKABLE QString folderOf(const QString &path) const;

    // A mailto: address with no recipient and the text as its body, its
    // line breaks CR LF as mail wants them.
    static QUrl mailUrl(const QString &text);

signals:
    void sheetChanged();

private:
    ActivitySheet() = default;

    QPointer<QObject> m_sheet;
};

// Hands QML the one shared instance rather than a second one of its own.
struct ActivitySheetForeign
{
    Q_GADGET
    QML_FOREIGN(ActivitySheet)
    QML_NAMED_ELEMENT(ActivitySheet)
    QML_SINGLETON
public:
    static ActivitySheet *create(QQmlEngine *, QJSEngine *);
};
