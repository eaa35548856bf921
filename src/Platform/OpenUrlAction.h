#pragma once

class QString;
class QUrl;

// Opens an address with the desktop's handler for it: the browser for web
// and file addresses, the mail client for mailto: addresses.
class OpenUrlAction
{
public:
    // False when no handler took the address.
    bool operator()(const QUrl &url) const;
    // An address as text: one that is not a whole, valid address with a
    // scheme opens nothing.
    bool operator()(const QString &address) const;
};
