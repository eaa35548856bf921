/*
 * Holds the app's settings in memory and mirrors them in the UserDefaults store. The constructor
 * loads through init(), which chooses between plain loading, a first launch and recover();
 * afterwards the setters go through assign(), which saves and signals. forEachValue() is the one
 * list of keys and members, and loading, saving, recovery and ownKeys() run over it. Separate
 * instances share the store but not their members.
 */
#include "UserSettings.h"

#include "Formatting.h"
#include "UserDefaults.h"

#include <QJSEngine>

#include <algorithm>

namespace {
const QString kHavePrefs = QStringLiteral("havePrefs");
}

UserSettings::UserSettings(QObject *parent) : QObject(parent)
{
    init();
}

UserSettings &UserSettings::shared()
{
    static UserSettings *instance = [] {
        auto *settings = new UserSettings;
        QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
        // The handler may keep the bare pointer because the instance is never deleted.
        UserDefaults::setProblemHandler([settings] { emit settings->storeProblemChanged(); });
        return settings;
    }();
    return *instance;
}

namespace {
// The member's type picks the overload, and with it the getter; a setting of a new type needs one
// more here.
void load(const UserDefaults &store, const QString &key, bool &value) { value = store.boolForKey(key); }
void load(const UserDefaults &store, const QString &key, qint64 &value) { value = store.integerForKey(key); }
void load(const UserDefaults &store, const QString &key, double &value) { value = store.doubleForKey(key); }
} // namespace

// A new setting must be listed here. Left out, it would be neither loaded nor saved, and its key
// would count as foreign and be removed by recover().
template <typename Visit>
void UserSettings::forEachValue(Visit &&visit)
{
    visit(QStringLiteral("firstRun"), m_firstRun);
    visit(QStringLiteral("theme"), m_theme);
    visit(QStringLiteral("roundTip"), m_roundTip);
    visit(QStringLiteral("tipFromEveryone"), m_tipFromEveryone);
    visit(QStringLiteral("roundShare"), m_roundShare);
    visit(QStringLiteral("bill"), m_bill);
    visit(QStringLiteral("people"), m_people);
    visit(QStringLiteral("service"), m_service);
    visit(QStringLiteral("serviceGood"), m_serviceGood);
    visit(QStringLiteral("serviceExcellent"), m_serviceExcellent);
    visit(QStringLiteral("showCurrency"), m_showCurrency);
    visit(QStringLiteral("showShareInSavedBillsList"), m_showShareInSavedBillsList);
    visit(QStringLiteral("highlightSums"), m_highlightSums);
}

void UserSettings::init()
{
    UserDefaults store = UserDefaults::standard();
    // An undamaged store with neither marker nor keys is a first launch; without the marker, keys
    // outside ownKeys() show that the file holds something else.
    if (store.damaged() || (store.integerForKey(kHavePrefs) == 0 && holdsOthersKeys(store))) {
        recover(store);
        return;
    }
    // Members are set directly: loading announces nothing and saves nothing.
    if (store.integerForKey(kHavePrefs) != 0) {
        forEachValue([&store](const QString &key, auto &value) { load(store, key, value); });
        // A bill the calculation takes for 0 (edited into the file: not
        // finite, or far beyond any real bill) is 0 from the start, so that
        // the field, the card and a saved bill agree.
        if (!toCents(m_bill))
            m_bill = 0.0;
    } else {
        // First launch: only the marker is written; the values reach the
        // store with the first save().
        store.setValue(100, kHavePrefs);
    }
}

QStringList UserSettings::ownKeys()
{
    QStringList keys = {kHavePrefs};
    forEachValue([&keys](const QString &key, const auto &) { keys << key; });
    return keys;
}

bool UserSettings::holdsOthersKeys(const UserDefaults &store)
{
    const QStringList own = ownKeys();
    const QStringList keys = store.allKeys();
    return std::any_of(keys.cbegin(), keys.cend(), [&own](const QString &key) { return !own.contains(key); });
}

