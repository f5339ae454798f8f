#pragma once
// Includes a folder that includes this one back.
#include "b/two.h"
