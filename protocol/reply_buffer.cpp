#include "reply_buffer.h"
