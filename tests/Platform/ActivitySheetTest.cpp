/*
 * Tests the sharing of a text at two levels: ActivitySheet's own functions for mail addresses,
 * file names and saving, called directly, and the whole path from a QML window through the sheet
 * to its completion callback. The fixture's tests present the sheet by setting isPresented, fetch
 * it from ActivitySheet::shared(), click its items by object name and read the result from a
 * Recorder that the QML callback fills. The recorder and the shared ActivitySheet outlive each
 * window, so the recorder has to be reset before every presentation whose outcome is waited for.
 */
#include "ActivitySheet.h"

#include "App/TestWindow.h"
#include "App/UrlRecorder.h"
#include "TestEnvironment.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// Holds three line breaks, the last one at the very end, the signs "&", "+", "%" and "=" that have
// a meaning in a URL query, and a "€" that takes several bytes in UTF-8. A wrong escape or
// encoding therefore changes the result.
const QString kText = QStringLiteral("Based on 3 people dining.\nThe bill came to $60.00\n"
                                     "Service was Good, tip given 3 & more + 5% = €\n");

// The first window, with a share sheet whose completion reports to the
// recorder; C++ presents it through its Bool, as a screen's button would.
const QByteArray kWindowQml = R"(
import QtQuick
import QtQuick.Controls
import Varnel
import ActivitySheetTest
ApplicationWindow {
    width: 500; height: 800; visible: true
    property ShareSheet shareSheet: ShareSheet {
        callback: (type, completed, items, error) => Recorder.record(type, completed)
    }
}
)";

// What the sheet's completion was told; outlives every window.
class Recorder : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    // Neither "unset" nor the true below is what a cancelled sheet reports (an empty type and
    // false), so a callback that never ran cannot pass for a cancellation.
    QString activityType = QStringLiteral("unset");
    bool completed = true;

    // Counts calls instead of setting a flag, so that waitForOutcome() can tell one report from
    // two. The values of the latest call win.
    Q_INVOKABLE void record(const QString &type, bool done)
    {
        ++calls;
        activityType = type;
        completed = done;
    }
    // Must restore the same values as the initializers above, or the second round of a test would
    // start differently from the first.
    void reset()
    {
        calls = 0;
        activityType = QStringLiteral("unset");
        completed = true;
    }
};

// The first call creates the recorder and registers its QML type; the static makes both happen
// once. It has to run before a window loads QML that imports ActivitySheetTest. The recorder is
// never deleted, so a callback that fires while a window is being destroyed still finds it.
Recorder &outcome()
{
    static Recorder *instance = [] {
        auto *r = new Recorder;
        // Without this the QML engine would own the singleton and delete it together with the
        // first window, leaving the next test a dangling pointer.
        QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
        // Every window of a test has an engine of its own; all share one recorder.
        qmlRegisterSingletonType<Recorder>("ActivitySheetTest", 1, 0, "Recorder",
                                           [r](QQmlEngine *, QJSEngine *) -> QObject * { return r; });
        return r;
    }();
    return *instance;
}

