#pragma once

// A core header that reaches Qt through a header of another folder: the
// include graph check must refuse it.
#include "protocol/Text.h"
