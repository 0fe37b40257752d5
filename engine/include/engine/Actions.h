// Every action kind at once: the bases, the interval and instant kinds, the eases and the spline moves.
#pragma once

#include "engine/Action.h"
#include "engine/ActionCatmullRom.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