// Gives each test a window and engine of its own. A sheet still open when the fixture goes away is
// closed along with the window.
class ActivitySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the window is made, because this call also registers the Recorder type that
        // kWindowQml imports.
        outcome().reset();
        window = std::make_unique<TestWindow>(kWindowQml);
        ASSERT_NE(window->window(), nullptr);
        shareSheet = window->window()->property("shareSheet").value<QObject *>();
        ASSERT_NE(shareSheet, nullptr);
    }

    // Sets the text before isPresented, so that it is in place when the sheet is made. The sheet
    // must exist at once, without a turn of the event loop; only its "opened" state is waited for.
    // A failed ASSERT here returns from this helper, not from the test that called it.
    void presentAndWait()
    {
        shareSheet->setProperty("activityItem", kText);
        shareSheet->setProperty("isPresented", true);
        ASSERT_TRUE(shareSheet->property("isPresented").toBool());
        // Fetched anew for every presentation, since the shared object drops its sheet when an
        // outcome is reported.
        sheet = ActivitySheet::shared().sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return sheet->property("opened").toBool(); }));
    }

    // Chooses "Save to File…", then types the path into its name field and
    // presses Save.
    void saveAs(const QString &path)
    {
        auto *saveDialog = sheet->property("saveDialog").value<QObject *>();
        ASSERT_NE(saveDialog, nullptr);
        window->clickObject(sheet, QStringLiteral("saveActivity"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return saveDialog->property("opened").toBool(); }));
        auto *field = saveDialog->property("nameField").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);
        // Keys go to the item that has the focus, so typing before the field has it would lose the
        // first characters.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));
        // Selects the name already in the field, so that the first typed character replaces it
        // instead of being added to it.
        QTest::keyClick(window->window(), Qt::Key_A, Qt::ControlModifier);
        // Each key click carries a single Latin-1 character; one outside that range would turn
        // into 0, so paths given here must keep to it.
        for (const QChar c : path)
            QTest::keyClick(window->window(), c.toLatin1());
        window->clickObject(saveDialog, QStringLiteral("saveFileButton"));
    }

    // Checks what holds after every ending, whether completed or cancelled: exactly one report, no
    // sheet left in the shared object, and isPresented back to false.
    void waitForOutcome()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return outcome().calls > 0; }));
        QTest::qWait(50); // a second report would come now
        EXPECT_EQ(outcome().calls, 1);
        EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
        // shareSheet belongs to the window and must not be touched once that is gone.
        if (window) {
            EXPECT_FALSE(shareSheet->property("isPresented").toBool());
        }
    }

    std::unique_ptr<TestWindow> window;
    // Neither pointer owns its object. shareSheet lives as long as the window, and sheet is good
    // only from presentAndWait() until the sheet closes.
    QObject *shareSheet = nullptr;
    QObject *sheet = nullptr;
};

} // namespace

// Stays outside the fixture, whose SetUp would open a window for the sheet to be presented in.
TEST(ActivitySheetNoWindow, HasNowhereToPresent)
{
    EXPECT_EQ(ActivitySheet::shared().presentingItem(), nullptr);
    EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
}

TEST(ActivitySheetMail, AddressCarriesTheWholeTextAsBody)
{
    const QUrl url = ActivitySheet::mailUrl(kText);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(url.path().isEmpty());
    const QByteArray encoded = url.toEncoded();
    // Line breaks, "&", "+" and "=" must not split or change the body; mail
    // breaks lines with CR LF.
    EXPECT_EQ(encoded.count("%0D%0A"), kText.count(QLatin1Char('\n'))) << encoded.constData();
    // Equal counts mean that no line feed stands without its carriage return: kText gives three of
    // each.
    EXPECT_EQ(encoded.count("%0A"), encoded.count("%0D%0A")) << encoded.constData();
    EXPECT_TRUE(encoded.contains("%26")) << encoded.constData();
    EXPECT_TRUE(encoded.contains("%2B")) << encoded.constData();
    EXPECT_FALSE(encoded.contains(' '));
    const QUrlQuery query(url);
    // A bare "&" in the text would have started a second query item, so a single item shows that
    // it was escaped.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QString(kText).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    // A text that has CR LF already keeps them single.
    EXPECT_EQ(ActivitySheet::mailUrl(QStringLiteral("a\r\nb\rc")).toEncoded(), "mailto:?body=a%0D%0Ab%0D%0Ac");
}

