#include "ActivitySheet.h"

#include "App/TestWindow.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString kText = QStringLiteral("Based on 3 people dining.\nThe bill came to $60.00\n"
                                     "Service was Good, tip given 3 & more + 5% = €\n");

const QByteArray kWindowQml = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow { width: 500; height: 800; visible: true }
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

struct Outcome
{
    int calls = 0;
    QString activityType = QStringLiteral("unset");
    bool completed = true;
};

class ActivitySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TestWindow>(kWindowQml);
        ASSERT_NE(window->window(), nullptr);
    }

    void presentAndWait()
    {
        ASSERT_TRUE(ActivitySheet::shared().present(kText, [this](const QString &type, bool completed) {
            ++outcome.calls;
            outcome.activityType = type;
            outcome.completed = completed;
        }));
        sheet = ActivitySheet::shared().sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return sheet->property("opened").toBool(); }));
    }

    // Chooses "Save to File…" and accepts the file dialog, opened in the
    // folder, with the path.
    void saveAs(const QString &folder, const QString &path)
    {
        auto *fileDialog = sheet->property("fileDialog").value<QObject *>();
        ASSERT_NE(fileDialog, nullptr);
        fileDialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
        fileDialog->setProperty("selectedFile", QUrl::fromLocalFile(path));
        window->clickObject(sheet, QStringLiteral("saveActivity"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fileDialog->property("visible").toBool(); }));
        QMetaObject::invokeMethod(fileDialog, "accept");
    }

    void waitForOutcome()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.calls > 0; }));
        QTest::qWait(50); // a second report would come now
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
    }

    // Declared first so that it outlives the window: a sheet closed by its
    // window going away still reports.
    Outcome outcome;
    std::unique_ptr<TestWindow> window;
    QObject *sheet = nullptr;
};

} // namespace

TEST(ActivitySheetNoWindow, PresentsNothingAndReportsNothing)
{
    bool called = false;
    EXPECT_FALSE(ActivitySheet::shared().present(kText, [&](const QString &, bool) { called = true; }));
    EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
    EXPECT_FALSE(called);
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
    EXPECT_EQ(ActivitySheet::shared().saveText(QUrl::fromLocalFile(path), kText), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());

    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/bill.txt"));
    EXPECT_FALSE(ActivitySheet::shared().saveText(QUrl::fromLocalFile(missingFolder), kText).isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_FALSE(ActivitySheet::shared().saveText(QUrl(), kText).isEmpty());
    // A bare name (what an empty save dialog gives) is no place to write to.
    EXPECT_FALSE(ActivitySheet::shared().saveText(QUrl(QStringLiteral(".txt")), kText).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral(".txt")));
}

TEST_F(ActivitySheetTest, ShowsTheTextOverTheFirstWindow)
{
    presentAndWait();
    auto *view = TestWindow::find(sheet, QStringLiteral("shareTextView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("text").toString(), kText);
    EXPECT_EQ(sheet->property("parent").value<QObject *>(), static_cast<QObject *>(window->window()->contentItem()));
    // One sheet at a time.
    EXPECT_FALSE(ActivitySheet::shared().present(kText));
}

TEST_F(ActivitySheetTest, CopyPutsTheTextOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("copyActivity"));
    waitForOutcome();
    EXPECT_EQ(outcome.activityType, ActivitySheet::copyToPasteboard);
    EXPECT_TRUE(outcome.completed);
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
    EXPECT_EQ(outcome.activityType, ActivitySheet::mail);
    EXPECT_TRUE(outcome.completed);
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.first(), ActivitySheet::mailUrl(kText));
}

TEST_F(ActivitySheetTest, EscapeAndCancelReportCancellation)
{
    presentAndWait();
    window->key(Qt::Key_Escape);
    waitForOutcome();
    EXPECT_TRUE(outcome.activityType.isEmpty());
    EXPECT_FALSE(outcome.completed);

    outcome = {};
    presentAndWait();
    window->clickObject(sheet, QStringLiteral("cancelButton"));
    waitForOutcome();
    EXPECT_TRUE(outcome.activityType.isEmpty());
    EXPECT_FALSE(outcome.completed);
}

TEST_F(ActivitySheetTest, SaveToFileWritesTheChosenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.txt"));
    presentAndWait();
    ASSERT_NO_FATAL_FAILURE(saveAs(dir.path(), path));
    waitForOutcome();
    EXPECT_EQ(outcome.activityType, ActivitySheet::saveToFile);
    EXPECT_TRUE(outcome.completed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kText.toUtf8());
}

TEST_F(ActivitySheetTest, AFailedSaveIsShownAndTheSheetStaysOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/summary.txt"));
    presentAndWait();
    ASSERT_NO_FATAL_FAILURE(saveAs(dir.path(), path));
    auto *error = TestWindow::find(sheet, QStringLiteral("activityError"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->property("visible").toBool(); }));
    EXPECT_TRUE(error->property("text").toString().startsWith(QStringLiteral("The text was not saved: ")));
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(sheet->property("opened").toBool());

    window->clickObject(sheet, QStringLiteral("cancelButton"));
    waitForOutcome();
    EXPECT_FALSE(outcome.completed);
}

TEST_F(ActivitySheetTest, ASheetClosedWithItsWindowCountsAsCancelled)
{
    presentAndWait();
    window.reset();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.activityType.isEmpty());
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(ActivitySheet::shared().sheet(), nullptr);
}

#include "ActivitySheetTest.moc"
