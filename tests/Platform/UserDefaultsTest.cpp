#include "TestEnvironment.h"
#include "UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <iterator>
#include <limits>

namespace {

struct TypedRead
{
    QVariant written;
    qint64 integer;
    bool boolean;
    double real;
};

template <std::size_t N>
void expectTypedReads(const TypedRead (&cases)[N], const char *where)
{
    const UserDefaults store = UserDefaults::standard();
    for (std::size_t i = 0; i < N; ++i) {
        const QString key = QStringLiteral("key%1").arg(i);
        SCOPED_TRACE(QStringLiteral("%1 %2 = %3").arg(where, key, cases[i].written.toString()).toStdString());
        EXPECT_EQ(store.integerForKey(key), cases[i].integer);
        EXPECT_EQ(store.boolForKey(key), cases[i].boolean);
        EXPECT_EQ(store.doubleForKey(key), cases[i].real);
    }
}

} // namespace

TEST(UserDefaults, LivesInTheConfigFolderOfTheEnvironment)
{
    EXPECT_EQ(UserDefaults::standard().fileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Varnel/Varnel.conf"));
}

TEST(UserDefaults, MissingKeyReadsAsZeroFalseAndZero)
{
    const UserDefaults store = UserDefaults::standard();
    EXPECT_EQ(store.integerForKey(QStringLiteral("nothing")), 0);
    EXPECT_FALSE(store.boolForKey(QStringLiteral("nothing")));
    EXPECT_EQ(store.doubleForKey(QStringLiteral("nothing")), 0.0);
    EXPECT_FALSE(store.objectForKey(QStringLiteral("nothing")).isValid());
}

// A value read as another type behaves like a number object, in memory and
// once read back from the file as text.
TEST(UserDefaults, TypedReadsConvertLikeNumberObjects)
{
    const TypedRead cases[] = {
        {12.9, 12, true, 12.9},
        {-12.9, -12, true, -12.9},
        {0.4, 0, true, 0.4},
        {0.0, 0, false, 0.0},
        {12.5, 12, true, 12.5},
        {true, 1, true, 1.0},
        {false, 0, false, 0.0},
        {qint64(100), 100, true, 100.0},
        {qint64(-3), -3, true, -3.0},
        {0, 0, false, 0.0},
        {qint64(1) << 53, qint64(1) << 53, true, 9007199254740992.0},
        // Beyond every 64-bit integer: clamped, never undefined.
        {1e300, std::numeric_limits<qint64>::max(), true, 1e300},
        {-1e300, std::numeric_limits<qint64>::min(), true, -1e300},
    };
    UserDefaults store = UserDefaults::standard();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        store.setValue(cases[i].written, QStringLiteral("key%1").arg(i));
    expectTypedReads(cases, "in memory");

    // Rewriting the file makes the store read it again.
    store.synchronize();
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
    file.close();
    store.synchronize();
    ASSERT_EQ(store.objectForKey(QStringLiteral("key0")).typeId(), QMetaType::QString);
    expectTypedReads(cases, "from the file");
}

// Each start writes every setting back: values already in the file leave it
// untouched, changed ones still land.
TEST(UserDefaults, WritingTheStoredValueLeavesTheFileAlone)
{
    const QVariant values[] = {12.5, 60.0, true, false, qint64(7), QStringLiteral("text")};
    UserDefaults store = UserDefaults::standard();
    for (std::size_t i = 0; i < std::size(values); ++i)
        store.setValue(values[i], QStringLiteral("same%1").arg(i));
    store.synchronize();
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("; marker\n"); // gone if the file is written anew
    file.close();
    store.synchronize();
    ASSERT_EQ(store.objectForKey(QStringLiteral("same0")).typeId(), QMetaType::QString);

    for (std::size_t i = 0; i < std::size(values); ++i)
        store.setValue(values[i], QStringLiteral("same%1").arg(i));
    store.synchronize();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("; marker"));
    file.close();

    store.setValue(true, QStringLiteral("same4")); // "7" before
    store.setValue(12.25, QStringLiteral("same0"));
    store.synchronize();
    EXPECT_TRUE(store.boolForKey(QStringLiteral("same4")));
    EXPECT_EQ(store.objectForKey(QStringLiteral("same4")).toString(), QStringLiteral("true"));
    EXPECT_EQ(store.doubleForKey(QStringLiteral("same0")), 12.25);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("; marker"));
    EXPECT_TRUE(written.contains("same0=12.25"));
}

TEST(UserDefaults, TextThatIsNoNumberReadsAsZero)
{
    UserDefaults store = UserDefaults::standard();
    store.setValue(QStringLiteral("abc"), QStringLiteral("text"));
    EXPECT_EQ(store.integerForKey(QStringLiteral("text")), 0);
    EXPECT_FALSE(store.boolForKey(QStringLiteral("text")));
    EXPECT_EQ(store.doubleForKey(QStringLiteral("text")), 0.0);
}

// A write that fails (here: a file stands where the settings folder should
// be) is found when the store writes, at the next turn of the event loop,
// and told once per run; the values stay in memory and the app goes on.
TEST(UserDefaults, FailedWriteIsToldOnceAndTheValuesStay)
{
    // The problem is kept for the rest of the process: later tests of the
    // same process would meet its notice.
    if (TestEnvironment::ranInOwnProcess())
        return;
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Varnel");
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    int told = 0;
    UserDefaults::setProblemHandler([&told] { ++told; });
    UserDefaults store = UserDefaults::standard();
    store.setValue(7, QStringLiteral("people"));
    EXPECT_EQ(told, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(UserDefaults::problem().contains(store.fileName())) << UserDefaults::problem().toStdString();
    EXPECT_TRUE(UserDefaults::problem().contains(QStringLiteral("folder"))) << UserDefaults::problem().toStdString();

    store.setValue(8, QStringLiteral("people"));
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store.integerForKey(QStringLiteral("people")), 8);
    UserDefaults::setProblemHandler({});
    QFile::remove(folder);
}
