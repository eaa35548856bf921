/*
 * Checks how UserSettings loads, announces and saves its thirteen values through the UserDefaults
 * store and the settings file behind it. A new instance looks at the havePrefs marker: a nonzero
 * integer makes it load the stored keys, otherwise it takes first-launch values and writes the
 * marker alone. Each assignment then saves all thirteen. Tests that need a file in place before
 * the store first reads it, or the shared instance untouched, run in a process of their own; the
 * others work on the store directly and call synchronize() when the file matters.
 */
#include "UserDefaults.h"
#include "UserSettings.h"
#include "CaseName.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QFileInfo>
#include <QSignalSpy>

#include <ostream>
#include <string>

namespace {

// Each name is both a property of UserSettings and a key in the store, and the helpers below rely
// on the two being spelled alike. A new setting belongs here, in writeAllKeys() and in the two
// expect functions.
const QStringList kKeys = {
    QStringLiteral("firstRun"),     QStringLiteral("theme"),
    QStringLiteral("roundShare"),   QStringLiteral("roundTip"),
    QStringLiteral("tipFromEveryone"), QStringLiteral("bill"),
    QStringLiteral("people"),       QStringLiteral("service"),
    QStringLiteral("serviceGood"),  QStringLiteral("serviceExcellent"),
    QStringLiteral("showCurrency"), QStringLiteral("showShareInSavedBillsList"),
    QStringLiteral("highlightSums"),
};

QStringList sortedKeys()
{
    QStringList keys = UserDefaults::standard().allKeys();
    // QStringList compares by position, so both sides of a comparison are sorted.
    keys.sort();
    return keys;
}

// The marker is not a property, so it stays out of kKeys, where a lookup by name would fail, and
// is added only for comparing key lists.
QStringList thirteenAndMarker()
{
    QStringList keys = kKeys;
    keys << QStringLiteral("havePrefs");
    keys.sort();
    return keys;
}

// The value of each of the thirteen properties, by name.
QVariantMap values(const UserSettings &settings)
{
    QVariantMap map;
    for (const QString &key : kKeys)
        map.insert(key, settings.property(key.toLatin1().constData()));
    return map;
}

// The store's content read back through the typed read of each key's type.
QVariantMap storedValues(const UserSettings &settings)
{
    QVariantMap map;
    const UserDefaults store = UserDefaults::standard();
    for (const QString &key : kKeys) {
        // The property's type picks the read, because a value that came from the file is held as
        // text: the raw "2" of theme would be a string, not the number that values() has.
        switch (settings.property(key.toLatin1().constData()).typeId()) {
        case QMetaType::Bool:
            map.insert(key, store.boolForKey(key));
            break;
        case QMetaType::Double:
            map.insert(key, store.doubleForKey(key));
            break;
        default:
            map.insert(key, store.integerForKey(key));
            break;
        }
    }
    return map;
}

// Every value here differs from its first-launch value (people 7 against 2, service 2 against 1),
// so a load cannot be mistaken for a fresh start. An invalid QVariant leaves the marker out.
void writeAllKeys(const QVariant &marker)
{
    UserDefaults store = UserDefaults::standard();
    if (marker.isValid())
        store.setValue(marker, QStringLiteral("havePrefs"));
    store.setValue(false, QStringLiteral("firstRun"));
    store.setValue(2, QStringLiteral("theme"));
    store.setValue(true, QStringLiteral("roundShare"));
    store.setValue(true, QStringLiteral("roundTip"));
    store.setValue(true, QStringLiteral("tipFromEveryone"));
    store.setValue(87.25, QStringLiteral("bill"));
    store.setValue(7, QStringLiteral("people"));
    store.setValue(2, QStringLiteral("service"));
    store.setValue(15, QStringLiteral("serviceGood"));
    store.setValue(25, QStringLiteral("serviceExcellent"));
    store.setValue(false, QStringLiteral("showCurrency"));
    store.setValue(false, QStringLiteral("showShareInSavedBillsList"));
    store.setValue(false, QStringLiteral("highlightSums"));
}

void expectFirstLaunchValues(const UserSettings &s)
{
    EXPECT_TRUE(s.firstRun());
    EXPECT_EQ(s.theme(), 0);
    EXPECT_FALSE(s.roundShare());
    EXPECT_FALSE(s.roundTip());
    EXPECT_FALSE(s.tipFromEveryone());
    EXPECT_EQ(s.bill(), 0.0);
    EXPECT_EQ(s.people(), 2);
    EXPECT_EQ(s.service(), 1);
    EXPECT_EQ(s.serviceGood(), 5);
    EXPECT_EQ(s.serviceExcellent(), 10);
    EXPECT_TRUE(s.showCurrency());
    EXPECT_TRUE(s.showShareInSavedBillsList());
    EXPECT_TRUE(s.highlightSums());
}

// Mirrors writeAllKeys() and the file text in LoadsWhatAnEarlierRunLeftInTheFile; the three have
// to change together.
void expectStoredValuesOfWriteAllKeys(const UserSettings &s)
{
    EXPECT_FALSE(s.firstRun());
    EXPECT_EQ(s.theme(), 2);
    EXPECT_TRUE(s.roundShare());
    EXPECT_TRUE(s.roundTip());
    EXPECT_TRUE(s.tipFromEveryone());
    EXPECT_EQ(s.bill(), 87.25);
    EXPECT_EQ(s.people(), 7);
    EXPECT_EQ(s.service(), 2);
    EXPECT_EQ(s.serviceGood(), 15);
    EXPECT_EQ(s.serviceExcellent(), 25);
    EXPECT_FALSE(s.showCurrency());
    EXPECT_FALSE(s.showShareInSavedBillsList());
    EXPECT_FALSE(s.highlightSums());
}

// Needs XDG_CONFIG_HOME to be set: an empty one would make this a path directly under the root
// directory.
QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Varnel/Varnel.conf");
}

