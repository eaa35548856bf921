/*
 * Loads QML into an engine of its own, shows the root window and sends it mouse and key events
 * through QTest. Both constructors prepare the engine before loading, because the style and import
 * path must be in place by then, and finish in show(), which sets m_window. Clicks by name go
 * through find() and then click().
 */
#include "TestWindow.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(VarnelPlugin)

namespace {
void prepareEngine(QQmlApplicationEngine &engine)
{
    // Once per process: the style is fixed by the first Controls import.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
        return true;
    }();
    Q_UNUSED(styled);
    engine.addImportPath(QStringLiteral("qrc:/"));
}
} // namespace

TestWindow::TestWindow(const QByteArray &qml)
{
    prepareEngine(m_engine);
    m_engine.loadData(qml);
    show();
}

TestWindow::TestWindow(const QUrl &url)
{
    prepareEngine(m_engine);
    m_engine.load(url);
    show();
}

void TestWindow::show()
{
    // A failed load leaves no root objects; the test is marked failed and m_window stays null.
    if (m_engine.rootObjects().isEmpty()) {
        ADD_FAILURE() << "the QML did not load";
        return;
    }
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    if (!m_window) {
        ADD_FAILURE() << "the QML's root is not a window";
        return;
    }
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
}

// Depth first: the root itself, its QObject children, its visual child items, then the content or
// popup item. The first match wins, so a repeated objectName gives the earliest in that order.
QObject *TestWindow::find(QObject *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    if (auto *found = root->findChild<QObject *>(objectName))
        return found;
    // Items of a popup or a window's content hang below its content item.
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = find(child, objectName))
                return found;
        }
    }
    for (const char *property : {"contentItem", "popupItem"}) {
        // An object without such a property yields null here and is skipped.
        if (auto *inner = root->property(property).value<QObject *>(); inner && inner != root) {
            if (QObject *found = inner->findChild<QObject *>(objectName))
                return found;
        }
    }
    return nullptr;
}

void TestWindow::click(QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible());
    // Mouse events take window coordinates: an unscaled 80 by 30 item at (100, 50) in the scene is
    // clicked at (140, 65).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void TestWindow::clickObject(QObject *root, const QString &objectName)
{
    auto *item = qobject_cast<QQuickItem *>(find(root, objectName));
    // Null both when nothing has that name and when the object found is not a visual item.
    ASSERT_NE(item, nullptr) << "no item " << objectName.toStdString();
    click(item);
}

void TestWindow::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
}