// saveText() answers with an empty string on success and with a message otherwise, so the tests
// look at whether the answer is empty.
TEST(ActivitySheetSave, WritesUtf8AndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.txt"));
    EXPECT_EQ(ActivitySheet::shared().saveText(path, kText), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());

    // Missing folders make the save fail, and nothing is left at the path. An empty path and the
    // path of a folder, tried below, are refused as well.
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/bill.txt"));
    EXPECT_FALSE(ActivitySheet::shared().saveText(missingFolder, kText).isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_FALSE(ActivitySheet::shared().saveText(QString(), kText).isEmpty());
    EXPECT_FALSE(ActivitySheet::shared().saveText(dir.path(), kText).isEmpty());
    // A bare name is no place to write to.
    EXPECT_FALSE(ActivitySheet::shared().saveText(QStringLiteral(".txt"), kText).isEmpty());
    // As a relative path, the name would have ended up in the working directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral(".txt")));
}

// In a folder that takes no new file, an existing file the user may write is
// replaced in place; a new one cannot be made, and the message says where.
TEST(ActivitySheetSave, ReplacesAFileInAFolderThatTakesNoNewFile)
{
    QTemporaryDir reachable(QStringLiteral("/tmp/varnel-test-XXXXXX"));
    ASSERT_TRUE(reachable.isValid());
    const QString sealed = reachable.filePath(QStringLiteral("sealed"));
    ASSERT_TRUE(QDir().mkdir(sealed));
    QFile old(sealed + QStringLiteral("/Bill.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Differs from kText, so the check at the end can tell a replaced file from an untouched one.
    old.write("old bill");
    old.close();
    const auto everyone = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner | QFile::ExeGroup
        | QFile::ExeOther;
    // QTemporaryDir opens its folder to the owner alone. The other user needs read and execute
    // rights here to get through to the folder inside.
    ASSERT_TRUE(QFile::setPermissions(reachable.path(), everyone | QFile::WriteOwner));
    // Others may write this file, although nobody gets write permission on the folder around it.
    ASSERT_TRUE(QFile::setPermissions(old.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                          | QFile::WriteOther));
    // Has to come after the file was created, because from here on the folder takes no new entry.
    ASSERT_TRUE(QFile::setPermissions(sealed, everyone));

    // Permission bits do not hold back root, so the calls run as a user for whom they count. Both
    // answers come back in one string, parted by "|".
    const QString answers = asUnprivilegedUser([&] {
        return ActivitySheet::shared().saveText(old.fileName(), kText) + QLatin1Char('|')
            + ActivitySheet::shared().saveText(sealed + QStringLiteral("/New.txt"), kText);
    });
    // The owner needs write permission again before the temporary folder can be emptied and
    // removed at the end of the test.
    QFile::setPermissions(sealed, everyone | QFile::WriteOwner);
    // Nothing before the "|" means that replacing the existing file succeeded; the message after
    // it belongs to the new file.
    EXPECT_EQ(answers.toStdString(),
              ("|No file can be made in the folder " + sealed + QStringLiteral(": Permission denied")).toStdString());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), kText.toUtf8());
}

TEST(ActivitySheetSave, TypedNamesBecomeFullPaths)
{
    const ActivitySheet &sheet = ActivitySheet::shared();
    const QString folder = QStringLiteral("/home/ann/Documents");
    struct Case
    {
        QString typed, path;
    };
    // "  Lunch  " is trimmed and gets ".txt", while "notes.md" keeps its own ending. In
    // "old/../trip/Bill" the ".." cancels "old", which leaves "trip/Bill.txt" below the folder. An
    // absolute path or one starting with "~" ignores the folder. Blank input and a name ending in
    // "/" name no file and give an empty path.
    const Case cases[] = {
        {QStringLiteral("Bill.txt"), folder + QStringLiteral("/Bill.txt")},
        {QStringLiteral("  Lunch  "), folder + QStringLiteral("/Lunch.txt")},
        {QStringLiteral("notes.md"), folder + QStringLiteral("/notes.md")},
        {QStringLiteral("old/../trip/Bill"), folder + QStringLiteral("/trip/Bill.txt")},
        {QStringLiteral("/tmp/x.txt"), QStringLiteral("/tmp/x.txt")},
        {QStringLiteral("~/Bill.txt"), QDir::homePath() + QStringLiteral("/Bill.txt")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("trip/"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sheet.savePath(folder, c.typed), c.path) << c.typed.toStdString();
    // With a relative folder the result would depend on the working directory, so there is no path
    // at all.
    EXPECT_EQ(sheet.savePath(QStringLiteral("relative"), QStringLiteral("Bill.txt")), QString());
    EXPECT_FALSE(sheet.documentsFolder().isEmpty());
}

TEST_F(ActivitySheetTest, ShowsTheTextOverTheFirstWindow)
{
    presentAndWait();
    auto *view = TestWindow::find(sheet, QStringLiteral("shareTextView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("text").toString(), kText);
    // The sheet is an item inside the window's content, not a window of its own.
    EXPECT_EQ(sheet->property("parent").value<QObject *>(), static_cast<QObject *>(window->window()->contentItem()));
    // One sheet at a time.
    EXPECT_EQ(ActivitySheet::shared().presentingItem(), nullptr);
}

TEST_F(ActivitySheetTest, CopyPutsTheTextOnTheClipboard)
{
    // Replaces whatever an earlier test left on the clipboard, which might be the same text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("copyActivity"));
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::copyToPasteboard);
    EXPECT_TRUE(outcome().completed);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kText);
}

TEST_F(ActivitySheetTest, MailOpensAMailtoAddressWithTheText)
{
    // Must be in place before the click, so that the address goes to the recorder and not to a
    // mail program of the desktop.
    UrlRecorder recorder(QStringLiteral("mailto"));
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("mailActivity"));
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::mail);
    EXPECT_TRUE(outcome().completed);
    // Waited for separately, since the sheet may report its outcome before the address has reached
    // the recorder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.urls.isEmpty(); }));
    EXPECT_EQ(recorder.urls, QList<QUrl>{ActivitySheet::mailUrl(kText)});
}

// The opener tries every program it knows of and ends with 3 when none takes
// the address; or there is no opener at all.
TEST_F(ActivitySheetTest, MailThatNoProgramTookIsToldAndTheSheetStays)
{
    for (const auto how : {FailingOpener::EndsWith3, FailingOpener::Missing}) {
        SCOPED_TRACE(FailingOpener::name(how));
        // Made anew in each round and in force until the round ends, so the two kinds of failure
        // do not mix.
        FailingOpener noMailProgram(QStringLiteral("mailto"), how);
        presentAndWait();
        auto *error = TestWindow::find(sheet, QStringLiteral("activityError"));
        ASSERT_NE(error, nullptr);
        window->clickObject(sheet, QStringLiteral("mailActivity"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return error->property("visible").toBool(); }));
        EXPECT_EQ(error->property("text").toString(), QStringLiteral("No mail program could be opened."));
        // The opener was asked, and said no.
        if (how == FailingOpener::EndsWith3) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return noMailProgram.asked().size() == 1; }));
        }
        // A failed mail is not an outcome: the callback stays silent until the user cancels, and
        // then reports that nothing was completed.
        EXPECT_EQ(outcome().calls, 0);
        EXPECT_TRUE(sheet->property("opened").toBool());
        window->clickObject(sheet, QStringLiteral("cancelButton"));
        waitForOutcome();
        EXPECT_FALSE(outcome().completed);
        // The next round would otherwise find the old call and stop waiting at once.
        outcome().reset();
    }
}

