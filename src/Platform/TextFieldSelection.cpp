#include "TextFieldSelection.h"

#include <QGuiApplication>
#include <QMetaObject>

std::shared_ptr<TextFieldSelection> TextFieldSelection::acquire()
{
    static std::weak_ptr<TextFieldSelection> running;
    auto handler = running.lock();
    if (!handler) {
        handler.reset(new TextFieldSelection);
        running = handler;
    }
    return handler;
}

TextFieldSelection::TextFieldSelection()
{
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, &TextFieldSelection::focusObjectChanged);
}

TextFieldSelection::~TextFieldSelection() = default;

void TextFieldSelection::focusObjectChanged(QObject *object)
{
    if (!object || !(object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"))
        || object->property("keepsOwnSelection").toBool())
        return;
    // Queued: a click gives the focus before it places the cursor, which
    // would undo a selection made at once.
    QMetaObject::invokeMethod(object, "selectAll", Qt::QueuedConnection);
}
