/*
 * Connects the settings screen to the shared settings, the cloud store and the help page. Rows
 * load their value when they appear, through the same setters that user input goes through, and
 * the change signals wired in the constructor carry values on to storage. Loading can therefore
 * also trigger a write.
 */
#include "SettingsView.h"

#include "CloudContainer.h"
#include "Constants.h"
#include "GlobalModel.h"
#include "ICloudChoice.h"
#include "OpenUrlAction.h"
#include "PersistenceController.h"
#include "StoreOutput.h"
#include "UbiquitousKeyValueStore.h"
#include "UserSettings.h"

#include <QPointer>

#include <cmath>

const QString SettingsView::mirroredZoneName = QStringLiteral("com.apple.coredata.cloudkit.zone");

namespace {

// The value a slider opens at: the stored percentage, or the default when
// that is not above 0.
double openingValue(qint64 stored, int fallback)
{
    const double value = static_cast<double>(stored);
    return value > 0.0 ? value : static_cast<double>(fallback);
}

// Reports whether the field changed and leaves the emit to the caller, so each setter signals only
// real changes.
template <typename T>
bool assign(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

SettingsView::SettingsView(QObject *parent) : QObject(parent)
{
    UserSettings &settings = UserSettings::shared();
    // The new value is not used: the switch reads the stored theme itself.
    connect(&settings, &UserSettings::themeChanged, this, [this] { m_utilities.overrideDisplayMode(); });
    connect(this, &SettingsView::sGoodChanged, this,
            [this] { UserSettings::shared().setServiceGood(percentage(m_sGood)); });
    connect(this, &SettingsView::sExcellentChanged, this,
            [this] { UserSettings::shared().setServiceExcellent(percentage(m_sExcellent)); });
    connect(this, &SettingsView::iCloudChanged, this, &SettingsView::iCloudChangeHandler);
}

// Only stores the choice. The display mode follows from themeChanged, so a theme set elsewhere is
// applied too while this object exists.
void SettingsView::selectTheme(qint64 value)
{
    UserSettings::shared().setTheme(value);
}

void SettingsView::goodSliderAppeared()
{
    // If this changes sGood, the constructor's handler writes the value back. A stored 0 thus
    // opens at the default and the default becomes the stored percentage.
    setSGood(openingValue(UserSettings::shared().serviceGood(), defServiceGood));
}

void SettingsView::excellentSliderAppeared()
{
    setSExcellent(openingValue(UserSettings::shared().serviceExcellent(), defServiceExcellent));
}

void SettingsView::iCloudRowAppeared()
{
    // A stored choice that differs from the current iCloud value runs iCloudChangeHandler(), just
    // as a press of the switch does.
    setICloud(Store::sync());
}

void SettingsView::iCloudChangeHandler()
{
    const bool on = m_iCloud;
    UbiquitousKeyValueStore::defaultStore().setBool(on, Store::iCloudSyncKey);
    Store::updateContainer(on);
    // Everything below is for switching off only. The callback captures nothing, so it may run
    // after this screen is gone, and a failed deletion is printed without turning the switch back
    // on.
    if (on)
        return;
    // The bills on this machine stay; only the mirrored copy goes.
    CloudContainer::defaultContainer().privateCloudDatabase().deleteRecordZone(
        mirroredZoneName, CloudDatabase::currentUserDefaultName, [](const std::optional<QString> &error) {
            if (error)
                Store::printLine(QStringLiteral("deleting zone error ") + *error);
        });
}

void SettingsView::openHelp()
{
    // The opener answers later; the screen may have closed by then.
    OpenUrlAction()(GlobalModel::shared().websiteHelp(), [view = QPointer<SettingsView>(this)](bool opened) {
        // A page that did open leaves any earlier helpProblem text as it was.
        if (!opened && view)
            view->setHelpProblem(GlobalModel::shared().helpNotOpenedMessage());
    });
}

void SettingsView::setHelpProblem(const QString &value)
{
    if (assign(m_helpProblem, value))
        emit helpProblemChanged();
}

void SettingsView::disappeared()
{
    // Lets refreshInfo flip once per object, however often the screen reports that it has gone.
    // The flip itself is the message: setting a fixed value could equal the old one and signal
    // nothing.
    if (m_disappeared)
        return;
    m_disappeared = true;
    setRefreshInfo(!m_refreshInfo);
}

// Cuts toward zero instead of rounding: 17.9 gives 17 and -0.5 gives 0. Values that cannot be
// converted become 100.
qint64 SettingsView::percentage(double value)
{
    // Every double in [-2^63, 2^63) cuts to a 64-bit integer; NaN and the
    // rest do not.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range because every comparison with NaN is false, which sends NaN into
    // this branch. The upper bound is exclusive, since 2^63 itself does not fit.
    if (!(value >= -limit && value < limit))
        return 100;
    return static_cast<qint64>(std::trunc(value));
}

void SettingsView::setRefreshInfo(bool value)
{
    if (assign(m_refreshInfo, value))
        emit refreshInfoChanged();
}

void SettingsView::setSGood(double value)
{
    if (assign(m_sGood, value))
        emit sGoodChanged();
}

void SettingsView::setSExcellent(double value)
{
    if (assign(m_sExcellent, value))
        emit sExcellentChanged();
}

void SettingsView::setICloud(bool value)
{
    if (assign(m_iCloud, value))
        emit iCloudChanged();
}
