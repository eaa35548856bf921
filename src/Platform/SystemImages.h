#pragma once

// The system's images are the desktop's icon theme, looked up by their
// freedesktop names.
class SystemImages
{
public:
    // Makes every name the screens use reachable. Where the desktop names an
    // icon theme, its icons are used and the app's own small set "varnel"
    // (:/icons/varnel) answers the names it lacks. Where it names none
    // (offscreen, minimal, a bare X server) or only the base theme "hicolor",
    // which has no action icons, the app's own set is the theme: a handful of
    // small PNGs, found without reading a large theme index or loading an SVG
    // renderer at start. Safe to call more than once.
    static void prepare();
};
