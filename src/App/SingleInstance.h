#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running app per settings and data folder. The first start holds a
// lock and listens on a local socket named after the two folders; a later
// start finds the lock taken, asks the first one to raise its window and
// ends. Starts with folders of their own (tests) never meet.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the app's one instance from now on; false
    // when another runs, which has then been asked to come to the front.
    bool claim();

    // The socket's name, the same for every start on the same folders.
    static QString serverName();

signals:
    // Another start asked this instance to show its window.
    void activationRequested();

private:
    bool askRunningInstance() const;

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
