#include "AudioManager.h"
#include "Bundle.h"

#include "PrintedBy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bundle of its own: the app's chime under two names and a text file that
// only pretends to be a sound.
class SoundBundle
{
public:
    SoundBundle()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Sounds"));
        for (const char *name : {"one.wav", "two.wav"})
            QFile::copy(QStringLiteral(":/Varnel/Bundle/Sounds/chime.wav"), sound(QString::fromLatin1(name)));
        QFile text(sound(QStringLiteral("notes.wav")));
        if (text.open(QIODevice::WriteOnly))
            text.write("These are notes, not a sound.\n");
    }
    QString sound(const QString &name) const { return dir.filePath(QStringLiteral("Sounds/") + name); }

    QTemporaryDir dir;
    Bundle bundle{dir.path()};
};

} // namespace

TEST(AudioManager, PlayBeforeAnyLoadDoesNothing)
{
    AudioManager manager;
    EXPECT_EQ(printedBy([&] { manager.playAudio(); }), "");
    EXPECT_EQ(manager.audioPlayer(), nullptr);
}

// Also on a machine without a sound device: the sound runs its course.
TEST(AudioManager, TheAppsChimeLoadsAndReallyPlays)
{
    AudioManager manager;
    EXPECT_EQ(printedBy([&] { manager.loadAudio(QStringLiteral("chime.wav")); }), "");
    QMediaPlayer *player = manager.audioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->source(), QUrl(QStringLiteral("qrc:/Varnel/Bundle/Sounds/chime.wav")));
    EXPECT_GT(player->duration(), 0);

    manager.playAudio();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 0; }, 5000))
        << player->errorString().toStdString();
}

// Its player goes while it plays, when a new sound replaces it and when the
// manager goes (at the end of the app), at every moment of its start:
// nothing of it may be left for the media pipeline to call back into.
TEST(AudioManager, PlayerGoesSafelyWhilePlaying)
{
    SoundBundle sounds;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        AudioManager manager(sounds.bundle);
        for (const char *file : {"one.wav", "two.wav"}) {
            manager.loadAudio(QString::fromLatin1(file));
            ASSERT_NE(manager.audioPlayer(), nullptr);
            manager.playAudio();
            // From at once to well into the sound.
            QTest::qWait((i % 5) * 10);
        }
    }
}

TEST(AudioManager, EachLoadReplacesThePlayerOrPrintsWhyAndKeepsIt)
{
    SoundBundle sounds;
    ASSERT_TRUE(QFile::exists(sounds.sound(QStringLiteral("two.wav"))));
    AudioManager manager(sounds.bundle);
    manager.loadAudio(QStringLiteral("one.wav"));
    ASSERT_NE(manager.audioPlayer(), nullptr);
    EXPECT_EQ(manager.audioPlayer()->source(), QUrl::fromLocalFile(sounds.sound(QStringLiteral("one.wav"))));

    const QUrl notes = QUrl::fromLocalFile(sounds.sound(QStringLiteral("notes.wav")));
    struct Case
    {
        const char *file;
        QString printedStart; // empty: loads
        QString kept;
    } const cases[] = {
        {"missing.wav", QStringLiteral("AudioPlayer:  /Sounds/missing.wav is not found\n"), "one.wav"},
        {"notes.wav", QStringLiteral("AudioPlayer cannot load  ") + notes.toString() + QLatin1Char(' '), "one.wav"},
        {"two.wav", QString(), "two.wav"},
        {"missing.wav", QStringLiteral("AudioPlayer:  /Sounds/missing.wav is not found\n"), "two.wav"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString printed = QString::fromStdString(printedBy([&] { manager.loadAudio(QString::fromLatin1(c.file)); }));
        if (c.printedStart.isEmpty())
            EXPECT_EQ(printed.toStdString(), "");
        else
            EXPECT_TRUE(printed.startsWith(c.printedStart) && printed.count(QLatin1Char('\n')) == 1)
                << printed.toStdString();
        ASSERT_NE(manager.audioPlayer(), nullptr);
        EXPECT_EQ(manager.audioPlayer()->source(), QUrl::fromLocalFile(sounds.sound(c.kept)));
    }
}
