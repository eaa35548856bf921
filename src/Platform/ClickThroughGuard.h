#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include <memory>

// Keeps the second click of a double-click from reaching what lay under a
// popup that the first click closed (a sheet's "Done", a dialog's last
// button, a press outside a dialog): after a popup closes as a press or
// release is handled, a press of the same button soon after and near that
// one is held back until it shows whether it is the second click of a
// double-click. If it is, it goes nowhere, with its double-click, moves and
// release; if not, it is handed on as it came. A popup closed by a key
// leaves the next click alone. The guard watches presses from the moment it
// is made: make it with the popup.
class ClickThroughGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ClickThroughGuard(QObject *parent = nullptr);
    ~ClickThroughGuard() override;

    // Called as the popup closes.
    Q_INVOKABLE void popupClosed();

private:
    class Filter;
    std::shared_ptr<Filter> m_filter;
};
