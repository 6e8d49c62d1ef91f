#include "framework/event/EventKit.h"
