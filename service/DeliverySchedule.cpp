#include "DeliverySchedule.h"
