#include "serial_port_ng.h"
