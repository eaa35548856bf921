#include "ActivitySheet.h"

#include "App/TestWindow.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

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

// Records the addresses that QDesktopServices hands to it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// What the sheet's completion was told; outlives every window.
class Recorder : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    QString activityType = QStringLiteral("unset");
    bool completed = true;

    Q_INVOKABLE void record(const QString &type, bool done)
    {
        ++calls;
        activityType = type;
        completed = done;
    }
    void reset()
    {
        calls = 0;
        activityType = QStringLiteral("unset");
        completed = true;
    }
};

Recorder &outcome()
{
    static Recorder *instance = [] {
        auto *r = new Recorder;
        QJSEngine::setObjectOwnership(r, QJSEngine::CppOwnership);
        // Every window of a test has an engine of its own; all share one recorder.
        qmlRegisterSingletonType<Recorder>("ActivitySheetTest", 1, 0, "Recorder",
                                           [r](QQmlEngine *, QJSEngine *) -> QObject * { return r; });
        return r;
    }();
    return *instance;
}

class ActivitySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        outcome().reset();
        window = std::make_unique<TestWindow>(kWindowQml);
        ASSERT_NE(window->window(), nullptr);
        shareSheet = window->window()->property("shareSheet").value<QObject *>();
        ASSERT_NE(shareSheet, nullptr);
    }

    void presentAndWait()
    {
        shareSheet->setProperty("activityItem", kText);
        shareSheet->setProperty("isPresented", true);
        ASSERT_TRUE(shareSheet->property("isPresented").toBool());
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));
        QTest::keyClick(window->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : path)
            QTest::keyClick(window->window(), c.toLatin1());
        window->clickObject(saveDialog, QStringLiteral("saveFileButton"));
    }

    void waitForOutcome()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return outcome().calls > 0; }));
        QTest::qWait(50); // a second report would come now
        EXPECT_EQ(outcome().calls, 1);
        EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
        if (window) {
            EXPECT_FALSE(shareSheet->property("isPresented").toBool());
        }
    }

    std::unique_ptr<TestWindow> window;
    QObject *shareSheet = nullptr;
    QObject *sheet = nullptr;
};

} // namespace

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
    // Line breaks, "&", "+" and "=" must not split or change the body.
    EXPECT_TRUE(encoded.contains("%0A")) << encoded.constData();
    EXPECT_TRUE(encoded.contains("%26")) << encoded.constData();
    EXPECT_TRUE(encoded.contains("%2B")) << encoded.constData();
    EXPECT_FALSE(encoded.contains(' '));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), kText);
}

TEST(ActivitySheetSave, WritesUtf8AndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.txt"));
    EXPECT_EQ(ActivitySheet::shared().saveText(path, kText), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());

    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/bill.txt"));
    EXPECT_FALSE(ActivitySheet::shared().saveText(missingFolder, kText).isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_FALSE(ActivitySheet::shared().saveText(QString(), kText).isEmpty());
    EXPECT_FALSE(ActivitySheet::shared().saveText(dir.path(), kText).isEmpty());
    // A bare name is no place to write to.
    EXPECT_FALSE(ActivitySheet::shared().saveText(QStringLiteral(".txt"), kText).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral(".txt")));
}

TEST(ActivitySheetSave, TypedNamesBecomeFullPaths)
{
    const ActivitySheet &sheet = ActivitySheet::shared();
    const QString folder = QStringLiteral("/home/ann/Documents");
    struct Case
    {
        QString typed, path;
    };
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
    EXPECT_EQ(sheet.savePath(QStringLiteral("relative"), QStringLiteral("Bill.txt")), QString());
    EXPECT_FALSE(sheet.documentsFolder().isEmpty());
}

TEST_F(ActivitySheetTest, ShowsTheTextOverTheFirstWindow)
{
    presentAndWait();
    auto *view = TestWindow::find(sheet, QStringLiteral("shareTextView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("text").toString(), kText);
    EXPECT_EQ(sheet->property("parent").value<QObject *>(), static_cast<QObject *>(window->window()->contentItem()));
    // One sheet at a time.
    EXPECT_EQ(ActivitySheet::shared().presentingItem(), nullptr);
}

TEST_F(ActivitySheetTest, CopyPutsTheTextOnTheClipboard)
{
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
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("mailActivity"));
    waitForOutcome();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_EQ(outcome().activityType, ActivitySheet::mail);
    EXPECT_TRUE(outcome().completed);
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.first(), ActivitySheet::mailUrl(kText));
}

TEST_F(ActivitySheetTest, EscapeAndCancelReportCancellation)
{
    presentAndWait();
    window->key(Qt::Key_Escape);
    waitForOutcome();
    EXPECT_TRUE(outcome().activityType.isEmpty());
    EXPECT_FALSE(outcome().completed);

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
    window->clickObject(alert, QStringLiteral("keepFileButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("visible").toBool(); }));
    EXPECT_EQ(contents(), QByteArray("old bill"));
    EXPECT_EQ(outcome().calls, 0);

    window->clickObject(saveDialog, QStringLiteral("saveFileButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }));
    window->clickObject(alert, QStringLiteral("replaceFileButton"));
    waitForOutcome();
    EXPECT_EQ(outcome().activityType, ActivitySheet::saveToFile);
    EXPECT_EQ(contents(), kText.toUtf8());
}

TEST_F(ActivitySheetTest, AFailedSaveIsShownAndTheSheetStaysOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/summary.txt"));
    presentAndWait();
    ASSERT_NO_FATAL_FAILURE(saveAs(path));
    auto *error = TestWindow::find(sheet, QStringLiteral("activityError"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->property("visible").toBool(); }));
    EXPECT_TRUE(error->property("text").toString().startsWith(QStringLiteral("The text was not saved: ")));
    EXPECT_EQ(outcome().calls, 0);
    EXPECT_TRUE(sheet->property("opened").toBool());

    window->clickObject(sheet, QStringLiteral("cancelButton"));
    waitForOutcome();
    EXPECT_FALSE(outcome().completed);
}

TEST_F(ActivitySheetTest, ASheetClosedWithItsWindowCountsAsCancelled)
{
    presentAndWait();
    window.reset();
    EXPECT_EQ(outcome().calls, 1);
    EXPECT_TRUE(outcome().activityType.isEmpty());
    EXPECT_FALSE(outcome().completed);
    EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
}

#include "ActivitySheetTest.moc"
