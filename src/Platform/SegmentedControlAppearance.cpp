/*
 * Keeps one appearance object for C++ and QML alike, created on first use and never deleted.
 */
#include "SegmentedControlAppearance.h"

#include <QJSEngine>

SegmentedControlAppearance &SegmentedControlAppearance::shared()
{
    static SegmentedControlAppearance *instance = [] {
        auto *appearance = new SegmentedControlAppearance;
        // Otherwise the QML engine could delete the object it gets from create.
        QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
        return appearance;
    }();
    return *instance;
}

void SegmentedControlAppearance::setTitleFont(const QFont &font)
{
    // QFont equality ignores which attributes were set explicitly, hence the masks.
    if (m_titleFont == font && m_titleFont.resolveMask() == font.resolveMask())
        return;
    m_titleFont = font;
    emit titleFontChanged();
}

SegmentedControlAppearance *SegmentedControlAppearanceForeign::create(QQmlEngine *, QJSEngine *)
{
    return &SegmentedControlAppearance::shared();
}
