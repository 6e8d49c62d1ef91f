/*
 * Holds each handler as a function-local static, built on the first call of its function and
 * handed out by reference, so all callers share one set of listeners. The string given to it is
 * the name its log lines begin with.
 */
#include "sdk/ads/PellonADListener.h"

namespace Pellon {

ADResultHandler& PellonADListener::BannerHandler() {
    static ADResultHandler handler("BannerHandler");
    return handler;
}

ADResultHandler& PellonADListener::VideoHandler() {
    static ADResultHandler handler("VideoHandler");
    return handler;
}

ADResultHandler& PellonADListener::InterHandler() {
    static ADResultHandler handler("InterHandler");
    return handler;
}

ADResultHandler& PellonADListener::BigNativeHandler() {
    static ADResultHandler handler("BigNativeHandler");
    return handler;
}

ADResultHandler& PellonADListener::FloatIconHandler() {
    static ADResultHandler handler("FloatIconHandler");
    return handler;
}

}  // namespace Pellon
