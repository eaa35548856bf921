#include "UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

QString cannotBeKept()
{
    return QCoreApplication::translate("UserDefaults", "Settings cannot be kept");
}

// Why the file could not be written, as far as the file system tells.
QString writeFailure(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    if (file.exists() && (!file.isFile() || !file.isWritable()))
        reason = QCoreApplication::translate("UserDefaults", "the file is read-only");
    else if (!folder.isDir() || !folder.isWritable())
        reason = QCoreApplication::translate("UserDefaults", "its folder cannot be written");
    else
        reason = QCoreApplication::translate("UserDefaults", "the disk may be full");
    return QCoreApplication::translate("UserDefaults",
                                       "The settings cannot be saved to %1: %2. Changes are kept until Varnel "
                                       "quits.")
        .arg(path, reason);
}

} // namespace

struct UserDefaults::Process
{
    std::unique_ptr<QSettings> settings = open();
    // The file could not be read: the values live in memory only, so that
    // the user's file is never replaced by values it did not hold.
    bool unreadable = false;
    // It could be read only in part, and now holds what could be read.
    bool damaged = false;
    QVariantMap memory;
    bool checkQueued = false;
    QString problemTitle;
    QString problem;
    std::function<void()> problemHandler;

    static std::unique_ptr<QSettings> open()
    {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnel"),
                                           QStringLiteral("Varnel"));
    }

    QVariant value(const QString &key) const { return unreadable ? memory.value(key) : settings->value(key); }

    void report(const QString &title, const QString &text)
    {
        if (!problem.isEmpty())
            return; // once per run
        problemTitle = title;
        problem = text;
        if (problemHandler)
            problemHandler();
    }

    // Keeps what could be read of a file that is no settings file in full:
    // the file is written anew with those values and read again, so that
    // the error of the damaged file is not taken for one of a later write.
    void recoverDamagedFile()
    {
        const QStringList keys = settings->allKeys();
        QVariantMap readable;
        for (const QString &key : keys)
            readable.insert(key, settings->value(key));
        settings->clear();
        for (auto it = readable.cbegin(); it != readable.cend(); ++it)
            settings->setValue(it.key(), it.value());
        settings->sync();
        settings = open();
        settings->allKeys();
        if (settings->status() == QSettings::NoError) {
            damaged = true;
            return;
        }
        // It could not be written: this run keeps the values in memory.
        unreadable = true;
        memory = readable;
    }
};

UserDefaults::Process *UserDefaults::process()
{
    // Made on first use, after the environment (XDG_CONFIG_HOME) is final;
    // destroyed at exit, when Qt's settings layer writes what is pending.
    static Process store;
    static const bool checked = [] {
        const QFileInfo file(store.settings->fileName());
        // Reading every key reads every section, where a damaged line is found.
        store.settings->allKeys();
        if (store.settings->status() == QSettings::FormatError)
            store.recoverDamagedFile();
        if (store.settings->status() == QSettings::AccessError
            || (file.exists() && (!file.isFile() || !file.isReadable()))) {
            store.unreadable = true;
            store.report(cannotBeKept(),
                         QCoreApplication::translate("UserDefaults",
                                                     "The settings file %1 cannot be read. Varnel starts with "
                                                     "its first-launch settings and saves no settings in this "
                                                     "run, so the file stays as it is.")
                             .arg(file.filePath()));
        } else if (store.unreadable) {
            store.report(cannotBeKept(), writeFailure(file.filePath()));
        }
        return true;
    }();
    Q_UNUSED(checked);
    return &store;
}

namespace {

// A stored value as a number: in memory it keeps its type, once read back
// from the file it is text ("true", "12", "12.5").
struct Number
{
    std::optional<qint64> integer;
    double real = 0.0;
};

std::optional<Number> asNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Number{value.toBool() ? 1 : 0, value.toBool() ? 1.0 : 0.0};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Number{value.toLongLong(), value.toDouble()};
    case QMetaType::Double:
    case QMetaType::Float:
        return Number{std::nullopt, value.toDouble()};
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return Number{1, 1.0};
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return Number{0, 0.0};
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return Number{whole, static_cast<double>(whole)};
    const double real = text.toDouble(&ok);
    if (ok)
        return Number{std::nullopt, real};
    return std::nullopt;
}

qint64 truncated(double value)
{
    // Like a number object's integer value, without undefined behaviour for
    // values no 64-bit integer holds.
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace

UserDefaults UserDefaults::standard()
{
    return UserDefaults(process());
}

QString UserDefaults::problem()
{
    return process()->problem;
}

QString UserDefaults::problemTitle()
{
    return process()->problemTitle;
}

void UserDefaults::reportProblem(const QString &title, const QString &text)
{
    process()->report(title, text);
}

bool UserDefaults::damaged() const
{
    return m_process->damaged;
}

void UserDefaults::setProblemHandler(std::function<void()> handler)
{
    process()->problemHandler = std::move(handler);
}

void UserDefaults::checkWriteSoon()
{
    // At the next turn of the event loop, when Qt's settings layer would
    // write the file by itself: the one write, and then its outcome.
    if (m_process->unreadable || m_process->checkQueued || !QCoreApplication::instance())
        return;
    m_process->checkQueued = true;
    Process *process = m_process;
    QTimer::singleShot(0, QCoreApplication::instance(), [process] {
        process->checkQueued = false;
        UserDefaults(process).synchronize();
    });
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const auto number = asNumber(m_process->value(key));
    if (!number)
        return 0;
    return number->integer ? *number->integer : truncated(number->real);
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const auto number = asNumber(m_process->value(key));
    if (!number)
        return false;
    return number->integer ? *number->integer != 0 : number->real != 0.0;
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const auto number = asNumber(m_process->value(key));
    if (!number)
        return 0.0;
    return number->integer ? static_cast<double>(*number->integer) : number->real;
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    return m_process->value(key);
}

void UserDefaults::setValue(const QVariant &value, const QString &key)
{
    // Every start writes all settings back; an unchanged value then leaves
    // the file as it is instead of rewriting it. Values read back from the
    // file are text, so they are compared as the file writes them.
    const QVariant stored = m_process->value(key);
    if (stored.isValid()
        && (stored.typeId() == value.typeId() ? stored == value
            : stored.typeId() == QMetaType::QString && stored.toString() == value.toString()))
        return;
    if (m_process->unreadable) {
        m_process->memory.insert(key, value);
        return;
    }
    m_process->settings->setValue(key, value);
    checkWriteSoon();
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    if (m_process->unreadable) {
        m_process->memory.remove(key);
        return;
    }
    m_process->settings->remove(key);
    checkWriteSoon();
}

QStringList UserDefaults::allKeys() const
{
    return m_process->unreadable ? m_process->memory.keys() : m_process->settings->allKeys();
}

void UserDefaults::synchronize()
{
    if (m_process->unreadable)
        return;
    m_process->settings->sync();
    if (m_process->settings->status() != QSettings::NoError)
        m_process->report(cannotBeKept(), writeFailure(m_process->settings->fileName()));
}

QString UserDefaults::fileName() const
{
    return m_process->settings->fileName();
}
