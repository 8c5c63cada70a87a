#include "error_text.h"
