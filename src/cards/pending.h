// The card services the table, the play flow and the pump call.
#pragma once

#include "cards/hand_glue.h"
#include "cards/hint_glue.h"
#include "cards/judge_glue.h"
