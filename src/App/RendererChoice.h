#pragma once

class QProcessEnvironment;

// Qt Quick's renderer for the app's windows. The software renderer draws the
// screens the same as OpenGL, keeps their frames short and, where OpenGL
// runs on Mesa's software rasterizer, starts in under half the time with
// 40 % of the memory (bench_StartupBench); so it is the default. A renderer
// the user names in QT_QUICK_BACKEND or QSG_RHI_BACKEND is used instead.
class RendererChoice
{
public:
    // True when the environment names no renderer, leaving it to the app.
    static bool leftToTheApp(const QProcessEnvironment &environment);

    // Sets the software renderer when the process's environment leaves the
    // choice to the app. Call before the first window is made.
    static void apply();
};
