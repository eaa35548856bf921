#include "UserSettings.h"

#include "Formatting.h"
#include "UserDefaults.h"

#include <QJSEngine>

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
        UserDefaults::setProblemHandler([settings] { emit settings->storeProblemChanged(); });
        return settings;
    }();
    return *instance;
}

void UserSettings::init()
{
    // Members are set directly: loading announces nothing and saves nothing.
    if (UserDefaults::standard().integerForKey(kHavePrefs) != 0) {
        m_firstRun = UserDefaults::standard().boolForKey(QStringLiteral("firstRun"));
        m_theme = UserDefaults::standard().integerForKey(QStringLiteral("theme"));
        m_bill = UserDefaults::standard().doubleForKey(QStringLiteral("bill"));
        // A bill the calculation takes for 0 (edited into the file: not
        // finite, or far beyond any real bill) is 0 from the start, so that
        // the field, the card and a saved bill agree.
        if (!toCents(m_bill))
            m_bill = 0.0;
        m_people = UserDefaults::standard().integerForKey(QStringLiteral("people"));
        m_service = UserDefaults::standard().integerForKey(QStringLiteral("service"));
        m_roundShare = UserDefaults::standard().boolForKey(QStringLiteral("roundShare"));
        m_roundTip = UserDefaults::standard().boolForKey(QStringLiteral("roundTip"));
        m_tipFromEveryone = UserDefaults::standard().boolForKey(QStringLiteral("tipFromEveryone"));
        m_serviceGood = UserDefaults::standard().integerForKey(QStringLiteral("serviceGood"));
        m_serviceExcellent = UserDefaults::standard().integerForKey(QStringLiteral("serviceExcellent"));
        m_showCurrency = UserDefaults::standard().boolForKey(QStringLiteral("showCurrency"));
        m_showShareInSavedBillsList =
            UserDefaults::standard().boolForKey(QStringLiteral("showShareInSavedBillsList"));
        m_highlightSums = UserDefaults::standard().boolForKey(QStringLiteral("highlightSums"));
    } else {
        // First launch: only the marker is written; the values reach the
        // store with the first save().
        UserDefaults::standard().setValue(100, kHavePrefs);
    }
}

QString UserSettings::storeProblem() const
{
    return UserDefaults::problem();
}

void UserSettings::save()
{
    UserDefaults::standard().setValue(firstRun(), QStringLiteral("firstRun"));
    UserDefaults::standard().setValue(theme(), QStringLiteral("theme"));
    UserDefaults::standard().setValue(roundTip(), QStringLiteral("roundTip"));
    UserDefaults::standard().setValue(tipFromEveryone(), QStringLiteral("tipFromEveryone"));
    UserDefaults::standard().setValue(roundShare(), QStringLiteral("roundShare"));
    UserDefaults::standard().setValue(bill(), QStringLiteral("bill"));
    UserDefaults::standard().setValue(people(), QStringLiteral("people"));
    UserDefaults::standard().setValue(service(), QStringLiteral("service"));
    UserDefaults::standard().setValue(serviceGood(), QStringLiteral("serviceGood"));
    UserDefaults::standard().setValue(serviceExcellent(), QStringLiteral("serviceExcellent"));
    UserDefaults::standard().setValue(showCurrency(), QStringLiteral("showCurrency"));
    UserDefaults::standard().setValue(showShareInSavedBillsList(),
                                      QStringLiteral("showShareInSavedBillsList"));
    UserDefaults::standard().setValue(highlightSums(), QStringLiteral("highlightSums"));
}

template <typename T>
void UserSettings::assign(T &field, T value, void (UserSettings::*changed)())
{
    const bool differs = !(field == value);
    emit objectWillChange();
    field = value;
    save();
    if (differs)
        emit(this->*changed)();
}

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
    return &UserSettings::shared();
}
