#pragma once
// Marks memory an allocator of the engine keeps but nobody may touch (a free block or slot), so
// that AddressSanitizer still catches a use after free although the memory stays with the
// program. Does nothing in builds without the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define BRIVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIVO_ASAN 1
#endif
#endif
#ifdef BRIVO_ASAN
#include <sanitizer/asan_interface.h>
#define BRIVO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BRIVO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BRIVO_POISON(p, n) ((void)(p), (void)(n))
#define BRIVO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