TEST_F(ActivitySheetTest, EscapeAndCancelReportCancellation)
{
    presentAndWait();
    window->key(Qt::Key_Escape);
    waitForOutcome();
    EXPECT_TRUE(outcome().activityType.isEmpty());
    EXPECT_FALSE(outcome().completed);

    // The second round uses the same window, so it also shows that a dismissed sheet can be
    // presented again.
    outcome().reset();
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("cancelButton"));
    waitForOutcome();
    EXPECT_TRUE(outcome().activityType.isEmpty());
    EXPECT_FALSE(outcome().completed);
}

TEST_F(ActivitySheetTest, SaveToFileWritesTheChosenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.txt"));
    presentAndWait();
    // A failed ASSERT inside saveAs() leaves only that helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::saveToFile);
    EXPECT_TRUE(outcome().completed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());
}

TEST_F(ActivitySheetTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bill.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old bill");
    old.close();
    // Reads the file afresh at each call. A file that cannot be opened gives an empty array, which
    // equals neither of the expected texts.
    const auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    presentAndWait();
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    auto *saveDialog = sheet->property("saveDialog").value<QObject *>();
    auto *alert = saveDialog->property("replaceAlert").value<QObject *>();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    // Keeping the file closes only the alert. The file is unchanged, nothing is reported, and the
    // save dialog still holds the typed name.
    window->clickObject(alert, QStringLiteral("keepFileButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("visible").toBool(); }));
    EXPECT_EQ(contents(), QByteArray("old bill"));
    EXPECT_EQ(outcome().calls, 0);

    // The same name asks again, as the earlier answer is not remembered.
    window->clickObject(saveDialog, QStringLiteral("saveFileButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    window->clickObject(alert, QStringLiteral("replaceFileButton"));
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::saveToFile);
    EXPECT_EQ(contents(), kText.toUtf8());
}

// The typed name stays for the user to change.
TEST_F(ActivitySheetTest, AFailedSaveKeepsTheSaveDialogWithTheNameAndSaysWhere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/summary.txt"));
    presentAndWait();
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    auto *saveDialog = sheet->property("saveDialog").value<QObject *>();
    auto *error = TestWindow::find(saveDialog, QStringLiteral("saveFileError"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->property("visible").toBool(); }));
    EXPECT_EQ(error->property("text").toString().toStdString(),
              "The text was not saved: The folder " + dir.filePath(QStringLiteral("missing")).toStdString()
                  + " does not exist.");
    EXPECT_TRUE(saveDialog->property("opened").toBool());
    EXPECT_EQ(saveDialog->property("nameField").value<QObject *>()->property("text").toString(), path);
    EXPECT_EQ(outcome().calls, 0);

    // Escape closes the save dialog alone; the sheet beneath it stays open and has to be cancelled
    // by itself.
    window->key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saveDialog->property("visible").toBool(); }));
    window->clickObject(sheet, QStringLiteral("cancelButton"));
    waitForOutcome();
    EXPECT_FALSE(outcome().completed);
}

