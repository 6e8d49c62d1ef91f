#pragma once
// The seventh sign-in card: the same card on the bigger template of the sign-in package.
#include "meta/panels/SignInItemMediator.h"

namespace Brivo {

class SignInBigItemMediator : public SignInItemMediator {};

}  // namespace Brivo
