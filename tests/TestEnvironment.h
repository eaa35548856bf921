#pragma once

#include <QString>

// The folders and locale of a test process.
namespace TestEnvironment {

// Sets XDG_CONFIG_HOME / XDG_DATA_HOME to fresh temporary folders, the
// offscreen platform, LC_ALL en_US.UTF-8 and TZ UTC. Call before any Qt
// object exists.
void prepare();

// The temporary root the two folders lie in.
QString root();

// Sets LC_ALL, ICU's default locale and the time zone; call at the start of a test,
// before the first formatter is made (formatters are made once per process).
void setLocale(const char *locale, const char *timeZone = "UTC");

} // namespace TestEnvironment
