#pragma once

#include <QObject>

#include <memory>

// Selects the whole text of any text field or text area of the application
// as it gains the keyboard focus, so that typing replaces it. A field whose
// property "keepsOwnSelection" is true selects for itself and is left alone.
// One handler serves the whole application while anyone holds it.
class TextFieldSelection : public QObject
{
    Q_OBJECT

public:
    // The running handler, started by the first holder; it stops when the
    // last holder lets go.
    static std::shared_ptr<TextFieldSelection> acquire();

    ~TextFieldSelection() override;

private:
    TextFieldSelection();
    void focusObjectChanged(QObject *object);
};
