#include "Tamber/Neighbours/Monetization.h"
