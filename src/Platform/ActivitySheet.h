#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqml.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The desktop's stand-in for a system share sheet: a dialog of our own over
// the first window that shows one text and offers what a Linux desktop can do
// with it (copy it, send it by e-mail, save it to a text file), then reports
// the chosen activity, or the cancellation, to a completion.
class ActivitySheet : public QObject
{
    Q_OBJECT
    // The sheet on screen, or null; lets tests and screens find it.
    Q_PROPERTY(QObject *sheet READ sheet NOTIFY sheetChanged)

public:
    // Activity types reported to the completion; empty on cancellation.
    static inline const QString copyToPasteboard = QStringLiteral("copyToPasteboard");
    static inline const QString mail = QStringLiteral("mail");
    static inline const QString saveToFile = QStringLiteral("saveToFile");

    using Completion = std::function<void(const QString &activityType, bool completed)>;

    static ActivitySheet &shared();

    // Shows the sheet with the text over the first window. False, and nothing
    // shown, when there is no first window, when it has no QML engine to make
    // the sheet with, or while a sheet is already open.
    bool present(const QString &text, Completion completion = {});

    // The same for QML; the completion is a function (activityType, completed)
    // or left out.
    Q_INVOKABLE bool presentSheet(const QString &text, const QJSValue &completion = QJSValue());

    QObject *sheet() const { return m_sheet; }

    // The activities, run by the sheet's buttons.
    Q_INVOKABLE void copyText(const QString &text) const;
    // False when no mail client took the address.
    Q_INVOKABLE bool mailText(const QString &text) const;
    // Writes the text as UTF-8; the empty text on success, else the reason.
    Q_INVOKABLE QString saveText(const QUrl &file, const QString &text) const;

    // A mailto: address with no recipient and the text as its body.
    static QUrl mailUrl(const QString &text);

signals:
    void sheetChanged();

private slots:
    // The sheet's finished(activityType, completed).
    void finish(const QString &activityType, bool completed);

private:
    ActivitySheet() = default;

    QObject *m_sheet = nullptr;
    Completion m_completion;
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
