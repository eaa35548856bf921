#pragma once

#include <QList>
#include <QObject>

#include <initializer_list>

class QSocketNotifier;

// Quits the event loop when the process receives one of the given signals,
// so that a terminated app still ends through its normal exit path (and the
// settings layer writes out what it holds).
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    // Holds the signals back until a QuitOnSignal for them exists, so that
    // one that comes while the application is being made ends it the same
    // way. Call first thing, before any thread is started.
    static void holdBack(std::initializer_list<int> signalNumbers);

    explicit QuitOnSignal(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    static void handle(int signalNumber);

    QList<int> m_signals;
    QSocketNotifier *m_notifier = nullptr;
};
