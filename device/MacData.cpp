/*
 * Defines the one object through which the threads share device data.
 */
#include "MacData.h"

MacData gMac;
