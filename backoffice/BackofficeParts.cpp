#include "BackofficeParts.h"

void registerBackofficeParts()
{
    // The windows register here as they are built; until then their toolbar keys stay disabled.
}
