#pragma once

// The system's images are the desktop's icon theme, looked up by their
// freedesktop names.
class SystemImages
{
public:
    // Makes the icon theme reachable where the platform plugin names none
    // (the offscreen and minimal platforms): the fallback theme, searched in
    // the system's icon folders. Does nothing where a theme is set.
    static void prepare();
};