// The settings file as an earlier run, or damage, left it.
void writeSettingsFile(const QByteArray &content)
{
    // QFile::open does not create missing directories.
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    // A fatal failure returns only from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(UserSettings, EmptyStoreStartsFromFirstLaunchValuesAndWritesOnlyTheMarker)
{
    UserSettings settings;
    expectFirstLaunchValues(settings);
    // The first-launch values stay in memory; they reach the store with the first save.
    EXPECT_EQ(UserDefaults::standard().allKeys(), QStringList{QStringLiteral("havePrefs")});
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("havePrefs")), 100);
}

TEST(UserSettings, MarkerWithoutKeysLoadsZeroAndFalseForEveryValue)
{
    // The marker alone decides on loading. Missing keys then read as 0 or false and do not fall
    // back to first-launch values, so people is 0 here and not 2.
    UserDefaults::standard().setValue(100, QStringLiteral("havePrefs"));
    UserSettings s;
    EXPECT_FALSE(s.firstRun());
    EXPECT_EQ(s.theme(), 0);
    EXPECT_EQ(s.bill(), 0.0);
    EXPECT_EQ(s.people(), 0);
    EXPECT_EQ(s.service(), 0);
    EXPECT_EQ(s.serviceGood(), 0);
    EXPECT_EQ(s.serviceExcellent(), 0);
    EXPECT_FALSE(s.roundShare());
    EXPECT_FALSE(s.roundTip());
    EXPECT_FALSE(s.tipFromEveryone());
    EXPECT_FALSE(s.showCurrency());
    EXPECT_FALSE(s.showShareInSavedBillsList());
    EXPECT_FALSE(s.highlightSums());
    EXPECT_EQ(UserDefaults::standard().allKeys(), QStringList{QStringLiteral("havePrefs")});
}

TEST(UserSettings, KeysWithoutMarkerAreIgnoredAndOverwrittenByTheFirstSave)
{
    writeAllKeys(QVariant());
    UserSettings s;
    expectFirstLaunchValues(s);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("havePrefs")), 100);
    // Making the instance leaves the old keys alone; the first save replaces them.
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("people")), 7);
    s.save();
    // Compares all thirteen after the typed read, so no old value such as theme 2 can have
    // survived.
    EXPECT_EQ(storedValues(s), values(s));
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("people")), 2);
}

