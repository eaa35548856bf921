#pragma once

#include <QString>

// The folders, locale and settings a test starts from.
//
// A test process has its own settings folder (XDG_CONFIG_HOME) and every
// test a data folder of its own (XDG_DATA_HOME), removed when it ends. Every
// test starts from the en_US locale and UTC, empty settings stores and, when
// an earlier test made it, a shared UserSettings holding first-launch
// values; it leaves the stores empty behind it.
namespace TestEnvironment {

// Sets HOME, XDG_CONFIG_HOME and XDG_DATA_HOME to fresh temporary folders, the
// offscreen platform, LC_ALL en_US.UTF-8 and TZ UTC. Call before any Qt
// object exists.
void prepare();

// Gives each test the state above; call after GoogleTest is initialised.
void installPerTestState();

// The temporary root the folders lie in.
QString root();

// The running test's own folder (its data folder lies in it), removed when
// the test ends.
QString testFolder();

// Sets LC_ALL, ICU's default locale and the time zone; call at the start of a test,
// before the first formatter is made (formatters are made once per process).
void setLocale(const char *locale, const char *timeZone = "UTC");

// For tests of what a process makes once (formatters, the currency symbol,
// the screens' store, the shared settings at its making): they must be the
// first in their process. Returns false when this process has run no other
// test; otherwise runs the test alone in a fresh child process, reports its
// failures and returns true, and the test returns at once:
//     if (TestEnvironment::ranInOwnProcess())
//         return;
bool ranInOwnProcess();

} // namespace TestEnvironment
