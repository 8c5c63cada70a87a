#include "request_mode.h"
