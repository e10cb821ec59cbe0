// The library's version, for its VERSIONINFO resource and for the code that checks it.
#pragma once

#define VELT_VERSION_MAJOR 1
#define VELT_VERSION_MINOR 0
#define VELT_VERSION_PATCH 0
#define VELT_VERSION_BUILD 0
#define VELT_VERSION_STRING "1.0.0.0"
