#pragma once

#include "Utilities.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The settings screen: its state and actions. Every control writes into the
// shared settings at once; closing the screen only inverts refreshInfo, which
// the calculator watches. A new screen is made for each opening.
class SettingsView : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Tied to the calculator's refreshInfo by the sheet that shows the screen.
    Q_PROPERTY(bool refreshInfo READ refreshInfo WRITE setRefreshInfo NOTIFY refreshInfoChanged)
    Q_PROPERTY(Utilities *utilities READ utilities CONSTANT)
    // The sliders' values; only the user's moves and the appear actions set them.
    Q_PROPERTY(double sGood READ sGood WRITE setSGood NOTIFY sGoodChanged)
    Q_PROPERTY(double sExcellent READ sExcellent WRITE setSExcellent NOTIFY sExcellentChanged)
    Q_PROPERTY(bool iCloud READ iCloud WRITE setICloud NOTIFY iCloudChanged)
    // Why "Help" opened nothing, shown until the screen sets it back to "".
    Q_PROPERTY(QString helpProblem READ helpProblem WRITE setHelpProblem NOTIFY helpProblemChanged)

public:
    // Connects the change handlers: the theme, the two sliders, iCloud.
    explicit SettingsView(QObject *parent = nullptr);

    // The name of the mirrored record zone that switching iCloud off deletes.
    static const QString mirroredZoneName;

    // A theme row's tap.
    Q_INVOKABLE void selectTheme(qint64 value);
    // The sliders' appear actions: the stored percentage, or the default
    // when it is not above 0.
    Q_INVOKABLE void goodSliderAppeared();
    Q_INVOKABLE void excellentSliderAppeared();
    // The iCloud row's appear action: the stored choice.
    Q_INVOKABLE void iCloudRowAppeared();
    // "Help": opens the help page when its address is valid; when no
    // program takes it, says so in helpProblem.
    Q_INVOKABLE void openHelp();
    // Once per closing, however the screen was closed: inverts refreshInfo.
    Q_INVOKABLE void disappeared();

    // A slider's value as a stored percentage: cut toward zero; a value that
    // fits no 64-bit integer (only an edited settings file gives one) is 100.
    static qint64 percentage(double value);

    bool refreshInfo() const { return m_refreshInfo; }
    Utilities *utilities() { return &m_utilities; }
    double sGood() const { return m_sGood; }
    double sExcellent() const { return m_sExcellent; }
    bool iCloud() const { return m_iCloud; }
    QString helpProblem() const { return m_helpProblem; }

    void setRefreshInfo(bool value);
    void setSGood(double value);
    void setSExcellent(double value);
    void setICloud(bool value);
    void setHelpProblem(const QString &value);

signals:
    void refreshInfoChanged();
    void sGoodChanged();
    void sExcellentChanged();
    void iCloudChanged();
    void helpProblemChanged();

private:
    void iCloudChangeHandler();

    bool m_refreshInfo = false;
    Utilities m_utilities;
    double m_sGood = 0.0;
    double m_sExcellent = 0.0;
    bool m_iCloud = false;
    bool m_disappeared = false;
    QString m_helpProblem;
};
