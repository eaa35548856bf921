#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The app's typed key-value store of settings, kept in the native settings
// file (~/.config/Varnel/Varnel.conf, honouring XDG_CONFIG_HOME).
//
// Values behave like number objects: whatever type a key was written with,
// each typed read converts it (12.9 reads as the integer 12, any non-zero
// number as true), and a missing or unreadable key reads as 0, false or 0.0.
// Writes stay in memory until the next turn of the event loop, when Qt's
// settings layer would write them out on its own; this store writes them
// then and checks that the write succeeded.
//
// A file that cannot be read is never written: the values of the run live
// in memory only. A file that can be read only in part (cut off, or junk) is
// written anew at once with what could be read of it, and damaged() tells
// so. An unreadable file and the first failed write are the store's
// problem(), reported once per run.
class UserDefaults
{
public:
    // The one store of the process; cheap to take before every read and write.
    static UserDefaults standard();

    qint64 integerForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QVariant objectForKey(const QString &key) const;

    void setValue(const QVariant &value, const QString &key);
    void removeObjectForKey(const QString &key);
    QStringList allKeys() const;

    // Writes pending values to disk now (and reads the file again); for
    // tools, tests and the app's last moment, never called by the settings.
    void synchronize();

    // The file behind the store.
    QString fileName() const;

    // The file was found damaged at the start of this run: it now holds the
    // values that could be read of it, and nothing else.
    bool damaged() const;

    // What went wrong with the settings, as a title and a sentence for the
    // user; empty while all is well. Set once per run, at the first problem.
    static QString problem();
    static QString problemTitle();
    // Tells a problem found by a user of the store (the first one counts).
    static void reportProblem(const QString &title, const QString &text);
    // Called on the main thread when problem() is set.
    static void setProblemHandler(std::function<void()> handler);

private:
    struct Process;
    static Process *process();
    explicit UserDefaults(Process *process) : m_process(process) {}
    void checkWriteSoon();
    Process *m_process;
};
