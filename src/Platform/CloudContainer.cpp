#include "CloudContainer.h"

#include "Bundle.h"

#include <QThreadPool>

namespace {
QThreadPool &worker()
{
    // One thread, so answers run in the order of their requests. Being a
    // static, the pool is joined (waitForDone) when the process ends.
    static QThreadPool pool;
    static const bool single = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(single);
    return pool;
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
    worker().start(std::move(reply));
}

void CloudContainer::waitForPendingAnswers()
{
    worker().waitForDone();
}
