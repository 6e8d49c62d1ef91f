#include "meta/app/App.h"
