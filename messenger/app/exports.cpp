// The shared library takes every object of quarn_messenger; its exported symbols are those
// marked HVMESSENGER_EXPORT there. This file only gives the library a source of its own.
#include "messenger/core/hvmessengerexport.h"
