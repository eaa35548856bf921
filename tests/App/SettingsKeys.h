#pragma once

#include <QStringList>

// The thirteen settings a first launch writes besides "havePrefs".
inline const QStringList kThirteenKeys = {
    QStringLiteral("firstRun"),     QStringLiteral("theme"),       QStringLiteral("roundShare"),
    QStringLiteral("roundTip"),     QStringLiteral("tipFromEveryone"), QStringLiteral("bill"),
    QStringLiteral("people"),       QStringLiteral("service"),     QStringLiteral("serviceGood"),
    QStringLiteral("serviceExcellent"), QStringLiteral("showCurrency"),
    QStringLiteral("showShareInSavedBillsList"), QStringLiteral("highlightSums"),
};
