#include "reply_router.h"
