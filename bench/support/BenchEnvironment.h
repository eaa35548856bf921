#pragma once

// Points the settings and data folders of a benchmark at a temporary folder
// and fixes locale and time zone; call first in main().
namespace BenchEnvironment {
void prepare();
}
