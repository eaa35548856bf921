#include "Store/StoreTestSupport.h"

#include "ManagedObjectContext.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSet>

#include <cstdio>

using namespace StoreTest;

namespace {
const char *const kStoreVariable = "VARNEL_CRASH_STORE";
}

// The child of the test below: saves bills one by one, forever, and prints
// each save that has returned.
TEST(CrashSafety, DISABLED_SaverChild)
{
    const QString path = qEnvironmentVariable(kStoreVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child of EverySaveThatReturnedSurvivesAKill";
    auto container = openStore(path);
    ManagedObjectContext &context = *container->viewContext();
    for (int n = 0;; ++n) {
        makeBill(context, QStringLiteral("bill %1").arg(n), QDateTime::currentDateTimeUtc(), n);
        context.save();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

// A kill of the process in the middle of saving loses no save that had
// returned and leaves a sound file. The kernel's page cache survives a
// kill, so this says nothing about a loss of power: DurabilityTest checks
// that each save has reached the disk.
TEST(CrashSafety, EverySaveThatReturnedSurvivesAKill)
{
    const QString folder = TestEnvironment::testFolder() + QStringLiteral("/crash");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/tmp")));
    const QString path = folder + QStringLiteral("/Varnel.sqlite");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStoreVariable), path);
    environment.insert(QStringLiteral("TMPDIR"), folder + QStringLiteral("/tmp")); // its folders go with ours
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CrashSafety.DISABLED_SaverChild"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted());

    QByteArray output;
    const QDeadlineTimer deadline(60000);
    while (output.count("saved ") < 300 && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    child.kill(); // SIGKILL, in the middle of a save most likely
    child.waitForFinished();
    output += child.readAllStandardOutput();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().constData();

    QSet<QString> acknowledged;
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast(); // empty, or a line cut off by the kill
    for (const QByteArray &line : std::as_const(lines)) {
        if (line.startsWith("saved ") && line.size() > 6)
            acknowledged.insert(QStringLiteral("bill ") + QString::fromLatin1(line.mid(6)));
    }
    ASSERT_GE(acknowledged.size(), 300) << output.right(500).constData();

    auto reopened = openStore(path); // recovers from the journal left behind
    const QStringList stored = storedRefs(path);
    const QSet<QString> present(stored.cbegin(), stored.cend());
    for (const QString &ref : std::as_const(acknowledged))
        EXPECT_TRUE(present.contains(ref)) << ref.toStdString();
    EXPECT_LE(stored.size(), acknowledged.size() + 1) << "at most the save under way when killed";
    EXPECT_EQ(queryValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(reopened->viewContext()->count(Item::fetchRequest()), stored.size());
}
