#include "framework/event/EventKit.h"
#include "meta/app/App.h"
#include "sdk/core/PellonSdk.h"
#include "ui/UIFramework.h"
