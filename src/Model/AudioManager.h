#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Bundle;
class QMediaPlayer;

// Loads one sound from the folder "Sounds" of the app's resources and plays
// it through Qt Multimedia, that is through the desktop's sound server; with
// no sound device the sound runs its course silently.
class AudioManager : public QObject
{
    Q_OBJECT

public:
    explicit AudioManager(QObject *parent = nullptr);
    // Sounds come from the given bundle instead of the app's own.
    explicit AudioManager(const Bundle &bundle, QObject *parent = nullptr);
    ~AudioManager() override;

    // The player of the last sound loaded successfully, or null.
    QMediaPlayer *audioPlayer() const { return m_audioPlayer.get(); }

    // Replaces the player when the file is there and is a sound; otherwise
    // prints why and keeps the player it had. Qt loads media asynchronously;
    // this waits for the outcome, so it is known when the call returns.
    void loadAudio(const QString &filename);
    // Starts the loaded sound; nothing without one.
    void playAudio();

private:
    // Stops a player and empties its pipeline before it goes, so that the
    // media backend calls back into nothing of it while its parts are
    // destroyed, also when it goes in the middle of a sound; a sound only
    // just started is first let get under way.
    struct PlayerDeleter
    {
        void operator()(QMediaPlayer *player) const;
    };
    using Player = std::unique_ptr<QMediaPlayer, PlayerDeleter>;

    const Bundle &m_bundle;
    Player m_audioPlayer;
};
