#pragma once

// The system's images are the desktop's icon theme, looked up by their
// freedesktop names.
class SystemImages
{
public:
    // Makes an icon theme with the names the app uses reachable where the
    // desktop names none: the platform then answers nothing (offscreen,
    // minimal) or the bare base theme "hicolor", which has no action icons
    // and whose large index is slow to read. Breeze, searched in the
    // system's icon folders, stands in. Does nothing where a desktop theme
    // is set.
    static void prepare();
};