TEST(UserSettings, MarkerDecidesBetweenLoadingAndStartingAfresh)
{
    struct Case
    {
        QVariant marker;
        bool loads;
    };
    // Every integer other than 0 means settings exist, whatever type it was written as.
    const Case cases[] = {
        {100, true}, {1, true}, {-3, true}, {QStringLiteral("1"), true}, {0, false}, {QStringLiteral("0"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.marker.toString().toStdString());
        // Empties the store, so that no key of the round before has a part in this one.
        for (const QString &key : UserDefaults::standard().allKeys())
            UserDefaults::standard().removeObjectForKey(key);
        writeAllKeys(c.marker);
        UserSettings s;
        if (c.loads) {
            expectStoredValuesOfWriteAllKeys(s);
            // Loading leaves the marker as it was: -3 stays -3 and the text "1" stays text.
            // Starting afresh replaces it with 100.
            EXPECT_EQ(UserDefaults::standard().objectForKey(QStringLiteral("havePrefs")), c.marker);
        } else {
            expectFirstLaunchValues(s);
            EXPECT_EQ(UserDefaults::standard().objectForKey(QStringLiteral("havePrefs")), QVariant(100));
        }
    }
}

TEST(UserSettings, LoadsWhatAnEarlierRunLeftInTheFile)
{
    // The file has to be in place before the store first reads it, which only a new process can
    // promise.
    if (TestEnvironment::ranInOwnProcess())
        return;
    // Read back from the file every value is text.
    ASSERT_NO_FATAL_FAILURE(
        writeSettingsFile("[General]\nhavePrefs=100\nfirstRun=false\ntheme=2\nroundShare=true\nroundTip=true\n"
                          "tipFromEveryone=true\nbill=87.25\npeople=7\nservice=2\nserviceGood=15\n"
                          "serviceExcellent=25\nshowCurrency=false\nshowShareInSavedBillsList=false\n"
                          "highlightSums=false\n"));

    UserSettings s;
    expectStoredValuesOfWriteAllKeys(s);
}

// Bills the app never writes, edited into the file, load as the 0 that the
// calculation makes of them; every bill it does write loads unchanged.
TEST(UserSettings, BillsTheCalculationTakesForZeroLoadAsZero)
{
    // The limit lies at 1e15, where toCents stops giving a result: 999999999999999.9 still loads
    // as it is, 1e15 loads as 0. Small and negative bills are left alone, even 5e-324.
    const struct
    {
        const char *text;
        double loaded;
    } cases[] = {
        {"nan", 0.0}, {"inf", 0.0}, {"-inf", 0.0}, {"1e300", 0.0}, {"1e15", 0.0}, {"-1e15", 0.0},
        {"999999999999999.9", 999999999999999.9}, {"999999999999.99", 999999999999.99}, {"87.25", 87.25},
        {"-12.5", -12.5}, {"0.1", 0.1}, {"5e-324", 5e-324}, {"0", 0.0},
    };
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QByteArray pad; // a new length each time, so that the store sees a new file
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        pad += 'x';
        file.write(QByteArray("[General]\nhavePrefs=100\npad=") + pad + "\nbill=" + c.text + "\n");
        // Closing writes out what QFile still buffers; synchronize() would otherwise read an
        // incomplete file.
        file.close();
        UserDefaults::standard().synchronize();
        // The constructor does the loading, so a temporary instance is enough.
        EXPECT_EQ(UserSettings().bill(), c.loaded);
    }
}

TEST(UserSettings, EveryAssignmentAnnouncesAndSavesAllThirteenButNotifiesOnlyARealChange)
{
    UserSettings settings;
    // Going through the meta-object lets one loop cover every property, with its own notify
    // signal.
    const QMetaObject *meta = settings.metaObject();
    for (const QString &key : kKeys) {
        SCOPED_TRACE(key.toStdString());
        const QMetaProperty property = meta->property(meta->indexOfProperty(key.toLatin1().constData()));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.hasNotifySignal());

        // Takes away the thirteen keys but not the marker. Writing one property must bring all of
        // them back, which shows that a save covers the whole set.
        for (const QString &k : kKeys)
            UserDefaults::standard().removeObjectForKey(k);
        // Spies made anew for each key count from zero, although the settings object and its
        // changed values carry on through the loop.
        QSignalSpy announced(&settings, &UserSettings::objectWillChange);
        QSignalSpy notified(&settings, property.notifySignal());

        // The value already held.
        ASSERT_TRUE(property.write(&settings, property.read(&settings)));
        EXPECT_EQ(announced.count(), 1);
        EXPECT_EQ(notified.count(), 0);
        // Assigning the held value notifies nobody and still saves.
        EXPECT_EQ(sortedKeys(), thirteenAndMarker());
        EXPECT_EQ(storedValues(settings), values(settings));

        // A different one.
        const QVariant changed = property.typeId() == QMetaType::Bool   ? QVariant(!property.read(&settings).toBool())
                                 : property.typeId() == QMetaType::Double ? QVariant(property.read(&settings).toDouble() + 1.5)
                                                                          : QVariant(property.read(&settings).toLongLong() + 3);
        // The new value cannot equal the held one: a bool is flipped, a double grows by 1.5, an
        // integer by 3. So people goes from 2 to 5.
        ASSERT_TRUE(property.write(&settings, changed));
        EXPECT_EQ(property.read(&settings), changed);
        // The counts include the first write: two announcements, but one notification, for the
        // real change only.
        EXPECT_EQ(announced.count(), 2);
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(storedValues(settings), values(settings));
    }
}

