#include "AppBook.h"
