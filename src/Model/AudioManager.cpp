#include "AudioManager.h"

#include "Bundle.h"
#include "StoreOutput.h"

#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>

namespace {

// A sound file of the app's own is read in milliseconds; this only bounds a
// media pipeline that never answers.
constexpr int kLoadTimeoutMs = 5000;
// Likewise for a sound that never gets under way.
constexpr int kStartTimeoutMs = 2000;

bool isLoaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::BufferingMedia;
}

bool isDecided(const QMediaPlayer &player)
{
    return player.error() != QMediaPlayer::NoError || isLoaded(player.mediaStatus())
        || player.mediaStatus() == QMediaPlayer::InvalidMedia;
}

} // namespace

AudioManager::AudioManager(QObject *parent) : AudioManager(Bundle::main(), parent)
{
}

AudioManager::AudioManager(const Bundle &bundle, QObject *parent) : QObject(parent), m_bundle(bundle)
{
}

AudioManager::~AudioManager() = default;

void AudioManager::PlayerDeleter::operator()(QMediaPlayer *player) const
{
    // A sound only just started may still be setting up its pipeline on
    // GStreamer's threads, which deadlocks with a stop from here; once it
    // is under way, its position moves.
    if (player->playbackState() == QMediaPlayer::PlayingState) {
        const QDeadlineTimer underWay(kStartTimeoutMs);
        while (player->position() <= 0 && !underWay.hasExpired())
            QThread::msleep(2);
    }
    // An empty source takes the pipeline to a stop synchronously and removes
    // its decoder, while the player is still whole.
    player->stop();
    player->setSource(QUrl());
    delete player;
}

void AudioManager::loadAudio(const QString &filename)
{
    const QString path = QStringLiteral("/Sounds/") + filename;
    const QUrl url = m_bundle.urlForResource(path, QString());
    if (url.isEmpty()) {
        Store::printLine(QStringLiteral("AudioPlayer: ") + QLatin1Char(' ') + path + QStringLiteral(" is not found"));
        return;
    }

    Player player(new QMediaPlayer);
    player->setAudioOutput(new QAudioOutput(player.get()));
    {
        QEventLoop loop;
        const auto quitWhenDecided = [&] {
            if (isDecided(*player))
                loop.quit();
        };
        connect(player.get(), &QMediaPlayer::mediaStatusChanged, &loop, quitWhenDecided);
        connect(player.get(), &QMediaPlayer::errorOccurred, &loop, quitWhenDecided);
        QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
        player->setSource(url);
        if (!isDecided(*player))
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (player->error() == QMediaPlayer::NoError && isLoaded(player->mediaStatus())) {
        m_audioPlayer = std::move(player);
        return;
    }
    QString error = player->errorString();
    if (error.isEmpty()) {
        error = player->mediaStatus() == QMediaPlayer::InvalidMedia ? QStringLiteral("The file is not a sound.")
                                                                     : QStringLiteral("Loading timed out.");
    }
    Store::printLine(QStringLiteral("AudioPlayer cannot load ") + QLatin1Char(' ') + url.toString()
                     + QLatin1Char(' ') + error);
}

void AudioManager::playAudio()
{
    if (m_audioPlayer)
        m_audioPlayer->play();
}