// Relies on being called from the constructor: a value put under reset is not assigned, so it
// keeps its member initialiser, such as 2 for people.
void UserSettings::recover(UserDefaults &store)
{
    // What could be read of a damaged file is kept; a value lost with the
    // damage starts from its first-launch value rather than from 0. A file
    // of junk that reads as keys, with no marker, holds no settings at all.
    QStringList kept;
    QStringList reset;
    const bool damaged = store.damaged();
    forEachValue([&](const QString &key, auto &value) {
        if (damaged && store.objectForKey(key).isValid()) {
            load(store, key, value);
            kept << key;
        } else {
            reset << key;
        }
    });
    // A bill read from a damaged file gets the same test as in init(): 1e15 or NaN has no cents
    // and becomes 0.
    if (!toCents(m_bill))
        m_bill = 0.0;
    // The file holds the settings alone from now on, without the junk.
    const QStringList own = ownKeys();
    const QStringList keys = store.allKeys();
    for (const QString &key : keys) {
        if (!own.contains(key))
            store.removeObjectForKey(key);
    }
    // Written after the foreign keys are gone; with the marker set, an undamaged file takes the
    // plain loading path at the next start.
    store.setValue(100, kHavePrefs);

    QString told;
    if (kept.isEmpty())
        told = tr("None of its settings could be read: all of them start from their first-launch values.");
    else if (reset.isEmpty())
        told = tr("All its settings could be read and were kept.");
    else
        told = tr("Kept from it: %1. Back to their first-launch values: %2.")
                   .arg(kept.join(QStringLiteral(", ")), reset.join(QStringLiteral(", ")));
    // Both texts go into one arg() call, so a "%2" in the file name is not taken for a
    // placeholder.
    UserDefaults::reportProblem(tr("Settings file damaged"),
                                tr("The settings file %1 was damaged and could not be read as settings. %2 "
                                   "The file has been written anew.")
                                    .arg(store.fileName(), told));
}

QString UserSettings::storeProblem() const
{
    return UserDefaults::problem();
}

QString UserSettings::storeProblemTitle() const
{
    return UserDefaults::problemTitle();
}

void UserSettings::save()
{
    UserDefaults store = UserDefaults::standard();
    // The values come from this object's members, so a second instance that saved would write its
    // own copies over newer ones.
    forEachValue([&store](const QString &key, const auto &value) { store.setValue(value, key); });
}

template <typename T>
void UserSettings::assign(T &field, T value, void (UserSettings::*changed)())
{
    // Compared before the field is overwritten. A NaN never equals itself, so assigning one counts
    // as a change each time.
    const bool differs = !(field == value);
    emit objectWillChange();
    field = value;
    // Saving comes before the change signal, so a handler that reads the store through a fresh
    // UserSettings, the way Utilities::overrideDisplayMode() reads the theme, finds the new value.
    save();
    if (differs)
        emit(this->*changed)();
}

// The setters only name the field and its signal; one that wrote the field directly would neither
// save nor notify.
void UserSettings::setFirstRun(bool value) { assign(m_firstRun, value, &UserSettings::firstRunChanged); }
void UserSettings::setTheme(qint64 value) { assign(m_theme, value, &UserSettings::themeChanged); }
void UserSettings::setRoundShare(bool value) { assign(m_roundShare, value, &UserSettings::roundShareChanged); }
void UserSettings::setRoundTip(bool value) { assign(m_roundTip, value, &UserSettings::roundTipChanged); }
void UserSettings::setTipFromEveryone(bool value)
{
    assign(m_tipFromEveryone, value, &UserSettings::tipFromEveryoneChanged);
}
void UserSettings::setBill(double value) { assign(m_bill, value, &UserSettings::billChanged); }
void UserSettings::setPeople(qint64 value) { assign(m_people, value, &UserSettings::peopleChanged); }
void UserSettings::setService(qint64 value) { assign(m_service, value, &UserSettings::serviceChanged); }
void UserSettings::setServiceGood(qint64 value)
{
    assign(m_serviceGood, value, &UserSettings::serviceGoodChanged);
}
void UserSettings::setServiceExcellent(qint64 value)
{
    assign(m_serviceExcellent, value, &UserSettings::serviceExcellentChanged);
}
void UserSettings::setShowCurrency(bool value)
{
    assign(m_showCurrency, value, &UserSettings::showCurrencyChanged);
}
void UserSettings::setShowShareInSavedBillsList(bool value)
{
    assign(m_showShareInSavedBillsList, value, &UserSettings::showShareInSavedBillsListChanged);
}
void UserSettings::setHighlightSums(bool value)
{
    assign(m_highlightSums, value, &UserSettings::highlightSumsChanged);
}

UserSettings *UserSettingsForeign::create(QQmlEngine *, QJSEngine *)
{
    // QML would otherwise own what create() returns; the C++ ownership set in shared() stops the
    // engine from deleting it.
    return &UserSettings::shared();
}
