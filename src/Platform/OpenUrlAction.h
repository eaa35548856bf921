#pragma once

#include <functional>

class QString;
class QUrl;

// Opens an address with the desktop's handler for it, through the desktop's
// opener, xdg-open: the browser for web and file addresses, the mail client
// for mailto: addresses.
class OpenUrlAction
{
public:
    // Told once whether a handler took the address.
    using Completion = std::function<void(bool opened)>;

    // Taken: the opener ended with status 0, or still runs after a short
    // while (it may run the handler in the foreground until the user closes
    // it). Not taken: the opener is missing, crashed or ended with another
    // status (3: no handler for the address).
    void operator()(const QUrl &url, Completion done = {}) const;
    // An address as text: one that is not a whole, valid address with a
    // scheme opens nothing and gives false, `done` untold; otherwise true.
    bool operator()(const QString &address, Completion done = {}) const;

    // How long a running opener is waited for before it counts as taken.
    static constexpr int patienceMs = 3000;
};
