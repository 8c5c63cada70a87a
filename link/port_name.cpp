#include "port_name.h"
