#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;
class UserDefaults;

// The thirteen values the app keeps from one run to the next, each stored in
// the user-defaults store under its own name.
//
// Every assignment, also of the value already held, announces
// objectWillChange() first, then stores the value and saves all thirteen.
// The property's own change signal fires afterwards and only when the value
// really changed: change handlers connect to that one.
class UserSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool firstRun READ firstRun WRITE setFirstRun NOTIFY firstRunChanged)
    Q_PROPERTY(qint64 theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool roundShare READ roundShare WRITE setRoundShare NOTIFY roundShareChanged)
    Q_PROPERTY(bool roundTip READ roundTip WRITE setRoundTip NOTIFY roundTipChanged)
    Q_PROPERTY(bool tipFromEveryone READ tipFromEveryone WRITE setTipFromEveryone NOTIFY tipFromEveryoneChanged)
    Q_PROPERTY(double bill READ bill WRITE setBill NOTIFY billChanged)
    Q_PROPERTY(qint64 people READ people WRITE setPeople NOTIFY peopleChanged)
    Q_PROPERTY(qint64 service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(qint64 serviceGood READ serviceGood WRITE setServiceGood NOTIFY serviceGoodChanged)
    Q_PROPERTY(qint64 serviceExcellent READ serviceExcellent WRITE setServiceExcellent NOTIFY serviceExcellentChanged)
    Q_PROPERTY(bool showCurrency READ showCurrency WRITE setShowCurrency NOTIFY showCurrencyChanged)
    Q_PROPERTY(bool showShareInSavedBillsList READ showShareInSavedBillsList WRITE setShowShareInSavedBillsList NOTIFY showShareInSavedBillsListChanged)
    Q_PROPERTY(bool highlightSums READ highlightSums WRITE setHighlightSums NOTIFY highlightSumsChanged)

public:
    // Loads the stored values, or takes the first-launch values when the
    // store has never held settings (writing the marker "havePrefs" then).
    explicit UserSettings(QObject *parent = nullptr);

    // The instance every screen uses; made at first use, never destroyed.
    static UserSettings &shared();

    // Writes all thirteen values to the store.
    Q_INVOKABLE void save();

    // Why the values cannot be kept (the store's file cannot be read or
    // written; the app goes on with the values in memory), or what was kept
    // of a damaged file, for the user; empty while all is well.
    QString storeProblem() const;
    // Its title, for the notice.
    QString storeProblemTitle() const;

    bool firstRun() const { return m_firstRun; }
    qint64 theme() const { return m_theme; }
    bool roundShare() const { return m_roundShare; }
    bool roundTip() const { return m_roundTip; }
    bool tipFromEveryone() const { return m_tipFromEveryone; }
    double bill() const { return m_bill; }
    qint64 people() const { return m_people; }
    qint64 service() const { return m_service; }
    qint64 serviceGood() const { return m_serviceGood; }
    qint64 serviceExcellent() const { return m_serviceExcellent; }
    bool showCurrency() const { return m_showCurrency; }
    bool showShareInSavedBillsList() const { return m_showShareInSavedBillsList; }
    bool highlightSums() const { return m_highlightSums; }

    void setFirstRun(bool value);
    void setTheme(qint64 value);
    void setRoundShare(bool value);
    void setRoundTip(bool value);
    void setTipFromEveryone(bool value);
    void setBill(double value);
    void setPeople(qint64 value);
    void setService(qint64 value);
    void setServiceGood(qint64 value);
    void setServiceExcellent(qint64 value);
    void setShowCurrency(bool value);
    void setShowShareInSavedBillsList(bool value);
    void setHighlightSums(bool value);

signals:
    // Before every assignment, with the old value still in place.
    void objectWillChange();

    void firstRunChanged();
    void themeChanged();
    void roundShareChanged();
    void roundTipChanged();
    void tipFromEveryoneChanged();
    void billChanged();
    void peopleChanged();
    void serviceChanged();
    void serviceGoodChanged();
    void serviceExcellentChanged();
    void showCurrencyChanged();
    void showShareInSavedBillsListChanged();
    void highlightSumsChanged();

    // storeProblem() was set; the shared instance only, once per run.
    void storeProblemChanged();

private:
    void init();
    // Loads a store whose file was damaged or holds junk, and tells what
    // was kept.
    void recover(UserDefaults &store);
    // The marker and the thirteen keys.
    QStringList ownKeys();
    bool holdsOthersKeys(const UserDefaults &store);

    // Calls visit(key, member) for each of the thirteen values, in the
    // order they are saved.
    template <typename Visit>
    void forEachValue(Visit &&visit);

    template <typename T>
    void assign(T &field, T value, void (UserSettings::*changed)());

    bool m_firstRun = true;
    qint64 m_theme = 0;
    bool m_roundShare = false;
    bool m_roundTip = false;
    bool m_tipFromEveryone = false;
    double m_bill = 0.0;
    qint64 m_people = 2;
    qint64 m_service = 1;
    qint64 m_serviceGood = 5;
    qint64 m_serviceExcellent = 10;
    bool m_showCurrency = true;
    bool m_showShareInSavedBillsList = true;
    bool m_highlightSums = true;
};

// Hands QML the one shared instance rather than a second one of its own.
struct UserSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(UserSettings)
    QML_NAMED_ELEMENT(UserSettings)
    QML_SINGLETON
public:
    static UserSettings *create(QQmlEngine *, QJSEngine *);
};
