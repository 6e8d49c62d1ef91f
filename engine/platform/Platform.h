#pragma once
// The platform module: what the game needs of the machine, in one include.
//   AppInfo         data folder (owner-only), platform, system language, memory, device id,
//                   reachability, quit request
//   CrashReporter   a local JSON report per logged exception while capture is on, with user metadata
//   Files           file operations; every whole-file write atomic; asynchronous writes in order,
//                   completing on the main thread
//   ManualResetEvent, WorkerThread   a settable gate with timed waits; joins with a time-out
//   Random, SystemRandom, MT19937, SeedAllGenerators   generators with fixed, documented range rules
//   Guid, Hash (MD5, SHA-512), Base64, Utf8
// Nothing here throws for a failure of the outside world: answers are empty or carry the reason.
#include "engine/platform/AppInfo.h"
#include "engine/platform/Base64.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Hash.h"
#include "engine/platform/MT19937.h"
#include "engine/platform/ManualResetEvent.h"
#include "engine/platform/Random.h"
#include "engine/platform/Seeding.h"
#include "engine/platform/SystemRandom.h"
#include "engine/platform/Utf8.h"
#include "engine/platform/WorkerThread.h"
