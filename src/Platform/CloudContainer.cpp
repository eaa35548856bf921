#include "CloudContainer.h"

#include "Bundle.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The one thread that answers, in the order of the requests. It is made at
// the first request and, being a static, drains its queue and is joined
// when the process ends. Plain standard threads, so that thread checkers
// see every hand-over.
struct AnswerThread
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> replies;
    bool busy = false;
    bool stopping = false;
    std::thread thread;

    ~AnswerThread()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    void post(std::function<void()> reply)
    {
        const std::lock_guard lock(mutex);
        replies.push_back(std::move(reply));
        if (!thread.joinable())
            thread = std::thread([this] { run(); });
        wake.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return replies.empty() && !busy; });
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !replies.empty(); });
            if (replies.empty())
                return; // stopping, and nothing is left to answer
            std::function<void()> reply = std::move(replies.front());
            replies.pop_front();
            busy = true;
            lock.unlock();
            reply();
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }
};

AnswerThread &answers()
{
    static AnswerThread worker;
    return worker;
}

} // namespace

CloudContainer CloudContainer::defaultContainer()
{
    const QString name = Bundle::main().objectForInfoDictionaryKey(QStringLiteral("CFBundleName")).toString();
    return CloudContainer(QStringLiteral("iCloud.") + (name.isEmpty() ? QStringLiteral("Varnel") : name));
}

QString CloudContainer::unavailableDescription()
{
    return QStringLiteral("iCloud is not available on this system.");
}

void CloudContainer::accountStatus(AccountStatusHandler completion) const
{
    answer([completion = std::move(completion)] {
        if (completion)
            completion(AccountStatus::NoAccount, unavailableDescription());
    });
}

void CloudContainer::answer(std::function<void()> reply)
{
    answers().post(std::move(reply));
}

void CloudContainer::waitForPendingAnswers()
{
    answers().waitUntilIdle();
}