TEST(UserSettings, AnnouncementComesBeforeTheStoreWriteAndNotifyAfter)
{
    UserSettings settings;
    // A new instance on an empty store writes only the marker. Saving first puts people=2 in the
    // store, so the events can show an old stored value.
    settings.save();
    QStringList events;
    // Each event records the property and the stored value at that moment, as "property/stored".
    QObject::connect(&settings, &UserSettings::objectWillChange, [&] {
        events << QStringLiteral("will %1/%2")
                      .arg(settings.people())
                      .arg(UserDefaults::standard().integerForKey(QStringLiteral("people")));
    });
    QObject::connect(&settings, &UserSettings::peopleChanged, [&] {
        events << QStringLiteral("changed %1/%2")
                      .arg(settings.people())
                      .arg(UserDefaults::standard().integerForKey(QStringLiteral("people")));
    });
    settings.setPeople(5);
    settings.setPeople(5);
    // The announcement finds the old value in both places, 2/2, and the notification the new one
    // in both, 5/5. The second setPeople(5) announces again but changes nothing, so no "changed"
    // follows.
    EXPECT_EQ(events, (QStringList{QStringLiteral("will 2/2"), QStringLiteral("changed 5/5"),
                                   QStringLiteral("will 5/5")}));
}

TEST(UserSettings, BillRoundTripsThroughANewInstanceAndTheFile)
{
    UserSettings first;
    first.setTheme(2);
    first.setBill(12.5);
    // Before any trip through the file the store holds the value with the type it was written as.
    EXPECT_EQ(UserDefaults::standard().objectForKey(QStringLiteral("bill")).typeId(), QMetaType::Double);
    EXPECT_EQ(UserDefaults::standard().objectForKey(QStringLiteral("bill")).toDouble(), 12.5);
    EXPECT_EQ(sortedKeys(), thirteenAndMarker());

    const QVariantMap expected = values(first);
    EXPECT_EQ(values(UserSettings()), expected);

    // Nothing forces the write to disk; once it happens, the file's text reads back alike.
    QFile file(settingsFile());
    // The file may not exist yet, or may hold other content; either is fine as long as the new
    // bill is not in it.
    EXPECT_FALSE(file.exists() && file.open(QIODevice::ReadOnly) && file.readAll().contains("bill=12.5"));
    file.close();
    // Forces the pending values onto the disk.
    UserDefaults::standard().synchronize();
    // Open for writing too: after readAll() the position is at the end, so the newline written
    // below is appended.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("bill=12.5")) << text.constData();
    EXPECT_TRUE(text.contains("theme=2")) << text.constData();

    // As if another run had rewritten the file: the store reads it again, as text.
    file.write("\n");
    file.close();
    UserDefaults::standard().synchronize();
    // The type is now text, while the instance made next still has equal values, thanks to the
    // typed reads.
    EXPECT_EQ(UserDefaults::standard().objectForKey(QStringLiteral("bill")).typeId(), QMetaType::QString);
    EXPECT_EQ(values(UserSettings()), expected);
}

TEST(UserSettings, SecondInstanceWritesNothing)
{
    // Works on the shared instance, which lives as long as the process and would carry people=4
    // into other tests.
    if (TestEnvironment::ranInOwnProcess())
        return;
    UserSettings &shared = UserSettings::shared();
    shared.setPeople(4);
    // A key the second instance would bring back if it saved.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("highlightSums"));
    // Lacks highlightSums, so a save by the second instance would show up as one key more.
    const QStringList before = sortedKeys();
    {
        // The inner scope ends before the keys are compared, so a write on destruction would be
        // noticed too.
        UserSettings second;
        // The 4 can only come from the store, as the first-launch value is 2.
        EXPECT_EQ(second.people(), 4);
        EXPECT_EQ(second.theme(), shared.theme());
    }
    EXPECT_EQ(sortedKeys(), before);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("havePrefs")), 100);
}

