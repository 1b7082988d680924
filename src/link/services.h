// Server-link services, gathered for callers that include one header.
#pragma once

#include "link/hall_link.h"
#include "link/leave.h"
#include "link/send_queue.h"
#include "link/socks5.h"
#include "link/watchdogs.h"
