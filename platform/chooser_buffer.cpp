/*
 * Defines the choosers' shared buffer, zero-filled, so it starts as an empty path.
 */
#include "dialogs.h"

char chooserBuffer[chooserBufferSize];
