#include "DeliveryBoard.h"
