#include "AppTestMain.h"
