#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <optional>

// Stands in for the desktop's opener while it exists: an xdg-open of its own
// comes first on PATH. It records the addresses of one scheme that it is
// given and ends with `status` (xdg-open's 3: no program for the address);
// others go on to the stand-in made before it, or end with 3 when there is
// none, so no test reaches a real program. `urls` fills while events are
// processed (QTest::qWaitFor); a test may clear it.
class UrlRecorder : public QObject
{
public:
    explicit UrlRecorder(const QString &scheme, int status = 0)
        : m_path(qgetenv("PATH")), m_next(latest())
    {
        const QString next = m_next.isEmpty() ? QStringLiteral("exit 3") : QStringLiteral("exec '%1' \"$@\"").arg(m_next);
        QFile opener(m_folder.filePath(QStringLiteral("xdg-open")));
        if (opener.open(QIODevice::WriteOnly)) {
            opener.write(QStringLiteral("#!/bin/sh\ncase \"$1\" in\n%1:*) printf '%s\\n' \"$1\" >> '%2'; exit %3 ;;\nesac\n%4\n")
                             .arg(scheme, log(), QString::number(status), next)
                             .toUtf8());
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        latest() = opener.fileName();
        qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_path);
        connect(&m_poll, &QTimer::timeout, this, &UrlRecorder::readLog);
        m_poll.start(10);
    }
    ~UrlRecorder() override
    {
        qputenv("PATH", m_path);
        latest() = m_next;
    }

    QList<QUrl> urls;

private:
    QString log() const { return m_folder.filePath(QStringLiteral("opened")); }
    // Appends the lines written since the last read, so that a test may
    // clear `urls` between two openings.
    void readLog()
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_read))
            return;
        const QByteArray added = file.readAll();
        const qsizetype end = added.lastIndexOf('\n') + 1;
        m_read += end;
        for (const QByteArray &line : added.left(end).split('\n')) {
            if (!line.isEmpty())
                urls << QUrl::fromEncoded(line);
        }
    }
    static QString &latest()
    {
        static QString opener;
        return opener;
    }

    QTemporaryDir m_folder;
    QByteArray m_path;
    QString m_next;
    qint64 m_read = 0;
    QTimer m_poll;
};

// No opener at all while it exists: PATH names only an empty folder.
class NoOpener
{
public:
    NoOpener() : m_path(qgetenv("PATH")) { qputenv("PATH", m_empty.path().toLocal8Bit()); }
    ~NoOpener() { qputenv("PATH", m_path); }

private:
    QTemporaryDir m_empty;
    QByteArray m_path;
};

// An opener that takes no address of the scheme: xdg-open's "no program for
// it" (it ends with 3, having been asked), or no opener at all.
class FailingOpener
{
public:
    enum How { EndsWith3, Missing };
    FailingOpener(const QString &scheme, How how) : m_recorder(scheme, 3)
    {
        if (how == Missing)
            m_missing.emplace();
    }
    static const char *name(How how) { return how == Missing ? "no opener" : "the opener ends with 3"; }

    // The addresses it was asked to open (none when missing).
    const QList<QUrl> &asked() const { return m_recorder.urls; }

private:
    UrlRecorder m_recorder;
    std::optional<NoOpener> m_missing;
};