namespace {

struct DamagedCase
{
    // Also the source of the test's name. The test body looks for "junk" at its start to choose
    // the expected people, so a new case has to follow that.
    const char *name;
    // A QByteArray, because the content may hold NULs.
    QByteArray content;
    const char *told; // what the notice says of the values
};

void PrintTo(const DamagedCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedSettingsFile : public testing::TestWithParam<DamagedCase>
{};

// With NULs in it, as a file of another kind.
const char kJunk[] = "\x7f" "ELF\x02\x01\x01\0\0\0\0\xff\xfe\n[\x13\x88 header\n\x01\x02=\x03\x04\nno equals\n";

// The first file breaks off inside a key, before any "=". Six settings stand complete ahead of it
// and are kept; the other seven start afresh, and havePrefs is named in neither list. The notice
// has an order of its own, roundTip before roundShare, unlike kKeys. kJunk needs its length given,
// since a conversion from a plain pointer would stop at its first NUL; the minus one leaves out
// the terminator.
const DamagedCase kDamagedCases[] = {
    {"cut off in the middle of a line",
     "[General]\nbill=12.5\nfirstRun=false\nhavePrefs=100\npeople=7\nroundShare=true\nroundTip=false\nservice=2\n"
     "serviceExc",
     "Kept from it: firstRun, roundTip, roundShare, bill, people, service. Back to their first-launch values: "
     "theme, tipFromEveryone, serviceGood, serviceExcellent, showCurrency, showShareInSavedBillsList, "
     "highlightSums."},
    {"junk", QByteArray(kJunk, sizeof kJunk - 1),
     "None of its settings could be read: all of them start from their first-launch values."},
    {"junk that reads as a key", "\x89PNG\x1a=\x01\x02\xfe\xff\x03",
     "None of its settings could be read: all of them start from their first-launch values."},
};

} // namespace

// A file cut off or full of junk: what could be read of it is kept, the rest
// starts from its first-launch values, and the notice says just that (not
// that the disk may be full); the file is written anew with the settings
// alone, and nothing more is told when they are saved.
TEST_P(DamagedSettingsFile, KeepsWhatCanBeReadAndTellsSo)
{
    // The store looks at its file once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    ASSERT_NO_FATAL_FAILURE(writeSettingsFile(GetParam().content));
    // The first call makes the instance, which meets the damaged file, so the file has to be
    // written before this.
    UserSettings &settings = UserSettings::shared();
    EXPECT_EQ(settings.storeProblemTitle().toStdString(), "Settings file damaged");
    EXPECT_EQ(settings.storeProblem().toStdString(),
              "The settings file " + settingsFile().toStdString()
                  + " was damaged and could not be read as settings. " + GetParam().told
                  + " The file has been written anew.");
    // The cut-off file still has people=7; junk leaves the first-launch 2.
    EXPECT_EQ(settings.people(), std::string(GetParam().name).starts_with("junk") ? 2 : 7);
    // None of the three files holds these two keys, so their first-launch values apply in each
    // case.
    EXPECT_EQ(settings.serviceGood(), 5);
    EXPECT_TRUE(settings.showCurrency());

    settings.save();
    // Lets anything the save has queued run first, so that a further notice would have replaced
    // the title by the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.storeProblemTitle().toStdString(), "Settings file damaged");
    // Keys made out of junk must not live on in the store.
    EXPECT_EQ(sortedKeys(), thirteenAndMarker());
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The newline in "serviceExc\n" matters: without it the search would also hit the proper key
    // serviceExcellent.
    EXPECT_TRUE(written.contains("people=") && !written.contains("serviceExc\n") && !written.contains("ELF")
                && !written.contains("PNG"))
        << written.constData();
}

// gtest wants names of letters, digits and underscores, and these cases have spaces in theirs, so
// caseName supplies the names instead of the raw text.
INSTANTIATE_TEST_SUITE_P(UserSettings, DamagedSettingsFile, testing::ValuesIn(kDamagedCases), caseName<DamagedCase>);