// A new user's home has no documents folder yet: Save makes it, as a file
// manager does.
TEST_F(ActivitySheetTest, SaveToFileInAFreshHomeWithoutDocuments)
{
    // Set up before HOME changes, so that the old value returns even when an ASSERT leaves the
    // test early.
    const auto restoreHome = qScopeGuard([home = qgetenv("HOME")] { qputenv("HOME", home); });
    const QString freshHome = TestEnvironment::testFolder() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(freshHome));
    qputenv("HOME", freshHome.toLocal8Bit());
    const QString documents = freshHome + QStringLiteral("/Documents");
    // Makes sure that the documents folder follows the changed HOME; otherwise the test would
    // write into the real one.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    presentAndWait();
    auto *saveDialog = sheet->property("saveDialog").value<QObject *>();
    window->clickObject(sheet, QStringLiteral("saveActivity"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return saveDialog->property("opened").toBool(); }));
    EXPECT_EQ(saveDialog->property("folder").toString(), documents);
    auto *field = saveDialog->property("nameField").value<QQuickItem *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));
    // Return in the name field acts like the Save button. Nothing was typed, so the file gets the
    // proposed name, Bill.txt.
    window->key(Qt::Key_Return);
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::saveToFile);
    QFile file(documents + QStringLiteral("/Bill.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());
}

TEST_F(ActivitySheetTest, ASheetClosedWithItsWindowCountsAsCancelled)
{
    presentAndWait();
    // Destroys the window while the sheet is open. The report must arrive during this call, as no
    // event loop runs before the checks. shareSheet and sheet are not to be used after it.
    window.reset();
    EXPECT_EQ(outcome().calls, 1);
    EXPECT_TRUE(outcome().activityType.isEmpty());
    EXPECT_FALSE(outcome().completed);
    EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
}

#include "ActivitySheetTest.moc"
